/*
 * Parses species.json into a SpeciesTable and looks species up by code. A field absent from an
 * entry keeps a default, while a bad file as a whole yields no table and an error text.
 */
#include "Species.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace gen {

// Scans in file order, so the first of two equal codes wins. The pointer refers into the vector
// and dies with the table or when the vector reallocates.
const Species* SpeciesTable::find(const std::string& code) const {
    for (const auto& s : species)
        if (s.fcode == code) return &s;
    return nullptr;
}

namespace {

uint32_t colour(const nlohmann::json& j, const char* key, uint32_t def) {
    if (!j.contains(key) || !j[key].is_string()) return def;
    // Reads base 16, so "F6B0C8" becomes 0xF6B0C8.
    return static_cast<uint32_t>(std::stoul(j[key].get<std::string>(), nullptr, 16));
}

// Leaves out untouched unless the array has exactly three items, so the defaults set in Species
// survive.
void triple(const nlohmann::json& j, const char* key, double out[3]) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return;
    for (int i = 0; i < 3; ++i) out[i] = j[key][i].get<double>();
}

} // namespace

std::optional<SpeciesTable> loadSpecies(const std::filesystem::path& recipes, std::string* error) {
    std::ifstream in(recipes / "species.json");
    std::stringstream ss;
    ss << in.rdbuf();
    // The false turns parse exceptions off. A file that can't be opened leaves the text empty,
    // which also fails to parse, so both cases meet in the check below.
    const auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.contains("species")) {
        if (error) *error = "recipes/species.json missing or malformed";
        return std::nullopt;
    }
    SpeciesTable t;
    t.version = j.value("version", 1.0);
    for (const auto& r : j["species"]) {
        Species s;
        s.idx = r.value("idx", 0);
        s.fcode = r.value("fcode", "");
        s.name_k = r.value("name_k", "");
        s.name_e = r.value("name_e", "");
        triple(r, "eqp_pos", s.eqp);
        triple(r, "thumb_pos", s.thumb);
        s.conScale = r.value("con_scale", 1.0);
        s.look.body = colour(r, "body", s.look.body);
        s.look.belly = colour(r, "belly", s.look.belly);
        s.look.accent = colour(r, "accent", s.look.accent);
        s.look.eyes = colour(r, "eyes", s.look.eyes);
        s.look.shape = r.value("shape", "round");
        s.look.nose = r.value("nose", false);
        // Entries without a code are dropped, because find has nothing to match them by.
        if (s.fcode.empty()) continue;
        t.species.push_back(std::move(s));
    }
    return t;
}

} // namespace gen
