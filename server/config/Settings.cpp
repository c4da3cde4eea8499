/*
 * Keeps the server's settings as one JSON document that starts as a copy of the built-in defaults
 * and is changed by merge patches. A settings file is parsed by loadFile and handed to mergeJson,
 * which merges it into a copy and keeps the result only if validate accepts it, so a refused file
 * leaves the earlier settings in force. The readers go through section and answer an empty or zero
 * value when a member is absent or of another kind, so callers get no error from them. The
 * defaults also serve validate as the model of the kind each known member must have.
 */
#include "server/config/Settings.h"

#include <fstream>
#include <sstream>

namespace srv {

namespace {
// Built-in defaults. Addresses may contain "{game}" and "{portal}", replaced by the base
// addresses the server serves.
const char* const kDefaults = R"JSON({
  "server": {
    "game_listen": "127.0.0.1:0",
    "portal_listen": "127.0.0.1:0",
    "game_base_url": "",
    "portal_base_url": "",
    "io_threads": 0,
    "worker_threads": 0,
    "accept_backlog": 1024,
    "idle_timeout_s": 60,
    "stop_drain_s": 5,
    "header_timeout_s": 10,
    "body_timeout_s": 30,
    "max_body_bytes": 262144,
    "max_upload_bytes": 131072,
    "content_dir": "",
    "upload_dir": "",
    "portal_dir": "",
    "offerwall_credit_key": "",
    "offerwall_max_credit": 100000
  },
  "store": {
    "sqlite_synchronous": "FULL"
  },
  "portal": {
    "version": 1.0,
    "ios_url": "https://store.example.com/app/vuvidu-nupa",
    "more_url": "{portal}/?LANG=en",
    "housead_list": [
      {"code": "R0288", "url": "market://details?id=air.com.ulo.VuviduParty", "img": "house_r0288.png",
       "title": "뷔비두 파티", "title_e": "Vuvidu Party", "score": 3},
      {"code": "R0289", "url": "{portal}/?gid=R0289", "img": "house_r0289.png",
       "title": "뷔비두 오션", "title_e": "Vuvidu Ocean", "score": 1}
    ],
    "housead_path": "{portal}/minigame/housead/",
    "housead_time": 10,
    "housealert_prob": 0.0,
    "adsoo": "false",
    "full_banner_prob": 0.5,
    "full_banner_prob2": 0.3,
    "admob_exit_house": [],
    "install_applist": [
      {"install_reward": "Y", "enActiveYN": "Y", "package_name": "com.example.partner.one",
       "install_reward_big": 5, "img_vuvidu": "partner1.png", "install_link": ""}
    ],
    "install_rewardlist": [],
    "install_click": "FALSE",
    "premium_applist": [
      {"active_lang": ["ko", "en", "ja"], "app_id": "com.example.partner.keyboard", "app_type": "keyboard",
       "img_row_k": "premium_k.png", "img_row_e": "premium_e.png", "img_row_j": "premium_j.png", "img_j": "Y",
       "install_link": ""}
    ],
    "video_value_unityads": 1,
    "video_value_rew_admob": 1
  },
  "new_account": {
    "ruby": 10,
    "gold": 0,
    "feed": 0,
    "powerup": 1,
    "free_draw_g1": 1,
    "free_draw_g2": 0,
    "free_draw_r1": 0,
    "nick_max_chars": 12,
    "tutorial": true
  },
  "content": {
    "species": [
      {"idx": 1, "fcode": "R0030", "name_k": "뷔비두 누파", "name_e": "Vuvidu Nupa", "cf_ver": 1,
       "eqp_pos": "-68,-65,1", "thumb_pos": "-5,-40,0.9", "con_scale": 1}
    ]
  },
  "board": {
    "notices": [
      {"type": "notice_img", "desc_k": "notice_event_k.png", "desc_e": "notice_event_e.png", "data": "shop",
       "ver_min": 0, "ver_max": 999}
    ],
    "new_games": [
      {"code": "R0288", "title": "뷔비두 파티", "title_e": "Vuvidu Party", "url": "market://details?id=air.com.ulo.VuviduParty",
       "app_id": "air.com.ulo.VuviduParty", "imgYN": "Y", "img_k": "new_r0288_k.png", "img_e": "new_r0288_e.png",
       "img_j": "new_r0288_j.png", "new_score": 3, "fcode": "R0031"},
      {"code": "R0289", "title": "뷔비두 오션", "title_e": "Vuvidu Ocean", "url": "market://details?id=air.com.ulo.VuviduOcean",
       "app_id": "air.com.ulo.VuviduOcean", "imgYN": "Y", "img_k": "new_r0289_k.png", "img_e": "new_r0289_e.png",
       "img_j": "", "new_score": 2, "fcode": "R0032"},
      {"code": "R0290", "title": "뷔비두 스노우", "title_e": "Vuvidu Snow", "url": "market://details?id=air.com.ulo.VuviduSnow",
       "app_id": "air.com.ulo.VuviduSnow", "imgYN": "Y", "img_k": "new_r0290_k.png", "img_e": "new_r0290_e.png",
       "img_j": "new_r0290_j.png", "new_score": 1, "fcode": "R0033"}
    ]
  },
  "rewards": {
    "install_ruby_per_unit": 10,
    "install_grants_remad": true
  },
  "clock": {
    "utc_offset_minutes": 540
  },
  "animals": {
    "species": "R0030",
    "skins": 3,
    "base_stats": [10, 10, 10]
  },
  "attend": {
    "ruby_by_day": [1, 1, 2, 1, 1, 2, 5],
    "powerup_by_day": [0, 0, 1, 0, 0, 1, 1],
    "free_g1_by_day": [1, 1, 1, 1, 1, 1, 1],
    "free_g2_by_day": [0, 0, 0, 0, 0, 0, 1],
    "premium_ruby": 1,
    "evt_flag": "false"
  },
  "draws": {
    "gold1": [600, 300, 90, 10, 0, 0],
    "gold2": [0, 500, 350, 120, 30, 0],
    "ruby1": [0, 0, 450, 350, 150, 50],
    "item_codes": [1, 55],
    "start_stats": [[1, 3], [2, 5], [4, 8], [6, 11], [9, 15], [12, 20]]
  },
  "contest": {
    "max_collected_gold": 2000,
    "rest_tolerance_s": 10,
    "opponent_level_range": 5,
    "rank_rows": 50,
    "updown_rows": 2,
    "bot_nicks": ["Momo", "Kuku", "Pipi", "Toto", "Lulu", "Nana"]
  },
  "video": {
    "cooldown_s": {"rand_ruby": 180, "rand_power": 180},
    "daily_caps": {"rand_ruby": 10, "rand_power": 10, "contest": 20, "open_box": 20, "double": 20},
    "rand_ruby": [1, 3],
    "rand_power": 1
  },
  "data_code": {
    "valid_days": 7,
    "attempts_per_hour": 10,
    "attempts_per_hour_per_address": 60
  },
  "limits": {
    "new_accounts_per_hour_per_address": 100,
    "uploads_per_hour_per_account": 30,
    "uploads_per_hour_per_address": 300,
    "unknown_partner_logs_per_hour_per_address": 300,
    "house_logs_per_hour_per_address": 600
  },
  "tutorial": {
    "item": {"itemcode": 1, "grade": 0},
    "animal_levels": [11, 1]
  }
})JSON";

// The JSON library tells signed, unsigned and floating numbers apart by type, so comparing types
// alone would refuse 2 where the default is 1.0. This treats them as one kind.
bool isNumber(const nlohmann::json& j) { return j.is_number(); }
} // namespace

// Parsed once, on the first call, and shared from then on; the language makes that first
// initialisation safe between threads. With exceptions off, malformed text would give a discarded
// value instead of a throw.
const nlohmann::json& Settings::defaults() {
    static const nlohmann::json d = nlohmann::json::parse(kDefaults, nullptr, false);
    return d;
}

// The document is a copy, so merging leaves the shared defaults that validate compares with
// untouched. The parentheses matter: with braces the JSON library can take the value as a list of
// one element.
Settings::Settings() : doc_(defaults()) {}

// Gives an object in every case, so callers can search it without a check. The reference points
// into the document and must not be kept across a successful merge, which replaces the document
// and destroys the old one.
const nlohmann::json& Settings::section(const char* name) const {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = doc_.find(name);
    // Both arms are constant objects that outlive the call, so the result is a reference and
    // nothing is copied.
    return it != doc_.end() && it->is_object() ? *it : empty;
}

// Does not convert: a number or a list reads as empty text, the same as an absent member, so
// callers cannot tell these cases from a setting that is really empty.
std::string Settings::text(const char* sec, const char* key) const {
    const auto& s = section(sec);
    auto it = s.find(key);
    return it != s.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts more kinds than the other readers: 60 gives 60, 10.9 gives 10 and true gives 1, while
// the text "60" gives 0, as does an absent member.
int64_t Settings::integer(const char* sec, const char* key) const {
    const auto& s = section(sec);
    auto it = s.find(key);
    if (it == s.end()) return 0;
    // Must come before the general number test, which is also true for integers: going through
    // double would lose digits above 2 to the power 53.
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number()) return static_cast<int64_t>(it->get<double>());
    if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
    return 0;
}

// A whole number is accepted too, so 1 in a file reads as 1.0.
double Settings::real(const char* sec, const char* key) const {
    const auto& s = section(sec);
    auto it = s.find(key);
    return it != s.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Follows JSON merge patch: objects are merged member by member, a list replaces the whole earlier
// list, and null removes a member. For example {"video": {"rand_power": 2}} keeps the rest of
// "video", but a patch with a one-entry "notices" list drops the earlier notices. The reason is
// written only if error is not null.
bool Settings::mergeJson(const nlohmann::json& patch, std::string* error) {
    // Has to be refused before the merge: a patch that is not an object would replace the whole
    // document.
    if (!patch.is_object()) {
        if (error) *error = "settings must be a JSON object";
        return false;
    }
    nlohmann::json merged = doc_;
    merged.merge_patch(patch);
    // validate reads doc_, so the merged document is put in place first, while merged holds the
    // previous one for the way back.
    std::swap(doc_, merged);
    if (!validate(error)) {
        std::swap(doc_, merged);
        return false;
    }
    return true;
}

// Merges over the present document, not over fresh defaults, so a second file loaded into the same
// object adds to the first.
bool Settings::loadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read settings file " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Parses without exceptions, so bad text shows up as a discarded value. An empty file ends
    // here as well, since empty text is not JSON.
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "settings file is not valid JSON: " + path;
        return false;
    }
    return mergeJson(j, error);
}

// Every member present in the defaults must keep its kind (number, text, list, ...), except the
// lists that the client also accepts as the empty text.
bool Settings::validate(std::string* error) const {
    // Walks the defaults, not the document, so sections and members that the defaults do not have
    // pass unchecked.
    const auto& d = defaults();
    for (auto sec = d.begin(); sec != d.end(); ++sec) {
        auto have = doc_.find(sec.key());
        // A section can be missing here only because a patch set it to null; that is refused,
        // unlike the removal of a single member.
        if (have == doc_.end() || !have->is_object()) {
            if (error) *error = "settings section \"" + sec.key() + "\" must be an object";
            return false;
        }
        for (auto m = sec->begin(); m != sec->end(); ++m) {
            auto v = have->find(m.key());
            // A member removed with null is accepted. Readers then get zero or empty text for it,
            // not the built-in default.
            if (v == have->end()) continue;
            const bool textOrList = m.key() == "housead_list";
            // Only the member itself is compared, not what it contains: "cooldown_s" must stay an
            // object, but its entries are not looked at. With a default of 60, 30.5 passes and
            // "30" fails.
            bool ok = isNumber(*m) ? isNumber(*v) : (m->type() == v->type());
            if (textOrList) ok = v->is_string() || v->is_array();
            if (!ok) {
                if (error) *error = "setting " + sec.key() + "." + m.key() + " has the wrong type";
                return false;
            }
        }
    }
    // The credit entry's key is its only credential: short ones are guessed.
    if (const auto key = text("server", "offerwall_credit_key"); !key.empty() && key.size() < kMinCreditKeyChars) {
        // The length is counted in bytes, so 31 is refused and 32 accepted. mergeJson then
        // restores the previous document, as for a wrong type.
        if (error)
            *error = "setting server.offerwall_credit_key must be empty (the credit entry off) or at least " +
                     std::to_string(kMinCreditKeyChars) + " characters";
        return false;
    }
    return true;
}

} // namespace srv
