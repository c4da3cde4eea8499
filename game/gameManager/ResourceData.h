#pragma once
// One downloadable species of the content list.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace vn {

class ResourceData {
public:
    ResourceData(int idx, std::string fcode, std::string name_k, std::string name_e, int64_t cf_size, double cf_ver,
                 std::vector<std::string> eqp_pos, std::vector<std::string> thumb_eqp_pos, double contest_scale);
    static ResourceData fromRow(const eng::Json& row);

    int idx() const { return idx_; }
    const std::string& fcode() const { return fcode_; }
    const std::string& name_k() const { return name_k_; }
    const std::string& name_e() const { return name_e_; }
    int64_t cf_size() const { return cf_size_; }
    double cf_ver() const { return cf_ver_; }
    const std::vector<std::string>& eqp_pos() const { return eqp_pos_; }
    const std::vector<std::string>& thumb_eqp_pos() const { return thumb_eqp_pos_; }
    double contest_scale() const { return contest_scale_; }

    // "content/" + code + "_contest_v" + shortest decimal of the version.
    std::string localName() const;
    // x, y and scale from a position list; none unless all three are numbers.
    static std::optional<std::array<double, 3>> position(const std::vector<std::string>& parts);

private:
    int idx_;
    std::string fcode_, name_k_, name_e_;
    int64_t cf_size_;
    double cf_ver_;
    std::vector<std::string> eqp_pos_, thumb_eqp_pos_;
    double contest_scale_;
};

} // namespace vn
