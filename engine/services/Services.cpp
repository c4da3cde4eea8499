/*
 * Wires the services to each other, then steps them in a fixed order on each poll(). Pictures load
 * through the same HTTP client that the credit hook uses, and the device shares the storage.
 */
#include "engine/services/Services.h"

namespace eng {

Services::Services(ServicesConfig config)
    : storage_(config.dataDir),
      http_(config.http),
      pictures_(http_, config.pictures),
      device_(storage_, config.device),
      urls_(config.urls),
      photos_(config.photos) {
    storage_.setSyncWrites(config.syncWrites);
    for (auto& [prefix, folder] : config.externalFolders) external_.map(prefix, folder);
    if (config.withSound) {
        SoundSettings ss = config.sound;
        // A headless device only silences sound; the SoundSystem still exists, so sound() is not
        // null.
        ss.silent = ss.silent || config.device.headless;
        sound_ = std::make_unique<SoundSystem>(ss);
        for (const auto& f : config.soundFolders) sound_->addFolder(f);
    }
    StandInConfig standIns = config.standIns;
    // A hook already in standIns wins; the factory runs only when there is none.
    if (!standIns.credit && config.offerwallCredit) standIns.credit = config.offerwallCredit(http_);
    installStandIns(extensions_, standIns);
}

Services::~Services() {
    // Requests in flight die with the client, before the services their callbacks touch.
    http_.cancelAll();
}

void Services::poll(double dt) {
    http_.poll();
    pictures_.poll();
    storage_.poll();
    device_.poll(dt);
    extensions_.poll(dt);
    alerts_.poll();
    photos_.poll();
    if (sound_) sound_->advance(dt);
    urls_.reap();
}

} // namespace eng
