// The order every reply keeps, seen through the client's seams: the message box, the account and
// the typed success steps log into one list, and a scripted loopback host answers each flag.
#include "ConnectFixture.h"

namespace {

using conntest::Answer;
using conntest::envelope;
using conntest::Recorder;
using conntest::ScriptedHost;
using conntest::Seen;

// Logs each step it is handed, with the figure that tells the case apart.
class RecordingReplies final : public vn::ConnReplies {
public:
    // Keeps a reference to the recorder that the message box and account also log into, which is
    // what makes the order across them visible.
    explicit RecordingReplies(Recorder& r) : r_(r) {}
    // The answer applyLogout and applyReset give back: true means a settings popup takes over the
    // wipes, false leaves them to the client.
    bool setupPopup = false;

    void applyVersion(const vn::VersionReply&) override { step("version"); }
    void startAdsoo() override { step("adsoo"); }
    void setAdfree() override { step("adfree"); }
    void applyGameInfo(const vn::GameInfoReply& g) override { step("gameInfo:" + g.flag); }
    void applyUserThumb(const std::string&) override { step("thumb"); }
    // The figure matters here: a repeated check-in must arrive as 0 even when the reply names an
    // amount.
    void applyAttend(const vn::AttendReply& a) override { step("attend:" + std::to_string(a.attendRuby)); }
    // A reply without rubies logs "ruby:none", so it can't be mistaken for a balance of 0.
    void applyRuby(std::optional<int64_t> ruby) override { step("ruby:" + (ruby ? std::to_string(*ruby) : "none")); }
    void applyBuyVuvidu(const vn::BuyVuviduReply& b) override { step("buy:" + std::to_string(b.vuvidu.idx)); }
    void applyOpenBoxRuby(vn::OpenBoxReply&) override { step("openBox"); }
    void applySaveOneVuvidu(const vn::AnimalStatusReply&) override { step("saveOne"); }
    void applySellVuvidu(const vn::SellVuviduReply&) override { step("sell"); }
    void applyEvolVuvidu(const vn::EvolVuviduReply&) override { step("evol"); }
    void applyChargeFeedGold(const vn::ChargeReply&) override { step("charge"); }
    void applyDrawItem(const vn::DrawReply& d) override { step("draw:" + d.drawType); }
    void applyDrawRefused(const vn::DrawReply& d) override { step("drawRefused:" + std::to_string(d.freeR1)); }
    void applySaveVuviduItem(const vn::WearReply&) override { step("wear"); }
    void applySellItem(const vn::SellItemReply&) override { step("sellItem"); }
    void applyExtendSlot(const vn::SlotReply& s) override { step("slot:" + std::to_string(s.slotLv)); }
    void applyUpgradeItem(const vn::UpgradeItemReply&) override { step("upgrade"); }
    void applyBuyPowerup(const vn::PowerupReply&) override { step("powerup"); }
    void applyStartContest(const eng::Json&) override { step("startContest"); }
    void applyEndContest(const vn::EndContestReply&) override { step("endContest"); }
    void applyRemoveLimit(const vn::RemoveLimitReply&) override { step("removeLimit"); }
    void applyGetRank(const eng::Json&) override { step("rank"); }
    // Logs before answering, so the step always stands ahead of any wipe the client does on a
    // false return.
    bool applyLogout() override {
        step("logout");
        return setupPopup;
    }
    bool applyReset() override {
        step("reset");
        return setupPopup;
    }
    void applyDataCode(const std::string& code) override { step("dataCode:" + code); }
    void applyEndTutorial(const vn::TutorialReply&) override { step("tutorial"); }
    void applyUpRuby(const vn::UpRubyReply&) override { step("upruby"); }
    void applyRandRuby(int64_t ruby) override { step("randRuby:" + std::to_string(ruby)); }
    void applyRandPower(int64_t) override { step("randPower"); }
    void applyContestVideo(int64_t) override { step("contestVideo"); }
    void applyBoxVideo(std::optional<int64_t>, const std::any&) override { step("boxVideo"); }
    void applyDoubleVideo(const std::any&) override { step("doubleVideo"); }

private:
    // The "step:" prefix keeps these entries apart from the "msg:", "show" and "hide" entries in
    // the same list.
    void step(const std::string& s) { r_.events.push_back("step:" + s); }
    Recorder& r_;
};

// Hooks the recording steps into the shared client for the length of one test. The recorder
// belongs to the base class, so it exists before replies takes its reference.
class ReplyOrderTest : public conntest::ConnectTest {
protected:
    ReplyOrderTest() { connect().setReplies(&replies); }
    // The client is a singleton that outlives the test. The body runs before replies is destroyed,
    // so the client never holds a pointer to a dead object.
    ~ReplyOrderTest() override { connect().setReplies(nullptr); }
    RecordingReplies replies{rec};
};

TEST_F(ReplyOrderTest, CodesAreTestedInTheFlagsOrderAndStepsRunBeforeTheIndicatorGoesDown) {
    // One request with one scripted reply. The code and result are what the host sends back; want
    // is the whole event list, so a missing, extra or swapped entry fails the case.
    struct Case {
        const char* name;
        std::function<void(vn::ConnectMgr&)> send;
        std::string errcode;
        std::string result;
        std::vector<std::string> want;
    };
    // The order of message and step differs by flag: extendSlot shows its message first,
    // buyPowerup runs its step first. A code can also share a step: E5001 with slot_lv 9 gives
    // "msg:not_extend_slot" and then "step:slot:9", the same step a TRUE reply takes. A repeated
    // check-in, E1003 with attend_ruby 7, logs "step:attend:0". In each case "show" comes first
    // and "hide" last, after any wipes.
    const std::vector<Case> cases = {
        {"slot extended: message, then the step", [](auto& c) { c.extendSlot(); }, "TRUE", R"({"ruby":5,"slot_lv":2})",
         {"show", "msg:extend_slot_succ", "step:slot:2", "hide"}},
        {"slots at the maximum: the same step after its own message", [](auto& c) { c.extendSlot(); }, "E5001",
         R"({"ruby":5,"slot_lv":9})", {"show", "msg:not_extend_slot", "step:slot:9", "hide"}},
        {"slot without rubies: only the rubies", [](auto& c) { c.extendSlot(); }, "E3001", R"({"ruby":3})",
         {"show", "msg:not_enough_ruby", "step:ruby:3", "hide"}},
        {"slot for a gone account: the wipes, no step", [](auto& c) { c.extendSlot(); }, "E6001", "{}",
         {"show", "msg:err_custno_exit", "resetAllLocal", "resetCustnoLocal", "hide"}},
        {"power-up bought: the step, then the message", [](auto& c) { c.buyPowerup("power3"); }, "TRUE",
         R"({"ruby":1,"powerup":3})", {"show", "step:powerup", "msg:succ_inapp", "hide"}},
        {"ruby draw refused: message, then free draws and rubies", [](auto& c) { c.drawItem("ruby1_1"); }, "E1001",
         R"({"free_draw_r1":1,"ruby":2})", {"show", "msg:not_enough_ruby", "step:drawRefused:1", "hide"}},
        {"check-in repeated: the popup without today's rubies", [](auto& c) { c.connAttend(); }, "E1003",
         R"({"attend_ruby":7})", {"show", "step:attend:0", "hide"}},
        {"check-in refused otherwise: nothing", [](auto& c) { c.connAttend(); }, "E9004", "{}", {"show", "hide"}},
        {"full room: its message, no step", [](auto& c) { c.buyVuvidu(100); }, "E2001", "{}",
         {"show", "msg:buy_vuvidu_max", "hide"}},
        {"adoption: the typed row", [](auto& c) { c.buyVuvidu(100); }, "TRUE", R"({"vuvidu":{"idx":41},"price":100})",
         {"show", "step:buy:41", "hide"}},
        {"random-ruby video granted: message, then the rubies", [](auto& c) { c.getVideoAdReward("unity", "rand_ruby"); },
         "TRUE", R"({"call_type":"rand_ruby","reward":3,"ruby":12})",
         {"show", "msg:ad_reward", "step:randRuby:12", "hide"}},
        {"video refused: no message, no step", [](auto& c) { c.getVideoAdReward("unity", "rand_ruby"); }, "E9004",
         R"({"call_type":"rand_ruby","reward":3,"ruby":12})", {"show", "hide"}},
        {"logout without a settings popup: the wipes follow the step",
         [](auto& c) { c.saveTempStatus("logout"); }, "TRUE", R"({"save_type":"logout"})",
         {"show", "step:logout", "resetAllLocal", "resetCustnoLocal", "hide"}},
        {"transfer code missing: the message, no popup", [](auto& c) { c.getDataCode(); }, "TRUE", "{}",
         {"show", "msg:network_err_continue", "hide"}},
        {"transfer code: handed on", [](auto& c) { c.getDataCode(); }, "TRUE", R"({"data_code":"AB12"})",
         {"show", "step:dataCode:AB12", "hide"}},
    };
    for (const auto& tc : cases) {
        // Echoes the flag found in the request, so one script serves every case. A body that does
        // not parse is answered with an empty flag.
        ScriptedHost host([&](const Seen& s, size_t) {
            const auto body = eng::parseJson(s.myObject);
            return Answer{200, envelope(body ? eng::getText(*body, "flag") : "", tc.errcode, tc.result)};
        });
        // Each case has its own host, gone at the end of the pass, so the client is pointed at the
        // new address before anything is sent.
        useHost(host.url());
        // Drops the previous case's entries; the comparison below is against the full list.
        rec.events.clear();
        tc.send(connect());
        // The reply has to be worked through before the list is read, or the steps and "hide"
        // would be missing.
        settle();
        EXPECT_EQ(rec.events, tc.want) << tc.name;
        // Checked besides the "hide" entry, as the flag is the indicator's final state.
        EXPECT_FALSE(rec.loading) << tc.name;
    }
}

// With a settings popup to do them, the wipes are the popup's.
TEST_F(ReplyOrderTest, LogoutLeavesTheWipesToTheSettingsPopupWhenThereIsOne) {
    // Makes applyLogout return true; the table above ran the same reply with false.
    replies.setupPopup = true;
    ScriptedHost host([](const Seen&, size_t) {
        return Answer{200, envelope("save_temp_status", "TRUE", R"({"save_type":"logout"})")};
    });
    useHost(host.url());
    connect().saveTempStatus("logout");
    settle();
    // Compared with the table's logout case, resetAllLocal and resetCustnoLocal are gone while the
    // step and the indicator stay the same.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"show", "step:logout", "hide"}));
}

} // namespace
