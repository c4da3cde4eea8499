/*
 * Reads the Exif block at the front of a JPEG. The constructor checks the markers, reads the TIFF
 * header and the primary directory after it, then follows stored offsets to the thumbnail, exif,
 * gps and interoperability directories. Those offsets count from the TIFF header, which the
 * helpers receive as base. Bounds are left to ByteReader: a read past the end yields 0 and sets a
 * flag that stays set, so one check can cover several reads. Each directory keeps its entries in
 * file order and, beside them, a map from field name to value, which is what lookups use.
 */
#include "util/exif/ExifInfo.h"

#include "util/exif/ByteReader.h"

#include <cmath>
#include <cstdio>

namespace vn {
using namespace exif;

namespace {

// Reads one number of the given TIFF type in the reader's byte order and moves past it. Types
// without a case give 0 and do not move the reader; texts, type 2, are handled in readEntry().
double readNumber(ByteReader& r, uint16_t type) {
    switch (type) {
    case 1: case 7: return r.u8();
    case 3: return r.u16();
    case 4: return r.u32();
    case 9: return r.s32();
    // The two reads are separate statements because the order of operands in one division is not
    // fixed, and the numerator comes first in the file: 28 then 10 gives 2.8. A zero denominator
    // gives infinity, or NaN for 0/0, which present() drops.
    case 5: { const double n = r.u32(); const double d = r.u32(); return n / d; }
    case 10: { const double n = r.s32(); const double d = r.s32(); return n / d; }
    default: return 0;
    }
}

// Decides which values get into a directory's map. Zero, NaN and an empty text count as missing,
// so a lookup cannot tell a stored 0 from an absent entry, and a pointer of 0 is not followed. The
// entry itself stays in the entries list with its value.
bool present(const ExifValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return *d != 0 && !std::isnan(*d);
    if (const auto* s = std::get_if<std::string>(&v)) return !s->empty();
    return true;   // a list, even an empty one
}

// Gives a tag outside the table a name of its own, so that it still has a distinct key in the map:
// 0xC4A5 becomes "UnknownTag_0xc4a5". The longest result is 17 characters and the closing NUL,
// which fits the buffer.
std::string unknownName(uint16_t id) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "UnknownTag_0x%x", id);
    return buf;
}

// Decodes one 12-byte entry: 2 bytes of tag id, 2 of type, 4 of count, and 4 that hold either the
// value itself or its offset. Damage to the value leaves e.data empty but keeps the entry, and r
// ends up behind the entry in either case.
IFDEntry readEntry(ByteReader& r, size_t base, const TagSet& tags) {
    const size_t q = r.position();
    IFDEntry e;
    e.tagID = r.u16();
    e.tag = tags.find(e.tagID);
    e.tagName = e.tag ? e.tag->fieldName : unknownName(e.tagID);
    e.typeID = r.u16();
    e.type = Tags::type(e.typeID);
    e.count = r.u32();
    // An unknown type has no known size, so its value cannot be located; the entry is kept without
    // one.
    if (e.type && !r.failed()) {
        // Multiplied in 64 bits, as the count comes from the file and may be as large as
        // 4,294,967,295.
        const uint64_t bytes = static_cast<uint64_t>(e.count) * e.type->size;
        // The copy can jump to the value and even fail there without moving r or setting its
        // failed flag, so one bad offset does not end the whole directory.
        ByteReader v = r;   // same data and byte order
        bool ok = true;
        // Up to 4 bytes are stored in the entry itself, left-aligned: a single 16-bit number is
        // read straight from the first two. A ratio takes 8 bytes, so its entry holds an offset
        // from base instead.
        if (bytes > 4) ok = v.seek(static_cast<uint64_t>(base) + v.u32());
        // Values lying outside the data leave the entry without a value.
        ok = ok && v.has(bytes);
        if (ok) {
            // The bytes are kept as they are, including the closing NUL that Exif texts normally
            // carry: a stored "N" with count 2 becomes a string of length 2.
            if (e.typeID == 2) {
                const auto s = v.take(static_cast<size_t>(bytes));
                e.data = std::string(s.begin(), s.end());
            } else if (e.count == 1) {
                // Only a count of exactly 1 gives a plain number. A count of 0 goes to the branch
                // below and gives an empty list, which present() accepts.
                e.data = readNumber(v, e.typeID);
            } else {
                std::vector<double> list;
                list.reserve(e.count);   // bounded: count * size fits in the data
                for (uint32_t i = 0; i < e.count; ++i) list.push_back(readNumber(v, e.typeID));
                e.data = std::move(list);
            }
        }
    }
    // An absolute step from the entry's start, so the next entry is found however much was read
    // here: from 20 it goes to 32.
    r.seek(q + 12);
    return e;
}

// Reads a directory at the reader's position; nullopt when not even its count fits.
std::optional<IFD> readIFD(ByteReader& r, size_t base, const char* setName) {
    // The result is dereferenced at once, so setName has to be a set that getSet() knows.
    const TagSet* tags = Tags::getSet(setName);
    IFD ifd;
    ifd.tagSet = tags;
    ifd.level = tags->level;
    ifd.numEnt = r.u16();
    if (r.failed()) return std::nullopt;
    // The declared count is not relied on: the loop also stops when fewer than 12 bytes remain. If
    // 500 entries are declared and the data ends after three, entries holds 3 while numEnt still
    // says 500.
    for (uint16_t i = 0; i < ifd.numEnt && r.has(12); ++i) {
        IFDEntry e = readEntry(r, base, *tags);
        // When a tag is repeated, the later usable value replaces the earlier one in the map,
        // while entries keeps both. A later entry without a usable value leaves the earlier one in
        // place.
        if (e.data && present(*e.data)) ifd.values[e.tagName] = *e.data;
        ifd.entries.push_back(std::move(e));
    }
    return ifd;
}

// Reads a directory somewhere else in the data with a reader of its own, so the constructor's
// position is untouched. The offset is a double because numbers are held that way in the value
// map.
std::optional<IFD> readIFDAt(std::span<const uint8_t> bytes, bool le, size_t base, double offset,
                             const char* setName) {
    // Written as a negated comparison so that NaN is refused along with negative numbers. With the
    // upper bound it also keeps the cast to an integer below within range.
    if (!(offset >= 0) || offset > static_cast<double>(bytes.size())) return std::nullopt;
    ByteReader r(bytes);
    // A new reader starts out big-endian, so the file's byte order has to be set before anything
    // is read.
    r.setLittleEndian(le);
    // base is added only here: a block starting at 12 with offset 200 is read at 212.
    if (!r.seek(static_cast<uint64_t>(base) + static_cast<uint64_t>(offset))) return std::nullopt;
    return readIFD(r, base, setName);
}

// Takes a pointer value out of a directory's map, if it holds one.
std::optional<double> takePointer(IFD& ifd, const char* field) {
    // The entry leaves the map even when its value is a text or a list, which gives nullopt. The
    // entries list still shows it.
    auto it = ifd.values.find(field);
    if (it == ifd.values.end()) return std::nullopt;
    std::optional<double> v;
    if (const auto* d = std::get_if<double>(&it->second)) v = *d;
    ifd.values.erase(it);
    return v;
}

} // namespace

// Accepts Exif only directly after the start marker or after one APP0 segment; anything else reads
// as a file without Exif. header_ is set once the TIFF header is complete, and ifds_ only at the
// very end.
ExifInfo::ExifInfo(std::span<const uint8_t> bytes, size_t start) {
    ByteReader r(bytes);
    // A start beyond the data leaves everything empty and endPosition() at 0.
    if (!r.seek(start)) return;
    end_ = start;
    const bool ok = [&] {
        if (!r.expect(SOI_MAKER)) return false;
        // Looks at the next two bytes without consuming them, since the segment is optional and
        // the APP1 check below needs them if it is absent. With start 0 and the segment present,
        // APP1 is expected at 2 + 2 + 16 = 20.
        if (r.has(2) && bytes[r.position()] == JFIF_MAKER[0] && bytes[r.position() + 1] == JFIF_MAKER[1]) {
            // A plain JFIF APP0 segment: its 16 bytes are skipped without reading its length.
            r.seek(r.position() + 2 + 16);
        }
        if (!r.expect(APP1_MAKER)) return false;
        // Read just to move past it; the "Exif" signature follows directly.
        r.u16();   // segment length, not used
        return r.expect(EXIF_HEADER);
    }();
    // endPosition() then tells how far the check got, just past the first byte that differed.
    if (!ok) { end_ = r.position(); return; }

    TIFFHeader h;
    // The base for all offsets in the block: 12 when APP1 comes first in the file, 30 when the
    // APP0 segment precedes it, with start 0.
    h.position = r.position();
    // The mark is two equal bytes, so it reads the same before the byte order is known. Any other
    // mark is taken as big-endian. The order has to be set before the reads that follow.
    h.littleEndian = r.u16() == TIFFHeader::INTEL_ENDIAN;
    r.setLittleEndian(h.littleEndian);
    r.u16();   // mark, 42
    r.u32();   // offset of the 0th directory; it is read right after the header
    // One check covers all the header reads, as the failed flag stays set once a read has run past
    // the end.
    if (r.failed()) { end_ = r.position(); return; }
    header_ = h;

    IFDSet set;
    set.primary = readIFD(r, h.position, "primary");
    // The offset of the next directory stands right behind the last entry, where readIFD() leaves
    // the reader, so no other read may come in between.
    const uint32_t next = r.u32();
    end_ = r.position();
    if (set.primary) {
        // An offset of 0 means there is no thumbnail directory.
        if (!r.failed() && next != 0)
            set.thumbnail = readIFDAt(bytes, h.littleEndian, h.position, next, "thumbnail");
        // The pointers that are followed are taken out of the map, so callers see the directory
        // itself in the set rather than its raw offset. A pointer leading outside the data just
        // leaves that directory empty.
        if (auto p = takePointer(*set.primary, "ExifIFDPointer"))
            set.exif = readIFDAt(bytes, h.littleEndian, h.position, *p, "exif");
        if (auto p = takePointer(*set.primary, "GPSInfoIFDPointer"))
            set.gps = readIFDAt(bytes, h.littleEndian, h.position, *p, "gps");
        // This pointer lives in the exif directory rather than in the primary one, so the exif
        // directory has to be read first.
        if (set.exif)
            if (auto p = takePointer(*set.exif, "InteroperabilityIFDPointer"))
                set.interoperability = readIFDAt(bytes, h.littleEndian, h.position, *p, "interoperability");
    }
    // Set even if the primary directory could not be read, so callers have to check primary as
    // well as ifds().
    ifds_ = std::move(set);
}

// Reduces the entry to the codes that stand for a pure turn. A missing block, directory or entry,
// a value stored as text or list, and the mirrored codes 2, 4, 5 and 7 all come out as 1.
int ExifInfo::orientation() const {
    if (!ifds_ || !ifds_->primary) return 1;
    const auto o = ifds_->primary->number("Orientation");
    if (!o) return 1;
    const int v = static_cast<int>(*o);
    // The comparison with *o refuses fractions: 6.5 is cut to 6, differs from it, and gives 1.
    return (v == 3 || v == 6 || v == 8) && *o == v ? v : 1;
}

} // namespace vn
