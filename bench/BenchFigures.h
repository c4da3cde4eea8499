#pragma once
// What every benchmark reports its figures with: the median of its runs and the machine's load.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The middle value (the mean of the two middle ones for an even count); -1 for none.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? -1 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The load averages over 1, 5 and 15 minutes, as uptime prints them.
inline std::string loadNow() {
    std::ifstream f("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    if (!(f >> one >> five >> fifteen)) return "unknown";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f %.2f %.2f", one, five, fifteen);
    return buf;
}

} // namespace bench
