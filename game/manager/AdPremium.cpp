/*
 * Picks one entry from the server's list and turns it into a premium flag, a picture address and a
 * link. The scan ends at the first object offered in the given language, so later entries never
 * count, and when none matches the fields keep the values they had.
 */
#include "manager/AdPremium.h"

#include <cctype>

#include "extensions/ContactMgr.h"
#include "extensions/TnkANE.h"

namespace vn {

namespace {

// "active_lang" is a list of codes or a text holding them ("ko,en"): a whole code must match.
bool offeredIn(const eng::Json& entry, const std::string& lang) {
    const eng::Json* langs = eng::member(entry, "active_lang");
    if (!langs) return false;
    if (langs->is_array()) {
        for (const eng::Json& l : *langs)
            if (eng::toText(l) == lang) return true;
        return false;
    }
    const std::string text = eng::toText(*langs);
    // Cuts the text at every character that is not a letter and compares whole pieces: for "ko,en"
    // and lang "en", "ko" fails, start moves to 3 and "en" matches. An empty text yields no piece,
    // so nothing matches.
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
        if (end > start && text.compare(start, end - start, lang) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::string pictureFor(const eng::Json& entry, const std::string& lang) {
    const std::string k = eng::getText(entry, "img_row_k"), e = eng::getText(entry, "img_row_e");
    if (lang == "en" && !e.empty()) return e;
    if (lang == "ja") {
        if (!eng::getText(entry, "img_j").empty()) return eng::getText(entry, "img_row_j");
        if (!e.empty()) return e;
    }
    return k;
}

} // namespace

void AdPremium::init(const eng::Json& list, const std::string& lang, const std::string& portalHost) {
    if (!list.is_array()) return;
    for (const eng::Json& entry : list) {
        if (!entry.is_object() || !offeredIn(entry, lang)) continue;
        premiumFlag = false;
        _rewardApp = eng::getText(entry, "app_id");
        // An entry without an app names nothing to install or to be premium with.
        if (_rewardApp.empty()) return;
        if (ContactMgr::getInstance().isInstalledApp(_rewardApp)) {
            if (eng::getText(entry, "app_type") == "keyboard") {
                const std::string ime = TnkANE::getInstance().isKeyboard();
                // Only the part before the slash is compared, so "com.a.b/.Ime" counts as
                // "com.a.b". Without a slash, find gives npos and the whole text is compared.
                premiumFlag = ime.substr(0, ime.find('/')) == _rewardApp;
            } else {
                premiumFlag = true;
            }
        }
        const std::string picture = pictureFor(entry, lang);
        _imgUrl = picture.empty() ? "" : portalHost + PICTURE_PATH + picture;
        const std::string link = eng::getText(entry, "install_link");
        _linkUrl = link.empty() ? STORE_LINK + _rewardApp : link;
        return;
    }
}

} // namespace vn
