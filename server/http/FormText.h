#pragma once
// The URL-encoded form and query text: "name=value&..." with %XX escapes and '+' for a space.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace srv {

// Decodes one component; none when an escape is malformed.
std::optional<std::string> formDecode(std::string_view text);
// Pairs in the order sent; a malformed pair is skipped, a name without '=' has an empty value.
std::vector<std::pair<std::string, std::string>> parseForm(std::string_view text);
// The first value of name, if any.
std::optional<std::string> formValue(const std::vector<std::pair<std::string, std::string>>& form, std::string_view name);
// Escapes everything but letters, digits and "-_.~".
std::string formEncode(std::string_view text);

} // namespace srv
