#pragma once
// The short lessons of the guided tutorial's steps and of the shop guide, by step key.
#include <string>
#include <vector>

namespace vn {

struct TopMsgCaption {
    const char* key;
    const char* ko;
    const char* ja;
    const char* en;
};

// Every step key that has a caption, in the tutorial's order.
const std::vector<TopMsgCaption>& topMsgCaptions();
// The caption of the key in the language ("ko", "ja", anything else English); null for a key
// without one.
const char* topMsgCaption(const std::string& key, const std::string& lang);

} // namespace vn
