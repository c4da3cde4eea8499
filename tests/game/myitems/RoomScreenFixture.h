#pragma once
// The logged-in player of the room requests' fixture, on the room screen: the item popups are
// built when the room is entered and live over it.
#include "events/NavigationEvent.h"
#include "screens/Intro.h"
#include "tests/game/net/RoomFixture.h"
#include "ui/InterLoading.h"

namespace myitemstest {

class RoomScreenFixture : public roomtest::RoomFixture {
protected:
    void SetUp() override {
        roomtest::RoomFixture::SetUp();
        vn::NavigationEvent nav(vn::NavigationEvent::CHANGE_SCREEN, {"introToGame", true}, true);
        game->intro()->dispatchEvent(nav);
        ASSERT_TRUE(advanceUntil(
            [&] { return !game->changing() && game->nowScreen() == "Game" && !game->cover()->visible(); }, 15));
        settle();
        closeEntryPopups();
        rec.events.clear();
    }
    void press(eng::Button* b) {
        ASSERT_TRUE(b && b->visible());
        tapOn(*b);
        advance(0.05);
    }
};

} // namespace myitemstest
