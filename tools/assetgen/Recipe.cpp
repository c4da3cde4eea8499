/*
 * Loads the picture recipes from JSON and expands a picture into the frames to draw.
 * loadAtlasRecipes feeds the files one after another to mergeRecipeFile, which gathers them in a
 * single result, so file order decides which entry opens an atlas and which ones add to it.
 * Optional fields that are missing or of the wrong type mostly take a fallback, while an unusable
 * picture ends the whole load with a message. expandFrames works later on one loaded picture and
 * settles each frame's number, caption, colour and glyph.
 */
#include "Recipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace gen {
namespace {

using nlohmann::json;

// A missing key, a null and a value of another type all give the fallback, so callers cannot tell
// them apart. Required fields are checked for emptiness afterwards.
std::string str(const json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Accepts JSON integers only. A width written as 64.0 counts as a float and gives the fallback 0,
// which the size check then rejects.
int num(const json& j, const char* key, int fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

// A caption is either one string (every language) or an object by language code.
Caption caption(const json& j) {
    Caption c;
    if (j.is_string()) {
        c.assign(kLanguageCount, j.get<std::string>());
    } else if (j.is_object()) {
        for (const char* lang : kLanguages) c.push_back(str(j, lang));
    }
    return c;
}

// No name means a single frame. An unknown name gives nullopt instead of a default, so a misspelt
// scheme is reported with the picture's stem.
std::optional<FrameScheme> scheme(const std::string& s) {
    if (s.empty() || s == "single") return FrameScheme::Single;
    if (s == "lang") return FrameScheme::Lang;
    if (s == "langStates") return FrameScheme::LangStates;
    if (s == "states") return FrameScheme::States;
    if (s == "digits") return FrameScheme::Digits;
    if (s == "seq") return FrameScheme::Seq;
    return std::nullopt;
}

} // namespace

std::optional<Colour> Colour::parse(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#') return std::nullopt;
    // Alpha starts at 255, so "#ff8000" is opaque and comes out as about (1, 0.502, 0, 1). The
    // loop overwrites it when the string has the fourth pair.
    unsigned v[4] = {0, 0, 0, 255};
    const size_t n = (hex.size() - 1) / 2;
    for (size_t i = 0; i < n; ++i) {
        unsigned x = 0;
        if (std::sscanf(hex.c_str() + 1 + i * 2, "%2x", &x) != 1) return std::nullopt;
        v[i] = x;
    }
    return Colour{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
}

// t = 0 gives this colour and t = 1 the other; values outside that range are not clamped. Since
// lighter and darker pass their own alpha along, they leave transparency alone: 0.5 lightened by
// 0.4 becomes 0.7.
Colour Colour::mix(const Colour& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// Pads to at least four digits, so index 7 of "road" is "road0007". The buffer holds seven
// characters and the terminator; snprintf cuts anything longer.
std::string frameName(const std::string& stem, int index) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return stem + digits;
}

namespace {

std::optional<json> readJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    // Exceptions are turned off, so malformed text yields a discarded value. The caller gets
    // nullopt for that and for an unreadable file alike.
    json doc = json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    return doc;
}

// Parses one recipe file into out; atlases named again add their pictures to the earlier entry.
bool mergeRecipeFile(const json& doc, const std::string& fileName, AtlasRecipes& out, std::string& error) {
    // contains has to come first, because operator[] on a const json must not be given a missing
    // key.
    if (!doc.contains("atlases") || !doc["atlases"].is_array()) {
        error = fileName + " is not an atlas recipe list";
        return false;
    }
    for (const json& a : doc["atlases"]) {
        const std::string picture = str(a, "picture");
        AtlasRecipe* atlas = nullptr;
        for (AtlasRecipe& existing : out.atlases)
            if (existing.picture == picture) atlas = &existing;
        // For an atlas that is already known, the xml, getter and group of the later entry are
        // ignored; only its pictures are taken.
        if (!atlas) {
            AtlasRecipe fresh;
            fresh.picture = picture;
            fresh.xml = str(a, "xml");
            fresh.getter = str(a, "getter");
            fresh.group = str(a, "group");
            if (fresh.picture.empty() || fresh.xml.empty()) {
                error = fileName + ": an atlas lacks picture or xml";
                return false;
            }
            out.atlases.push_back(std::move(fresh));
            // The pointer is taken after push_back, which may move the vector's elements. It stays
            // valid for this entry because no other atlas is added before the next round.
            atlas = &out.atlases.back();
        }
        if (!a.contains("pictures") || !a["pictures"].is_array()) {
            error = fileName + ": " + picture + " has no pictures";
            return false;
        }
        for (const json& p : a["pictures"]) {
            PictureRecipe r;
            r.stem = str(p, "stem");
            r.kind = str(p, "kind");
            r.glyph = str(p, "glyph");
            r.shape = str(p, "shape");
            r.width = num(p, "w", 0);
            r.height = num(p, "h", 0);
            r.count = num(p, "count", 1);
            r.offset = num(p, "offset", 0);
            if (p.contains("indices") && p["indices"].is_array())
                for (const json& i : p["indices"])
                    if (i.is_number_integer()) r.indices.push_back(i.get<int>());
            // A colour that does not parse leaves the default of PictureRecipe, white here and
            // black for the outline.
            if (auto c = Colour::parse(str(p, "color", "#ffffff"))) r.colour = *c;
            if (auto c = Colour::parse(str(p, "outline", "#000000"))) r.outline = *c;
            auto fs = scheme(str(p, "frames"));
            // The kind "digits" forces its scheme whatever "frames" says, even an unknown name,
            // because it is set before the check.
            if (r.kind == "digits") fs = FrameScheme::Digits;
            if (!fs) {
                error = fileName + ": " + r.stem + ": unknown frame scheme";
                return false;
            }
            r.frames = *fs;
            if (p.contains("text")) r.text = caption(p["text"]);
            if (p.contains("states") && p["states"].is_array()) {
                for (const json& st : p["states"]) {
                    PictureState state;
                    state.id = str(st, "id");
                    if (st.contains("text")) state.text = caption(st["text"]);
                    if (st.contains("color")) state.colour = Colour::parse(str(st, "color"));
                    r.states.push_back(std::move(state));
                }
            }
            // An entry that is not a string is kept as an empty one, since these lists are read by
            // position and dropping it would shift those behind it.
            if (p.contains("texts") && p["texts"].is_array())
                for (const json& t : p["texts"]) r.texts.push_back(t.is_string() ? t.get<std::string>() : "");
            if (p.contains("glyphs") && p["glyphs"].is_array())
                for (const json& g : p["glyphs"]) r.glyphs.push_back(g.is_string() ? g.get<std::string>() : "");
            // A bad entry takes the picture's own colour, so r.colour must have been read by now.
            if (p.contains("colors") && p["colors"].is_array())
                for (const json& c : p["colors"])
                    r.colours.push_back(Colour::parse(c.is_string() ? c.get<std::string>() : "").value_or(r.colour));
            if (r.stem.empty() || r.width <= 0 || r.height <= 0) {
                error = fileName + ": " + picture + ": picture '" + r.stem + "' lacks a stem or a size";
                return false;
            }
            // Without states these schemes would expand to no frames at all, so this is treated as
            // an error.
            if ((r.frames == FrameScheme::LangStates || r.frames == FrameScheme::States) && r.states.empty()) {
                error = fileName + ": " + r.stem + ": states scheme without states";
                return false;
            }
            // The comparison includes pictures merged from earlier files. Frame names are built
            // from the stem, so a repeat within an atlas would produce the same names twice.
            for (const PictureRecipe& other : atlas->pictures)
                if (other.stem == r.stem) {
                    error = fileName + ": " + picture + " lists " + r.stem + " twice";
                    return false;
                }
            atlas->pictures.push_back(std::move(r));
        }
    }
    return true;
}

} // namespace

std::optional<AtlasRecipes> loadAtlasRecipes(const std::filesystem::path& recipesDir, std::string* error) {
    std::string err;
    auto failWith = [&](const std::string& msg) -> std::optional<AtlasRecipes> {
        if (error) *error = msg;
        return std::nullopt;
    };
    // atlases.json first, then atlases/*.json in name order
    std::vector<std::filesystem::path> files = {recipesDir / "atlases.json"};
    std::vector<std::filesystem::path> extra;
    std::error_code ec;
    // With the error code passed in, a missing "atlases" folder gives an empty listing, so that
    // folder is optional while atlases.json is not.
    for (const auto& e : std::filesystem::directory_iterator(recipesDir / "atlases", ec))
        if (e.is_regular_file() && e.path().extension() == ".json") extra.push_back(e.path());
    // Directory order is unspecified. Sorting makes the merge, and thus the order of atlases and
    // pictures, the same on each run.
    std::sort(extra.begin(), extra.end());
    files.insert(files.end(), extra.begin(), extra.end());

    AtlasRecipes out;
    for (const auto& f : files) {
        auto doc = readJsonFile(f);
        if (!doc) return failWith("cannot read " + f.string());
        if (!mergeRecipeFile(*doc, f.filename().string(), out, err)) return failWith(err);
    }
    return out;
}

std::vector<FrameSpec> expandFrames(const PictureRecipe& r) {
    std::vector<FrameSpec> frames;
    auto add = [&](int index, int language, int state, std::string text, const Colour& colour) {
        frames.push_back({frameName(r.stem, index), index, language, state, std::move(text), colour});
    };
    // Returns an empty caption when the list is shorter than asked, which covers pictures without
    // any text.
    auto captionOf = [](const Caption& c, int lang) { return lang >= 0 && lang < int(c.size()) ? c[lang] : std::string(); };
    switch (r.frames) {
    case FrameScheme::Single:
        // Frames without a language use entry 1, English. For a caption given as one string the
        // choice makes no difference.
        add(0, -1, -1, captionOf(r.text, 1), r.colour);
        break;
    case FrameScheme::Lang:
        for (int l = 0; l < kLanguageCount; ++l) add(l, l, -1, captionOf(r.text, l), r.colour);
        break;
    case FrameScheme::LangStates: {
        const int n = int(r.states.size());
        // Frames are grouped by language, then by state. With 4 states, language 2 and state 1
        // give number 2 * 4 + 1 = 9, so adding a state renumbers the frames of the later
        // languages.
        for (int l = 0; l < kLanguageCount; ++l)
            for (int s = 0; s < n; ++s)
                add(l * n + s, l, s, captionOf(r.states[s].text, l), r.states[s].colour.value_or(r.colour));
        break;
    }
    case FrameScheme::States:
        for (int s = 0; s < int(r.states.size()); ++s)
            add(s, -1, s, captionOf(r.states[s].text, 1), r.states[s].colour.value_or(r.colour));
        break;
    case FrameScheme::Digits:
        for (int d = 0; d < 10; ++d) add(d, -1, -1, std::to_string(d), r.colour);
        break;
    case FrameScheme::Seq: {
        // Explicit indices replace the count. With indices 3 and 7 there are two frames, numbered
        // 3 and 7, but their texts and colours come from positions 0 and 1.
        const int n = r.indices.empty() ? r.count : int(r.indices.size());
        for (int i = 0; i < n; ++i)
            add(r.indices.empty() ? i : r.indices[i], -1, -1, i < int(r.texts.size()) ? r.texts[i] : captionOf(r.text, 1),
                i < int(r.colours.size()) ? r.colours[i] : r.colour);
        break;
    }
    }
    // per-frame lists are read by position in the series
    for (size_t k = 0; k < frames.size(); ++k)
        frames[k].glyph = r.frames == FrameScheme::Seq && k < r.glyphs.size() ? r.glyphs[k] : r.glyph;
    return frames;
}

} // namespace gen
