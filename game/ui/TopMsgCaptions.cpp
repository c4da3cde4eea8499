/*
 * Holds the lesson texts in three languages and looks one up by step key and language.
 * topMsgCaption walks the table that topMsgCaptions builds on first use, and TopMsgPop::init puts
 * the result in the banner. The texts are string literals and the table does not change after it
 * is built, so a returned pointer stays good for the whole run.
 */
#include "ui/TopMsgCaptions.h"

namespace vn {

// Returns a reference to the one shared table, so calls do not copy it. Each row of
// TutorialSp::steps() with caption = true has its text here under the same key, so a new captioned
// step needs a row in both tables.
const std::vector<TopMsgCaption>& topMsgCaptions() {
    // Rows are filled by position: key, Korean, Japanese, English. All four are plain strings, so
    // two languages in the wrong order would still compile and simply show the wrong text.
    static const std::vector<TopMsgCaption> captions = {
        {"tuto_1", "안녕하세요! 부비두 누파에 오신 것을 환영해요. 지금부터 게임 방법을 알려 드릴게요.",
         "こんにちは!ブビドゥ・ヌパへようこそ。これから遊び方を説明します。",
         "Hello! Welcome to Vuvidu Nupa. Let me show you how to play."},
        {"tuto_2", "방에 동물 한 마리가 살고 있어요. 동물은 스스로 골드를 만들어요.",
         "部屋には動物が1匹住んでいます。動物は自分でゴールドを作ります。",
         "An animal lives in your room. Animals make gold all by themselves."},
        {"tuto_2_1", "동물을 터치해서 골드를 모아 보세요.", "動物をタッチしてゴールドを集めましょう。",
         "Touch the animal to collect the gold it made."},
        {"tuto_3", "동물이 원하는 물건을 주면 보상으로 골드를 받아요. 돌봄 물건을 약으로 바꿔 보세요.",
         "動物がほしがる物をあげると、ごほうびにゴールドがもらえます。お世話アイテムを薬に切り替えましょう。",
         "Give an animal what it asks for and it pays you gold. Switch the care item to the medicine."},
        {"tuto_3_1", "약을 동물에게 끌어다 주세요.", "薬を動物のところまで運びましょう。",
         "Drag the medicine to the animal."},
        {"tuto_4_1", "이제 새 동물을 입양해 봐요.", "次は新しい動物を迎えましょう。", "Now let's adopt a new animal."},
        {"tuto_5", "입양 버튼을 누르면 골드를 내고 동물을 입양할 수 있어요.",
         "お迎えボタンでゴールドを払って動物を迎えられます。",
         "The adopt button adopts an animal for some gold."},
        {"tuto_5_1", "상자를 터치해서 새 동물을 받아 보세요.", "箱をタッチして新しい動物を受け取りましょう。",
         "Touch the box to receive your new animal."},
        {"tuto_6", "먹이 생산 버튼을 누르면 동물이 먹을 먹이를 만들어요.", "餌生産ボタンで動物が食べる餌を作ります。",
         "The feed production button makes feed for your animals."},
        {"tuto_6_1", "먹이 생산 버튼을 여러 번 누르면 먹이를 더 많이 만들어요.",
         "餌生産ボタンを何度か押すと、もっとたくさん餌を作れます。",
         "Press the feed production button a few more times to make more feed."},
        {"tuto_6_2", "만들어진 먹이를 수확해 보세요.", "できあがった餌を収穫しましょう。",
         "Harvest the feed that has been made."},
        {"tuto_7", "동물을 선택하고 먹이 버튼으로 먹이를 주세요. 레벨 10까지 키워 봐요!",
         "動物を選んで、餌ボタンで餌をあげましょう。レベル10まで育てましょう!",
         "Select an animal, then feed it with the feed button. Raise it to level 10!"},
        {"tuto_8", "같은 등급의 동물 두 마리가 진화하면 다음 등급의 새 동물이 돼요. 진화 버튼을 눌러 보세요.",
         "同じグレードの動物2匹を進化させると、次のグレードの新しい動物になります。進化ボタンを押しましょう。",
         "Two animals of the same grade evolve into a new animal of the next grade. Use the evolve button."},
        {"tuto_9", "아이템을 뽑아서 동물에게 입힐 수 있어요. 무료 뽑기로 아이템을 뽑아 보세요.",
         "アイテムはガチャで手に入れて動物に着せられます。無料ガチャでアイテムを引きましょう。",
         "Items are drawn and worn by animals. Draw an item with the free draw."},
        {"tuto_10", "아이템을 장착하면 동물의 능력치가 올라가요. 아이템을 장착해 보세요.",
         "アイテムを装着すると動物の能力値が上がります。アイテムを装着しましょう。",
         "Equipping an item raises your animal's stats. Equip the item."},
        {"tuto_11", "아이템을 강화하면 아이템의 능력치도 올릴 수 있어요.",
         "アイテムは強化して能力値を上げることもできます。",
         "Items can also be enhanced to raise their own stats."},
        {"tuto_12", "이제 동물 대회에 출전해 봐요!", "さあ、動物大会に出場しましょう!",
         "Now let's enter the animal contest!"},
        {"tuto_13", "대회에는 동물 세 마리까지 출전할 수 있고, 다른 부비두 게임에서 키운 동물도 도우미로 나갈 수 있어요.",
         "大会には動物を3匹まで出場させられます。ほかのブビドゥのゲームで育てた動物もヘルパーになれます。",
         "Up to three animals can enter a contest, and animals raised in other Vuvidu games can join as helpers."},
        {"tuto_14", "대회에 출전하려면 골드가 필요하고, 결과에 따라 골드와 루비를 받아요.",
         "大会の出場にはゴールドがかかり、結果に応じてゴールドとルビーがもらえます。",
         "Entering a contest costs gold, and the result pays gold and rubies."},
        {"tuto_15", "튜토리얼이 끝났어요! 새 동물을 입양해서 멋지게 키워 보세요.",
         "チュートリアルはおしまいです!新しい動物を迎えて大切に育てましょう。",
         "The tutorial is over! Adopt new animals and raise them well."},
        {"tuto_16", "상점에서 업그레이드하면 골드와 먹이를 더 많이 얻어요. 동물 우리를 업그레이드하면 일곱 마리까지 키울 수 있어요.",
         "商店のアップグレードでゴールドと餌がもっと手に入ります。動物ケージを上げると7匹まで飼えます。",
         "Shop upgrades bring more gold and feed. Upgrade the animal pen to keep up to seven animals."},
    };
    return captions;
}

// Not every step has a text: "tuto_4" is a step without a row here and gives null, on which
// TopMsgPop::init leaves the caption as it is.
const char* topMsgCaption(const std::string& key, const std::string& lang) {
    for (const TopMsgCaption& c : topMsgCaptions()) {
        // Whole keys are compared, so "tuto_6_1" passes over the "tuto_6" row and stops at its
        // own. The first match wins, so keys must stay unique.
        if (key != c.key) continue;
        return lang == "ko" ? c.ko : lang == "ja" ? c.ja : c.en;
    }
    return nullptr;
}

} // namespace vn
