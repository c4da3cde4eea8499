/*
 * Gives popup tests a game with its room and records what the code under test does to the outside.
 * SetUp binds the item and animal managers to the room and hooks the view and a request tap into
 * ConnectMgr, and each request then lands in a list as its flag and body. Sounds are read from
 * SoundMgr's running log by taking a mark before an action and asking what came after it.
 */
#pragma once
// The screen host over a bare stage with the room's popups built, the room loop running (so the
// skeletal clock moves with the frames) and the sounds and requests recorded.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ItemsFixture.h"
#include "tests/support/PopupName.h"
#include "Game.h"
#include "engine/anim/Juggler.h"
#include "engine/json/Json.h"
#include "gameManager/DataMgr.h"
#include "gameManager/RoomMgr.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"
#include "screens/InGame.h"
#include "tests/support/QuietView.h"
#include "ui/PopBase.h"
#include "ui/TutorialSp.h"

namespace itemstest {

class PopupFixture : public ItemsFixture {
protected:
    void SetUp() override {
        game = &makeGame();
        room = game->room();
        vn::ItemMgr::getInstance().init(room);
        vn::VuviduMgr::getInstance().init(room);
        vn::ConnectMgr::getInstance().setView(&view);
        vn::ConnectMgr::getInstance().setRequestTap(
            [this](const std::string& flag, const eng::Json& body) { sent.emplace_back(flag, body); });
    }
    void TearDown() override {
        // ConnectMgr is a singleton and outlives the fixture, while the tap captures this and the
        // view is a member. Both must be unhooked here, before the fixture is destroyed.
        vn::ConnectMgr::getInstance().setRequestTap(nullptr);
        vn::ConnectMgr::getInstance().setView(nullptr);
        ItemsFixture::TearDown();
    }

    template <class T>
    T* popup(const std::string& label) {
        // Gives null when no popup has the label, and also when the one that has it is not a T.
        for (vn::PopBase* p : game->roomPopups())
            if (test::popupName(p) == label) return dynamic_cast<T*>(p);
        return nullptr;
    }
    vn::TutorialSp* tutorial() {
        for (size_t i = 0; i < game->numChildren(); ++i)
            if (auto* t = dynamic_cast<vn::TutorialSp*>(game->getChildAt(i))) return t;
        return nullptr;
    }
    void frames(int n) { advance(n * test::kFrame); }
    static size_t soundMark() { return vn::SoundMgr::getInstance().played().size(); }
    static std::vector<std::string> soundsSince(size_t mark) {
        const auto& p = vn::SoundMgr::getInstance().played();
        // The clamp keeps the start inside the log: with a mark of 7 and a log of 5 sounds the
        // result is empty instead of reading past the end.
        return {p.begin() + static_cast<std::ptrdiff_t>(std::min(mark, p.size())), p.end()};
    }
    static bool played(size_t mark, const std::string& sound) {
        const auto s = soundsSince(mark);
        return std::find(s.begin(), s.end(), sound) != s.end();
    }
    int sentCount(const std::string& flag) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.first == flag; }));
    }

    vn::Game* game = nullptr;
    vn::InGame* room = nullptr;
    test::QuietView view;
    std::vector<std::pair<std::string, eng::Json>> sent;
};

} // namespace itemstest
