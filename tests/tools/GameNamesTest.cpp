// Every picture, bitmap and sound name that the game's code asks for exists in the generated output.
#include "AssetFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace {

struct Lookup {
    std::string name;
    bool stem = false;   // a stem whose frames are wanted, or a prefix completed at run time
    std::string getter;  // atlas getter named on the same line, empty when none
    // File and line for the failure message, as "file:12"; it plays no part in the check.
    std::string where;
};

// Finds getTexture("x"), getTexture("x" + ...), getTextures("x") and getBitmap("x"), and remembers an atlas getter
// on the same line so the name is checked in that atlas.
std::vector<Lookup> scanLookups(const std::string& text, const std::string& file, std::vector<std::string>* bitmaps) {
    // The groups are the function, the literal and the character after it. A plus sign there means
    // that the name is completed at run time. Text is matched one line at a time, so function,
    // literal and getter count as one lookup only when they share a line.
    static const std::regex call(R"re(\b(getTextures?|getBitmap)\s*\(\s*"([^"]+)"\s*(\+|\)|,)?)re");
    static const std::regex getter(R"re(\b(get(?:Intro|Game|VuviduAddon|PopupCommon|PopupGame2|PopupGame|PopupShop|PopupContest|Particle|ContestSlam|ContestRun|Attend|Premium|Adfree))\s*\()re");
    std::vector<Lookup> out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::smatch g;
        // The first getter on the line is applied to every lookup on it.
        const std::string atlasGetter = std::regex_search(line, g, getter) ? g[1].str() : "";
        for (auto it = std::sregex_iterator(line.begin(), line.end(), call); it != std::sregex_iterator(); ++it) {
            const std::string fn = (*it)[1].str(), name = (*it)[2].str(), after = (*it)[3].str();
            if (fn == "getBitmap") {
                if (bitmaps) bitmaps->push_back(name);
                continue;
            }
            // getTextures always asks for a stem, and getTexture does when a plus follows:
            // "codeBtn" + langFrame() is stored as the stem codeBtn, while "msgPop0000" followed
            // by a bracket is an exact name.
            out.push_back({name, fn == "getTextures" || after == "+", atlasGetter, file + ":" + std::to_string(number)});
        }
    }
    return out;
}

// Any literal that reads like a frame name ("xBtn0000") is a picture the code will ask for, however it is passed.
std::vector<std::string> frameLiterals(const std::string& text) {
    // A lower-case letter, at least one more letter or underscore, then exactly four digits up to
    // the closing quote. "xBtn0000" fits; "R0030" starts with a capital and "GameBgA1" also lacks
    // the four digits, so species codes and bitmap names stay out.
    static const std::regex frame(R"re("([a-z][A-Za-z]*[A-Za-z_][0-9]{4})")re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), frame); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

std::vector<std::string> soundNames(const std::string& text) {
    // The whole literal has to match, so "music3" is taken but "music12" is not, nor is a sound
    // name inside a longer string.
    static const std::regex sound(R"re("((?:SOUND_[A-Z0-9_]+)|(?:music[0-9])|(?:csound[0-9]))")re");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), sound); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

// All atlases keyed by the getter through which the game reaches them, so that a lookup can be
// checked against the very atlas it names.
struct Catalogue {
    std::map<std::string, testutil::LoadedAtlas> byGetter;

    static Catalogue load() {
        Catalogue c;
        const auto recipe = testutil::atlasRecipes();
        // An unparsable recipe gives an empty catalogue, which the size check in
        // EveryNameTheGameAsksForExists reports.
        if (recipe.is_discarded()) return c;
        for (const auto& a : recipe)
            c.byGetter[a.value("getter", "")] = testutil::loadAtlas(a.value("picture", ""), a.value("xml", ""), false);
        return c;
    }
    bool has(const testutil::LoadedAtlas& a, const Lookup& l) const {
        if (l.stem) {
            // A stem is satisfied by a single frame whose name begins with it; whether all of its
            // frames exist is not asked here.
            for (const auto& [name, r] : a.rects)
                if (name.compare(0, l.name.size(), l.name) == 0) return true;
            return false;
        }
        return a.rects.count(l.name) > 0;
    }
    // With a getter only that atlas counts, and a getter the catalogue does not know fails the
    // lookup. Without one, a match in any atlas is enough, since the line does not tell which
    // atlas is meant.
    bool has(const Lookup& l) const {
        if (!l.getter.empty()) {
            auto it = byGetter.find(l.getter);
            return it != byGetter.end() && has(it->second, l);
        }
        for (const auto& [g, a] : byGetter)
            if (has(a, l)) return true;
        return false;
    }
};

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(GameNames, ScannerFindsLookupsAndTheirAtlas) {
    // The four lines cover a lookup with a getter, one without a getter next to a bitmap, a name
    // completed at run time, and two sounds.
    const std::string code =
        "auto t = Assets::getPopupCommon()->getTexture(\"msgPop0000\");\n"
        "auto f = atlas.getTextures(\"numObjWB\");  auto b = Assets::getBitmap(\"GameBgA2\");\n"
        "btn->setUpTexture(Assets::getIntro()->getTexture(\"codeBtn\" + langFrame()));\n"
        "SoundMgr::getInstance().playSound(\"SOUND_CLICK\"); playMusic(\"music3\");\n";
    std::vector<std::string> bitmaps;
    const auto found = scanLookups(code, "x.cpp", &bitmaps);
    // Fatal because the checks below index into the list. The bitmap is not among the three; it
    // goes to its own list.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "msgPop0000");
    EXPECT_EQ(found[0].getter, "getPopupCommon");
    EXPECT_FALSE(found[0].stem);
    EXPECT_TRUE(found[1].stem);
    EXPECT_EQ(found[1].getter, "");
    EXPECT_EQ(found[2].name, "codeBtn");
    EXPECT_TRUE(found[2].stem);
    EXPECT_EQ(bitmaps, std::vector<std::string>{"GameBgA2"});
    EXPECT_EQ(soundNames(code), (std::vector<std::string>{"SOUND_CLICK", "music3"}));
    EXPECT_EQ(frameLiterals("kClose = \"xBtn0000\"; code = \"R0030\"; f = \"GameBgA1\";"),
              std::vector<std::string>{"xBtn0000"});

    // the check itself: a name in the wrong atlas or absent everywhere is reported
    const Catalogue cat = Catalogue::load();
    EXPECT_TRUE(cat.has(found[0]));
    EXPECT_TRUE(cat.has(found[2]));
    // msgPop0000 exists, but in the atlas behind getPopupCommon, so asking for it through getIntro
    // must fail.
    EXPECT_FALSE(cat.has(Lookup{"msgPop0000", false, "getIntro", ""}));
    EXPECT_FALSE(cat.has(Lookup{"noSuchPicture0000", false, "", ""}));
}

TEST(GameNames, EveryNameTheGameAsksForExists) {
    const Catalogue cat = Catalogue::load();
    // Entries that share a getter would overwrite each other in the map, so this also proves that
    // the 14 getters are distinct.
    ASSERT_EQ(cat.byGetter.size(), 14u);
    std::vector<std::string> bitmaps, sounds;
    size_t files = 0;
    for (const char* folder : {"game", "app"}) {
        const auto root = testutil::kSourceDir / folder;
        if (!std::filesystem::exists(root)) continue;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            const std::string text = readAll(e.path());
            for (const Lookup& l : scanLookups(text, std::filesystem::relative(e.path(), testutil::kSourceDir).string(), &bitmaps))
                EXPECT_TRUE(cat.has(l)) << l.where << ": picture " << (l.stem ? "stem " : "") << l.name
                                        << (l.getter.empty() ? "" : " in " + l.getter) << " is not generated";
            for (const std::string& s : soundNames(text)) sounds.push_back(s);
            // These literals may be passed on through a variable or a table, so no atlas is known
            // and any one will do. A literal inside a getTexture call is checked by both loops.
            for (const std::string& f : frameLiterals(text))
                EXPECT_TRUE(cat.has(Lookup{f, false, "", ""}))
                    << std::filesystem::relative(e.path(), testutil::kSourceDir).string() << ": picture " << f
                    << " is not generated";
        }
    }
    for (const std::string& b : bitmaps)
        EXPECT_TRUE(std::filesystem::exists(testutil::kAssetDir / "bitmaps" / (b + ".png"))) << "bitmap " << b;
    for (const std::string& s : sounds)
        EXPECT_TRUE(std::filesystem::exists(testutil::kAssetDir / "sounds" / (s + ".wav"))) << "sound " << s;
    // Absent folders are skipped quietly above, so this keeps the test from passing when no source
    // was scanned at all.
    EXPECT_GT(files, 0u);
}

} // namespace
