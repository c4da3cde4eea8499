/*
 * Carries a contest from entry to ranking. start checks the entrants, stamps their rest, takes the
 * stake and stores one open row per account; end reads that row, limits the reported rewards by
 * it, adds the points to the week and total rankings and keeps its reply for a resend. start must
 * come first, because the stake, multiplier and stars that bound the rewards come from the stored
 * row and not from the device. The purchases and end change the caller's Account in memory and
 * write it with saveAccount, while rank only reads the standings.
 */
#include "server/service/ContestService.h"

#include <algorithm>
#include <set>

#include "server/service/BalanceTables.h"
#include "server/service/GameClock.h"
#include "server/service/PlayerRows.h"
#include "server/service/Purse.h"
#include "server/service/RoomService.h"
#include "server/store/PossessionRepo.h"

namespace srv {

namespace b = balance;

namespace {

// An animal as it enters a contest: species, level and totals with its item.
struct Contender {
    std::string fcode;
    int64_t lv = 0, itemcode = 0;
    Stats totals;
};

// Adds the stats of the worn item to the animal's own. itemcode stays 0 when no item is worn or
// the account does not own the one named.
Contender ownContender(Tx& tx, const Animal& an) {
    Contender c{an.fcode, an.lv, 0, {an.pNum, an.eNum, an.sNum}};
    if (an.itemIdx > 0)
        if (auto it = ItemRepo::owned(tx, an.accountId, an.itemIdx)) {
            c.itemcode = it->itemcode;
            c.totals.p += it->pNum;
            c.totals.e += it->eNum;
            c.totals.s += it->sNum;
        }
    return c;
}

// JSON keys by position in a team. start refuses more than three entrants, which keeps the index
// of the team loops within this array.
const char* const kSlots[] = {"vuvidu_a", "vuvidu_b", "vuvidu_c"};

} // namespace

// The week's start is part of the key, so a new week begins with no rows and nothing has to be
// reset. The other key in use is "total".
std::string ContestService::weekPeriod(int64_t now) const {
    return "w" + std::to_string(rankWeekStart(now, ctx_.settings->integer("clock", "utc_offset_minutes")));
}

Outcome ContestService::buyPowerup(Tx& tx, Account& a, const std::string& buyType, int64_t now) {
    // Only 0 and 1 get past the refusal below, which is why the table lookups are dereferenced
    // without a test.
    const int64_t pack = buyType == "power3" ? 0 : buyType == "power10" ? 1 : -1;
    if (pack < 0) return Outcome::error(code::kRefused);
    const int64_t price = *b::at(b::kPowerupPackRuby, pack);
    if (a.ruby < price) return Outcome::error(code::kNotEnoughRuby, {{"ruby", a.ruby}});
    a.ruby -= price;
    a.powerup = addAmount(a.powerup, *b::at(b::kPowerupPackCount, pack));
    if (!saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok({{"ruby", a.ruby}, {"powerup", a.powerup}});
}

// Finds idx among the account's animals first and then among its helpers. It sets *left to the
// seconds of rest remaining, zero or less once the rest is over, and clears the stamp only when
// apply is set. False means that neither was found or that the update failed.
bool ContestService::liftRest(Tx& tx, int64_t accountId, int64_t idx, int64_t now, int64_t* left, bool apply) {
    // A level 25 animal has star grade 2 and rests 300 * 3 = 900 s: stamped at 1000 and asked at
    // 1600, it has 300 s left. A stamp of 0 means no rest at all.
    if (auto an = AnimalRepo::owned(tx, accountId, idx, true)) {
        *left = an->condt > 0 ? an->condt + b::contestRest(an->lv) - now : 0;
        if (apply && an->condt != 0) {
            an->condt = 0;
            return AnimalRepo::update(tx, *an);
        }
        return true;
    }
    if (auto h = HelperRepo::owned(tx, accountId, idx, true)) {
        *left = h->condt > 0 ? h->condt + b::contestRest(h->lv) - now : 0;
        if (apply && h->condt != 0) {
            h->condt = 0;
            return HelperRepo::update(tx, *h);
        }
        return true;
    }
    return false;
}

Outcome ContestService::removeLimit(Tx& tx, Account& a, int64_t idx, int64_t now) {
    int64_t left = 0;
    // With apply false this only measures the rest, so nothing is changed before the price is
    // known and covered.
    if (!liftRest(tx, a.id, idx, now, &left, false)) return Outcome::error(code::kRefused);
    // The rest is over already: nothing to pay.
    if (left <= 0) return Outcome::ok({{"aidx", idx}, {"ruby", a.ruby}});
    const int64_t price = b::removeLimitRuby(left);
    if (a.ruby < price) return Outcome::error(code::kNotEnoughRuby, {{"ruby", a.ruby}});
    a.ruby -= price;
    // The second call writes left again, which no longer matters because the price is already
    // fixed.
    if (!liftRest(tx, a.id, idx, now, &left, true) || !saveAccount(tx, a, now)) return Outcome::serverFault();
    return Outcome::ok({{"aidx", idx}, {"ruby", a.ruby}});
}

// Makes up one opponent team of count animals around avgLv. species must not be empty, since an
// entry is drawn by its size; opponents passes a list that starts with the own species.
nlohmann::json ContestService::generatedRow(int64_t avgLv, size_t count, const std::vector<std::string>& species,
                                           const std::vector<std::string>& taken) const {
    const auto& cfg = ctx_.settings->section("contest");
    const auto& listed = cfg.contains("bot_nicks") ? cfg["bot_nicks"] : nlohmann::json::array();
    // The rivals of one contest are different players while the list has names left.
    std::vector<std::string> all, free;
    if (listed.is_array())
        for (const auto& n : listed)
            if (n.is_string() && std::find(all.begin(), all.end(), n.get<std::string>()) == all.end()) all.push_back(n);
    for (const auto& n : all)
        if (std::find(taken.begin(), taken.end(), n) == taken.end()) free.push_back(n);
    // Once each listed name is taken, names repeat from the full list; with no usable list the
    // nick is the fixed text below.
    const auto& pool = free.empty() ? all : free;
    const std::string nick =
        pool.empty() ? std::string("Nupa") : pool[static_cast<size_t>(randomBelow(static_cast<int64_t>(pool.size())))];
    nlohmann::json row = {{"nick", nick}, {"user_thumb", ""}};
    for (size_t i = 0; i < count; ++i) {
        // Spreads levels from avgLv - 2 to avgLv + 2 and keeps them in the table's range: an
        // average of 1 can draw -1 to 3, which becomes 1 to 3.
        const int64_t lv = std::clamp<int64_t>(avgLv - 2 + randomBelow(5), 1, b::kMaxLevel);
        Stats st = animalStats(*ctx_.settings, lv);
        // One draw raises the three stats equally, in place of a real item's stats. At level 25
        // the grade is 2, so the bonus is 0 to 6.
        const int64_t itemBonus = randomBelow(3 + 2 * b::starForLevel(lv));
        st.p += itemBonus;
        st.e += itemBonus;
        st.s += itemBonus;
        const auto& fcode = species[static_cast<size_t>(randomBelow(static_cast<int64_t>(species.size())))];
        // The code starts at 1 because 0 marks an animal without an item.
        row[kSlots[i]] = animalString(fcode, lv, 1 + randomBelow(b::kMaxItemCode), st);
    }
    return row;
}

// Returns two teams: up to two from other accounts, the rest made up. A failed query or a server
// with few players therefore still gives a full field.
nlohmann::json ContestService::opponents(Tx& tx, const Account& a, int64_t avgLv, size_t count) {
    const int64_t range = std::max<int64_t>(0, ctx_.settings->integer("contest", "opponent_level_range"));
    nlohmann::json rows = nlohmann::json::array();
    // Grouping makes an account with many matching animals a single candidate, and the player's
    // own account is left out.
    auto picked = tx.query(
        "SELECT account_id FROM animals WHERE account_id <> $1 AND lv >= $2 AND lv <= $3 GROUP BY account_id "
        "ORDER BY RANDOM() LIMIT 2",
        {a.id, std::max<int64_t>(1, avgLv - range), avgLv + range});
    if (picked) {
        for (const auto& r : picked->rows) {
            const int64_t owner = r.integer(0);
            auto acc = AccountRepo::byId(tx, owner);
            if (!acc) continue;
            auto animals = AnimalRepo::ofAccount(tx, owner);
            // Their animals nearest the level, taken from the server's records only.
            std::erase_if(animals, [](const Animal& x) { return x.lv < 1; });
            // The level range above chose only the account; its team is drawn from all its animals
            // by distance. For an average of 20, levels 18, 25 and 21 are ordered 21, 18, 25.
            std::sort(animals.begin(), animals.end(), [&](const Animal& x, const Animal& y) {
                return std::abs(x.lv - avgLv) < std::abs(y.lv - avgLv);
            });
            if (animals.empty()) continue;
            nlohmann::json row = {{"nick", acc->nick}, {"user_thumb", acc->thumb}};
            for (size_t i = 0; i < count; ++i) {
                // An account with fewer animals than slots fills the remaining ones with its last
                // animal again.
                const Contender c = ownContender(tx, animals[std::min(i, animals.size() - 1)]);
                row[kSlots[i]] = animalString(c.fcode, c.lv, c.itemcode, c.totals);
            }
            rows.push_back(std::move(row));
        }
    }
    // Made-up teams are of the species the content list offers that this title's contests show
    // as themselves (a code numbered above the own one is drawn as the own species).
    const std::string own = ctx_.settings->section("animals").value("species", std::string("R0030"));
    // The own species goes in first, so the list has an entry even when the content query fails or
    // returns nothing.
    std::vector<std::string> species{own};
    if (auto listed = tx.query("SELECT fcode FROM content_list ORDER BY idx"))
        for (const auto& r : listed->rows) {
            const std::string f = r.text(0);
            // Both codes have four characters after the letter, so comparing text orders them as
            // numbers: "0012" comes before "0030".
            if (f != own && f.size() == 5 && own.size() == 5 && f.substr(1) <= own.substr(1)) species.push_back(f);
        }
    while (rows.size() < 2) {
        // Collected anew for each made-up team, so the second one avoids the nick of the first as
        // well as those of real players.
        std::vector<std::string> taken;
        for (const auto& r : rows) taken.push_back(r.value("nick", std::string()));
        rows.push_back(generatedRow(avgLv, count, species, taken));
    }
    return rows;
}

Outcome ContestService::start(Tx& tx, Account& a, int64_t contestType, const std::vector<Entrant>& entrants, int64_t now) {
    if ((contestType != 0 && contestType != 1) || entrants.empty() || entrants.size() > 3) return Outcome::error(code::kRefused);
    const std::string own = ctx_.settings->section("animals").value("species", std::string("R0030"));
    const int64_t tolerance = std::max<int64_t>(0, ctx_.settings->integer("contest", "rest_tolerance_s"));
    std::set<std::pair<bool, int64_t>> seen;
    nlohmann::json stored = nlohmann::json::array();
    int64_t stake = 0, levels = 0, stars = 0;
    for (const auto& e : entrants) {
        const bool isOwn = e.fcode == own;
        // The key includes the kind, because an animal and a helper may carry the same idx; naming
        // the same one twice is refused.
        if (!seen.insert({isOwn, e.idx}).second) return Outcome::error(code::kRefused);
        int64_t lv = 0, condt = 0;
        if (isOwn) {
            auto an = AnimalRepo::owned(tx, a.id, e.idx, true);
            // A fresh animal would enter for a stake of almost nothing and win up to the cap.
            if (!an || !b::ownEntersContest(an->lv)) return Outcome::error(code::kRefused);
            lv = an->lv;
            // The old stamp is saved before it is overwritten, since the rest test below needs it.
            condt = an->condt;
            an->condt = now;
            if (!AnimalRepo::update(tx, *an)) return Outcome::serverFault();
        } else {
            auto h = HelperRepo::owned(tx, a.id, e.idx, true);
            // The species sent decides which table is read, so it has to agree with the stored
            // helper.
            if (!h || h->fcode != e.fcode) return Outcome::error(code::kRefused);
            lv = h->lv;
            condt = h->condt;
            h->condt = now;
            if (!HelperRepo::update(tx, *h)) return Outcome::serverFault();
        }
        // The client stamps rests with its own, slightly lagging copy of the server clock.
        if (condt > 0 && condt + b::contestRest(lv) - now > tolerance) return Outcome::error(code::kRefused);
        stake += b::contestFee(lv);
        levels += lv;
        stars += b::starForLevel(lv);
        stored.push_back({{"idx", e.idx}, {"own", isOwn}, {"lv", lv}});
    }
    const int64_t n = static_cast<int64_t>(entrants.size());
    // Rounds the average up: levels 10, 12 and 15 add up to 37, and (37 + 2) / 3 gives 13.
    const int64_t avgLv = (levels + n - 1) / n;
    // The doubling is used up by this start: it moves into the contest row for end to apply, and
    // the account's flag is cleared below.
    const int64_t multiplier = a.doublePending ? 2 : 1;
    // The tutorial's match drops no rubies; its end is reported by "end_tutorial".
    const bool tutorial = a.gdTuto == "Y";
    a.doublePending = false;
    // The device pays the stake; the purse copy follows.
    a.gold = addAmount(a.gold, -stake);
    const nlohmann::json rows = opponents(tx, a, avgLv, entrants.size());

    // A new start replaces a contest that was abandoned.
    int64_t number = 1;
    // The number is read before the row is deleted, so it keeps counting up although an account
    // has only one contest row.
    if (auto prev = tx.query("SELECT contest_no FROM contests WHERE account_id = $1", {a.id}); prev && !prev->empty())
        number = prev->rows[0].integer(0) + 1;
    if (!tx.exec("DELETE FROM contests WHERE account_id = $1", {a.id}) ||
        !tx.exec("INSERT INTO contests (account_id, contest_no, contest_type, stake, multiplier, entrants, opponents, state, "
                 "started_at) VALUES ($1, $2, $3, $4, $5, $6, $7, 'open', $8)",
                 {a.id, number, contestType, stake, multiplier, nlohmann::json{{"list", stored}, {"stars", stars}, {"tutorial", tutorial}}.dump(),
                  rows.dump(), now}) ||
        !saveAccount(tx, a, now))
        return Outcome::serverFault();
    return Outcome::ok({{"u_result", rows}});
}

// Place is one more than the number of rows ahead, with ties going to the smaller account id, the
// same order as the ranking lists use. With 50 points against 80, 50 from a smaller id, and 20,
// the place is 3. An account without a row counts as having 0 points.
std::pair<int64_t, int64_t> ContestService::placeOf(Tx& tx, int64_t accountId, int64_t type, const std::string& period) {
    int64_t points = 0;
    if (auto r = tx.query("SELECT points FROM rank_scores WHERE account_id = $1 AND contest_type = $2 AND period = $3",
                          {accountId, type, period});
        r && !r->empty())
        points = r->rows[0].integer(0);
    auto above = tx.query(
        "SELECT COUNT(*) FROM rank_scores WHERE contest_type = $1 AND period = $2 AND (points > $3 OR (points = $3 AND account_id < $4))",
        {type, period, points, accountId});
    const int64_t place = above && !above->empty() ? above->rows[0].integer(0) + 1 : 1;
    return {place, points};
}

nlohmann::json ContestService::neighbours(Tx& tx, const Account& a, int64_t type, const std::string& period) {
    // Rows wanted on each side of the player; at most 10, so the reply holds no more than 21.
    const int64_t k = std::clamp<int64_t>(ctx_.settings->integer("contest", "updown_rows"), 0, 10);
    const auto [place, points] = placeOf(tx, a.id, type, period);
    (void)points;
    nlohmann::json rows = nlohmann::json::array();
    // Place 7 with k = 3 skips 3 rows and reads places 4 to 10. Near the top the offset stops at
    // 0, so place 2 reads places 1 to 7 and the player is not in the middle.
    auto r = tx.query(
        "SELECT r.account_id, a.nick, a.thumb, r.points FROM rank_scores r JOIN accounts a ON a.id = r.account_id "
        "WHERE r.contest_type = $1 AND r.period = $2 ORDER BY r.points DESC, r.account_id ASC LIMIT $3 OFFSET $4",
        {type, period, 2 * k + 1, std::max<int64_t>(0, place - 1 - k)});
    if (!r) return rows;
    for (const auto& row : r->rows) {
        // The customer number is the account's credential: only the player's own row has it.
        const bool mine = row.integer(0) == a.id;
        rows.push_back({{"custno", mine ? a.custno : std::string()},
                        {"nick", row.text(1)},
                        {"user_thumb", row.text(2)},
                        {"score", row.integer(3)}});
    }
    return rows;
}

Outcome ContestService::end(Tx& tx, Account& a, const ContestResult& in, int64_t now) {
    // The clause from tx.forUpdate() is there to make two ends of one account take turns, so that
    // the later one finds the state "ended" and pays nothing.
    auto row = tx.query("SELECT contest_type, stake, multiplier, entrants, state, reply FROM contests WHERE account_id = $1" +
                            std::string(tx.forUpdate()),
                        {a.id});
    if (!row) return Outcome::serverFault();
    if (row->empty()) return Outcome::error(code::kRefused);
    const auto& c = row->rows[0];
    // A resent end gets the answer of the first, paid once.
    if (c.text(4) == "ended") {
        // The stored reply is returned unchanged, so its ruby balance is the one after the first
        // end, even if the account has changed since.
        auto stored = nlohmann::json::parse(c.text(5), nullptr, false);
        if (stored.is_object()) return Outcome::ok(std::move(stored));
        return Outcome::error(code::kRefused);
    }
    if (c.integer(0) != in.contestType) return Outcome::error(code::kRefused);
    const int64_t stake = c.integer(1), multiplier = std::max<int64_t>(1, c.integer(2));
    const auto entrants = nlohmann::json::parse(c.text(3), nullptr, false);
    // Unreadable entrants count as 0 stars and no tutorial, and the end still goes through.
    const int64_t stars = entrants.is_object() ? entrants.value("stars", int64_t{0}) : 0;
    const bool tutorial = entrants.is_object() && entrants.value("tutorial", false);

    const auto& cfg = ctx_.settings->section("contest");
    // A stake of 100, a max_collected_gold of 50 and a multiplier of 2 give (500 + 50) * 2 = 1100.
    // A report of 2000 is then cut to 1100, and a negative one becomes 0.
    const int64_t goldCap = (stake * 5 + std::max<int64_t>(0, cfg.value("max_collected_gold", int64_t{0}))) * multiplier;
    const int64_t gold = std::clamp<int64_t>(in.gold, 0, goldCap);
    // The kind stored at the start sets the cap (the end's kind was checked against it).
    const int64_t ruby = tutorial ? 0 : std::clamp<int64_t>(in.ruby, 0, vn::wire::rule::contestMaxRubies(c.integer(0)));
    // Points count only when they equal the value worked out from the stored stars. Any other
    // figure becomes 0 without refusing the end, so gold and rubies are still paid.
    const int64_t points = in.points == vn::wire::rule::contestPoints(stars, 1) ? in.points : 0;

    const std::string week = weekPeriod(now);
    // Has to be read before the scores are written, or it would equal the place after the contest.
    const int64_t nowRank = placeOf(tx, a.id, in.contestType, week).first;
    // Each end adds to two rows, the week's and the total. Points add up while the best score
    // keeps the larger value: 30 points and a best of 900, then 10 points and a score of 700,
    // leave 40 and 900.
    for (const std::string& period : {week, std::string("total")})
        if (!tx.exec("INSERT INTO rank_scores (account_id, contest_type, period, points, best_score, updated_at) "
                     "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (account_id, contest_type, period) DO UPDATE SET "
                     "points = rank_scores.points + excluded.points, "
                     "best_score = CASE WHEN excluded.best_score > rank_scores.best_score THEN excluded.best_score "
                     "ELSE rank_scores.best_score END, updated_at = excluded.updated_at",
                     {a.id, in.contestType, period, points, std::max<int64_t>(0, in.score), now}))
            return Outcome::serverFault();
    const auto [afterRank, afterPoint] = placeOf(tx, a.id, in.contestType, week);

    a.ruby = addAmount(a.ruby, ruby);
    a.gold = addAmount(a.gold, gold);
    // Use is limited to what the account holds: reporting 5 with 3 left ends at 0, and a negative
    // figure cannot add any.
    a.powerup = std::max<int64_t>(0, a.powerup - std::clamp<int64_t>(in.usePower, 0, a.powerup));
    // Built after the balances and scores have changed, because the same object is both sent now
    // and stored below for a resend.
    nlohmann::json reply = {{"ruby", a.ruby},          {"upgold", gold},
                            {"nowrank", nowRank},      {"afterrank", afterRank},
                            {"afterpoint", afterPoint}, {"updown", neighbours(tx, a, in.contestType, week)}};
    // This record keeps score and usePower as reported, but gold, ruby and points as granted after
    // the limits. The result, the closed contest and the account are written in the same tx, so
    // payment and the "ended" state belong together.
    if (!tx.exec("INSERT INTO contest_results (account_id, contest_type, score, gold, ruby, points, usepower, created_at) "
                 "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
                 {a.id, in.contestType, in.score, gold, ruby, points, in.usePower, now}) ||
        !tx.exec("UPDATE contests SET state = 'ended', reply = $1, ended_at = $2 WHERE account_id = $3", {reply.dump(), now, a.id}) ||
        !saveAccount(tx, a, now))
        return Outcome::serverFault();
    return Outcome::ok(std::move(reply));
}

// A rankType of 0 selects the current week and 1 the total; other values are refused before a
// query runs.
Outcome ContestService::rank(Tx& tx, const Account& a, int64_t type, int64_t rankType, int64_t now) {
    if ((type != 0 && type != 1) || (rankType != 0 && rankType != 1)) return Outcome::error(code::kRefused);
    const std::string period = rankType == 0 ? weekPeriod(now) : std::string("total");
    // Whatever the setting says, between 1 and 500 rows are asked for.
    const int64_t limit = std::clamp<int64_t>(ctx_.settings->integer("contest", "rank_rows"), 1, 500);
    nlohmann::json rows = nlohmann::json::array();
    auto r = tx.query(
        "SELECT a.nick, a.thumb, r.points FROM rank_scores r JOIN accounts a ON a.id = r.account_id "
        "WHERE r.contest_type = $1 AND r.period = $2 ORDER BY r.points DESC, r.account_id ASC LIMIT $3",
        {type, period, limit});
    if (!r) return Outcome::serverFault();
    for (const auto& row : r->rows) rows.push_back({{"nick", row.text(0)}, {"user_thumb", row.text(1)}, {"score", row.integer(2)}});
    // Worked out separately from the list, so a player below its last row still gets a place and
    // points.
    const auto [place, points] = placeOf(tx, a.id, type, period);
    return Outcome::ok({{"contest_type", type}, {"rank_type", rankType}, {"total_rank", rows}, {"my_rank", place},
                        {"my_point", points}});
}

} // namespace srv
