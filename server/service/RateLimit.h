#pragma once
// Requests of one kind counted per subject (a device, an address, an account) over the last hour,
// in the store, so that every process sharing the database counts alike.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/Store.h"

namespace srv {

struct RateKey {
    const char* kind;     // "device", "address", "account": kinds never share a count
    std::string subject;  // the device id, address or account number
    int64_t perHour;      // at least 1 is allowed
};

// True when every key is under its limit: the request is then recorded on each. A refused request
// is recorded on none, so that it does not keep its subjects refused. Records older than the hour
// are removed as requests come. None on a database fault.
std::optional<bool> admitHourly(Tx& tx, std::string_view what, const std::vector<RateKey>& keys, int64_t now);

} // namespace srv
