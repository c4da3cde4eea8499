#include "Modules.h"

namespace gen {
bool generateAtlases(GenContext&) { return true; }
}
