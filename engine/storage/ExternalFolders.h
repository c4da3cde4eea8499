#pragma once
// External storage as the device would name it ("/sdcard/VUVIDU_NUPA/"), mapped to folders that
// the settings give. Only a plain file name may follow a mapped prefix.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ExternalFolders {
public:
    // prefix is a device folder ending in '/', e.g. "/sdcard/VUVIDU_NUPA/".
    void map(std::string prefix, std::filesystem::path folder);
    // The local path for prefix + plain file name; none for an unmapped prefix or an unsafe name.
    std::optional<std::filesystem::path> resolve(std::string_view devicePath) const;
    // The local folder of a mapped prefix.
    std::optional<std::filesystem::path> folderOf(std::string_view prefix) const;

private:
    struct Entry {
        std::string prefix;
        std::filesystem::path folder;
    };
    std::vector<Entry> entries_;
};

} // namespace eng
