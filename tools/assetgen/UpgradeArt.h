#pragma once
// The item enhancement's burst over the target: "A_upgrade" with its pictures.
#include "SkeletonSets.h"

namespace gen {

void addUpgradeEffect(SkeletonSet& set);

} // namespace gen
