#pragma once
// Internal: turns an HTTP request of one of the three forms into a FlagRequest.
#include <optional>
#include <string>

#include "server/http/FlagRequest.h"
#include "server/http/HttpMessage.h"

namespace srv {

// Flat: form member `myObject` holding a JSON object with `flag` and the flag's members.
// Enveloped: `myObject` holding {"info":{"flag",...},"value":{...}}.
// Multipart: text parts (the flag in `flag`) and an optional file part "img".
// Query: the query parameters as text members, with a fixed flag.
// On failure *flag holds whatever flag could be read ("" when none).
std::optional<FlagRequest> decodeFlat(const HttpRequest& http, std::string* flag);
std::optional<FlagRequest> decodeEnveloped(const HttpRequest& http, std::string* flag);
std::optional<FlagRequest> decodeMultipart(const HttpRequest& http, std::string* flag);
FlagRequest decodeQuery(const HttpRequest& http, const std::string& flag);

} // namespace srv
