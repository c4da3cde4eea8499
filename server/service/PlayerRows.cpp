/*
 * Helpers shared by the services: reading numbers from settings lists, computing an animal's
 * stats, turning stored rows into reply JSON and drawing random numbers. newOwnAnimal() combines
 * them, taking species and skin count from the settings and stats from animalStats(), and leaves
 * storing the row to its caller. The functions keep no state of their own.
 */
#include "server/service/PlayerRows.h"

#include <algorithm>

#include "server/service/BalanceTables.h"
#include "server/util/SecureRandom.h"

namespace srv {

// Tolerates hand-written settings: a missing or non-numeric entry gives the fallback, and a
// fraction is cut toward zero (2.9 becomes 2).
int64_t listInt(const nlohmann::json& list, size_t i, int64_t fallback) {
    if (!list.is_array() || i >= list.size() || !list[i].is_number()) return fallback;
    return list[i].is_number_integer() ? list[i].get<int64_t>() : static_cast<int64_t>(list[i].get<double>());
}

Stats animalStats(const Settings& settings, int64_t lv) {
    const auto& base = settings.section("animals")["base_stats"];
    Stats st{listInt(base, 0, 10), listInt(base, 1, 10), listInt(base, 2, 10)};
    lv = std::clamp<int64_t>(lv, 1, balance::kMaxLevel);
    // Level 1 has the base stats and each further level adds the amount for its star: level 3 adds
    // those of levels 2 and 3. kStatusValue needs an entry for every star up to kMaxLevel, as the
    // lookups are dereferenced untested.
    for (int64_t l = 1; l < lv; ++l) {
        const int64_t g = balance::starForLevel(l + 1);
        st.p += *balance::at(balance::kStatusValue[0], g);
        st.e += *balance::at(balance::kStatusValue[1], g);
        st.s += *balance::at(balance::kStatusValue[2], g);
    }
    return st;
}

Animal newOwnAnimal(const Settings& settings, int64_t accountId, int64_t lv, int64_t now) {
    const auto& cfg = settings.section("animals");
    Animal an;
    an.accountId = accountId;
    an.fcode = cfg.value("species", std::string("R0030"));
    an.skin = randomBelow(std::max<int64_t>(1, cfg.value("skins", int64_t{1})));
    an.lv = lv;
    // Level 0 is stored as given but gets the stats of level 1.
    const Stats st = animalStats(settings, std::max<int64_t>(1, lv));
    an.pNum = st.p;
    an.eNum = st.e;
    an.sNum = st.s;
    an.regtime = now;
    return an;
}

nlohmann::json animalRow(const Animal& a) {
    return {{"idx", a.idx}, {"fcode", a.fcode}, {"item_idx", a.itemIdx}, {"skin", a.skin}, {"lv", a.lv},
            {"p_num", a.pNum}, {"e_num", a.eNum}, {"s_num", a.sNum}, {"condt", a.condt}, {"regtime", a.regtime}};
}

nlohmann::json helperRow(const Helper& h) {
    return {{"idx", h.idx}, {"fcode", h.fcode}, {"lv", h.lv}, {"condt", h.condt}, {"itemcode", h.itemcode},
            {"t_p_num", h.tPNum}, {"t_e_num", h.tENum}, {"t_s_num", h.tSNum}};
}

nlohmann::json itemRow(const Item& i) {
    return {{"idx", i.idx}, {"itemcode", i.itemcode}, {"grade", i.grade}, {"lv", i.lv}, {"exp", i.exp},
            {"p_num", i.pNum}, {"e_num", i.eNum}, {"s_num", i.sNum}, {"regtime", i.regtime}};
}

// The order of the fields is the format: "R0030", 5, 0 and stats 12, 11, 10 give
// "R0030|5|0|12|11|10".
std::string animalString(const std::string& fcode, int64_t lv, int64_t itemcode, Stats t) {
    return fcode + "|" + std::to_string(lv) + "|" + std::to_string(itemcode) + "|" + std::to_string(t.p) + "|" +
           std::to_string(t.e) + "|" + std::to_string(t.s);
}

int64_t randomBelow(int64_t n) {
    if (n <= 1) return 0;
    const auto un = static_cast<uint64_t>(n);
    // A plain remainder would favour small results, so values from the last, incomplete run of n
    // are drawn again. For n = 10 the limit cuts off the top values and leaves a multiple of 10.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % un;
    for (int i = 0; i < 64; ++i) {
        auto v = SecureRandom::u64();
        // Without random data the result is 0, the lowest choice, and callers are not told.
        if (!v) return 0;
        if (*v < limit) return static_cast<int64_t>(*v % un);
    }
    return 0;
}

} // namespace srv
