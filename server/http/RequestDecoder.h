#pragma once
// Internal: turns an HTTP request of one of the three forms into a FlagRequest.
#include <optional>
#include <string>

#include <httplib.h>

#include "server/http/FlagRequest.h"

namespace srv {

// Flat: form member `myObject` holding a JSON object with `flag` and the flag's members.
// Enveloped: `myObject` holding {"info":{"flag",...},"value":{...}}.
// Multipart: text parts (the flag in `flag`) and an optional file part "img".
// Query: the query parameters as text members, with a fixed flag.
// On failure *flag holds whatever flag could be read ("" when none).
std::optional<FlagRequest> decodeFlat(const httplib::Request& http, std::string* flag);
std::optional<FlagRequest> decodeEnveloped(const httplib::Request& http, std::string* flag);
std::optional<FlagRequest> decodeMultipart(const httplib::Request& http, std::string* flag);
FlagRequest decodeQuery(const httplib::Request& http, const std::string& flag);

} // namespace srv
