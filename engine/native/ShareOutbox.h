#pragma once
// Where the desktop stand-ins put what a phone would share: each share becomes numbered files in
// one folder ("0001-share.txt" with its texts, "0001-share.jpg" with its picture), so a headless
// run or a person can look at what left the game.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

class ShareOutbox {
public:
    explicit ShareOutbox(std::filesystem::path folder) : folder_(std::move(folder)) {}
    const std::filesystem::path& folder() const { return folder_; }

    // Writes one share: the text lines, and the picture bytes when given (extension from the
    // picture's format). Returns the text file's path, or none when nothing could be written.
    std::optional<std::filesystem::path> write(const std::vector<std::string>& lines,
                                               std::span<const uint8_t> picture = {});

private:
    std::filesystem::path folder_;
    uint32_t next_ = 0;
};

} // namespace eng
