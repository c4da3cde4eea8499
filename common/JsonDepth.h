#pragma once
// JSON from outside is refused past a nesting depth: the JSON library copies, compares and
// writes values recursively, so a document a few hundred kilobytes deep would overflow the
// stack of whoever touches it. Real requests, replies and records nest a handful of levels.
#include <string_view>

namespace vn::wire {

inline constexpr int kMaxJsonDepth = 64;

// False when arrays and objects nest deeper than maxDepth (brackets inside strings do not count).
// Text that is not JSON may pass; the parser refuses it.
inline bool nestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace vn::wire
