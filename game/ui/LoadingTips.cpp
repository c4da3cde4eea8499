/*
 * Builds the tip lists for Korean, Japanese and English and hands out the one that fits a language
 * code. Each language has its own builder function, and the lookup at the end runs all three on
 * its first call and keeps the results for the rest of the run. Callers get a reference to a
 * shared, read-only list, so choosing a tip copies nothing until the caller copies a string.
 */
#include "ui/LoadingTips.h"

#include "custom/InGameConst.h"

namespace vn {

namespace {

// The level cap as text, spliced into the second tip of each list, so those sentences follow the
// game constant. The "level 10" in the third tip is plain text and has to be edited by hand in all
// three lists.
std::string maxLevel() { return std::to_string(InGameConst::VUVIDU_MAX_LEVEL); }

// Holds 25 tips in the same order as the Japanese list, so a tip added or dropped here needs the
// same change there to keep the two in step.
std::vector<std::string> korean() {
    return {
        "동물에게 먹이를 주면 경험치가 올라 레벨이 올라갑니다.",
        "동물은 최대 " + maxLevel() + " 레벨까지 성장할 수 있습니다.",
        "레벨 10이 넘으면 새끼 동물이 어른 동물로 자랍니다.",
        "동물이 만든 골드 말풍선을 터치하면 골드를 얻을 수 있습니다.",
        "아픈 동물은 약을 주어 치료해 주세요.",
        "심심해하는 동물과 장난감으로 놀아 주세요.",
        "방에 남은 똥은 터치해서 치워 주세요.",
        "먹이 생산기에서 먹이를 만들 수 있습니다.",
        "골드 생산기에 동물을 올리면 골드를 만듭니다.",
        "상점에서 동물 우리를 업그레이드하면 더 많은 동물을 키울 수 있습니다.",
        "천사가 나타나면 터치해 보세요. 피버가 시작됩니다!",
        "피버 중에는 동물들이 춤을 추며 골드를 더 많이 만듭니다.",
        "아이템 뽑기로 동물에게 입힐 아이템을 얻을 수 있습니다.",
        "아이템을 장착하면 대회에서 더 강해집니다.",
        "아이템 강화로 아이템의 능력치를 올릴 수 있습니다.",
        "같은 동물 두 마리로 진화를 할 수 있습니다.",
        "대회에 출전하면 골드와 루비, 트로피를 얻을 수 있습니다.",
        "대회에 출전한 동물은 잠시 쉬어야 합니다.",
        "파워업 아이템을 쓰면 대회에서 유리합니다.",
        "주간 랭킹에서 다른 친구들과 순위를 겨뤄 보세요.",
        "매일 출석하면 루비를 받을 수 있습니다.",
        "동영상 광고를 끝까지 보면 보상을 받을 수 있습니다.",
        "데이터 이전 코드로 다른 기기에서 이어서 할 수 있습니다.",
        "아이템 슬롯이 부족하면 루비로 확장할 수 있습니다.",
        "설정에서 배경음과 효과음을 켜고 끌 수 있습니다.",
    };
}

// Matches the Korean list entry for entry. The level is joined in with spaces around it, as in the
// Korean sentence.
std::vector<std::string> japanese() {
    return {
        "動物に餌をあげると経験値が上がり,レベルが上がります.",
        "動物は最大 " + maxLevel() + " レベルまで成長できます.",
        "レベル10を超えると子供の動物が大人に育ちます.",
        "動物が作ったゴールドの吹き出しをタッチするとゴールドがもらえます.",
        "病気の動物には薬をあげて治してください.",
        "退屈している動物とおもちゃで遊んであげてください.",
        "部屋に残ったうんちはタッチして片付けてください.",
        "餌生産機で餌を作ることができます.",
        "ゴールド生産機に動物を乗せるとゴールドを作ります.",
        "商店で動物ケージをアップグレードするとより多くの動物を育てられます.",
        "天使が現れたらタッチしてみてください.フィーバーが始まります!",
        "フィーバー中は動物たちが踊り,ゴールドをたくさん作ります.",
        "アイテムガチャで動物に着せるアイテムを手に入れられます.",
        "アイテムを装着すると大会で強くなります.",
        "アイテム強化でアイテムの能力値を上げられます.",
        "同じ動物2匹で進化させることができます.",
        "大会に出場するとゴールドやルビー,トロフィーがもらえます.",
        "大会に出場した動物はしばらく休まなければいけません.",
        "パワーアップアイテムを使うと大会で有利です.",
        "週間ランキングで他の友達と順位を競ってみてください.",
        "毎日出席するとルビーがもらえます.",
        "動画広告を最後まで見ると補償がもらえます.",
        "データ移転コードで他の機器でも続けて遊べます.",
        "アイテムスロットが足りないときはルビーで拡張できます.",
        "設定でBGMと効果音をオン・オフできます.",
    };
}

// Has 20 tips: item upgrading, evolution, the weekly ranking, the data transfer code and slot
// extension are left out. An index therefore can't be carried from one language to another: index
// 14 is item upgrading in Korean but contests in English. Draw an index against the size of the
// list actually returned.
std::vector<std::string> english() {
    return {
        "Feed your animals to raise their experience and level.",
        "Animals can grow up to level " + maxLevel() + ".",
        "Past level 10 a baby animal grows into an adult.",
        "Touch the gold bubble of an animal to collect its gold.",
        "Give medicine to a sick animal to heal it.",
        "Play with a bored animal using a toy.",
        "Touch the poo left in the room to clean it up.",
        "The feed maker produces feed for your animals.",
        "Put an animal on the gold maker to make gold.",
        "Upgrade the animal cage in the store to raise more animals.",
        "Touch an angel when it appears to start a fever!",
        "During a fever your animals dance and make more gold.",
        "Draw items to dress up your animals.",
        "Equipped items make your animals stronger in contests.",
        "Enter contests to win gold, rubies and trophies.",
        "An animal that ran a contest needs a short rest.",
        "Power-up items give you an edge in a contest.",
        "Check in every day to receive rubies.",
        "Watch a video ad to the end to get a reward.",
        "Turn music and sound effects on or off in the settings.",
    };
}

} // namespace

// The code must match exactly, so "ko-KR" or "KO" gets the English list.
const std::vector<std::string>& loadingTips(const std::string& lang) {
    // Function-local statics are built once, on the first call, even if several threads arrive
    // together. The returned references stay valid after the call because they point at these.
    static const std::vector<std::string> ko = korean(), ja = japanese(), en = english();
    if (lang == "ko") return ko;
    if (lang == "ja") return ja;
    return en;
}

} // namespace vn
