// The item requests over loopback on both backends.
#include "GameFlagFixture.h"

using namespace srvtest;

namespace {

// The tests prepare stored state with helpers such as edit, addItem and addAnimal, send a request
// with call, and then check both the reply and what is stored, so a refusal has to prove that it
// changed nothing.
class ItemFlagsTest : public GameFlagTest {};

TEST_P(ItemFlagsTest, DrawsUseFreeDrawsThenTheTablePrice) {
    // A new account has one free draw of the first gold lottery.
    auto free = call("draw_item", withPurse({{"draw_type", "gold1_1"}, {"price", 3000}}, 20000));
    ASSERT_EQ(free.errcode(), "TRUE") << free.body;
    // The request named a price of 3000, yet the free draw costs nothing and the counter drops to
    // 0.
    EXPECT_EQ(free.result()["price"], 0);
    EXPECT_EQ(free.result()["free_draw_g1"], 0);
    EXPECT_EQ(free.result()["draw_type"], "gold1_1");
    ASSERT_EQ(free.result()["item_list"].size(), 1u);

    // A forged price changes nothing: five items for the table's 12000.
    auto five = call("draw_item", withPurse({{"draw_type", "gold1_5"}, {"price", 1}}, 20000));
    ASSERT_EQ(five.errcode(), "TRUE");
    EXPECT_EQ(five.result()["price"], 12000);
    // The purse sent with the request held 20000, less the table's 12000. The forged price of 1
    // would have left 19999.
    EXPECT_EQ(account().gold, 8000);
    ASSERT_EQ(five.result()["item_list"].size(), 5u);
    // The draw is random, so the rows are checked against ranges. Each returned idx must also
    // exist as a stored item of the account.
    for (const auto& row : five.result()["item_list"]) {
        EXPECT_GE(row["itemcode"].get<int>(), 1);
        EXPECT_LE(row["itemcode"].get<int>(), 55);
        EXPECT_GE(row["grade"].get<int>(), 0);
        EXPECT_LE(row["grade"].get<int>(), 3);  // the first lottery's weights stop at grade 3
        EXPECT_EQ(row["lv"], 1);
        EXPECT_TRUE(item(row["idx"].get<int64_t>()));
    }
    // One item from the free draw and five from the paid one.
    EXPECT_EQ(itemCount(), 6u);

    // The ruby lottery with no rubies: "E1001" with what the client applies.
    edit([](srv::Account& a) { a.ruby = 50; });
    auto poor = call("draw_item", withPurse({{"draw_type", "ruby1_1"}, {"price", 0}}));
    EXPECT_EQ(poor.errcode(), "E1001");
    for (const char* k : {"free_draw_g1", "free_draw_g2", "free_draw_r1", "ruby"}) EXPECT_TRUE(poor.result().contains(k)) << k;
    EXPECT_EQ(poor.result()["ruby"], 50);
    EXPECT_EQ(itemCount(), 6u);
    edit([](srv::Account& a) { a.ruby = 450; });
    auto ruby = call("draw_item", withPurse({{"draw_type", "ruby1_5"}, {"price", 0}}));
    ASSERT_EQ(ruby.errcode(), "TRUE");
    // Five ruby draws cost 400 of the 450 rubies. The price in the reply stays 0, since rubies pay
    // for this lottery.
    EXPECT_EQ(ruby.result()["ruby"], 50);
    EXPECT_EQ(ruby.result()["price"], 0);
    EXPECT_EQ(call("draw_item", withPurse({{"draw_type", "gold9_1"}})).errcode(), "E9004");
    EXPECT_EQ(call("draw_item", withPurse({{"draw_type", "gold1_1"}}), "Nobody").errcode(), "E6001");
}

TEST_P(ItemFlagsTest, DrawBeyondTheSlotsIsRefused) {
    // 11 items and a draw of five would make 16, one over the 15 slots of a new account. A single
    // draw still fits as the twelfth, and three more items then fill the slots exactly, so the
    // last draw is refused.
    for (int i = 0; i < 11; ++i) addItem(0);
    EXPECT_EQ(call("draw_item", withPurse({{"draw_type", "gold1_5"}})).errcode(), "E9004");
    EXPECT_EQ(itemCount(), 11u);
    EXPECT_EQ(account().gold, 0);  // refused before the purse copy is touched
    auto one = call("draw_item", withPurse({{"draw_type", "gold1_1"}}));
    EXPECT_EQ(one.errcode(), "TRUE");
    for (int i = 0; i < 3; ++i) addItem(0);
    EXPECT_EQ(itemCount(), 15u);
    EXPECT_EQ(call("draw_item", withPurse({{"draw_type", "gold2_1"}})).errcode(), "E9004");
}

TEST_P(ItemFlagsTest, EquipOnlyOwnAnimalsAndItemsAndTheOldWearerLosesIt) {
    // a2 already wears item1, so the one accepted request below has to move the item from a2 to
    // a1.
    const int64_t item1 = addItem(1), a1 = addAnimal(5), a2 = addAnimal(5, 0, "", item1);
    const int64_t theirItem = addItem(1, 1, other), theirAnimal = addAnimal(5, 0, other);
    struct Case {
        int64_t animal, item, same;
        const char* code;
    };
    // The three refusals come first, each with one foreign id in a different field. The accepted
    // case sends 0 as same_aidx, so the server must find the present wearer by itself for a2 to
    // lose the item.
    for (const auto& c : {Case{a1, theirItem, 0, "E9004"}, Case{theirAnimal, item1, 0, "E9004"},
                          Case{a1, item1, theirAnimal, "E9004"}, Case{a1, item1, 0, "TRUE"}}) {
        EXPECT_EQ(call("save_vuvidu_item", {{"vuvidu_idx", c.animal}, {"item_idx", c.item}, {"same_aidx", c.same}}).errcode(),
                  c.code);
    }
    EXPECT_EQ(animal(a1)->itemIdx, item1);
    EXPECT_EQ(animal(a2)->itemIdx, 0);
    EXPECT_EQ(animal(theirAnimal, other)->itemIdx, 0);
    // Item 0 means none and takes off whatever the animal wears.
    EXPECT_EQ(call("save_vuvidu_item", {{"vuvidu_idx", a1}, {"item_idx", 0}, {"same_aidx", 0}}).errcode(), "TRUE");
    EXPECT_EQ(animal(a1)->itemIdx, 0);
}

TEST_P(ItemFlagsTest, SaleOfAWornItemTakesItOffItsWearer) {
    const int64_t worn = addItem(3), theirs = addItem(3, 1, other);
    const int64_t wearer = addAnimal(5, 0, "", worn);
    // The other player's item is refused and must still be there afterwards.
    EXPECT_EQ(call("sell_item", withPurse({{"item_idx", theirs}})).errcode(), "E9004");
    EXPECT_TRUE(item(theirs, other));
    auto r = call("sell_item", withPurse({{"item_idx", worn}}, 10));
    ASSERT_EQ(r.errcode(), "TRUE");
    EXPECT_EQ(r.result()["sellgold"], 1000);
    EXPECT_EQ(r.result()["item_idx"], worn);
    // The 10 gold sent as the purse plus the sale price of 1000.
    EXPECT_EQ(account().gold, 1010);
    EXPECT_FALSE(item(worn));
    // The item is gone, so a reference left on the animal would point to nothing.
    EXPECT_EQ(animal(wearer)->itemIdx, 0);
}

TEST_P(ItemFlagsTest, SlotExtensionChargesTheTableAndStopsAtSixty) {
    // One ruby short of the first extension's price of 20. With 100 rubies the same request
    // succeeds and leaves 80.
    edit([](srv::Account& a) { a.ruby = 19; });
    auto poor = call("extend_slot");
    EXPECT_EQ(poor.errcode(), "E3001");
    EXPECT_EQ(poor.result()["ruby"], 19);
    edit([](srv::Account& a) { a.ruby = 100; });
    auto ok = call("extend_slot");
    ASSERT_EQ(ok.errcode(), "TRUE");
    EXPECT_EQ(ok.result()["ruby"], 80);
    EXPECT_EQ(ok.result()["slot_lv"], 1);
    // Level 9 is the last one. The refusal must charge nothing, so the rubies stay at 80.
    edit([](srv::Account& a) { a.slotLv = 9; });
    auto full = call("extend_slot");
    EXPECT_EQ(full.errcode(), "E5001");
    EXPECT_EQ(full.result()["ruby"], 80);
    EXPECT_EQ(full.result()["slot_lv"], 9);
    EXPECT_EQ(call("extend_slot", {}, "Nobody").errcode(), "E6001");
}

TEST_P(ItemFlagsTest, EnhancementComputedByTheServerFromOwnMaterialsOnly) {
    const int64_t target = addItem(0), m1 = addItem(0), m2 = addItem(0), maxed = addItem(0, 20);
    const int64_t theirs = addItem(0, 1, other);
    // The request carries a made-up level, experience, price, item code and grade. The results
    // checked below differ from them, so the server has to work from its stored items.
    auto req = [&](int64_t t, nlohmann::json mats) {
        return withPurse({{"item_idx", t}, {"mat_idx_arr", mats}, {"tlv", 20}, {"texp", 0}, {"tprice", 1},
                          {"titemcode", 7}, {"tgrade", 5}},
                         1000);
    };
    struct Refusal {
        const char* name;
        int64_t target;
        nlohmann::json mats;
    };
    // All six share the code E9004, so the name is what tells a failing case apart. Each involves
    // m1 or leaves it aside, and it must survive every one of them because the later success
    // consumes it.
    const Refusal refusals[] = {
        {"names the target", target, {m1, target}}, {"repeats a material", target, {m1, m1}},
        {"someone else's material", target, {m1, theirs}}, {"no materials", target, nlohmann::json::array()},
        {"target at level 20", maxed, {m1}},        {"someone else's target", theirs, {m1}},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(call("upgrade_item", req(r.target, r.mats)).errcode(), "E9004") << r.name;
        EXPECT_TRUE(item(m1)) << r.name;
    }
    EXPECT_EQ(item(target)->lv, 1);
    // A material that is not a number is a malformed request and gets E9001, not the E9004 of a
    // well-formed one that breaks a rule.
    EXPECT_EQ(call("upgrade_item", req(target, {m1, "x"})).errcode(), "E9001");

    // Two grade-0 materials: 400 experience, 200 fills level 1, 200 of level 2's 250; 2 gold x 100.
    const int64_t wearer = addAnimal(5, 0, "", m2);
    auto r = call("upgrade_item", req(target, {m1, m2}));
    ASSERT_EQ(r.errcode(), "TRUE") << r.body;
    EXPECT_EQ(r.result()["price"], 200);
    EXPECT_EQ(r.result()["lv"], 2);
    EXPECT_EQ(r.result()["exp"], 200);
    EXPECT_EQ(r.result()["p_num"], 5);  // 3 + one level x 2
    EXPECT_EQ(r.result()["mat_idx_arr"], nlohmann::json({m1, m2}));
    EXPECT_EQ(account().gold, 800);
    EXPECT_FALSE(item(m1));
    EXPECT_FALSE(item(m2));
    // m2 was worn when it was consumed, so its wearer must lose it just as after a sale.
    EXPECT_EQ(animal(wearer)->itemIdx, 0);
}

// TEST_P only defines the test bodies; this line instantiates them for the backends.
VN_BOTH_BACKENDS(ItemFlagsTest);

} // namespace
