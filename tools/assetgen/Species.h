#pragma once
// The species table of recipes/species.json: codes, names, equipment places, contest scale and colours.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gen {

struct SpeciesLook {
    uint32_t body = 0xF6B0C8, belly = 0xFFE4EE, accent = 0xE07898, eyes = 0x402030;
    std::string shape = "round";   // round | tall | wide
    bool nose = false;             // the face has a bone "nose"
};

struct Species {
    int idx = 0;
    std::string fcode, name_k, name_e;
    double eqp[3] = {0, 0, 1};
    double thumb[3] = {0, 0, 1};
    double conScale = 1;
    SpeciesLook look;
};

struct SpeciesTable {
    double version = 1;
    std::vector<Species> species;
    const Species* find(const std::string& code) const;
};

std::optional<SpeciesTable> loadSpecies(const std::filesystem::path& recipes, std::string* error);

} // namespace gen
