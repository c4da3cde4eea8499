#pragma once
// A popup's class name without its namespace ("PopHelp"), to find popups by and to name them in
// failure messages.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "ui/PopBase.h"

namespace test {

inline std::string popupName(const vn::PopBase* p) {
    if (!p) return "";
    const char* raw = typeid(*p).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && name ? name.get() : raw;
    const size_t colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

} // namespace test
