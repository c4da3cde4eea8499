#include "ui/PopSetup.h"

#include "events/NavigationEvent.h"
#include "gameManager/SaveMgr.h"

namespace vn {

void PopSetup::afterLogout() {
    note("afterLogout");
    SaveMgr::getInstance().resetAllLocal();
    SaveMgr::getInstance().resetCustnoLocal();
    hide();
    // Bubbles up to the screen host.
    NavigationEvent nav(NavigationEvent::CHANGE_SCREEN, {"gameToIntro", true}, true);
    dispatchEvent(nav);
}

} // namespace vn
