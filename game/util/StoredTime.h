#pragma once
// Server seconds read back from a local file: the file may be damaged or edited, and a time no
// clock can reach would overflow the spans the game subtracts from it.
#include <cstdint>

namespace vn {

// From the epoch to the end of the year 9999.
inline bool plausibleStoredTime(int64_t seconds) { return seconds >= 0 && seconds <= 253'402'300'799; }

} // namespace vn
