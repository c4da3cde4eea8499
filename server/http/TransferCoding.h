#pragma once
// The transfer codings a request may carry. Only a lone "chunked" is read; anything else would
// leave the body's length to guesswork, and a peer or proxy guessing otherwise could slip a
// second request inside the body.
#include <string_view>

namespace srv {

// 0 when the codings are acceptable (none, or exactly "chunked"); otherwise the status to answer
// before closing: 400 when "chunked" is missing, not last or repeated, 501 when a coding before
// it is not one the server decodes.
int transferCodingRefusal(std::string_view transferEncoding, bool present);

} // namespace srv
