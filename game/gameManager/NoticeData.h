#pragma once
// One server notice: a text ("notice_new") or a picture ("notice_img") for a range of versions.
#include <cstdint>
#include <string>

#include "engine/json/Json.h"

namespace vn {

struct NoticeData {
    std::string type;
    int64_t sdate = 0, edate = 0;
    std::string desc_k;  // shown for "ko"; empty: not shown in that language
    std::string desc_e;  // every other language
    std::string data;    // what its button does, "" for nothing
    double ver_min = 0, ver_max = 0;

    static NoticeData fromRow(const eng::Json& row);
    // The text for the language ("ko" reads desc_k, others desc_e).
    const std::string& descFor(const std::string& lang) const { return lang == "ko" ? desc_k : desc_e; }
    // Shown only with a text in the language and a version inside [ver_min, ver_max].
    bool appliesTo(const std::string& lang, double version) const {
        return !descFor(lang).empty() && ver_min <= version && version <= ver_max;
    }
};

} // namespace vn
