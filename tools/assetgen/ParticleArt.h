#pragma once
// Particle pictures ("eatPS0000", "starPS0000", ...) for the atlases that hold them. Soft round or starry
// sprites, white-ish so the configurations' colours tint them.
#include "AtlasPacker.h"

#include <string>
#include <vector>

namespace gen {

// Every particle picture name the configurations are used with, in the particle and ad-free atlases and
// "diamondPS0000" of the animal add-on atlas.
const std::vector<std::string>& particlePictureNames();
// The picture of that name (frame suffix included); empty image for an unknown name.
PackedImage drawParticlePicture(const std::string& name);

} // namespace gen
