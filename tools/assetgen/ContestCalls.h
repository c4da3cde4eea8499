#pragma once
// The contest screen's call armatures: "A_ready", "A_finish" (with its bones "num" and "num_sub",
// each a child armature with "i1" to "i4") and "A_powerup", with their pictures.
#include "SkeletonSets.h"

namespace gen {

void addContestCallArmatures(SkeletonSet& set);

} // namespace gen
