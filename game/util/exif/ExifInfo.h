#pragma once
// Reads the Exif block of a JPEG held in memory, chiefly for the photo's orientation.
// The bytes come from outside: every offset and count is bounded by the data, and a damaged
// file reads as one without Exif (or with the directories read before the damage).
#include "util/exif/ExifTypes.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vn {

class ExifInfo {
public:
    static constexpr uint8_t SOI_MAKER[2] = {0xFF, 0xD8};
    static constexpr uint8_t JFIF_MAKER[2] = {0xFF, 0xE0};
    static constexpr uint8_t APP1_MAKER[2] = {0xFF, 0xE1};
    static constexpr uint8_t EXIF_HEADER[6] = {0x45, 0x78, 0x69, 0x66, 0x00, 0x00};

    explicit ExifInfo(std::span<const uint8_t> bytes, size_t start = 0);

    const std::optional<exif::TIFFHeader>& tiffHeader() const { return header_; }
    const std::optional<exif::IFDSet>& ifds() const { return ifds_; }
    // Where reading ended in the buffer.
    size_t endPosition() const { return end_; }

    // The primary image's orientation: 3, 6 or 8 when the file says so, else 1 (upright).
    int orientation() const;

private:
    std::optional<exif::TIFFHeader> header_;
    std::optional<exif::IFDSet> ifds_;
    size_t end_ = 0;
};

} // namespace vn
