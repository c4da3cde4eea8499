#pragma once
// Pictures of a small creature, part by part, for the skeletal figures: torso, ears and tail per skin,
// feet, eyes per face, mouths, selection ring, dirt, hint arrow, bubble, plus contest effect pictures.
#include "AtlasPacker.h"
#include "Species.h"

#include <string>
#include <vector>

namespace gen {

// Names are prefix + part, e.g. "vu" + "Torso_i3". Sizes are for the full-size figure.
struct CreatureParts {
    static constexpr int kTorsoW = 100, kTorsoH = 90;
    std::vector<PackedImage> images;
};

// Skins skinMin..skinMax for torso/ears/tail, faces "Eyes_e"+n for faceMin..faceMax plus moods.
CreatureParts drawCreatureParts(const SpeciesLook& look, const std::string& prefix, int skinMin, int skinMax,
                                int faceMin, int faceMax);

// The creature on a clear ground in the skin of star grade `stars` (0..6), for the contest helper
// pictures; no frame and no marks: the box that shows it draws those.
PackedImage drawCreaturePortrait(const SpeciesLook& look, int stars, int size);

// Simple effect pictures: a star burst, a glowing ring, a digit plate (for contest common armatures).
PackedImage drawBurst(const std::string& name, uint32_t rgb, int size);
PackedImage drawRing(const std::string& name, uint32_t rgb, int size);
PackedImage drawPlate(const std::string& name, uint32_t rgb, int w, int h, int marks);

} // namespace gen
