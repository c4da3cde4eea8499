/*
 * Exercises the alert queue, the text input model and the photo picker as plain objects, without a
 * stage. Alerts and photo picks share one pattern: a request is made, and its callback runs only
 * from a later poll(), so the tests look for early delivery before they poll. The text model has
 * no poll step and reports edits and focus changes through hooks set on it.
 */
#include "engine/native/NativeAlert.h"
#include "engine/native/PhotoLibrary.h"
#include "engine/native/TextInputModel.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/TempDir.h"

using eng::AlertRole;

TEST(AlertService, OneAtATimeAnsweredByMeaningDeliveredFromPoll) {
    eng::AlertService alerts;
    int changes = 0;
    alerts.setChangedHook([&] { ++changes; });
    std::vector<std::string> log;
    alerts.show("Save photo", "Photo save success.", {{"OK", AlertRole::Confirm}},
                [&](AlertRole r) { log.push_back(r == AlertRole::Confirm ? "a:ok" : "a:cancel"); });
    alerts.show("Quit?", "", {{"Yes", AlertRole::Confirm}, {"No", AlertRole::Cancel}},
                [&](AlertRole r) { log.push_back(r == AlertRole::Confirm ? "b:yes" : "b:no"); });
    {
        // The owner is destroyed at the end of this block while its alert still waits in the
        // queue. The alert is shown in its turn all the same, but its callback is dropped, so
        // "dead owner" must not appear in the log.
        eng::Lifetime gone;
        alerts.show("x", "y", {}, [&](AlertRole) { log.push_back("dead owner"); }, gone.ref());
    }
    ASSERT_TRUE(alerts.current());
    EXPECT_EQ(alerts.current()->title, "Save photo");
    EXPECT_FALSE(alerts.answer(AlertRole::Cancel));   // no such button
    EXPECT_TRUE(alerts.answer(AlertRole::Confirm));
    EXPECT_TRUE(log.empty());                         // not from inside the answer
    EXPECT_EQ(alerts.current()->title, "Quit?");
    EXPECT_TRUE(alerts.answerIndex(1));
    ASSERT_TRUE(alerts.current());
    EXPECT_EQ(alerts.current()->buttons.size(), 1u);  // a default "OK"
    EXPECT_EQ(alerts.current()->buttons[0].label, "OK");
    alerts.answerIndex(0);
    EXPECT_FALSE(alerts.current());
    alerts.poll();
    EXPECT_EQ(log, (std::vector<std::string>{"a:ok", "b:no"}));
    EXPECT_EQ(changes, 4);   // first shown, then three answers
}

TEST(TextInputModel, LimitInCodePointsAndCleanInput) {
    eng::TextInputModel f;
    f.setMaxChars(12);
    int changes = 0;
    f.onChange = [&] { ++changes; };
    struct Case { const char* typed; const char* expect; };
    // The cases run in order on one field, so each expected text includes what earlier cases left.
    // Before the last one 7 code points are in place; the 5 free ones take two kana, the emoji and
    // two of the Zs.
    const Case cases[] = {
        {"동물누파", "동물누파"},
        {"abc\x01\n", "동물누파abc"},
        {"\xff\xfe", "동물누파abc"},               // invalid bytes dropped
        {"\xed\xa0\x80", "동물누파abc"},           // an encoded surrogate is not text
        {"ねこ😀ZZZZZ", "동물누파abcねこ😀ZZ"},     // cut at 12 code points
    };
    for (const auto& c : cases) {
        f.insert(c.typed);
        EXPECT_EQ(f.text(), c.expect) << c.typed;
    }
    EXPECT_EQ(eng::TextInputModel::codePoints(f.text()), 12u);
    EXPECT_FALSE(f.insert("more"));
    EXPECT_TRUE(f.backspace());
    EXPECT_TRUE(f.backspace());
    EXPECT_TRUE(f.backspace());   // removes the whole four-byte emoji
    EXPECT_EQ(f.text(), "동물누파abcねこ");
    // Three inserts and three backspaces changed the text. Inserts that added nothing, such as the
    // invalid bytes or "more" in a full field, do not count.
    EXPECT_EQ(changes, 6);
    // Lowering the limit also cuts text that is already there.
    f.setMaxChars(3);
    EXPECT_EQ(f.text(), "동물누");

    std::string events;
    f.onFocusIn = [&] { events += "in;"; };
    f.onFocusOut = [&] { events += "out;"; };
    f.focusIn();
    // A second focusIn() on a focused field must not fire the hook again.
    f.focusIn();
    f.setComposition("ㅎ");
    f.focusOut();
    EXPECT_EQ(events, "in;out;");
    EXPECT_EQ(f.composition(), "");
}

TEST(PhotoLibrary, PickFromConfiguredSourceCancelAndSave) {
    test::TempDir dir;
    eng::PhotoLibrary lib;
    EXPECT_FALSE(lib.canBrowse());
    auto folder = dir.path() / "roll";
    std::filesystem::create_directory(folder);
    lib.settings().pickSource = folder;
    EXPECT_FALSE(lib.canBrowse());   // no picture in it yet
    // The contents are not real pictures, so the extension decides what counts as one. "a.jpg" is
    // written after "b.png" yet picked first, so creation order does not matter.
    std::ofstream(folder / "b.png") << "B";
    std::ofstream(folder / "a.jpg") << "A";
    std::ofstream(folder / "0.txt") << "not a picture";
    EXPECT_TRUE(lib.canBrowse());

    std::vector<std::string> got;
    auto keep = [&](std::optional<std::vector<uint8_t>> b) {
        got.push_back(b ? std::string(b->begin(), b->end()) : "cancelled");
    };
    lib.browse(keep);
    EXPECT_TRUE(got.empty());
    lib.poll();
    // A pickSource that names a file yields that file.
    lib.settings().pickSource = folder / "b.png";
    lib.browse(keep);
    lib.poll();
    lib.settings().cancelPicks = true;
    lib.browse(keep);
    lib.poll();
    EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "cancelled"}));

    std::vector<bool> saves;
    const std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xD9};
    lib.saveToAlbum(jpeg, [&](bool ok) { saves.push_back(ok); });   // no album folder: fails
    lib.settings().albumFolder = dir.path() / "album";
    lib.saveToAlbum(jpeg, [&](bool ok) { saves.push_back(ok); });
    // Saving the same bytes twice must give two entries with different names, not overwrite the
    // first.
    lib.saveToAlbum(jpeg, [&](bool ok) { saves.push_back(ok); });
    lib.poll();
    EXPECT_EQ(saves, (std::vector<bool>{false, true, true}));
    ASSERT_EQ(lib.saved().size(), 2u);
    EXPECT_NE(lib.saved()[0], lib.saved()[1]);
}
