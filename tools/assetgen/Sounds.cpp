#include "Modules.h"

namespace gen {
bool generateSounds(GenContext&) { return true; }
}
