#pragma once
// Scripted play for headless runs: one command per line, '#' starts a comment.
//   wait N | tap X Y | drag X1 Y1 X2 Y2 N | type TEXT | back | screenshot NAME | activate | deactivate
//   alert ok|cancel (answers the native alert) | standin ID ACTION (drives an outside-service stand-in)
// Coordinates are stage points; N counts frames.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class ScriptVerb { Wait, Tap, Drag, Type, Back, Screenshot, Activate, Deactivate, Alert, StandIn };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;              // 1-based line in the script text
    int frames = 0;            // wait, drag
    double x1 = 0, y1 = 0;     // tap, drag start
    double x2 = 0, y2 = 0;     // drag end
    std::string text;          // type: the text; screenshot: the file name; alert: ok|cancel; standin: id
    std::string text2;         // standin: the action
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;         // empty when the script is valid
    int errorLine = 0;
    bool ok() const { return error.empty(); }
};

ScriptParseResult parseScript(std::string_view text);
// Reads and parses a script file; a missing file is an error with line 0.
ScriptParseResult loadScript(const std::string& path);

// A screenshot name from a script becomes a plain file name: [A-Za-z0-9._-] only, no folder,
// ".png" appended when missing. Empty when nothing usable is left.
std::string screenshotFileName(std::string_view name);

} // namespace eng
