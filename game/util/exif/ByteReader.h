#pragma once
// Bounded reads over untrusted bytes: any read past the end sets failed() and yields 0,
// so a damaged offset or count can never reach outside the data.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vn::exif {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data, size_t pos = 0) : data_(data), pos_(pos) {}

    size_t position() const { return pos_; }
    size_t size() const { return data_.size(); }
    bool failed() const { return failed_; }
    void setLittleEndian(bool le) { little_ = le; }
    bool littleEndian() const { return little_; }
    // Moves to an absolute position; beyond the end fails.
    bool seek(uint64_t pos) {
        if (pos > data_.size()) { failed_ = true; return false; }
        pos_ = static_cast<size_t>(pos);
        return true;
    }
    bool has(uint64_t n) const { return !failed_ && n <= data_.size() - pos_; }

    uint8_t u8() { return has(1) ? data_[pos_++] : fail<uint8_t>(); }
    uint16_t u16() {
        if (!has(2)) return fail<uint16_t>();
        const uint16_t a = data_[pos_], b = data_[pos_ + 1];
        pos_ += 2;
        return little_ ? static_cast<uint16_t>(a | (b << 8)) : static_cast<uint16_t>((a << 8) | b);
    }
    uint32_t u32() {
        if (!has(4)) return fail<uint32_t>();
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const uint32_t byte = data_[pos_ + static_cast<size_t>(i)];
            v |= little_ ? byte << (8 * i) : byte << (8 * (3 - i));
        }
        pos_ += 4;
        return v;
    }
    int32_t s32() { return static_cast<int32_t>(u32()); }
    // Compares the next bytes with `bytes`, stopping at the first that differs.
    bool expect(std::span<const uint8_t> bytes) {
        for (uint8_t b : bytes)
            if (u8() != b || failed_) return false;
        return true;
    }
    std::span<const uint8_t> take(size_t n) {
        if (!has(n)) { failed_ = true; return {}; }
        auto s = data_.subspan(pos_, n);
        pos_ += n;
        return s;
    }

private:
    template <typename T> T fail() { failed_ = true; return T{}; }
    std::span<const uint8_t> data_;
    size_t pos_;
    bool little_ = false;
    bool failed_ = false;
};

} // namespace vn::exif
