#pragma once
// The keyed texts of the message box: per key its button layout, whether the warning cue sounds,
// which of the message's values it keeps, and its text in the run's language built from those
// values. Server text (notices) is escaped before it meets the markup.
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/MsgData.h"

namespace vn {

class ItemData;
class VuviduData;

struct MsgEntry {
    int layout = 1;        // 1 OK; 2 OK and Cancel; 3 ruby-OK, video and Cancel
    bool warn = false;     // the warning cue after the pop-open sound
    std::string text;      // simple HTML
    int rubyPrice = 0;     // layout 3: the price on the ruby-OK face
    bool keepData = false; // the message keeps its first value
    bool keepData2 = false;
};

// None for a key outside the catalogue.
std::optional<MsgEntry> msgEntry(const std::string& key, const std::any& data, const std::any& data2,
                                 const std::string& lang);

// Every key of the catalogue, in its order.
const std::vector<std::string>& msgKeys();

// Messages that end the game or force an update: while one shows, a later message is dropped.
bool isStickyMsg(const std::string& key);

// A value of a message as T, or null when it holds something else or nothing.
template <class T>
const T* msgValue(const std::any& v) {
    return std::any_cast<T>(&v);
}

// A whole number carried as int, int64_t or double; none otherwise.
std::optional<int64_t> msgNumber(const std::any& v);
// An animal or item record carried as a shared pointer or a plain pointer; null otherwise.
const VuviduData* msgVuvidu(const std::any& v);
std::shared_ptr<VuviduData> msgVuviduShared(const std::any& v);
const ItemData* msgItem(const std::any& v);

} // namespace vn
