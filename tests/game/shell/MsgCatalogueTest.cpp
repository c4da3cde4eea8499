// The message catalogue's texts: every key in Korean, English and Japanese with its values, its
// layout, ruby price and warning cue; the server's notices with their own markup.
#include "CatalogueFixture.h"

#include <set>

#include "gameManager/DataMgr.h"
#include "objects/NumObj.h"
#include "objects/ani/VuviduAni.h"
#include "ui/MsgCatalogue.h"
#include "ui/PopShop.h"
#include "GameContext.h"

namespace shelltest {
namespace {

using Catalogue = CatalogueFixture;

// The values a row is shown with, and the slot level it assumes.
struct Given {
    // Passed to box.init as its second and third arguments. An empty std::any means the message is
    // shown without that value, which is the case for most keys.
    std::any a, b;
    // Applied through DataMgr before the box is built. The extend_slot row expects its 75 rubies
    // at this default, so changing the 2 means checking that row again.
    int slotLv = 2;
};

// Picks the values by key. The variant is read for not_enough_slot and buy_shop_item alone, the
// two keys with more than one row. The initialisers fill a, b and slotLv in that order, so a bare
// second number such as the 2 for the shop items lands in b and not in the slot level.
Given given(const std::string& key, const std::string& variant) {
    // std::any remembers the exact type it was given, so int64_t{700} and a plain 700 are
    // different values to whoever casts them back. Keep the type when changing the amount; the
    // row's texts show it as 700 gold.
    if (key == "buy_vuvidu_now") return {int64_t{700}, {}};
    // The cast gives the std::any a typed null pointer: it has a value, and its type is
    // VuviduAni*. A bare nullptr would be stored as std::nullptr_t, and empty braces would leave
    // no value at all.
    if (key == "open_box_vuvidu" || key == "open_box_vuvidu_ads") return {animal(1, 0), static_cast<vn::VuviduAni*>(nullptr)};
    // The 12 comes back as "Lv. 12" in the Korean and Japanese texts, while the English one leaves
    // the level out. All three expect a price of 1200 gold for this animal.
    if (key == "sell_vuvidu") return {animal(2, 12), {}};
    // Both keys get the same item, but only the sell_item texts show a price, 1000 gold. The
    // rare_sell_item texts carry no number.
    if (key == "sell_item" || key == "rare_sell_item") return {item(5, 3), {}};
    // The two levels sit on either side of a limit: at 8 the text still offers to extend the
    // slots, at 9 it only suggests selling items. The empty braces are needed to reach slotLv, the
    // third member.
    if (key == "not_enough_slot") return {{}, {}, variant == "extend" ? 8 : 9};
    // With the same second value 2, the feed variant expects 200000 feed and the gold variant
    // 150000 gold, so the pair covers both kinds of shop item under one key.
    if (key == "buy_shop_item") return {variant == "feed" ? vn::PopShop::SHOP_FEED : vn::PopShop::SHOP_GOLD, 2};
    // The 5 is the ruby price. Both keys show it in the text, and the ads variant, which has
    // layout 3, must also show it in its ruby number.
    if (key == "contest_remove_limit" || key == "contest_remove_limit_ads") return {animal(3, 20), 5};
    if (key == "ad_reward" || key == "ad_reward_powerup") return {3, {}};
    // The lambda is wrapped so that the std::any holds a vn::StartCallback; passed bare, it would
    // hold the lambda's own closure type. The body is empty because the test only reads the box
    // and never starts the video.
    if (key == "ready_video_double") return {vn::StartCallback([](std::optional<int>) {}), {}};
    if (key == "ver_err") return {std::string("1.5"), {}};
    // Two empty values and slot level 2. A new key whose text needs a value must get its own line
    // above, or its row is shown without one.
    return {};
}

// One row per key and variant. A key is repeated when its text depends on the values given, as
// with the "extend" and "full" rows of not_enough_slot.
struct Text {
    const char* key;
    // Never reaches the box: it only selects the values in given() and names the row in a failure
    // trace. It is empty for keys with a single row.
    const char* variant;
    // Compared with box.layout(). Rows with 3 also have their ruby number checked.
    int layout;
    // True when showing the message must raise the warning count by exactly one, false when the
    // count must stay as it was.
    bool warn;
    // The whole text is compared, with its markup, line breaks, spacing and spelling, so a
    // correction in the catalogue must be made here in the same way.
    const char* ko;
    // Also the text expected for a language without a column of its own, which the test tries with
    // "fr".
    const char* en;
    const char* ja;
};

// clang-format off
const Text kTexts[] = {
    {"err_custno_exit", "", 1, true,
     "유저 데이터에 오류가 있습니다.\n 게임을 다시 실행해주세요.",
     "There is an error in user data.\n Please restrat the game.",
     "ユーザーデータにエラーがあります.\n ゲームを実行し直してください."},
    {"ver_err", "", 1, true,
     "새로운 버전으로 업데이트가 필요합니다.\n\"OK\"를 눌러서 확인해보세요.",
     "You need to upgrade your app. Press OK to check out.",
     "新しいバージョンにアップデートが必要です.\n OKを押して確認してみてください."},
    {"network_err_exit", "", 1, true,
     "네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요.",
     "Network signal is weak. Please restart later.",
     "ネットワーク接続がよくありません.\n後でもう一度お試しください"},
    {"network_err_intro", "", 1, true,
     "데이터 동기화에 오류가 발생했습니다.\n잠시후에 다시 실행해주세요.",
     "An error has occurred while synchronizing the data. Please restart later.",
     "データ同期化エラーが発生しました.\n後でもう一度お試しください"},
    {"network_err_continue", "", 1, true,
     "네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요.",
     "Network signal is weak. Please restart later.",
     "ネットワーク接続がよくありません.\n後でもう一度お試しください"},
    {"conn_resave", "", 1, true,
     "네트워크 접속이 원할하지 않습니다.\n다시 저장하시려면 확인을 눌러주세요.",
     "Network signal is weak.\n Press OK to save again.",
     "ネットワーク接続がよくありません. 保存し直すには確認を押してください."},
    {"err_data_code", "", 1, true,
     "사용이 불가능한 코드입니다.",
     "Unavailable code",
     "使用不可能なコードです."},
    {"chk_tutorial", "", 2, false,
     "동물누파를 설치해주셔서 감사합니다.\n튜토리얼을 진행할까요?",
     "Thank you for installing. Do you want to play tutorial?",
     "動物ヌパをインストールしてくださってありがとうございます.\n チュートリアルを進めますか?"},
    {"buy_vuvidu_now", "", 2, false,
     "<font color='#ff9900'>700 골드를</font> 소비하여 분양을 받을까요?",
     "Do you want to buy an animal with <font color='#ff9900'>700 gold?",
     "<font color='#ff9900'>700 ゴールドを</font> 消費して分譲しますか?"},
    {"buy_vuvidu_max_shop", "", 2, true,
     "더이상 분양을 받을 수 없어요. 상점에서 동물우리를 업그레이드 후 추가 분양을 받아보세요~",
     "You can't adopt anymore. Upgrade your animal cage in the store and adopt more~",
     "これ以上分譲できません.\n 商店で動物ケージをアップグレードした後,追加分譲をしてみてください~"},
    {"buy_vuvidu_max", "", 1, true,
     "더이상 분양을 받을 수 없어요.",
     "You can't adopt anymore.",
     "これ以上分譲できません."},
    {"open_box_vuvidu", "", 2, false,
     "<font color='#ff1100'>10 루비를</font> 사용해서 상자를 열어볼까요?",
     "Using the <font color='#ff1100'>10 Ruby</font> would open\n the box now?",
     "<font color='#ff1100'>10 ルビーを</font> 使用して箱を開けてみますか?"},
    {"open_box_vuvidu_ads", "", 3, false,
     "<font color='#ff1100'>10 루비를</font> 사용해서 상자를 열거나\n<font color='#ff1100'> 동영상 광고</font>를 끝까지 시청해서\n 무료로 상자를 열 수 있습니다.",
     "You can open the box for free using <font color='#ff1100'>10 Ruby or watching video ads</font>.",
     "<font color='#ff1100'>10 ルビーを</font> 使用したり, <font color='#ff1100'>動画広告</font>視聴して無料でボックスを開くことができます."},
    {"sell_vuvidu", "", 2, true,
     "선택된 동물(Lv. 12)을 <font color='#ff9900'>1200 골드에</font> 분양 보낼까요?",
     "Do you want to sell the selected animal to <font color='#ff9900'>1200 gold</font>?",
     "選択された動物(Lv. 12)を <font color='#ff9900'>1200 ゴールドで</font> 分譲に送りますか?"},
    {"select_vuvidu", "", 1, false,
     "동물을 먼저 선택해 주세요.",
     "Please select animal first.",
     "動物を先に選択してください."},
    {"not_enough_feed", "", 2, true,
     "먹이가 부족합니다. 먹이를 구매할까요?",
     "Not enough food. Do you want to purchase food?",
     "餌が足りません. 餌を購入しますか?"},
    {"ready_video", "", 2, true,
     "이벤트!\n지금 동영상 광고를 끝까지 시청하시면\n5~1 루비를 얻을 수 있습니다.\n지금 시청할까요?",
     "EVENT!\nIf you watch this video ad, you can get 5~1 rubies.\nDo you want to watch it now?",
     "イベント!\n今の動画広告を最後まで視聴すると5~1 ルビーを得ることができます.\n今,視聴します?"},
    {"not_eqp_vuvidu", "", 1, true,
     "새끼 동물은 장착할 수 없어요.",
     "You can't equip item to baby animal.",
     "子供の動物は装着できません."},
    {"already_eqp_vuvidu", "", 2, true,
     "다른 동물이 이미 장착중입니다. 계속할까요?",
     "Other animal is already equiped. Do you want to continue?",
     "他の動物が既に着用中です.\n 続けますか?"},
    {"already_eqp_sell", "", 2, true,
     "동물이 이미 장착중입니다. 판매를 계속할까요?",
     "This animal already has equipment. Do you want to continue selling?",
     "動物が既に着用中です.\n 販売しますか?"},
    {"rare_sell_item", "", 2, true,
     "'S' 등급 이상의 아이템입니다. 판매를 계속할까요?",
     "'S' is rated more items. Do you want to continue to sell?",
     "'S' グレード以上のアイテムです. 販売しますか?"},
    {"sell_item", "", 2, true,
     "<font color='#ff9900'>1000 골드에</font> 판매가 가능합니다. 판매할까요?",
     "It is possible to sell the <font color='#ff9900'>1000 gold.</font> It will sell?",
     "<font color='#ff9900'>1000 ゴールドで</font> 販売可能です. 販売しますか?"},
    {"item_max_level", "", 1, true,
     "이미 최대 레벨 입니다.",
     "Maximum level already reached.",
     "既に最大レベルです."},
    {"rare_mat_item", "", 2, true,
     "'S' 등급 이상의 아이템이 포함되어 있습니다. 강화를 계속할까요?",
     "Over S rank item is included. Do you want to continue upgrading your item?",
     "'S' グレード以上のアイテムが含まれています. 強化を続きますか?"},
    {"already_eqp_upgrade", "", 2, true,
     "다른 동물이 장착중인 아이템이 포함되어 있습니다. 강화를 계속할까요?",
     "Item that other animal is equiped with is included. Do you want to continue upgrading your item?",
     "他の動物が装着中のアイテムが含まれています. 強化を続きますか?"},
    {"already_eqp_rare_upgrade", "", 2, true,
     "다른 동물이 장착중인 아이템이 포함되어 있습니다. 강화를 계속할까요?",
     "Item that other animal is equiped with is included. Do you want to continue upgrading your item?",
     "他の動物が装着中のアイテムが含まれています. 強化を続きますか?"},
    {"not_enough_slot", "extend", 1, true,
     "아이템 슬롯이 부족합니다. 슬롯을 더 확장하거나 아이템을 판매 해주세요.",
     "Not enough item slot. Enlarge slot or sell some items.",
     "アイテムスロットが足りません. スロットをより拡張するかアイテムを販売してください."},
    {"not_enough_slot", "full", 1, true,
     "아이템 슬롯이 부족합니다. 아이템을 판매 해주세요.",
     "Not enough item slot. Please sell some items.",
     "アイテムスロットが足りません. アイテムを販売してください."},
    {"extend_slot", "", 2, true,
     "<font color='#ff1100'>75 루비로</font> 5개의 아이템 슬롯을 확장할까요?",
     "Do you want to extend the five items slot in <font color='#ff1100'>75ruby</font>?",
     "<font color='#ff1100'>75 ルビーで</font> 5個のアイテムスロットを拡張しますか?"},
    {"not_extend_slot", "", 1, true,
     "더이상 아이템 슬롯 확장이 불가능합니다.",
     "You cannot enlarge item slots anymore.",
     "これ以上のアイテムスロット拡張が不可能です."},
    {"extend_slot_succ", "", 1, true,
     "5개의 아이템 슬롯이 확장되었습니다.",
     "5 item slots have enlarged.",
     "5 個のアイテムスロットが拡張されました."},
    {"not_enough_gold_charge", "", 2, true,
     "골드가 부족합니다. 골드를 충전할까요?",
     "Not enough golds. Do you want to charge golds?",
     "ゴールドが足りません. ゴールドをチャージしますか?"},
    {"not_enough_ruby_charge", "", 2, true,
     "루비가 부족합니다. 루비를 충전할까요?",
     "Not enough rubies. Do you want to charge rubies?",
     "ルビーが足りません. ルビーをチャージしますか?"},
    {"not_enough_ruby", "", 1, true,
     "루비가 부족합니다.",
     "Not enough rubies.",
     "ルビーが足りません."},
    {"buy_shop_item", "feed", 2, true,
     "200000 사료를 구입할까요?",
     "Do you want to buy a 200000 feed?",
     "200000 飼料を購入しますか?"},
    {"buy_shop_item", "gold", 2, true,
     "<font color='#ff9900'>150000 골드를</font> 구입할까요?",
     "Do you want to buy a <font color='#ff9900'>150000 gold</font>?",
     "<font color='#ff9900'>150000 ゴールドを</font> 購入しますか?"},
    {"succ_inapp", "", 1, false,
     "구매 성공!",
     "Purchase success!",
     "購入成功!"},
    {"contest_select_vuvidu", "", 1, true,
     "출전할 동물을 선택해 주세요.",
     "Select your contest animal.",
     "出場する動物を選択してください."},
    {"contest_limit_time", "", 1, true,
     "동물 대회에 출전하려면 제한시간이 지나야 합니다. 루비를 이용하여 즉시 출전시킬 수 있습니다.",
     "Time limit has to pass in order to participate in contest. If you use ruby, you can participate immediately.",
     "動物大会に出場するためには制限時間が過ぎなければいけません. ルビーを利用してすぐ出場させることができます."},
    {"contest_remove_limit", "", 2, false,
     "<font color='#ff1100'>5 루비로</font> 동물을 대회에 즉시 출전 시킬 수 있게 할까요?",
     "Do you want to be able to be made to immediately compete in the tournament in <font color='#ff1100'>5RUBY</font>?",
     "<font color='#ff1100'>5 ルビーで</font> 動物を大会にすぐ出場させるようにしますか?"},
    {"contest_remove_limit_ads", "", 3, false,
     "<font color='#ff1100'>5 루비를</font>사용하거나 <font color='#ff1100'>동영상 광고</font>시청 후 동물을 대회에 즉시 출전 시킬 수 있게 할까요?",
     "You can use <font color='#ff1100'>5RUBY</font> to compete in a tournament or watch a <font color='#ff1100'>video ad</font> and then compete in the tournament.?",
     "<font color='#ff1100'>5 ルビーを</font> 使用して大会に出場したり, <font color='#ff1100'>動画広告を</font>見た後の大会に出場することができます."},
    {"ready_video_double", "", 2, true,
     "지금 동영상 광고를 끝까지 시청하시면\n보상을 2배 드립니다.\n지금 시청할까요?",
     "If you watch this video ad, you can get Double reward.\nDo you want to watch it now?",
     "今の動画広告を最後まで視聴すると\n補償を2倍します.\n今,視聴します?"},
    {"ad_reward", "", 1, true,
     "3 루비를 보상으로 받았습니다.",
     "3 Ruby was rewarded.",
     "3 ルビーを補償でもらいました."},
    {"ad_reward_powerup", "", 1, true,
     "3 파워업 아이템을 보상으로 받았습니다.",
     "3 Power Up Item was rewarded.",
     "3 パワーアップアイテムを補償でもらいました."},
    {"ad_reward_fail", "", 1, true,
     "동영상 광고를 끝까지 시청하셔야 보상을 받을 수 있습니다.",
     "You have to watch the video ad until the end to get reward.",
     "動画広告を最後まで視聴しないと補償を受けることができません."},
    {"confirm_logout", "", 2, true,
     "로그아웃을 할까요?\n로그아웃시 일부 데이터가 저장이 안될 수 있습니다.",
     "Do you want to logout? If you logout, some data may not be saved.",
     "ログアウトしますか？ログアウトの際. 一部データが保存されない可能性があります."},
    {"confirm_reset1", "", 2, true,
     "초기화를 진행할까요?\n초기화시 <font color='#ff9900'>골드, 먹이, 동물, 아이템등의 진행상태가 모두 초기화</font>됩니다.",
     "Do you want to start initialization?\n<font color='#ff9900'>If you initialize, every progress of game such as gold, pet food, animal and item will be totally deleted.</font>",
     "初期化しますか?\n初期化の際には <font color='#ff9900'>ゴールド、餌、動物、アイテムなどの進行状態が全て初期化</font>されます."},
    {"confirm_reset2", "", 2, true,
     "정말 초기화를 진행할까요?\n<font color='#ff9900'>초기화한 데이터는 복구가 불가능</font>합니다.",
     "Do you really want to initialize?\n<font color='#ff9900'>You can't recover initialized data.</font>",
     "本当に初期化しますか?\n<font color='#ff9900'>初期化したデータは復旧が不可能</font>です."},
    {"confirm_data_transper1", "", 2, true,
     "데이터 이전 코드를 발급할까요?\n발급된 코드를 입력하면 게임 데이터를 다른 기기로 이전이 가능합니다.\n데이터 이전시 모든 동물누파 시리즈의 데이터가 이전됩니다.",
     "Do you want to get data relocation code?\n<font color='#ff9900'>If you type in obtained code, you can relocate game data to other device. If you relocate the data, every Vuvidu Nupa series' data will be relocated.</font>",
     "データ移転コードを発給しますか?\n発給されたコードを入力するとゲームデータを 他の機器に移転が可能です.\nデータ移転の際には全ての動物ヌパシリーズの データが移転されます."},
};
// clang-format on

TEST_F(Catalogue, EveryKeyShowsItsTextLayoutAndCueInEachLanguage) {
    // A set, because not_enough_slot and buy_shop_item each have two rows but count as one key.
    std::set<std::string> keys;
    for (const Text& t : kTexts) {
        keys.insert(t.key);
        const Given g = given(t.key, t.variant);
        // Set for each row, before init builds the text. Otherwise the level 9 of the "full" row
        // would still apply to the extend_slot row after it, which expects the price at level 2.
        vn::DataMgr::getInstance().setSlotLv(g.slotLv);
        // "fr" has no texts in the table and must fall back to English.
        for (const char* lang : {"ko", "en", "ja", "fr"}) {
            // The checks below are shared by all rows and languages, so this trace is what tells
            // which combination failed.
            SCOPED_TRACE(std::string(t.key) + " " + t.variant + " " + lang);
            vn::GameContext::current().settings().lang = lang;
            // The count keeps growing over the test, so only the difference across this one init
            // says whether the message gave its cue.
            const int warnedBefore = warnings();
            box.init(t.key, g.a, g.b);
            const std::string l = lang;
            EXPECT_EQ(box.text()->text(), l == "ko" ? t.ko : l == "ja" ? t.ja : t.en);
            EXPECT_EQ(box.layout(), t.layout);
            EXPECT_EQ(warnings() - warnedBefore, t.warn ? 1 : 0);
            // Two rows have layout 3: open_box_vuvidu_ads with 10 rubies and
            // contest_remove_limit_ads with 5. Any further key with this layout is held to 5
            // unless the condition is extended.
            if (t.layout == 3) {
                EXPECT_EQ(box.rubyNumber()->num(), std::string(t.key) == "open_box_vuvidu_ads" ? 10 : 5);
            }
            // The same box serves each row and language, so it is taken down before the next init.
            box.destroy();
            // Free the mixer's channels for the next cue.
            vn::SoundMgr::getInstance().stopAll();
        }
    }
    // Has no row in the table because its text is supplied by the caller; the tests below cover
    // it.
    keys.insert("notice");
    // The table's 47 distinct keys plus "notice". The fixed number catches a key removed from both
    // the catalogue and the table, which the comparison of the two sets would let pass.
    EXPECT_EQ(keys.size(), 48u);
    // Equality works both ways: a catalogue key without a row fails, and so does a row whose key
    // the catalogue lacks.
    EXPECT_EQ(std::set<std::string>(vn::msgKeys().begin(), vn::msgKeys().end()), keys);
}

TEST_F(Catalogue, NoticesKeepTheServersMarkupWithTheirLayoutByLink) {
    const struct {
        // A std::any, so that a missing link and an empty string can be tried as separate cases.
        // Both must give layout 1.
        std::any link;
        int layout;
    } cases[] = {{{}, 1}, {std::string(), 1}, {std::string("tnk"), 2}};
    for (const auto& c : cases) {
        // The entity and both kinds of tag must come through untouched; the one change expected is
        // that "\r\n" becomes "\n".
        box.init("notice", std::string("<font color='#ff1100'>Free</font> &amp; <b>more</b>\r\nsoon"), c.link);
        EXPECT_TRUE(box.text()->isHtml());
        EXPECT_EQ(box.text()->text(), "<font color='#ff1100'>Free</font> &amp; <b>more</b>\nsoon");
        EXPECT_EQ(box.layout(), c.layout);
        EXPECT_EQ(box.data2().has_value(), c.layout == 2) << "an empty link is no link";
        box.destroy();
    }
}

TEST_F(Catalogue, ANoticeRendersItsColourAndOnlyTheInnerTextOfOtherTags) {
    // The bitmap is taken while the box is still up, since destroy() follows and the pictures are
    // compared after it.
    const auto picture = [this](const std::string& notice) {
        box.init("notice", notice);
        eng::Bitmap b = box.text()->texture().toBitmap();
        box.destroy();
        return b;
    };
    const auto redPixels = [](const eng::Bitmap& b) {
        int n = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                const uint8_t* p = b.at(x, y);
                // Counts nearly opaque, strongly red pixels. The colour #ff1100 is 255, 17, 0 and
                // passes, while faint edge pixels are left out, so the result is lower than the
                // full area of the letters.
                n += p[3] > 200 && p[0] > 200 && p[1] < 60 && p[2] < 60;
            }
        return n;
    };
    const eng::Bitmap plain = picture("Free rubies today");
    const eng::Bitmap coloured = picture("<font color='#ff1100'>Free</font> rubies today");
    // An empty picture has no red pixels either, so without this stop the next check would pass
    // with nothing drawn.
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(redPixels(plain), 0);
    EXPECT_GT(redPixels(coloured), 20);
    // A tag outside the subset is dropped and its text drawn as if it were not there.
    const eng::Bitmap foreign = picture("Free <u>rubies</u> <script>today</script>");
    EXPECT_EQ(foreign.pixels, plain.pixels);
}

} // namespace
} // namespace shelltest
