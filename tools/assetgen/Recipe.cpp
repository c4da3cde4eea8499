#include "Recipe.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace gen {
namespace {

using nlohmann::json;

std::string str(const json& j, const char* key, const std::string& fallback = "") {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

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
    unsigned v[4] = {0, 0, 0, 255};
    const size_t n = (hex.size() - 1) / 2;
    for (size_t i = 0; i < n; ++i) {
        unsigned x = 0;
        if (std::sscanf(hex.c_str() + 1 + i * 2, "%2x", &x) != 1) return std::nullopt;
        v[i] = x;
    }
    return Colour{v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
}

Colour Colour::mix(const Colour& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

std::string frameName(const std::string& stem, int index) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return stem + digits;
}

std::optional<AtlasRecipes> loadAtlasRecipes(const std::filesystem::path& file, std::string* error) {
    auto failWith = [&](const std::string& msg) -> std::optional<AtlasRecipes> {
        if (error) *error = msg;
        return std::nullopt;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return failWith("cannot read " + file.string());
    std::stringstream ss;
    ss << in.rdbuf();
    json doc = json::parse(ss.str(), nullptr, false);
    if (doc.is_discarded() || !doc.contains("atlases") || !doc["atlases"].is_array())
        return failWith(file.string() + " is not an atlas recipe list");

    AtlasRecipes out;
    for (const json& a : doc["atlases"]) {
        AtlasRecipe atlas;
        atlas.picture = str(a, "picture");
        atlas.xml = str(a, "xml");
        atlas.getter = str(a, "getter");
        atlas.group = str(a, "group");
        if (atlas.picture.empty() || atlas.xml.empty()) return failWith("an atlas lacks picture or xml");
        if (!a.contains("pictures") || !a["pictures"].is_array()) return failWith(atlas.picture + " has no pictures");
        for (const json& p : a["pictures"]) {
            PictureRecipe r;
            r.stem = str(p, "stem");
            r.kind = str(p, "kind");
            r.glyph = str(p, "glyph");
            r.shape = str(p, "shape");
            r.width = num(p, "w", 0);
            r.height = num(p, "h", 0);
            r.count = num(p, "count", 1);
            if (auto c = Colour::parse(str(p, "color", "#ffffff"))) r.colour = *c;
            if (auto c = Colour::parse(str(p, "outline", "#000000"))) r.outline = *c;
            auto fs = scheme(str(p, "frames"));
            if (r.kind == "digits") fs = FrameScheme::Digits;
            if (!fs) return failWith(r.stem + ": unknown frame scheme");
            r.frames = *fs;
            if (p.contains("text")) r.text = caption(p["text"]);
            if (p.contains("states") && p["states"].is_array()) {
                for (const json& s : p["states"]) {
                    PictureState st;
                    st.id = str(s, "id");
                    if (s.contains("text")) st.text = caption(s["text"]);
                    if (s.contains("color")) st.colour = Colour::parse(str(s, "color"));
                    r.states.push_back(std::move(st));
                }
            }
            if (p.contains("texts") && p["texts"].is_array())
                for (const json& t : p["texts"]) r.texts.push_back(t.is_string() ? t.get<std::string>() : "");
            if (r.stem.empty() || r.width <= 0 || r.height <= 0)
                return failWith(atlas.picture + ": picture '" + r.stem + "' lacks a stem or a size");
            if ((r.frames == FrameScheme::LangStates || r.frames == FrameScheme::States) && r.states.empty())
                return failWith(r.stem + ": states scheme without states");
            atlas.pictures.push_back(std::move(r));
        }
        out.atlases.push_back(std::move(atlas));
    }
    return out;
}

std::vector<FrameSpec> expandFrames(const PictureRecipe& r) {
    std::vector<FrameSpec> frames;
    auto add = [&](int index, int language, int state, std::string text, const Colour& colour) {
        frames.push_back({frameName(r.stem, index), index, language, state, std::move(text), colour});
    };
    auto captionOf = [](const Caption& c, int lang) { return lang >= 0 && lang < int(c.size()) ? c[lang] : std::string(); };
    switch (r.frames) {
    case FrameScheme::Single:
        add(0, -1, -1, captionOf(r.text, 1), r.colour);
        break;
    case FrameScheme::Lang:
        for (int l = 0; l < kLanguageCount; ++l) add(l, l, -1, captionOf(r.text, l), r.colour);
        break;
    case FrameScheme::LangStates: {
        const int n = int(r.states.size());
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
    case FrameScheme::Seq:
        for (int i = 0; i < r.count; ++i)
            add(i, -1, -1, i < int(r.texts.size()) ? r.texts[i] : captionOf(r.text, 1), r.colour);
        break;
    }
    return frames;
}

} // namespace gen
