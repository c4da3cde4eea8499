/*
 * Reads a content-list row into a species record and derives two things from such records: the
 * local file name and numeric positions. Position lists are kept as text and become numbers only
 * when position is called.
 */
#include "gameManager/ResourceData.h"

#include <cstdlib>

namespace vn {

namespace {
// Empty parts are kept: "a,,b" gives three parts and "a," gives two, the last one empty. Empty
// text gives no parts at all.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}
} // namespace

ResourceData::ResourceData(int idx, std::string fcode, std::string name_k, std::string name_e, int64_t cf_size,
                           double cf_ver, std::vector<std::string> eqp_pos, std::vector<std::string> thumb_eqp_pos,
                           double contest_scale)
    : idx_(idx), fcode_(std::move(fcode)), name_k_(std::move(name_k)), name_e_(std::move(name_e)),
      cf_size_(cf_size), cf_ver_(cf_ver), eqp_pos_(std::move(eqp_pos)), thumb_eqp_pos_(std::move(thumb_eqp_pos)),
      contest_scale_(contest_scale) {}

// Two row keys differ from the fields they fill: thumb_pos goes to thumb_eqp_pos and con_scale to
// contest_scale.
ResourceData ResourceData::fromRow(const eng::Json& row) {
    return ResourceData(static_cast<int>(eng::getInt(row, "idx")), eng::getText(row, "fcode"),
                        eng::getText(row, "name_k"), eng::getText(row, "name_e"), eng::getInt(row, "cf_size"),
                        eng::getReal(row, "cf_ver"), splitCommas(eng::getText(row, "eqp_pos")),
                        splitCommas(eng::getText(row, "thumb_pos")), eng::getReal(row, "con_scale"));
}

std::string ResourceData::localName() const {
    // Code "AB" with version 1.2 gives "content/AB_contest_v1.2".
    return "content/" + fcode_ + "_contest_v" + eng::shortestDecimal(cf_ver_);
}

std::optional<std::array<double, 3>> ResourceData::position(const std::vector<std::string>& parts) {
    // Parts after the third are ignored; fewer than three, or one that is no number, gives no
    // position.
    if (parts.size() < 3) return std::nullopt;
    std::array<double, 3> out{};
    for (size_t i = 0; i < 3; ++i) {
        const auto v = eng::numberOf(eng::Json(parts[i]));
        if (!v) return std::nullopt;
        out[i] = *v;
    }
    return out;
}

} // namespace vn
