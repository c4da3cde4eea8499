/*
 * Reads the generated atlases and the recipes that describe them, so that tests can compare the
 * two. atlasRecipes() merges the recipe files into one list, and expectedFrames() turns one
 * picture entry of it into the frame names it calls for. loadAtlas() reads the names and
 * rectangles really present, and framesOfStem() picks from them the frames of one stem. Failures
 * come back as values: a discarded JSON value, an empty optional or a filled error text.
 */
#include "AssetFixture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "engine/texture/BitmapIO.h"

namespace testutil {

std::optional<eng::Bitmap> readPng(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto bmp = eng::decodeImage(bytes);
    // The stream is looked at only after decoding fails, to tell a missing file from a damaged
    // one. On success the error text is left untouched.
    if (!bmp && error) *error = path.filename().string() + (in.is_open() ? ": not a readable picture" : ": cannot open");
    return bmp;
}

nlohmann::json readJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, bad text gives a discarded value. A missing file reads as empty
    // text, which is not valid JSON, and ends the same way.
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

nlohmann::json atlasRecipes() {
    nlohmann::json base = readJson(kRecipeDir / "atlases.json");
    if (base.is_discarded() || !base.contains("atlases")) return nlohmann::json(nlohmann::json::value_t::discarded);
    nlohmann::json atlases = base["atlases"];
    std::vector<std::filesystem::path> extra;
    std::error_code ec;
    // With the error code passed, a missing folder gives an empty range instead of an exception,
    // and the base list stands alone.
    for (const auto& e : std::filesystem::directory_iterator(kRecipeDir / "atlases", ec))
        if (e.path().extension() == ".json") extra.push_back(e.path());
    // Directory order is unspecified; sorting keeps the merged list the same on every machine.
    std::sort(extra.begin(), extra.end());
    for (const auto& f : extra) {
        const nlohmann::json more = readJson(f);
        if (more.is_discarded()) return more;
        for (const auto& a : more["atlases"]) {
            // Atlases are matched by picture name. If the base lists 3 pictures for an atlas and
            // an extra file 2 more, one entry with 5 results, and the extra file's other fields
            // for it are dropped.
            auto it = std::find_if(atlases.begin(), atlases.end(),
                                   [&](const nlohmann::json& x) { return x["picture"] == a["picture"]; });
            if (it == atlases.end()) {
                atlases.push_back(a);
                continue;
            }
            for (const auto& p : a["pictures"]) (*it)["pictures"].push_back(p);
        }
    }
    return atlases;
}

// Stops at the first problem. Rectangles read before it stay in the result, so check error before
// using them.
LoadedAtlas loadAtlas(const std::string& picture, const std::string& xml, bool decode) {
    LoadedAtlas a;
    a.picture = picture;
    a.xml = xml;
    const auto xmlPath = kAssetDir / "atlases" / (xml + ".xml");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(xmlPath.string().c_str());
    if (!parsed) {
        a.error = xml + ".xml: " + parsed.description();
        return a;
    }
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        a.error = xml + ".xml: no TextureAtlas root";
        return a;
    }
    const std::string imagePath = root.attribute("imagePath").as_string();
    if (imagePath != picture + ".png") {
        a.error = xml + ".xml: imagePath '" + imagePath + "' is not " + picture + ".png";
        return a;
    }
    if (decode) {
        std::string pngError;
        a.image = readPng(kAssetDir / "atlases" / imagePath, &pngError);
        if (!a.image) {
            a.error = pngError;
            return a;
        }
    }
    for (const pugi::xml_node sub : root.children("SubTexture")) {
        const std::string name = sub.attribute("name").as_string();
        // The defaults make a missing attribute fail the range check below: -1 for a position, 0
        // for a size.
        SubRect r{sub.attribute("x").as_int(-1), sub.attribute("y").as_int(-1), sub.attribute("width").as_int(0),
                  sub.attribute("height").as_int(0)};
        if (name.empty() || a.rects.count(name)) {
            a.error = xml + ".xml: empty or repeated name '" + name + "'";
            return a;
        }
        // The far edges can be checked only with a decoded picture. In one 256 wide, x 250 with
        // width 6 just fits and width 7 is an error.
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 ||
            (a.image && (r.x + r.width > a.image->width || r.y + r.height > a.image->height))) {
            a.error = xml + ".xml: " + name + " lies outside the picture";
            return a;
        }
        a.rects[name] = r;
    }
    if (a.rects.empty()) a.error = xml + ".xml: no SubTexture";
    return a;
}

std::vector<std::string> expectedFrames(const nlohmann::json& p) {
    const std::string stem = p.value("stem", "");
    // The digits kind overrides any frames value, and an unknown scheme counts as a single frame.
    // For example, langStates with 2 states gives 3 * 2 = 6 names, numbered 0000 to 0005.
    const std::string scheme = p.value("kind", "") == "digits" ? "digits" : p.value("frames", "single");
    const size_t states = p.contains("states") ? p["states"].size() : 0;
    size_t count = 1;
    if (scheme == "lang") count = 3;
    else if (scheme == "langStates") count = 3 * states;
    else if (scheme == "states") count = states;
    else if (scheme == "digits") count = 10;
    else if (scheme == "seq") count = size_t(p.value("count", 1));
    std::vector<size_t> numbers;
    // Listed indices replace the count and may leave gaps: 0, 2 and 5 give names ending in 0000,
    // 0002 and 0005.
    if (scheme == "seq" && p.contains("indices"))
        for (const auto& i : p["indices"]) numbers.push_back(i.get<size_t>());
    else
        for (size_t i = 0; i < count; ++i) numbers.push_back(i);
    std::vector<std::string> names;
    for (size_t i : numbers) {
        char digits[24];
        std::snprintf(digits, sizeof digits, "%04zu", i);
        names.push_back(stem + digits);
    }
    return names;
}

std::set<std::string> framesOfStem(const std::map<std::string, SubRect>& rects, const std::string& stem) {
    std::set<std::string> out;
    for (const auto& [name, rect] : rects) {
        // The length test comes first and keeps longer stems out: for stem btn, btn0001 passes,
        // but btn_a0001 and btn00010 do not.
        if (name.size() != stem.size() + 4 || name.compare(0, stem.size(), stem) != 0) continue;
        bool digits = true;
        // The cast matters because isdigit is undefined for negative char values.
        for (size_t i = stem.size(); i < name.size(); ++i) digits &= std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (digits) out.insert(name);
    }
    return out;
}

} // namespace testutil
