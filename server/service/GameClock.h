#pragma once
// Calendar of the game: days and ranking weeks in the one fixed time zone of the settings
// (a UTC offset, no daylight saving), so that "today" and "this week" mean the same for all.
#include <cstdint>

namespace srv {

constexpr int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Day number of server time `now` in the zone.
constexpr int64_t localDay(int64_t now, int64_t offsetMinutes) { return floorDiv(now + offsetMinutes * 60, 86400); }

// Start (server seconds) of the ranking week holding `now`: weeks close on Thursday 02:00 local
// time. Day 0 of the epoch was a Thursday, so weeks are counted from its 02:00.
constexpr int64_t rankWeekStart(int64_t now, int64_t offsetMinutes) {
    constexpr int64_t week = 7 * 86400, shift = 2 * 3600;
    const int64_t local = now + offsetMinutes * 60 - shift;
    return floorDiv(local, week) * week + shift - offsetMinutes * 60;
}

} // namespace srv
