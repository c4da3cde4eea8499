#pragma once
// Builds a zip archive in memory (tools and tests). Entries keep the order they were added in.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class ZipWriter {
public:
    // Names are taken as given, so tests can build hostile archives; readers check them.
    void add(std::string name, std::vector<uint8_t> bytes, bool compress = true);
    void add(std::string name, const std::string& text, bool compress = true);
    // The archive bytes; none when the library fails.
    std::optional<std::vector<uint8_t>> finish() const;
    bool writeTo(const std::filesystem::path& path) const;

private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> bytes;
        bool compress;
    };
    std::vector<Entry> entries_;
};

} // namespace eng
