#include "util/EncDec.h"

#include <cstdint>

namespace vn {
namespace {
std::string g_secret(EncDec::DEFAULT_SECRET);

int alphabetIndex(uint32_t cp) {
    if (cp >= 0x80) return -1;
    const auto pos = EncDec::ALPHABET.find(static_cast<char>(cp));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Length of the UTF-8 sequence starting at s[i]; a broken byte counts as one.
size_t seqLen(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return i + n <= s.size() ? n : 1;
}

std::string run(std::string_view text, int dir) {
    const int n = static_cast<int>(EncDec::ALPHABET.size());
    const int l = static_cast<int>(g_secret.size());
    std::string out;
    out.reserve(text.size());
    int keyPos = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t len = seqLen(text, i);
        if (keyPos >= l) keyPos = 0;
        const int p = len == 1 ? alphabetIndex(static_cast<unsigned char>(text[i])) : -1;
        if (p >= 0) {
            const int k = alphabetIndex(static_cast<unsigned char>(g_secret[static_cast<size_t>(keyPos)]));
            out.push_back(EncDec::ALPHABET[static_cast<size_t>(((p + dir * k) % n + n) % n)]);
        } else {
            out.append(text.substr(i, len));
        }
        ++keyPos;
        // The key advances once per 16-bit text unit: a character beyond the BMP takes a second
        // step, which wraps at the key's end like any other.
        if (len == 4) keyPos = (keyPos >= l ? 0 : keyPos) + 1;
        i += len;
    }
    return out;
}
} // namespace

std::string EncDec::encrypt0(std::string_view text) { return run(text, 1); }
std::string EncDec::decrypt0(std::string_view text) { return run(text, -1); }

bool EncDec::setSecret(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (alphabetIndex(static_cast<unsigned char>(c)) < 0) return false;
    g_secret.assign(key);
    return true;
}

std::string EncDec::secret() { return g_secret; }

} // namespace vn
