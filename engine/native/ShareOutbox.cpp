/*
 * Writes each share as a numbered text file plus an optional picture with the same stem, creating
 * the folder when needed.
 */
#include "engine/native/ShareOutbox.h"

#include <cstdio>

#include "engine/picture/PictureCodec.h"
#include "engine/storage/Storage.h"

namespace eng {

namespace fs = std::filesystem;

std::optional<fs::path> ShareOutbox::write(const std::vector<std::string>& lines, std::span<const uint8_t> picture) {
    if (folder_.empty()) return std::nullopt;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Continue after what an earlier run left in the folder.
    char stem[16];
    fs::path text;
    do {
        // next_ goes up before use, so an empty folder starts at 0001; if 0001 and 0002 have text
        // files, 0003 is used.
        std::snprintf(stem, sizeof stem, "%04u-share", ++next_);
        text = folder_ / (std::string(stem) + ".txt");
    } while (fs::exists(text, ec) && next_ < 100000);
    std::string body;
    for (const auto& l : lines) body += l + "\n";
    if (!writeFileAtomic(text, std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size())))
        return std::nullopt;
    if (!picture.empty()) {
        const auto info = probePicture(picture);
        const char* ext = !info ? ".bin" : info->format == PictureFormat::Png ? ".png" : ".jpg";
        // The text file alone decides the result: its path is returned whether or not the picture
        // could be written.
        writeFileAtomic(folder_ / (std::string(stem) + ext), picture);
    }
    return text;
}

} // namespace eng
