#pragma once
// Cipher of the customer number in its local file: a running key over a fixed 62-character
// alphabet. Changing the alphabet's order makes stored files unreadable.
#include <string>
#include <string_view>

namespace vn {

class EncDec {
public:
    static constexpr std::string_view ALPHABET = "q7WmZ3xKa0PbR9nTfY2cLg5HdJ8sVe1UoXiB4kQ6ASDyFhGjlCpMrEtNuIwOvz";
    static constexpr std::string_view DEFAULT_SECRET = "pelt5806quo9718maroleta6053";

    static std::string encrypt0(std::string_view text);
    static std::string decrypt0(std::string_view text);

    // The key is a setting; a key with a character outside the alphabet (or an empty one)
    // is refused and the default stays.
    static bool setSecret(std::string_view key);
    static std::string secret();
};

} // namespace vn
