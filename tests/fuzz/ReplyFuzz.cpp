// Game-server replies are outside input: any body decodes to an envelope or to none, and every
// tolerant getter and typed reply reads any member without throwing or overflowing.
#include "net/ConnReplies.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void readMember(const eng::Json& obj, const std::string& key, const eng::Json& v) {
    (void)eng::getReal(obj, key);
    (void)eng::getInt(obj, key);
    (void)eng::getBool(obj, key);
    const std::string text = eng::getText(obj, key);
    if (v.is_string() && text != v.get_ref<const std::string&>()) __builtin_trap();
    if (v.is_number_integer() && text != v.dump()) __builtin_trap();
    if (const auto d = eng::numberOf(v); d && !std::isfinite(*d)) __builtin_trap();
    if (const auto n = eng::integerOf(v); n && v.is_number_integer() && !v.is_number_unsigned() && *n != v.get<int64_t>())
        __builtin_trap();
    (void)vn::wholeOf(obj, key.c_str());
    (void)vn::intOf(obj, key.c_str());
    for (const auto& row : vn::listOf(obj, key.c_str())) (void)vn::AnimalRow::from(row);
}

void walk(const eng::Json& obj, int depth) {
    if (!obj.is_object() || depth > 4) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        readMember(obj, it.key(), it.value());
        walk(it.value(), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto reply = vn::decodeReply(body);
    if (!reply) return 0;
    const eng::Json& res = reply->result;
    if (!res.is_object()) __builtin_trap();
    // What the client keeps of a reply it writes out again and reads back the same.
    const auto again = eng::parseJson(eng::dumpJson(res));
    if (!again || *again != res) __builtin_trap();
    walk(res, 0);
    (void)vn::rubyOf(res);
    (void)vn::VersionReply::from(res);
    const auto info = vn::GameInfoReply::from(reply->flag, res);
    walk(info.userInfo, 0);
    for (const auto& row : info.vuviduList) (void)vn::AnimalRow::from(row);
    (void)vn::AttendReply::from(res, reply->ok());
    (void)vn::DrawReply::from(res);
    return 0;
}
