// Reply steps of the account upkeep that the settings and transfer-code popups finish.
#include "events/PopupPort.h"
#include "events/ReplyViews.h"
#include "gameManager/SaveMgr.h"

namespace vn {

bool SaveMgr::applyLogout(PopupPort* game) {
    auto* setup = game ? game->popupAs<SetupView>(PopupKey::SETUP) : nullptr;
    if (setup) setup->afterLogout();
    return setup != nullptr;
}

bool SaveMgr::applyReset(PopupPort* game) {
    auto* setup = game ? game->popupAs<SetupView>(PopupKey::SETUP) : nullptr;
    if (setup) setup->afterReset();
    return setup != nullptr;
}

void SaveMgr::applyDataCode(const std::string& code, PopupPort* game) {
    if (auto* pop = game ? game->popupAs<DataCodeView>(PopupKey::DATA_CODE) : nullptr) pop->showCode(code);
}

} // namespace vn
