#pragma once
// Entry points of the generator's modules; main runs each and fails when one returns false.
#include "GenContext.h"

namespace gen {

bool generateAtlases(GenContext& ctx);   // atlases, CPU bitmaps and the font entry
bool generateSounds(GenContext& ctx);    // effects, voices and looping music
bool generateSkeletons(GenContext& ctx); // skeletal data
bool generateParticles(GenContext& ctx); // particle configurations and their pictures
bool generateContest(GenContext& ctx);   // contest archives, helper pictures and their manifest
bool generatePortal(GenContext& ctx);    // the pictures the portal serves for the default settings

} // namespace gen
