/*
 * Turns a raw request target into a file under one root in two stages: safeRelative judges the
 * text of the name, then resolve follows links with canonical and compares the result with the
 * root. A name that breaks a rule is Refused, while an absent root or file is Missing, which lets
 * a caller try another folder.
 */
#include "server/http/StaticFolder.h"

namespace srv {

namespace {
bool allowedChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}
} // namespace

bool StaticFolder::safeRelative(std::string_view rel) {
    if (rel.empty() || rel.size() > 512) return false;
    size_t start = 0;
    // The <= gives a trailing slash its last, empty segment: for "a/" start becomes 2, equal to
    // the size, and the name is refused.
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        const auto seg = rel.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg)
            if (!allowedChar(c)) return false;
        start = end + 1;
    }
    return true;
}

StaticFolder::Resolved StaticFolder::resolve(std::string_view rawTarget) const {
    std::string_view path = rawTarget.substr(0, rawTarget.find('?'));
    if (path.rfind(prefix_, 0) != 0) return {Outcome::Refused, {}};
    const auto rel = path.substr(prefix_.size());
    if (!safeRelative(rel)) return {Outcome::Refused, {}};
    std::error_code ec;
    const auto rootCanon = std::filesystem::canonical(root_, ec);
    if (ec) return {Outcome::Missing, {}};
    const auto candidate = rootCanon / std::filesystem::path(std::string(rel));
    const auto canon = std::filesystem::canonical(candidate, ec);
    if (ec) return {Outcome::Missing, {}};
    // A symbolic link inside the folder must not lead out of it.
    auto r = canon.begin();
    // Compares whole components, since a text prefix would take /srv/pics2 for a part of
    // /srv/pics.
    for (auto it = rootCanon.begin(); it != rootCanon.end(); ++it, ++r)
        if (r == canon.end() || *r != *it) return {Outcome::Refused, {}};
    if (!std::filesystem::is_regular_file(canon, ec)) return {Outcome::Missing, {}};
    return {Outcome::Found, canon};
}

std::string StaticFolder::contentType(const std::filesystem::path& file) {
    const auto ext = file.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".xml") return "application/xml";
    if (ext == ".json") return "application/json";
    if (ext == ".html") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

} // namespace srv
