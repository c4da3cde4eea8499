#pragma once
// The hints shown on the loading cover, per language.
#include <string>
#include <vector>

namespace vn {

// "ko", "ja", anything else English.
const std::vector<std::string>& loadingTips(const std::string& lang);

} // namespace vn
