#pragma once
// The help popup's ten topics in each language, in the order they are listed: a key an opener
// may name (empty for most), the bar's title and the text, one line per sentence.
#include <array>
#include <string>

namespace vn {

struct HelpTopic {
    std::string key;
    std::string title;
    std::string text;
};

class HelpTopics {
public:
    static constexpr size_t COUNT = 10;
    using Table = std::array<HelpTopic, COUNT>;
    // "ko" Korean, "ja" Japanese, English for every other code.
    static const Table& forLang(const std::string& lang);
};

} // namespace vn
