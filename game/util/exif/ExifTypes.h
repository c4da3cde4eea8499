#pragma once
// The decoded parts of an Exif block: header, directories, entries and their values.
#include "util/exif/Tags.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vn::exif {

// A decoded value: a number, a text, or a list of numbers.
using ExifValue = std::variant<double, std::string, std::vector<double>>;

struct TIFFHeader {
    static constexpr uint16_t INTEL_ENDIAN = 18761;
    static constexpr uint16_t MARK = 42;
    static constexpr uint32_t OFFSET = 8;
    size_t position = 0;      // every offset inside the block counts from here
    bool littleEndian = false;
};

struct IFDEntry {
    uint16_t tagID = 0;
    const TagRow* tag = nullptr;
    std::string tagName;
    uint16_t typeID = 0;
    const TagType* type = nullptr;
    uint32_t count = 0;
    std::optional<ExifValue> data;
};

struct IFD {
    uint16_t numEnt = 0;
    std::vector<IFDEntry> entries;
    const TagSet* tagSet = nullptr;
    std::string level;
    std::map<std::string, ExifValue> values;

    const ExifValue* find(const std::string& field) const {
        auto it = values.find(field);
        return it == values.end() ? nullptr : &it->second;
    }
    // The value as a number when it is one.
    std::optional<double> number(const std::string& field) const {
        const ExifValue* v = find(field);
        if (v && std::holds_alternative<double>(*v)) return std::get<double>(*v);
        return std::nullopt;
    }
};

struct IFDSet {
    std::optional<IFD> primary, thumbnail, exif, gps, interoperability;
};

} // namespace vn::exif
