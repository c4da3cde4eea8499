/*
 * Adds the language to an address and hands addresses to the engine's opener.
 */
#include "util/LinkOpener.h"

#include "AppLinks.h"
#include "engine/device/UrlOpener.h"

namespace vn {

std::string LinkOpener::withLang(const std::string& url, const std::string& lang) {
    const size_t hash = url.find('#');
    std::string head = url.substr(0, hash);
    const std::string tail = hash == std::string::npos ? "" : url.substr(hash);
    // With "ko", "p?x=1#top" becomes "p?x=1&LANG=ko#top"; a head already ending in "?" or "&" gets
    // no second separator.
    if (head.find('?') == std::string::npos) head += '?';
    else if (head.back() != '?' && head.back() != '&') head += '&';
    return head + "LANG=" + lang + tail;
}

bool LinkOpener::open(const std::string& url) {
    if (url.empty()) return false;
    eng::UrlOpener* u = AppLinks::getInstance().urls;
    return u && u->open(url);
}

} // namespace vn
