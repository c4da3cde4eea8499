/*
 * Splits the joined header value into upper-cased coding names without parameters, then judges
 * their order and number.
 */
#include "server/http/TransferCoding.h"

#include <algorithm>
#include <string>
#include <vector>

#include "server/util/Text.h"

namespace srv {

int transferCodingRefusal(std::string_view te, bool present) {
    if (!present) return 0;
    // Field lines are joined with commas; codings may carry parameters (";q=...").
    std::vector<std::string> codings;
    size_t from = 0;
    while (from <= te.size()) {
        const size_t comma = std::min(te.find(',', from), te.size());
        std::string item = trim(te.substr(from, comma - from));
        if (const size_t semi = item.find(';'); semi != std::string::npos) item = trim(item.substr(0, semi));
        if (!item.empty()) codings.push_back(toUpperAscii(item));
        from = comma + 1;
    }
    if (codings.empty() || codings.back() != "CHUNKED") return 400;
    for (size_t i = 0; i + 1 < codings.size(); ++i)
        if (codings[i] == "CHUNKED") return 400;  // chunked applied twice
    // Here "chunked" is last and occurs once, so other entries can only precede it: "gzip,
    // chunked" gives 501, while "chunked, gzip" and an empty value already gave 400.
    return codings.size() == 1 ? 0 : 501;
}

} // namespace srv
