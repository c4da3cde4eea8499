// Placeholders until the skeleton, particle and contest modules land; weak so their real definitions win.
#include "Modules.h"

namespace gen {

[[gnu::weak]] bool generateSkeletons(GenContext&) { return true; }
[[gnu::weak]] bool generateParticles(GenContext&) { return true; }
[[gnu::weak]] bool generateContest(GenContext&) { return true; }

} // namespace gen
