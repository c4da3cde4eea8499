/*
 * Turns the JSON text of a server reply into typed values. decodeReply checks the envelope and
 * splits it into flag, code and result; the from functions then build their structs out of that
 * result through the small member readers. Missing members become defaults or an empty optional,
 * so a partial reply still yields a complete struct.
 */
#include "net/ConnReplies.h"

#include "util/Saturate.h"

namespace vn {

namespace {

int num(const eng::Json& res, const char* key) { return sat32(eng::getInt(res, key)); }

// Accepts the JSON boolean true or the exact text "true"; the number 1 or the text "TRUE" counts
// as false.
bool isTrueText(const eng::Json& res, const char* key) {
    const eng::Json* v = eng::member(res, key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    return v->is_string() && v->get<std::string>() == "true";
}

} // namespace

std::optional<ConnReply> decodeReply(std::string_view body) {
    const auto json = eng::parseJson(body);
    const eng::Json* info = json ? eng::member(*json, "info") : nullptr;
    if (!info || !info->is_object()) return std::nullopt;
    ConnReply reply;
    reply.flag = eng::getText(*info, "flag");
    reply.errcode = eng::getText(*info, "errcode");
    // A missing result, or one that is a list, leaves the reply's default empty object, so
    // handlers can read members without testing for it.
    if (const eng::Json* res = eng::member(*json, "result"); res && res->is_object()) reply.result = *res;
    return reply;
}

eng::Json listOf(const eng::Json& result, const char* key) {
    const eng::Json* v = eng::member(result, key);
    return v && v->is_array() ? *v : eng::Json::array();
}

// Differs from intOf for a member that is present but not numeric: this gives none, while intOf
// still gives a value.
std::optional<int64_t> wholeOf(const eng::Json& result, const char* key) {
    const eng::Json* v = eng::member(result, key);
    if (!v || v->is_null()) return std::nullopt;
    const auto n = eng::numberOf(*v);
    if (!n) return std::nullopt;
    return eng::toInt(*v);
}

std::optional<int64_t> intOf(const eng::Json& result, const char* key) {
    if (const eng::Json* v = eng::member(result, key)) return eng::toInt(*v);
    return std::nullopt;
}

std::optional<int64_t> rubyOf(const eng::Json& result) { return intOf(result, "ruby"); }

AnimalRow AnimalRow::from(const eng::Json& row) {
    // Filled by position, in the declaration order of AnimalRow. The last two skip num because
    // their fields are 64-bit.
    return {num(row, "idx"),   num(row, "item_idx"), num(row, "skin"),          num(row, "lv"),
            num(row, "p_num"), num(row, "e_num"),    num(row, "s_num"),         eng::getInt(row, "condt"),
            eng::getInt(row, "regtime")};
}

VersionReply VersionReply::from(const eng::Json& res) {
    return {res, listOf(res, "housead_list"), eng::getText(res, "housead_path"),
            static_cast<int>(eng::getInt(res, "housead_time")), eng::getReal(res, "housealert_prob")};
}

GameInfoReply GameInfoReply::from(const std::string& flag, const eng::Json& res) {
    const eng::Json* user = eng::member(res, "user_info");
    return {flag,
            eng::getInt(res, "svrtime"),
            user && user->is_object() ? *user : eng::Json::object(),
            listOf(res, "res_list"),
            listOf(res, "item_list"),
            listOf(res, "vuvidu_list"),
            listOf(res, "helper_list"),
            listOf(res, "new_list"),
            listOf(res, "notice")};
}

AttendReply AttendReply::from(const eng::Json& res, bool checkedInToday) {
    AttendReply a;
    a.attendCnt = eng::getInt(res, "app_attend_cnt");
    // Today's bonuses read as 0 after an earlier check-in, whatever the reply says, while the ruby
    // balance below is still taken from it.
    a.attendRuby = checkedInToday ? 0 : eng::getInt(res, "attend_ruby");
    a.evtFlag = isTrueText(res, "evt_flag");
    a.premiumRuby = checkedInToday ? 0 : eng::getInt(res, "premium_ruby");
    a.ruby = rubyOf(res);
    a.powerup = num(res, "powerup");
    // The ruby lottery's free draws are not the check-in's.
    a.freeG1 = num(res, "user_free_g1");
    a.freeG2 = num(res, "user_free_g2");
    a.upGold = eng::getInt(res, "user_upgold");
    a.upFeed = eng::getInt(res, "user_upfeed");
    return a;
}

DrawReply DrawReply::from(const eng::Json& res) {
    // Also positional: the three free-draw counts come first, and ruby stays empty when the reply
    // has none.
    return {num(res, "free_draw_g1"),       num(res, "free_draw_g2"), num(res, "free_draw_r1"),
            eng::getText(res, "draw_type"), rubyOf(res),              eng::getInt(res, "price"),
            listOf(res, "item_list")};
}

} // namespace vn
