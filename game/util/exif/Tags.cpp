/*
 * Turns the embedded XML tables into lookup sets keyed by numeric id and hands them out by name.
 * The first getSet() call parses all five into function-local statics, whatever name was asked
 * for; later calls only compare names. Returned pointers refer to static storage, so callers never
 * free them.
 */
#include "util/exif/Tags.h"

#include <pugixml.hpp>

#include <array>
#include <cstdlib>

namespace vn::exif {
namespace {
TagSet parse(const char* xml) {
    TagSet set;
    pugi::xml_document doc;
    // Unparsable XML gives an empty set, so getSet() still returns non-null.
    if (!doc.load_string(xml)) return set;
    const auto root = doc.child("tags");
    set.level = root.attribute("level").as_string();
    for (auto t : root.children("tag")) {
        TagRow row;
        // Base 16 with optional prefix: "0x010F" and "010F" both give 271; a missing attribute
        // gives 0.
        row.id = static_cast<uint16_t>(std::strtoul(t.attribute("id").as_string(), nullptr, 16));
        row.fieldName = t.attribute("field_name").as_string();
        row.tagName = t.attribute("tag_name").as_string();
        // On a duplicate id emplace() keeps the first row.
        set.rows.emplace(row.id, std::move(row));
    }
    return set;
}

constexpr std::array<TagType, 8> TAG_TYPES{{
    {1, "BYTE", 1}, {2, "ASCII", 1}, {3, "SHORT", 2}, {4, "LONG", 4},
    {5, "RATIONAL", 8}, {7, "UNDEFINED", 1}, {9, "SLONG", 4}, {10, "SRATIONAL", 8}}};
} // namespace

const TagSet* Tags::getSet(std::string_view name) {
    static const TagSet PRIMARY = parse(TAGS_PRIMARY_XML);
    static const TagSet THUMBNAIL = parse(TAGS_THUMBNAIL_XML);
    static const TagSet EXIF = parse(TAGS_EXIF_XML);
    static const TagSet GPS = parse(TAGS_GPS_XML);
    static const TagSet INTEROPERABILITY = parse(TAGS_INTEROPERABILITY_XML);
    if (name == "primary") return &PRIMARY;
    if (name == "thumbnail") return &THUMBNAIL;
    if (name == "exif") return &EXIF;
    if (name == "gps") return &GPS;
    if (name == "interoperability") return &INTEROPERABILITY;
    return nullptr;
}

const TagType* Tags::type(uint16_t id) {
    for (const auto& t : TAG_TYPES)
        if (t.id == id) return &t;
    return nullptr;
}

} // namespace vn::exif
