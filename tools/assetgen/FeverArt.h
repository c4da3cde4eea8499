#pragma once
// The fever's skeletal effects in the room set: "A_fever", the burst that opens a fever (a word
// mark popping out of a sunburst, a shock ring and sparkles, played once), and "A_fever_light",
// the slowly turning light with its badge that stays while the fever runs (looping).
#include "SkeletonSets.h"

namespace gen {

void addFeverEffects(SkeletonSet& set);

} // namespace gen
