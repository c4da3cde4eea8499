/*
 * Draws bytes from getrandom and builds text tokens and 64-bit numbers from them. The other
 * methods get their bytes through fill and hand its failure on as an empty optional.
 */
#include "server/util/SecureRandom.h"

#include <cerrno>
#include <sys/random.h>

namespace srv {

bool SecureRandom::fill(void* buf, size_t len) {
    auto* p = static_cast<unsigned char*>(buf);
    while (len > 0) {
        ssize_t n = getrandom(p, len, 0);
        if (n < 0) {
            // A signal came before any byte was written, so the same request is repeated. A short
            // read instead moves p on and asks for the rest.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> SecureRandom::token(size_t len, std::string_view alphabet) {
    // One byte picks one character, so characters past the 256th could not be reached; an empty
    // alphabet would divide by zero below.
    if (alphabet.empty() || alphabet.size() > 256) return std::nullopt;
    // Largest multiple of the alphabet size that fits a byte: bytes above it are redrawn.
    const unsigned limit = 256 - (256 % alphabet.size());
    std::string out;
    out.reserve(len);
    unsigned char buf[64];
    while (out.size() < len) {
        if (!fill(buf, sizeof buf)) return std::nullopt;
        for (unsigned char b : buf) {
            // With the 62 characters of kAlnum the limit is 248; bytes 248 to 255 would favour the
            // first eight characters.
            if (b >= limit) continue;
            out.push_back(alphabet[b % alphabet.size()]);
            if (out.size() == len) break;
        }
    }
    return out;
}

std::optional<std::string> SecureRandom::customerNumber() { return token(24, kAlnum); }

std::optional<uint64_t> SecureRandom::u64() {
    uint64_t v = 0;
    if (!fill(&v, sizeof v)) return std::nullopt;
    return v;
}

} // namespace srv
