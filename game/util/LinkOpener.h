#pragma once
// Addresses that come from the server leave the game only through the engine's checked opener
// (http, https and store links; no shell).
#include <string>

namespace vn {

struct LinkOpener {
    // url with "LANG=" and the language code added to its query: "?" starts one, "&" joins an
    // existing one; a fragment stays at the end.
    static std::string withLang(const std::string& url, const std::string& lang);
    // False when there is no opener, the address is empty or the opener refuses it.
    static bool open(const std::string& url);
};

} // namespace vn
