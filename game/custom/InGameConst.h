#pragma once
// The balance tables live in common/ so the server charges from the same figures.
#include "common/InGameConst.h"

namespace vn {
using ::vn::InGameConst;
}
