#pragma once
// A plain container.
#include "engine/display/Container.h"
