/*
 * Holds the help texts as three constant tables, one per language, and picks one by language code.
 * The tables run in parallel: the same index is the same topic in each, so a topic added, moved or
 * dropped in one has to change in the other two as well. The game's figures are written out in the
 * sentences, such as five feedings per level, three entrants and enhancing up to level 20, so a
 * change to such a rule means editing three texts.
 */
#include "ui/HelpTopics.h"

namespace vn {

namespace {

// Neighbouring string pieces join into one text with nothing put between them, so a blank at a
// break has to stand inside one of the pieces, and only \n starts a new line. The array has a
// fixed length of HelpTopics::COUNT: an entry too many does not compile, but one too few leaves an
// empty topic at the end without an error.
const HelpTopics::Table kKo{{
    {"", "골드 획득",
     "- 동물은 스스로 골드를 만듭니다.\n- 골드가 모이면 말풍선이 나타납니다.\n- 동물을 터치하면 골드를 "
     "모읍니다.\n- 동물의 레벨이 높을수록 더 많은 골드를 만듭니다.\n- 대회와 피버 모드에서도 골드를 얻을 수 "
     "있습니다."},
    {"", "동물 돌보기",
     "- 동물은 장난감 놀이, 약 치료, 세면도구 씻기의 세 가지 돌봄을 원합니다.\n- 원하는 물건을 가져다주면 "
     "골드를 받습니다.\n- 상점에서 돌봄 도구를 업그레이드하면 받는 골드가 늘어납니다."},
    {"", "사료주기, 사료 생산",
     "- 사료 생산 버튼을 누르면 골드를 내고 한동안 사료를 생산합니다.\n- 상점의 업그레이드로 생산량이 "
     "늘어납니다.\n- 동물을 터치한 뒤 사료 버튼을 누르면 사료를 줍니다.\n- 다섯 번 먹을 때마다 레벨이 "
     "오릅니다."},
    {"", "동물 진화",
     "- 같은 레벨의 동물 두 마리가 있어야 진화할 수 있습니다.\n- 진화할 준비가 되면 경험치 바가 파랗게 "
     "변합니다.\n- 진화에는 골드가 듭니다.\n- 진화한 동물은 모습이 바뀌고 능력치가 오릅니다."},
    {"", "동물 대회",
     "- 대회에서 이기면 골드와 보상을 받습니다.\n- 대회를 고른 뒤 참가할 동물을 고릅니다.\n- 대등하게 "
     "겨루려면 세 마리가 필요합니다.\n- 다른 곳에서 키운 동물 한 마리도 참가할 수 있습니다.\n- 파워업은 경기 "
     "중에 도움이 됩니다."},
    {"rank", "동물 대회 랭킹",
     "- 주간 랭킹 기간에 높은 점수를 얻으면 보상을 받습니다.\n- 1위 100루비, 2위 50루비, 3위 20루비, 4위부터 "
     "50위까지 5루비를 드립니다.\n- 대회에서 이기면 참가한 동물들의 별 등급만큼 랭킹 점수를 얻습니다.\n- 점수는 "
     "계속 더해지므로 자주 참가할수록 높은 점수를 얻습니다."},
    {"", "상점",
     "- 업그레이드를 하면 얻는 골드가 늘어납니다.\n- 우리를 업그레이드하면 더 많은 동물을 키울 수 있습니다.\n- "
     "루비, 골드, 사료를 구입할 수 있습니다."},
    {"", "아이템 뽑기",
     "- 아이템은 등급별로 뽑습니다.\n- 등급이 높을수록 능력치가 높습니다.\n- 아이템을 착용하면 동물의 능력치가 "
     "오릅니다."},
    {"", "나의 아이템",
     "- 뽑은 아이템은 나의 아이템에 들어갑니다.\n- 아이템은 능력치가 높은 순서로 정렬됩니다.\n- 아이템을 착용, "
     "해제, 강화, 판매할 수 있습니다.\n- 보관함은 늘릴 수 있습니다."},
    {"", "아이템 강화",
     "- 강화하면 아이템의 능력치가 오릅니다.\n- 최대 20레벨까지 강화할 수 있습니다.\n- 강화에는 재료 아이템과 "
     "골드가 듭니다."},
}};

// Japanese needs no blanks between words, so its pieces break in mid-sentence with none at the
// seam. The key "rank" stays untranslated and sits on the sixth entry, as in the other tables;
// only titles and texts differ by language.
const HelpTopics::Table kJa{{
    {"", "ゴールド獲得",
     "- 動物は自分でゴールドを作ります.\n- ゴールドがたまると吹き出しが出ます.\n- 動物をタッチするとゴールドを"
     "集めます.\n- 動物のレベルが高いほど多くのゴールドを作ります.\n- 大会とフィーバーモードでもゴールドが"
     "もらえます."},
    {"", "動物お世話する",
     "- 動物はおもちゃ遊び、薬の治療、洗面道具で洗うの三つのお世話を求めます.\n- 欲しい物をあげるとゴールドが"
     "もらえます.\n- 商店でお世話道具をアップグレードするともらえるゴールドが増えます."},
    {"", "飼料あげる、飼料生産",
     "- 飼料生産ボタンを押すとゴールドを払ってしばらく飼料を生産します.\n- 商店のアップグレードで生産量が"
     "増えます.\n- 動物をタッチしてから飼料ボタンを押すと飼料をあげます.\n- 五回食べるごとにレベルが上がり"
     "ます."},
    {"", "動物進化",
     "- 同じレベルの動物が二匹いると進化できます.\n- 進化の準備ができると経験値バーが青くなります.\n- 進化には"
     "ゴールドがかかります.\n- 進化した動物は姿が変わり、能力値が上がります."},
    {"", "動物大会",
     "- 大会で勝つとゴールドと報酬がもらえます.\n- 大会を選んでから参加する動物を選びます.\n- 対等に戦うには"
     "三匹が必要です.\n- ほかで育てた動物も一匹参加できます.\n- パワーアップは試合中に役立ちます."},
    {"rank", "動物大会ランキング",
     "- 週間ランキングの期間に高い点数を取ると報酬がもらえます.\n- 1位100ルビー、2位50ルビー、3位20ルビー、"
     "4位から50位まで5ルビーです.\n- 大会で勝つと参加した動物の星の等級だけランキング点数がもらえます.\n- 点数は"
     "足されていくので、たくさん参加するほど高い点数になります."},
    {"", "商店",
     "- アップグレードすると獲得ゴールドが増えます.\n- ケージをアップグレードすると飼える動物が増えます.\n- "
     "ルビー、ゴールド、飼料を購入できます."},
    {"", "アイテムくじ引き",
     "- アイテムは等級ごとに引きます.\n- 等級が高いほど能力値が高いです.\n- アイテムを装着すると動物の能力値が"
     "上がります."},
    {"", "私のアイテム",
     "- 引いたアイテムは私のアイテムに入ります.\n- アイテムは能力値の高い順に並びます.\n- アイテムは装着、解除、"
     "強化、販売ができます.\n- 保管箱は広げられます."},
    {"", "アイテム強化",
     "- 強化するとアイテムの能力値が上がります.\n- レベル20まで強化できます.\n- 強化には強化材料とゴールドが"
     "かかります."},
}};

// Also the table for languages without one of their own, so it has to make sense to any reader. It
// says Vuvidu where the Korean and Japanese texts use their word for animal. The ranking prizes of
// 100, 50, 20 and 5 rubies match those in the other two tables.
const HelpTopics::Table kEn{{
    {"", "Gain gold",
     "- Vuvidus make gold by themselves.\n- A speech balloon shows when the gold is ready.\n- Touch the Vuvidu to "
     "collect it.\n- The higher its level, the more gold it makes.\n- Contests and fever mode give gold too."},
    {"", "Vuvidu care",
     "- Vuvidus want three kinds of care: playing with a toy, treating with medicine and washing with "
     "toiletries.\n- Bring what it wants and you get gold.\n- Upgrade the care items in the shop for more gold."},
    {"", "Feeding, producing the feed",
     "- The feed production button produces feed for a while and costs gold.\n- The shop's upgrade raises the "
     "output.\n- Touch a Vuvidu, then the feed button, to feed it.\n- Every five feedings raise its level."},
    {"", "Vuvidu evolution",
     "- Evolving needs two Vuvidus of the same level.\n- The experience bar turns blue when a Vuvidu is "
     "ready.\n- Evolving costs gold.\n- The evolved Vuvidu changes its look and gains stats."},
    {"", "Vuvidu contest",
     "- Winning a contest pays gold and rewards.\n- Pick a contest, then the entrants.\n- Three entrants are "
     "needed to compete on even terms.\n- One Vuvidu raised elsewhere may also enter.\n- Power-ups help during "
     "the game."},
    {"rank", "Vuvidu contest rank",
     "- A high score within the weekly period is rewarded.\n- Place 1 gets 100 rubies, place 2 50 rubies, place 3 "
     "20 rubies and places 4 to 50 5 rubies each.\n- A won contest gives ranking points equal to the star grades "
     "of its Vuvidus.\n- Points add up, so frequent entries lead to a high score."},
    {"", "Shop",
     "- Upgrades raise the gold you earn.\n- The room upgrade raises the number of Vuvidus you can keep.\n- "
     "Rubies, gold and feed can be bought."},
    {"", "Item lottery",
     "- Items are drawn by grade.\n- Higher grades give higher stats.\n- A worn item raises the Vuvidu's stats."},
    {"", "My items",
     "- Drawn items go to your inventory.\n- They are sorted by stats, highest first.\n- Items can be equipped, "
     "taken off, enhanced and sold.\n- The inventory can be extended."},
    {"", "Enhancing items",
     "- Enhancing raises an item's stats.\n- Items can be enhanced up to level 20.\n- Enhancing uses up "
     "enhancing materials and gold."},
}};

} // namespace

// The match is exact and case-sensitive: "ja" gives Japanese, while "JA", "ko-KR" or an empty code
// gives English, so a caller gets a full table for any input. The reference points to a table that
// lives as long as the program and may be kept. The tables are file-level objects, so other files'
// static initialisers should not rely on them being built yet.
const HelpTopics::Table& HelpTopics::forLang(const std::string& lang) {
    if (lang == "ko") return kKo;
    if (lang == "ja") return kJa;
    return kEn;
}

} // namespace vn
