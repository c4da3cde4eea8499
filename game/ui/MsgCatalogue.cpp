/*
 * Turns a message key and up to two loosely typed values into a ready message box entry: text,
 * button layout, warning cue, price and which values to keep. The fixed part sits in one table of
 * texts. The lookup function first sets the keep flags, then works out a variant and the
 * placeholder values for the key, finds the row for key and variant, and fills the text of the
 * chosen language. A server notice leaves early, since its text arrives in the message itself.
 * Small helpers unpack the values by exact type and fall back to none, null or 0. Some entries
 * depend on current slot counts and levels, so build an entry when it is needed.
 */
#include "ui/MsgCatalogue.h"

#include <algorithm>
#include <cstdint>

#include "custom/InGameConst.h"
#include "engine/text/HtmlText.h"
#include "gameManager/DataMgr.h"
#include "gameManager/ItemData.h"
#include "gameManager/ItemMgr.h"
#include "gameManager/VuviduData.h"
#include "gameManager/VuviduMgr.h"
#include "ui/PopShop.h"

namespace vn {

namespace {

// Texts with {name} where a value goes; a variant tells apart the texts of one key.
struct Row {
    // Rows are filled by position, so a new row must give its members in this order. The key may
    // repeat as long as the variant differs.
    const char* key;
    // Empty for a key with a single text. It is part of the lookup: "not_enough_slot" has rows for
    // "extend" and "full" and none for "", so its variant must be set before the search.
    const char* variant;
    // The same numbers as MsgEntry::layout. With 3 the entry also carries a ruby price, which the
    // other layouts have cleared.
    int layout;
    // Copied unchanged into the entry. It is independent of the layout: both one-button and
    // two-button rows occur with and without it.
    bool warn;
    // The three texts run Korean, English, Japanese. All are plain pointers, so two swapped
    // languages would still compile. A placeholder must be spelled the same in each, as one list
    // of values fills whichever text is chosen.
    const char* ko;
    const char* en;
    const char* ja;
};

// clang-format off
constexpr Row kRows[] = {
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
     "<font color='#ff9900'>{price} 골드를</font> 소비하여 분양을 받을까요?",
     "Do you want to buy an animal with <font color='#ff9900'>{price} gold?",
     "<font color='#ff9900'>{price} ゴールドを</font> 消費して分譲しますか?"},
    {"buy_vuvidu_max_shop", "", 2, true,
     "더이상 분양을 받을 수 없어요. 상점에서 동물우리를 업그레이드 후 추가 분양을 받아보세요~",
     "You can't adopt anymore. Upgrade your animal cage in the store and adopt more~",
     "これ以上分譲できません.\n 商店で動物ケージをアップグレードした後,追加分譲をしてみてください~"},
    {"buy_vuvidu_max", "", 1, true,
     "더이상 분양을 받을 수 없어요.",
     "You can't adopt anymore.",
     "これ以上分譲できません."},
    {"open_box_vuvidu", "", 2, false,
     "<font color='#ff1100'>{OPEN_BOX_RUBY} 루비를</font> 사용해서 상자를 열어볼까요?",
     "Using the <font color='#ff1100'>{OPEN_BOX_RUBY} Ruby</font> would open\n the box now?",
     "<font color='#ff1100'>{OPEN_BOX_RUBY} ルビーを</font> 使用して箱を開けてみますか?"},
    {"open_box_vuvidu_ads", "", 3, false,
     "<font color='#ff1100'>{OPEN_BOX_RUBY} 루비를</font> 사용해서 상자를 열거나\n<font color='#ff1100'> 동영상 광고</font>를 끝까지 시청해서\n 무료로 상자를 열 수 있습니다.",
     "You can open the box for free using <font color='#ff1100'>{OPEN_BOX_RUBY} Ruby or watching video ads</font>.",
     "<font color='#ff1100'>{OPEN_BOX_RUBY} ルビーを</font> 使用したり, <font color='#ff1100'>動画広告</font>視聴して無料でボックスを開くことができます."},
    {"sell_vuvidu", "", 2, true,
     "선택된 동물(Lv. {level})을 <font color='#ff9900'>{sale_price} 골드에</font> 분양 보낼까요?",
     "Do you want to sell the selected animal to <font color='#ff9900'>{sale_price} gold</font>?",
     "選択された動物(Lv. {level})を <font color='#ff9900'>{sale_price} ゴールドで</font> 分譲に送りますか?"},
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
     "<font color='#ff9900'>{item_price} 골드에</font> 판매가 가능합니다. 판매할까요?",
     "It is possible to sell the <font color='#ff9900'>{item_price} gold.</font> It will sell?",
     "<font color='#ff9900'>{item_price} ゴールドで</font> 販売可能です. 販売しますか?"},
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
     "<font color='#ff1100'>{slot_price} 루비로</font> 5개의 아이템 슬롯을 확장할까요?",
     "Do you want to extend the five items slot in <font color='#ff1100'>{slot_price}ruby</font>?",
     "<font color='#ff1100'>{slot_price} ルビーで</font> 5個のアイテムスロットを拡張しますか?"},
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
     "{amount} 사료를 구입할까요?",
     "Do you want to buy a {amount} feed?",
     "{amount} 飼料を購入しますか?"},
    {"buy_shop_item", "gold", 2, true,
     "<font color='#ff9900'>{amount} 골드를</font> 구입할까요?",
     "Do you want to buy a <font color='#ff9900'>{amount} gold</font>?",
     "<font color='#ff9900'>{amount} ゴールドを</font> 購入しますか?"},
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
     "<font color='#ff1100'>{price} 루비로</font> 동물을 대회에 즉시 출전 시킬 수 있게 할까요?",
     "Do you want to be able to be made to immediately compete in the tournament in <font color='#ff1100'>{price}RUBY</font>?",
     "<font color='#ff1100'>{price} ルビーで</font> 動物を大会にすぐ出場させるようにしますか?"},
    {"contest_remove_limit_ads", "", 3, false,
     "<font color='#ff1100'>{price} 루비를</font>사용하거나 <font color='#ff1100'>동영상 광고</font>시청 후 동물을 대회에 즉시 출전 시킬 수 있게 할까요?",
     "You can use <font color='#ff1100'>{price}RUBY</font> to compete in a tournament or watch a <font color='#ff1100'>video ad</font> and then compete in the tournament.?",
     "<font color='#ff1100'>{price} ルビーを</font> 使用して大会に出場したり, <font color='#ff1100'>動画広告を</font>見た後の大会に出場することができます."},
    {"ready_video_double", "", 2, true,
     "지금 동영상 광고를 끝까지 시청하시면\n보상을 2배 드립니다.\n지금 시청할까요?",
     "If you watch this video ad, you can get Double reward.\nDo you want to watch it now?",
     "今の動画広告を最後まで視聴すると\n補償を2倍します.\n今,視聴します?"},
    {"ad_reward", "", 1, true,
     "{count} 루비를 보상으로 받았습니다.",
     "{count} Ruby was rewarded.",
     "{count} ルビーを補償でもらいました."},
    {"ad_reward_powerup", "", 1, true,
     "{count} 파워업 아이템을 보상으로 받았습니다.",
     "{count} Power Up Item was rewarded.",
     "{count} パワーアップアイテムを補償でもらいました."},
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

// The keys that keep values: (key, keeps the first, keeps the second).
struct Keeps {
    // One row per key. A key without a row keeps neither value.
    const char* key;
    // Keeping a value is separate from using it in the text: "rare_sell_item" keeps its first
    // value though its text has no placeholder, while "sell_item" reads its first value for the
    // price and has no row here.
    bool first, second;
};
constexpr Keeps kKeeps[] = {
    {"ver_err", true, false},
    {"buy_vuvidu_now", true, false},
    {"open_box_vuvidu", true, true},
    {"open_box_vuvidu_ads", true, true},
    {"sell_vuvidu", true, false},
    {"rare_sell_item", true, false},
    {"buy_shop_item", true, true},
    {"contest_remove_limit", true, true},
    {"contest_remove_limit_ads", true, true},
    {"ready_video_double", true, false},
    {"ad_reward", true, false},
    {"ad_reward_powerup", true, false},
};

// These keys have one-button rows with the warning cue. "network_err_continue" shares its text
// with "network_err_exit" but is not in this list, so the key decides and not the wording.
constexpr const char* kSticky[] = {"err_custno_exit", "network_err_exit", "ver_err"};

// Scans the table from the top and returns the first row where both key and variant match. The
// comparison is by content, since one side is a std::string. The result points into the constant
// table and stays valid for the whole run; null means there is no such pair.
const Row* findRow(const std::string& key, const std::string& variant) {
    for (const Row& r : kRows)
        if (key == r.key && variant == r.variant) return &r;
    return nullptr;
}

// Works on its own copy of the text and handles the pairs one after another, replacing each
// occurrence of a mark. A mark without a pair stays visible in the text, and a pair without a mark
// does nothing.
std::string fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values) {
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + name + "}";
        // The search resumes behind the inserted value, so a value that contained its own mark
        // could not loop forever. With "{price} gold" and "300", the 7 characters at 0 are
        // replaced and the next search starts at 3.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

// An int argument picks this overload, because widening a number ranks above wrapping it in a
// std::any.
std::string num(int64_t v) { return std::to_string(v); }

// A value that is absent or not a number prints as "0", so the message still appears with its
// placeholder filled.
std::string num(const std::any& v) { return num(msgNumber(v).value_or(0)); }

// Turns "\r\n" line ends into "\n". A lone "\r" is dropped too and leaves no line break behind.
std::string withoutCr(std::string s) {
    std::erase(s, '\r');
    return s;
}

} // namespace

// std::any matches the stored type exactly and converts nothing, so each accepted type needs its
// own test. A number stored as unsigned or as text gives none. A double loses its fraction towards
// zero: 2.9 becomes 2 and -2.9 becomes -2.
std::optional<int64_t> msgNumber(const std::any& v) {
    if (const auto* i = msgValue<int>(v)) return *i;
    if (const auto* l = msgValue<int64_t>(v)) return *l;
    if (const auto* d = msgValue<double>(v)) return static_cast<int64_t>(*d);
    return std::nullopt;
}

// Tries the three ways a record may be carried; a shared pointer to a const record is a different
// type and gives null. The result is borrowed: when it came from a shared pointer, keep that
// std::any or another owner alive while using it. A stored null pointer also comes back as null.
const VuviduData* msgVuvidu(const std::any& v) {
    if (const auto* s = msgValue<std::shared_ptr<VuviduData>>(v)) return s->get();
    if (const auto* c = msgValue<const VuviduData*>(v)) return *c;
    if (const auto* p = msgValue<VuviduData*>(v)) return *p;
    return nullptr;
}

// Returns a further owner of the record, so it may outlive the message. A plain pointer gives null
// here although msgVuvidu accepts it, because a plain pointer brings no shared ownership to join.
std::shared_ptr<VuviduData> msgVuviduShared(const std::any& v) {
    if (const auto* s = msgValue<std::shared_ptr<VuviduData>>(v)) return *s;
    return nullptr;
}

// Accepts the same three forms for items as msgVuvidu does for animals, with the same borrowed
// result.
const ItemData* msgItem(const std::any& v) {
    if (const auto* s = msgValue<std::shared_ptr<ItemData>>(v)) return s->get();
    if (const auto* c = msgValue<const ItemData*>(v)) return *c;
    if (const auto* p = msgValue<ItemData*>(v)) return *p;
    return nullptr;
}

// The list is built on the first call and shared by later ones.
const std::vector<std::string>& msgKeys() {
    // Rows are taken in table order and a key already present is skipped, so "not_enough_slot" and
    // "buy_shop_item" appear once although each has two rows. The notice key is then inserted just
    // before "buy_vuvidu_now"; if that key were ever removed from the table, it would go to the
    // end instead.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const Row& r : kRows)
            if (std::find(k.begin(), k.end(), r.key) == k.end()) k.emplace_back(r.key);
        // The notice's text comes from the server, so it has no row.
        k.insert(std::find(k.begin(), k.end(), "buy_vuvidu_now"), "notice");
        return k;
    }();
    return keys;
}

// The whole key has to match, and the comparison is by content because the searched key is a
// std::string.
bool isStickyMsg(const std::string& key) {
    return std::find(std::begin(kSticky), std::end(kSticky), key) != std::end(kSticky);
}

// What the two values mean depends on the key, and a value of the wrong type is replaced by a
// default instead of failing the call. None comes back just when no row fits the key and variant.
std::optional<MsgEntry> msgEntry(const std::string& key, const std::any& data, const std::any& data2,
                                 const std::string& lang) {
    MsgEntry e;
    // The loop runs on after a match, which is harmless while each key has one row; with two, the
    // later one would win. This runs before the row lookup, but an unknown key still ends in none.
    for (const Keeps& k : kKeeps) {
        if (key != k.key) continue;
        e.keepData = k.first;
        e.keepData2 = k.second;
    }

    // Must come before the row search, which would find nothing for this key and return none.
    if (key == "notice") {
        // The values have to be stored as std::string. A string literal put straight into a
        // std::any is held as a const char* and would read as missing.
        const auto* text = msgValue<std::string>(data);
        const auto* link = msgValue<std::string>(data2);
        // A missing, wrongly typed or empty second value all count as no link. The message then
        // has OK alone and doesn't keep the second value; with a link it gains Cancel and keeps
        // it.
        const bool hasLink = link && !link->empty();
        e.layout = hasLink ? 2 : 1;
        e.warn = true;
        // The server's own markup: the renderer knows only its small subset and drops other tags.
        e.text = withoutCr(text ? *text : std::string());
        // Set even when the text was missing, in which case the entry's text is empty.
        e.keepData = true;
        e.keepData2 = hasLink;
        return e;
    }

    // Keys without a branch below go on with an empty variant and no values, which suits rows with
    // one fixed text.
    std::string variant;
    std::vector<std::pair<std::string, std::string>> values;
    if (key == "buy_vuvidu_now") {
        values = {{"price", num(data)}};
    } else if (key == "open_box_vuvidu" || key == "open_box_vuvidu_ads") {
        values = {{"OPEN_BOX_RUBY", num(InGameConst::OPEN_BOX_RUBY)}};
        // Set for both box keys here. The two-button one has it cleared again near the end, so the
        // branch needn't tell them apart.
        e.rubyPrice = InGameConst::OPEN_BOX_RUBY;
    } else if (key == "sell_vuvidu") {
        // Without a record the level counts as 0, and the sale price is asked for that level.
        const VuviduData* v = msgVuvidu(data);
        const int lv = v ? v->lv() : 0;
        values = {{"level", num(lv)}, {"sale_price", num(VuviduMgr::getSellVuviduPrice(lv))}};
    } else if (key == "sell_item") {
        // The price depends on the item's grade alone; without a record, grade 0 is used.
        const ItemData* item = msgItem(data);
        values = {{"item_price", num(InGameConst::at(InGameConst::ITEM_SELL_PRICE, item ? item->grade() : 0))}};
    } else if (key == "not_enough_slot") {
        // Compares the present slot maximum with the overall limit. Below the limit the text
        // offers extending or selling; once the limit is reached, selling is the one way left. The
        // variant names must match those in the table.
        variant = ItemMgr::getInstance().getMaxSlotNum() < InGameConst::MAX_SLOT_NUM ? "extend" : "full";
    } else if (key == "extend_slot") {
        // The price comes from the current slot level and not from the message's values.
        values = {{"slot_price", num(InGameConst::at(InGameConst::UPGRADE_SLOT_PRICE, DataMgr::getInstance().getSlotLv()))}};
    } else if (key == "buy_shop_item") {
        // The first value names the shop tab and the second the row within it. Anything but the
        // feed tab, including a value that is not a string, is treated as gold.
        const auto* tab = msgValue<std::string>(data);
        const bool feed = tab && *tab == PopShop::SHOP_FEED;
        // A missing row number becomes 0, the first entry of the price list. The same number
        // indexes either list, so it must be the row within its own tab.
        const int64_t row = msgNumber(data2).value_or(0);
        variant = feed ? "feed" : "gold";
        values = {{"amount", num(feed ? InGameConst::at(InGameConst::SHOP_FEED_VALUE, row)
                                      : InGameConst::at(InGameConst::SHOP_GOLD_VALUE, row))}};
    } else if (key == "contest_remove_limit" || key == "contest_remove_limit_ads") {
        // The price is the second value here, unlike the purchase of an animal, where it is the
        // first.
        values = {{"price", num(data2)}};
        // The same number goes into the text and onto the button, so the two agree.
        e.rubyPrice = static_cast<int>(msgNumber(data2).value_or(0));
    } else if (key == "ad_reward" || key == "ad_reward_powerup") {
        values = {{"count", num(data)}};
    }

    // The variant must be settled by now. For a shop purchase with 200 feed, the "feed" row is
    // found and its "{amount}" becomes "200".
    const Row* row = findRow(key, variant);
    if (!row) return std::nullopt;
    e.layout = row->layout;
    e.warn = row->warn;
    // A language other than "ko" or "ja" gets the English text. The values are bare digits without
    // grouping, the same in each language.
    e.text = fill(lang == "ko" ? row->ko : lang == "ja" ? row->ja : row->en, values);
    // The price belongs on the button of layout 3. "open_box_vuvidu" has layout 2, so its entry
    // ends with 0 here while its text still states the price; "open_box_vuvidu_ads" keeps the
    // number.
    if (e.layout != 3) e.rubyPrice = 0;
    return e;
}

} // namespace vn
