#pragma once
// The effects of the reveal and the evolution popups in the room's skeleton set: the adoption box and
// the three lottery chests opening ("A_show_01", "A_show_02"), the rays behind a card ("A_light1",
// "A_light2") and the merging of two animals ("A_evol", frame label "act1" at the flash).
#include "SkeletonSets.h"

namespace gen {

void addRevealEffects(SkeletonSet& set);

} // namespace gen
