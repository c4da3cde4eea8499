#pragma once
// One decoded request, whatever its form (flat, enveloped, multipart).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/http/Fields.h"

namespace srv {

struct UploadedFile {
    std::string filename;
    std::string contentType;
    std::string content;
};

struct FlagRequest {
    std::string flag;
    Fields fields;  // the flat members, the envelope's `info`, or the form's text fields
    Fields value;   // the envelope's `value` (version check); empty otherwise
    std::optional<UploadedFile> img;
    std::string remoteAddr;
    int64_t now = 0;  // server seconds, taken once per request
    bool writable = true;  // false in the read-only pass of a read-first flag
    // Work outside the store that follows the transaction's end: files a committed change
    // replaced, files a change that did not commit wrote. Set by the handler, run by the
    // dispatcher (a transaction run again starts with both empty).
    std::vector<std::function<void()>> afterCommit, afterRollback;
};

} // namespace srv
