#include "gameManager/SaveMgr.h"

#include "AppLinks.h"
#include "GameContext.h"
#include "engine/storage/Storage.h"
#include "manager/SoundMgr.h"

namespace vn {

SaveMgr& SaveMgr::getInstance() { return GameContext::current().get<SaveMgr>(); }

std::optional<SaveMgr::SoundOption> SaveMgr::loadOptionLocal() const {
    eng::Storage* st = AppLinks::getInstance().storage;
    if (!st) return std::nullopt;
    const auto rec = st->readRecord(OPTION_FILE);
    if (!rec || !rec->is_object()) return std::nullopt;
    const auto flag = [&](const char* key) {
        const auto it = rec->find(key);
        if (it == rec->end() || !it->is_number()) return 1;
        return it->get<double>() == 1 ? 1 : 0;
    };
    return SoundOption{flag("sound"), flag("music")};
}

void SaveMgr::saveOptionLocal() const {
    eng::Storage* st = AppLinks::getInstance().storage;
    if (!st) return;
    const SoundMgr& s = SoundMgr::getInstance();
    st->writeRecord(OPTION_FILE, {{"sound", s.sVolume()}, {"music", s.mVolume()}});
}

} // namespace vn
