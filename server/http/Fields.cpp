/*
 * Reads typed members out of a request's JSON object and remembers whether any read failed. The
 * typed readers look a member up through find, and a missing or mistyped one goes through bad,
 * which records the first failing name and clears the valid mark for good. A handler can therefore
 * read several members in a row and ask valid() once, before it acts on them.
 */
#include "server/http/Fields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "server/util/Text.h"

namespace srv {

namespace {
// The whole text must be one number: "12" gives 12, while "", "12a", " 12", "+12" and values
// beyond int64_t give none.
std::optional<int64_t> parseInt(const std::string& s) {
    int64_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}
} // namespace

// JSON null counts as absent. The pointer leads into obj_ and is good only while this object lives
// unchanged.
const nlohmann::json* Fields::find(std::string_view name) const {
    auto it = obj_.find(name);
    if (it == obj_.end() || it->is_null()) return nullptr;
    return &*it;
}

bool Fields::has(std::string_view name) const { return find(name) != nullptr; }

std::optional<std::string> Fields::text(std::string_view name) {
    const auto* v = find(name);
    if (!v || !v->is_string()) return bad<std::string>(name);
    // Form fields are raw bytes and JSON may carry "\u0000": neither suits a text column.
    const auto& s = v->get_ref<const std::string&>();
    if (s.find('\0') != std::string::npos || !utf8Length(s)) return bad<std::string>(name);
    return s;
}

std::optional<int64_t> Fields::integer(std::string_view name) {
    const auto* v = find(name);
    if (!v) return bad<int64_t>(name);
    if (v->is_number_integer()) {
        // Non-negative JSON integers are stored unsigned, and one above the int64_t maximum would
        // turn negative in the conversion: 9223372036854775808 is refused here.
        if (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return bad<int64_t>(name);
        return v->get<int64_t>();
    }
    // A whole number written with a fraction part (3.0) is still that number.
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // Below 9.0e15 a double still holds every whole number exactly. So 3.0 gives 3, while 3.5
        // and 1e16 are refused.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
        return bad<int64_t>(name);
    }
    // Only form text may spell a number as a string: "42" is 42 there but a type error in JSON.
    if (textual_ && v->is_string()) {
        if (auto p = parseInt(v->get<std::string>())) return p;
    }
    return bad<int64_t>(name);
}

std::optional<double> Fields::number(std::string_view name) {
    const auto* v = find(name);
    if (!v) return bad<double>(name);
    if (v->is_number()) return v->get<double>();
    if (textual_ && v->is_string()) {
        const std::string s = v->get<std::string>();
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // The end test refuses trailing text such as "1.5x"; isfinite is needed because strtod
        // also accepts "inf" and "nan".
        if (!s.empty() && end == s.c_str() + s.size() && std::isfinite(d)) return d;
    }
    return bad<double>(name);
}

std::optional<bool> Fields::boolean(std::string_view name) {
    const auto* v = find(name);
    if (!v) return bad<bool>(name);
    if (v->is_boolean()) return v->get<bool>();
    if (textual_ && v->is_string()) {
        const auto s = v->get<std::string>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return bad<bool>(name);
}

const nlohmann::json* Fields::object(std::string_view name) {
    const auto* v = find(name);
    if (!v || !v->is_object()) {
        // Called only to mark the request; the type argument has no meaning, as the result is
        // dropped.
        bad<bool>(name);
        return nullptr;
    }
    return v;
}

const nlohmann::json* Fields::array(std::string_view name) {
    const auto* v = find(name);
    if (!v || !v->is_array()) {
        bad<bool>(name);
        return nullptr;
    }
    return v;
}

std::string Fields::textOr(std::string_view name, std::string fallback) {
    // text() would mark an absent member invalid, so absence is settled first. A mistyped member
    // also returns the fallback, and only valid() tells the two apart.
    if (!has(name)) return fallback;
    auto v = text(name);
    return v ? *v : fallback;
}

int64_t Fields::integerOr(std::string_view name, int64_t fallback) {
    if (!has(name)) return fallback;
    auto v = integer(name);
    return v ? *v : fallback;
}

} // namespace srv
