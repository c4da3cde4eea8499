#pragma once
// Players' pictures: checked as PNG (structure, chunk checksums, size), decoded and written anew
// with libpng (PngRecoder), stored under a name the server makes, served under "/fileupload".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace srv {

struct PngInfo {
    uint32_t width = 0, height = 0;
};

class PictureStore {
public:
    explicit PictureStore(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // Every chunk inside the data with a valid checksum, IHDR first, IEND last, sides 1..maxSide.
    static std::optional<PngInfo> checkPng(std::string_view bytes, uint32_t maxSide);
    // The picture as it is stored: within maxBytes, checked, and re-encoded; none when refused.
    static std::optional<std::string> prepare(std::string_view bytes, size_t maxBytes, uint32_t maxSide);
    // Stores the prepared picture; the picture path ("/" and the new name), or none.
    std::optional<std::string> store(std::string_view bytes, size_t maxBytes, uint32_t maxSide) const;
    // Removes a picture this store made, named by its picture path; any other text is ignored.
    void remove(const std::string& picturePath) const;

private:
    std::filesystem::path dir_;
};

} // namespace srv
