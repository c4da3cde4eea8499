#include "ui/MsgCatalogue.h"

#include <cstdint>

namespace vn {

namespace {

std::string pick(const std::string& lang, const std::string& ko, const std::string& en, const std::string& ja) {
    if (lang == "ko") return ko;
    if (lang == "ja") return ja;
    return en;
}

std::string number(const std::any& v) {
    if (const auto* i = msgValue<int>(v)) return std::to_string(*i);
    if (const auto* l = msgValue<int64_t>(v)) return std::to_string(*l);
    if (const auto* d = msgValue<double>(v)) return std::to_string(static_cast<int64_t>(*d));
    return "0";
}

int asInt(const std::any& v) {
    if (const auto* i = msgValue<int>(v)) return *i;
    if (const auto* l = msgValue<int64_t>(v)) return static_cast<int>(*l);
    if (const auto* d = msgValue<double>(v)) return static_cast<int>(*d);
    return 0;
}

std::string withoutCr(std::string s) {
    std::erase(s, '\r');
    return s;
}

} // namespace

std::optional<MsgEntry> msgEntry(const std::string& key, const std::any& data, const std::any& data2,
                                 const std::string& lang) {
    MsgEntry e;
    const std::string weak = pick(lang, "네트워크 접속이 원할하지 않습니다.\n잠시후에 다시 실행해주세요.",
                                  "Network signal is weak. Please restart later.",
                                  "ネットワーク接続がよくありません.\n後でもう一度お試しください");
    if (key == "err_custno_exit") {
        e = {1, true, pick(lang, "유저 데이터에 오류가 있습니다.\n 게임을 다시 실행해주세요.",
                           "There is an error in user data.\n Please restrat the game.",
                           "ユーザーデータにエラーがあります.\n ゲームを実行し直してください."), 0, false, false};
    } else if (key == "network_err_exit" || key == "network_err_continue") {
        e = {1, true, weak, 0, false, false};
    } else if (key == "network_err_intro") {
        e = {1, true, pick(lang, "데이터 동기화에 오류가 발생했습니다.\n잠시후에 다시 실행해주세요.",
                           "An error has occurred while synchronizing the data. Please restart later.",
                           "データ同期化エラーが発生しました.\n後でもう一度お試しください"), 0, false, false};
    } else if (key == "notice") {
        const auto* text = msgValue<std::string>(data);
        const auto* link = msgValue<std::string>(data2);
        const bool hasLink = link && !link->empty();
        e = {hasLink ? 2 : 1, true, text ? withoutCr(*text) : std::string(), 0, true, hasLink};
    } else if (key == "select_vuvidu") {
        e = {1, false, pick(lang, "동물을 먼저 선택해 주세요.", "Please select animal first.", "動物を先に選択してください."),
             0, false, false};
    } else if (key == "not_enough_gold_charge") {
        e = {2, true, pick(lang, "골드가 부족합니다. 골드를 충전할까요?", "Not enough golds. Do you want to charge golds?",
                           "ゴールドが足りません. ゴールドをチャージしますか?"), 0, false, false};
    } else if (key == "not_enough_ruby_charge") {
        e = {2, true, pick(lang, "루비가 부족합니다. 루비를 충전할까요?", "Not enough rubies. Do you want to charge rubies?",
                           "ルビーが足りません. ルビーをチャージしますか?"), 0, false, false};
    } else if (key == "ready_video_double") {
        e = {2, true, pick(lang, "지금 동영상 광고를 끝까지 시청하시면\n보상을 2배 드립니다.\n지금 시청할까요?",
                           "If you watch this video ad, you can get Double reward.\nDo you want to watch it now?",
                           "今の動画広告を最後まで視聴すると\n補償を2倍します.\n今,視聴します?"), 0, true, false};
    } else if (key == "contest_remove_limit_ads") {
        const std::string p = number(data2);
        e = {3, false,
             pick(lang,
                  "<font color='#ff1100'>" + p + " 루비를</font>사용하거나 <font color='#ff1100'>동영상 광고</font>시청 후 "
                  "동물을 대회에 즉시 출전 시킬 수 있게 할까요?",
                  "You can use <font color='#ff1100'>" + p + "RUBY</font> to compete in a tournament or watch a "
                  "<font color='#ff1100'>video ad</font> and then compete in the tournament.?",
                  "<font color='#ff1100'>" + p + " ルビーを</font> 使用して大会に出場したり, "
                  "<font color='#ff1100'>動画広告を</font>見た後の大会に出場することができます."),
             asInt(data2), true, true};
    } else if (key == "ad_reward") {
        const std::string c = number(data);
        e = {1, true, pick(lang, c + " 루비를 보상으로 받았습니다.", c + " Ruby was rewarded.", c + " ルビーを補償でもらいました."),
             0, false, false};
    } else {
        return std::nullopt;
    }
    return e;
}

} // namespace vn
