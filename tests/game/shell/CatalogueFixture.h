#pragma once
// Message-box tests over the whole host: the game-server client taps its requests and sends its
// failures to a quiet view, a device records quitting, and the URL opener records what it opens.
#include "ShellFixture.h"

#include <algorithm>
#include <memory>

#include "Product.h"
#include "engine/device/UrlOpener.h"
#include "gameManager/ItemData.h"
#include "gameManager/VuviduData.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "ui/PopMsg.h"
#include "ui/PopVuviduInfo.h"
#include "tests/support/QuietView.h"

namespace shelltest {

// The client's failures land here instead of on the box, so a button's own effect shows alone.
using test::QuietView;

inline std::shared_ptr<vn::VuviduData> animal(int idx, int lv) {
    return std::make_shared<vn::VuviduData>(idx, std::nullopt, 0, 1, lv, 0, 10, 10, 10, 0, 0, 0);
}

inline std::shared_ptr<vn::ItemData> item(int idx, int grade) {
    return std::make_shared<vn::ItemData>(idx, 4, grade, 1, 0, 1, 1, 1, 0);
}

class CatalogueFixture : public ShellFixture {
protected:
    CatalogueFixture() : game(makeGame()), box(vn::PopMsg::getInstance()) {
        vn::SoundMgr::getInstance().init();
        device = std::make_unique<eng::Device>(storage, eng::DeviceSettings{});
        links().device = device.get();
        links().urls = &urls;
        conn().setView(&view);
        conn().setRequestTap([this](const std::string& flag, const eng::Json&) { requests.push_back(flag); });
    }
    ~CatalogueFixture() override {
        links().urls = nullptr;
        links().device = nullptr;
    }
    static vn::AppLinks& links() { return vn::AppLinks::getInstance(); }
    static vn::ConnectMgr& conn() { return vn::ConnectMgr::getInstance(); }
    int warnings() const {
        const auto& p = vn::SoundMgr::getInstance().played();
        return static_cast<int>(std::count(p.begin(), p.end(), "csound1"));
    }
    vn::PopVuviduInfo& my() { return *dynamic_cast<vn::PopVuviduInfo*>(game.getCustomPopup("my")); }

    vn::Game& game;
    vn::PopMsg& box;
    eng::UrlOpener urls{{vn::Product::STORE_ADDRESS}};
    QuietView view;
    std::vector<std::string> requests;
};

} // namespace shelltest
