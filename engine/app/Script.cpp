/*
 * Turns play-script text into a list of ScriptCommands. parseScript cuts the text into lines,
 * skips blanks and comments and hands the rest to parseLine, which finds the verb in kVerbs,
 * checks the word count and fills the fields that verb uses. Errors travel as text, empty meaning
 * success, and the first one ends the parse with its line number in front. loadScript only adds
 * the file read.
 */
#include "engine/app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace eng {
namespace {

std::string_view trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> splitWords(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The number must fill the whole word: "12x" stops at the x, "+5" is not accepted by from_chars,
// and a value too large for int sets ec, so each gives nullopt.
std::optional<int> parseFrames(std::string_view s, int minimum) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v < minimum) return std::nullopt;
    return v;
}

// from_chars also accepts "inf" and "nan", which the isfinite test turns away; "-3.5" passes,
// since no range is checked.
std::optional<double> parseCoord(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// One row of the verb table. args is the exact number of words after the verb, except for Type,
// which parseLine handles before words are counted.
struct Verb {
    std::string_view name;
    ScriptVerb verb;
    size_t args;
    std::string_view usage;
};

constexpr Verb kVerbs[] = {
    {"wait", ScriptVerb::Wait, 1, "wait FRAMES"},
    {"tap", ScriptVerb::Tap, 2, "tap X Y"},
    {"drag", ScriptVerb::Drag, 5, "drag X1 Y1 X2 Y2 FRAMES"},
    {"type", ScriptVerb::Type, 1, "type TEXT"},
    {"back", ScriptVerb::Back, 0, "back"},
    {"screenshot", ScriptVerb::Screenshot, 1, "screenshot NAME"},
    {"activate", ScriptVerb::Activate, 0, "activate"},
    {"deactivate", ScriptVerb::Deactivate, 0, "deactivate"},
    {"alert", ScriptVerb::Alert, 1, "alert ok|cancel"},
    {"standin", ScriptVerb::StandIn, 2, "standin ID ACTION"},
};

// Parses one non-empty, non-comment line; returns an error text or "".
std::string parseLine(std::string_view line, ScriptCommand& cmd) {
    const size_t verbEnd = line.find_first_of(" \t");
    const std::string_view name = line.substr(0, verbEnd);
    const Verb* verb = nullptr;
    for (const auto& v : kVerbs)
        if (v.name == name) verb = &v;
    if (!verb) return "unknown command '" + std::string(name) + "'";
    cmd.verb = verb->verb;
    // A bare verb has no separator: npos + 1 would wrap to 0 and make the whole line its own
    // argument.
    const std::string_view rest = verbEnd == std::string_view::npos ? std::string_view{} : line.substr(verbEnd + 1);
    const std::string usage = "expected '" + std::string(verb->usage) + "'";

    if (verb->verb == ScriptVerb::Type) {
        // The text is the rest of the line as written ('#' included): one separator is dropped.
        if (rest.empty()) return usage;
        cmd.text = std::string(rest);
        return "";
    }

    std::string_view args = rest;
    // The cut needs no blank before '#', so "tap 10 20#x" gives the words 10 and 20.
    if (const size_t hash = args.find('#'); hash != std::string_view::npos) args = args.substr(0, hash);
    const auto words = splitWords(args);
    if (words.size() != verb->args) return usage;

    switch (verb->verb) {
    case ScriptVerb::Wait: {
        const auto n = parseFrames(words[0], 0);
        if (!n) return "frame count must be a whole number of at least 0, got '" + std::string(words[0]) + "'";
        cmd.frames = *n;
        return "";
    }
    case ScriptVerb::Tap:
    case ScriptVerb::Drag: {
        // Words 0 to 3 go to x1, y1, x2, y2 in that order; a tap fills the first two and leaves
        // the end point at 0.
        double* coords[4] = {&cmd.x1, &cmd.y1, &cmd.x2, &cmd.y2};
        const size_t count = verb->verb == ScriptVerb::Tap ? 2 : 4;
        for (size_t i = 0; i < count; ++i) {
            const auto v = parseCoord(words[i]);
            if (!v) return "bad coordinate '" + std::string(words[i]) + "'";
            *coords[i] = *v;
        }
        if (verb->verb == ScriptVerb::Drag) {
            const auto n = parseFrames(words[4], 1);
            if (!n) return "frame count must be a whole number of at least 1, got '" + std::string(words[4]) + "'";
            cmd.frames = *n;
        }
        return "";
    }
    case ScriptVerb::Screenshot:
        cmd.text = screenshotFileName(words[0]);
        if (cmd.text.empty()) return "screenshot name '" + std::string(words[0]) + "' has no usable characters";
        return "";
    case ScriptVerb::Alert:
        if (words[0] != "ok" && words[0] != "cancel") return usage;
        cmd.text = std::string(words[0]);
        return "";
    case ScriptVerb::StandIn:
        cmd.text = std::string(words[0]);
        cmd.text2 = std::string(words[1]);
        return "";
    default:
        return "";
    }
}

} // namespace

ScriptParseResult parseScript(std::string_view text) {
    ScriptParseResult result;
    int lineNo = 0;
    size_t pos = 0;
    // With <= the empty piece after a closing newline is visited too. For "back\n" (5 characters)
    // pos goes 0, 5, 6: the second pass sees a blank line and skips it, and 6 ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // Leading blanks go; trailing ones stay meaningful only for "type".
        while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) raw.remove_prefix(1);
        if (trim(raw).empty() || raw.front() == '#') continue;
        if (!raw.starts_with("type ") && !raw.starts_with("type\t")) raw = trim(raw);
        ScriptCommand cmd;
        cmd.line = lineNo;
        std::string err = parseLine(raw, cmd);
        if (!err.empty()) {
            // Commands read before the bad line are dropped, so a caller cannot play half a
            // script.
            result.commands.clear();
            result.error = "line " + std::to_string(lineNo) + ": " + err;
            result.errorLine = lineNo;
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

ScriptParseResult loadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParseResult r;
        r.error = "cannot read script '" + path + "'";
        return r;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseScript(ss.str());
}

// Characters outside the set are dropped, not replaced, so "../shots/a" becomes "..shotsa" and
// then "shotsa.png". Different names can therefore end up the same: "a/b" and "ab" both give
// "ab.png".
std::string screenshotFileName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (ok) out.push_back(c);
    }
    // No hidden files and nothing that reads as "." or "..".
    while (!out.empty() && out.front() == '.') out.erase(out.begin());
    // Leaving before the suffix is added matters: "..." would otherwise become the hidden file
    // ".png".
    if (out.empty()) return out;
    // The size test comes first because size() - 4 would wrap on a shorter name. The match is
    // case-sensitive, so "A.PNG" becomes "A.PNG.png".
    if (out.size() < 4 || out.compare(out.size() - 4, 4, ".png") != 0) out += ".png";
    return out;
}

} // namespace eng
