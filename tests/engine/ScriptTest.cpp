/*
 * Checks eng::parseScript and eng::loadScript from outside, through the result they hand back: a
 * success flag, the commands, an error text and the line it belongs to. Two tests walk tables of
 * scripts, one of accepted lines and one of rejected ones, and another pins line numbers in a
 * script with gaps. A rejected script is expected to yield no commands at all, so a result is all
 * or nothing.
 */
#include "engine/app/Script.h"

#include <gtest/gtest.h>

using eng::ScriptVerb;

namespace {

// One accepted line and the command it must become. Arguments the verb does not use are expected
// as zero or empty, since the test compares all these fields for each row.
struct ValidCase {
    const char* line;
    ScriptVerb verb;
    int frames;
    double x1, y1, x2, y2;
    const char* text;
};

TEST(Script, ParsesEveryVerb) {
    // Some rows fix edge rules: type drops one separator and keeps the rest, so two spaces before
    // the # leave one and the # stays text. A screenshot name loses its path separators and
    // dot-dot parts, and gains .png unless it already ends so.
    const ValidCase cases[] = {
        {"wait 30", ScriptVerb::Wait, 30, 0, 0, 0, 0, ""},
        {"wait 0", ScriptVerb::Wait, 0, 0, 0, 0, 0, ""},
        {"  tap 240 400.5  ", ScriptVerb::Tap, 0, 240, 400.5, 0, 0, ""},
        {"tap -3 1e2", ScriptVerb::Tap, 0, -3, 100, 0, 0, ""},
        {"drag 10 20 110 220 5", ScriptVerb::Drag, 5, 10, 20, 110, 220, ""},
        {"type hello world", ScriptVerb::Type, 0, 0, 0, 0, 0, "hello world"},
        {"type  # not a comment ", ScriptVerb::Type, 0, 0, 0, 0, 0, " # not a comment "},
        {"type 안녕", ScriptVerb::Type, 0, 0, 0, 0, 0, "안녕"},
        {"back", ScriptVerb::Back, 0, 0, 0, 0, 0, ""},
        {"screenshot title", ScriptVerb::Screenshot, 0, 0, 0, 0, 0, "title.png"},
        {"screenshot a.png", ScriptVerb::Screenshot, 0, 0, 0, 0, 0, "a.png"},
        {"screenshot ../../etc/x", ScriptVerb::Screenshot, 0, 0, 0, 0, 0, "etcx.png"},
        {"activate", ScriptVerb::Activate, 0, 0, 0, 0, 0, ""},
        {"deactivate   # trailing comment", ScriptVerb::Deactivate, 0, 0, 0, 0, 0, ""},
        {"wait 7\r", ScriptVerb::Wait, 7, 0, 0, 0, 0, ""},
        {"alert cancel", ScriptVerb::Alert, 0, 0, 0, 0, 0, "cancel"},
        {"standin com.ulo.ZoZIRUVE close", ScriptVerb::StandIn, 0, 0, 0, 0, 0, "com.ulo.ZoZIRUVE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = eng::parseScript(c.line);
        // These asserts leave the test before commands[0] could be read from an empty list.
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.commands.size(), 1u);
        const auto& cmd = r.commands[0];
        EXPECT_EQ(cmd.verb, c.verb);
        EXPECT_EQ(cmd.line, 1);
        EXPECT_EQ(cmd.frames, c.frames);
        EXPECT_DOUBLE_EQ(cmd.x1, c.x1);
        EXPECT_DOUBLE_EQ(cmd.y1, c.y1);
        EXPECT_DOUBLE_EQ(cmd.x2, c.x2);
        EXPECT_DOUBLE_EQ(cmd.y2, c.y2);
        EXPECT_EQ(cmd.text, c.text);
    }
}

TEST(Script, KeepsLineNumbersAcrossCommentsAndBlanks) {
    const auto r = eng::parseScript("# start\n\nwait 2\n   # indented comment\ntap 1 2\n\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 3);
    EXPECT_EQ(r.commands[1].line, 5);
}

TEST(Script, RejectsBadLinesWithTheirLineNumber) {
    const struct {
        const char* text;
        int line;
        // A fragment the error must contain, not the whole message, so the wording around it can
        // change.
        const char* mention;
    } cases[] = {
        {"wait 1\njump 3", 2, "unknown command 'jump'"},
        {"WAIT 3", 1, "unknown command 'WAIT'"},
        {"wait", 1, "wait FRAMES"},
        {"wait -1", 1, "at least 0"},
        {"wait 2.5", 1, "'2.5'"},
        {"wait 99999999999", 1, "'99999999999'"},
        {"\n\ntap 1", 3, "tap X Y"},
        {"tap 1 2 3", 1, "tap X Y"},
        {"tap x 2", 1, "bad coordinate 'x'"},
        {"tap nan 2", 1, "bad coordinate"},
        {"drag 1 2 3 4 0", 1, "at least 1"},
        {"drag 1 2 3 4", 1, "drag X1 Y1 X2 Y2 FRAMES"},
        {"type", 1, "type TEXT"},
        {"back now", 1, "'back'"},
        {"screenshot", 1, "screenshot NAME"},
        {"screenshot a b", 1, "screenshot NAME"},
        {"screenshot ///", 1, "no usable characters"},
        {"wait 1\nwait 2\nwait 3\nscreenshot ..", 4, "no usable characters"},
        {"alert maybe", 1, "alert ok|cancel"},
        {"standin com.ulo.ZoZIRUVE", 1, "standin ID ACTION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = eng::parseScript(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.errorLine, c.line);
        // Holds for late errors too: three good lines before a bad fourth must still leave the
        // list empty.
        EXPECT_TRUE(r.commands.empty());
        EXPECT_NE(r.error.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.mention), std::string::npos) << r.error;
    }
}

TEST(Script, MissingFileIsAnError) {
    const auto r = eng::loadScript("/nonexistent/dir/script.txt");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("cannot read"), std::string::npos);
}

} // namespace
