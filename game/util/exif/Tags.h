#pragma once
// Tag tables that name the entries of each directory kind, and the value-type table.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vn::exif {

extern const char* const TAGS_PRIMARY_XML;
extern const char* const TAGS_THUMBNAIL_XML;
extern const char* const TAGS_EXIF_XML;
extern const char* const TAGS_GPS_XML;
extern const char* const TAGS_INTEROPERABILITY_XML;

struct TagRow {
    uint16_t id = 0;
    std::string fieldName;
    std::string tagName;
};

struct TagSet {
    std::string level;
    std::map<uint16_t, TagRow> rows;
    const TagRow* find(uint16_t id) const {
        auto it = rows.find(id);
        return it == rows.end() ? nullptr : &it->second;
    }
};

struct TagType {
    uint16_t id;
    const char* name;
    uint32_t size;
};

class Tags {
public:
    // "primary", "thumbnail", "exif", "gps" or "interoperability"; any other name gives null.
    static const TagSet* getSet(std::string_view name);
    static const TagType* type(uint16_t id);
};

} // namespace vn::exif
