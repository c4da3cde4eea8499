#pragma once
// The client's message box and indicator, recorded instead of drawn.
#include <any>
#include <string>
#include <vector>

#include "net/ConnPorts.h"

namespace test {

class QuietView final : public vn::ConnView {
public:
    void showLoading() override { ++loadings; }
    void hideLoading() override {}
    void showMsg(const std::string& key, std::any) override { messages.push_back(key); }
    int loadings = 0;
    std::vector<std::string> messages;
};

} // namespace test
