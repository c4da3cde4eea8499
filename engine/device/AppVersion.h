#pragma once
// The application's version, fixed by the build.
#include <string_view>

namespace eng {

#ifndef VN_APP_VERSION
#define VN_APP_VERSION "1.22"
#endif

inline constexpr std::string_view kAppVersionText = VN_APP_VERSION;
// The version read as a decimal number (1.22), as the version check compares it.
double appVersionNumber();

} // namespace eng
