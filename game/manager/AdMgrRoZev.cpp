// The partner-install offer: the event button, its image ad and the reward effects in the host's
// layer, the run's one choice of an offer, and the install check on returning to the game.
#include <algorithm>
#include <memory>

#include "Assets.h"
#include "Main.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/display/Button.h"
#include "engine/particles/GpuCheck.h"
#include "engine/particles/ParticleSystem.h"
#include "extensions/ContactMgr.h"
#include "manager/AdMgr.h"
#include "manager/OfferwallMgr.h"
#include "manager/RoZevImage.h"
#include "manager/SoundMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

namespace {

constexpr double kBurstSeconds = 1, kBurstShownSeconds = 5;

// Null when the config text is missing or no system can be built from it. The result is hidden and
// lets touches through, so it can lie over the button until run() shows it.
std::unique_ptr<eng::ParticleSystem> effect(const char* config, const char* texture, double x, double y) {
    const auto xml = Assets::createText(config);
    auto ps = xml ? eng::ParticleSystem::fromXml(*xml, Assets::getAdfree().texture(texture)) : nullptr;
    if (!ps) return nullptr;
    ps->setTouchable(false);
    ps->setEmitterPosition(x, y);
    ps->setVisible(false);
    return ps;
}

// Null is accepted here and in halt(), because the effects are not built without hardware
// rendering. The juggler gets the system's lifetime as well, which ties the entry to the display
// object.
void run(eng::ParticleSystem* ps, double duration) {
    if (!ps) return;
    ps->setVisible(true);
    eng::Juggler::main().add(*ps, ps->lifetimeRef());
    ps->start(duration);
}

void halt(eng::ParticleSystem* ps) {
    if (!ps) return;
    ps->stop();
    ps->setVisible(false);
    eng::Juggler::main().remove(ps);
}

// The reward unit of an entry, ten times over; 0 for anything that is not a count.
int64_t bigReward(const eng::Json& entry) {
    const eng::Json* v = eng::member(entry, "install_reward_big");
    const int64_t units = v ? eng::integerOf(*v).value_or(0) : 0;
    // Limiting the units before the multiplication keeps the product at 1000000000 at most. An
    // entry of 25 gives 250; a negative one gives 0.
    return std::clamp<int64_t>(units, 0, 100000000) * 10;
}

} // namespace

// Called with the layer of the current host, or null to forget it. The box owns the button, popup
// and effects through addChild; the members are plain pointers into it and valid only as long as
// it lives, which layerAlive() tests.
void AdMgr::setAdfreeBtn(eng::Container* box) {
    adfreeBox_ = box;
    _rozevBtn = nullptr;
    _rozevBtnSp = _rozevRemPs = nullptr;
    _roZevInstallSp = nullptr;
    // Drops the pending stop of an earlier burst, which would otherwise reach the effect built for
    // the new layer.
    burst_.reset();
    if (!box) return;
    adfreeAlive_ = box->lifetimeRef();
    eng::TextureAtlas& atlas = Assets::getAdfree();
    const bool particles = eng::hardwareRendering();

    auto btn = std::make_unique<eng::Button>(atlas.texture("evtBtn0000"));
    btn->setPivot(btn->width() / 2, btn->height() / 2);
    btn->setScaleWhenDown(0.9);
    btn->setVisible(false);
    btn->setTouchable(false);
    _rozevBtn = box->addChild(std::move(btn));
    _rozevBtn->addEventListener(eng::events::Triggered, [this](eng::Event&) { onRozevButton(); });
    if (particles)
        if (auto ps = effect("AdfreeeConfig1", "evtPs0000", 0, 40)) _rozevBtnSp = box->addChild(std::move(ps));

    auto pop = std::make_unique<RoZevImage>(atlas.texture("xBtnA0000"), SoundMgr::SOUND_POP_OPEN);
    // The stage point (240, 400) is turned into the box's own coordinates, so the popup lands
    // there wherever the box is placed.
    const eng::Point centre = box->globalToLocal({240, 400});
    pop->setPosition(centre.x, centre.y);
    _roZevInstallSp = box->addChild(std::move(pop));
    if (particles)
        if (auto ps = effect("AdfreeeConfig", "adfreeParticle0000", 0, 0)) _rozevRemPs = box->addChild(std::move(ps));
}

eng::Button* AdMgr::rozevButton() const { return layerAlive() ? _rozevBtn : nullptr; }
RoZevImage* AdMgr::rozevImage() const { return layerAlive() ? _roZevInstallSp : nullptr; }
eng::ParticleSystem* AdMgr::rozevBurst() const { return layerAlive() ? _rozevRemPs : nullptr; }

// Takes the first usable entry that is not installed. With A installed and B not, A is passed over
// and B is offered as index 1; if the click flag is set, A is rewarded at once instead and B is
// not looked at.
bool AdMgr::isRozev() {
    calls_.push_back("isRozev");
    if (!android() || !Main::adFlag() || !_rozevBtnViewFlag) return false;
    // Spent only after the platform and ad checks, so a call refused by them does not use up the
    // run's one choice.
    _rozevBtnViewFlag = false;
    _install_reward_type = -1;
    _install_select_app = -1;
    _install_reward_big = 0;
    bool offered = false;
    if (_install_applist.is_array()) {
        ContactMgr& contacts = ContactMgr::getInstance();
        const bool korean = Main::LANG() == "ko";
        for (size_t i = 0; i < _install_applist.size(); ++i) {
            const eng::Json& e = _install_applist[i];
            // Entries need the reward mark, and outside Korean also the mark for other languages.
            if (eng::getText(e, "install_reward") != "Y" || (!korean && eng::getText(e, "enActiveYN") != "Y")) continue;
            const std::string package = eng::getText(e, "package_name");
            // An entry without a package names no app to install or to find installed.
            if (package.empty()) continue;
            if (!contacts.isInstalledApp(package)) {
                _install_reward_type = RoZevImage::TYPE_INSTALL;
                // The index is stored even if the layer is gone, because activeRoZev() finds the
                // package through it later.
                _install_select_app = static_cast<int>(i);
                _install_reward_big = bigReward(e);
                if (RoZevImage* pop = rozevImage())
                    pop->initData(eng::getText(e, "img_vuvidu"), package, RoZevImage::TYPE_INSTALL,
                                  eng::getText(e, "install_link"), 1);
                offered = true;
                break;
            }
            if (_roZevChkClickInstallFlag) {
                // Installed already while the server still rewards it: the reward now, no offer.
                _install_reward_type = RoZevImage::TYPE_INSTALL;
                _install_select_app = static_cast<int>(i);
                _install_reward_big = bigReward(e);
                _roZevChkClickInstallFlag = false;
                // activeRoZev() refuses to work without this flag and a valid index, so both are
                // set before the call. The click flag is cleared so that this path rewards once.
                _roZevChkInstallFlag = true;
                activeRoZev();
                return false;
            }
        }
    }
    if (eng::Button* btn = rozevButton(); offered && btn && !btn->visible()) {
        btn->setVisible(true);
        btn->setTouchable(true);
        run(_rozevBtnSp, -1);
    }
    return offered;
}

void AdMgr::onRozevButton() {
    if (!android() || !layerAlive()) return;
    _rozevBtn->setVisible(false);
    _rozevBtn->setTouchable(false);
    halt(_rozevBtnSp);
    // After a paid reward the type is -1, so a press then only hides the button.
    if (_install_reward_type == RoZevImage::TYPE_INSTALL && _roZevInstallSp) _roZevInstallSp->init();
}

// Pays out when the chosen app is found installed. The flag must be set and the index must lie in
// the list; -1 means that nothing was chosen.
void AdMgr::activeRoZev() {
    calls_.push_back("activeRoZev");
    if (!_roZevChkInstallFlag || _install_select_app < 0 || !_install_applist.is_array() ||
        static_cast<size_t>(_install_select_app) >= _install_applist.size())
        return;
    const std::string package = eng::getText(_install_applist[static_cast<size_t>(_install_select_app)], "package_name");
    // Not installed yet: the check stays set for the next return.
    if (!ContactMgr::getInstance().isInstalledApp(package)) return;
    // Cleared before the reward, so the next return to the game does not pay a second time.
    _roZevChkInstallFlag = false;
    if (RoZevImage* pop = rozevImage()) pop->hide();
    ConnectMgr::getInstance().connRoZev("install_reward", package, RoZevImage::TYPE_INSTALL, 1);
    rewardInstall();
    if (_install_reward_big > 0) OfferwallMgr::getInstance().makeRuby(_install_reward_big);
    _install_reward_type = -1;
}

void AdMgr::rewardInstall() {
    // From here showFullBanner() refuses every interstitial while the flag stays set.
    setAdfree(true);
    if (eng::ParticleSystem* ps = rozevBurst()) {
        // A second burst gets its full time: the stop timer of the one before is dropped first.
        // Particles are emitted for one second, and the system stays up for five so that they can
        // fade.
        burst_.reset();
        run(ps, kBurstSeconds);
        eng::Tweens::delayedCall(kBurstShownSeconds, [this] { if (layerAlive()) halt(_rozevRemPs); }, burst_.ref());
    }
    SoundMgr& sound = SoundMgr::getInstance();
    // The three sounds play together, and only at a volume of exactly 1.
    if (sound.sVolume() == 1)
        for (const char* s : {"SOUND_BUY0", "SOUND_BUY1", "SOUND_BUY2"}) sound.playSound(s);
}

} // namespace vn
