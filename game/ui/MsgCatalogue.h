#pragma once
// The keyed texts of the message box: per key its button layout, whether the warning cue sounds,
// and its text in the run's language built from the message's values.
#include <any>
#include <functional>
#include <optional>
#include <string>

namespace vn {

struct MsgEntry {
    int layout = 1;        // 1 OK; 2 OK and Cancel; 3 ruby-OK, video and Cancel
    bool warn = false;     // the warning cue after the pop-open sound
    std::string text;      // simple HTML
    int rubyPrice = 0;     // layout 3: the price on the ruby-OK face
    bool keepData = true;  // false: the key keeps none of its values
    bool keepData2 = true;
};

// The start callback of a contest entry, called with the reward multiplier (none: single).
using StartCallback = std::function<void(std::optional<int>)>;

// None for a key outside the catalogue.
std::optional<MsgEntry> msgEntry(const std::string& key, const std::any& data, const std::any& data2,
                                 const std::string& lang);

// A value of a message as T, or null when it holds something else or nothing.
template <class T>
const T* msgValue(const std::any& v) {
    return std::any_cast<T>(&v);
}

} // namespace vn
