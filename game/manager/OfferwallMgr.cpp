/*
 * Opens the offerwalls, remembers that one was opened, and later asks the game server once for the
 * credited rubies. init creates the service bridges a single time, on Android outside debug;
 * elsewhere they stay null, so each use checks its pointer first. The show methods set armed_ and
 * chkUpRuby consumes it, while calls_ records requests even when a later check stops them.
 */
#include "manager/OfferwallMgr.h"

#include "GameContext.h"
#include "Main.h"
#include "custom/AdMgrConst.h"
#include "extensions/ContactMgr.h"
#include "extensions/NativeBridge.h"
#include "extensions/TnkANE.h"
#include "gameManager/SaveMgr.h"
#include "net/ConnectMgr.h"

namespace vn {

namespace {
std::string custno() { return SaveMgr::getInstance().getCustno().value_or(""); }
bool korean() { return Main::LANG() == "ko"; }
} // namespace

OfferwallMgr& OfferwallMgr::getInstance() { return GameContext::current().get<OfferwallMgr>(); }

// Constructor and destructor are defined here because the header only forward-declares
// NativeBridge, and unique_ptr needs the complete type to delete it.
OfferwallMgr::OfferwallMgr() = default;
OfferwallMgr::~OfferwallMgr() = default;

bool OfferwallMgr::android() const { return Main::PLATFORM() == Main::ANDROID; }

void OfferwallMgr::init() {
    calls_.push_back("init");
    if (Main::debug()) return;
    armed_ = false;
    // A repeated init still disarms the pending ruby check above, but does not create the bridges
    // or start a session again.
    if (!android() || inited_) return;
    inited_ = true;
    TnkANE::getInstance();
    analytics_ = std::make_unique<NativeBridge>(ANALYTICS_ID, "[Analytics]");
    analytics_->call("startApplication");
    analytics_->call("startSession");
    adpop_ = std::make_unique<NativeBridge>(ADPOP_ID, "[Adpop]");
    nas_ = std::make_unique<NativeBridge>(NAS_ID, "[NAS]");
    initNas(false);
}

void OfferwallMgr::showTNK() {
    calls_.push_back("showTNK");
    // Only where the list really opens does a return ask for rubies.
    if (Main::debug() || !android()) return;
    TnkANE& tnk = TnkANE::getInstance();
    // The customer number is handed over before the list opens. It is an empty text when none is
    // saved.
    tnk.setCustno(custno());
    tnk.showAdList(korean() ? "무료 루비 얻기" : "Get free ruby");
    armed_ = true;
}

void OfferwallMgr::showAdpop() {
    calls_.push_back("showAdpop");
    // The offerwall reads the user id the analytics service was given.
    const std::string user = custno();
    if (analytics_) analytics_->call("setUserId", {user});
    if (adpop_) {
        adpop_->call("setUserId", {user});
        adpop_->call("open", {eng::NativeValue{}});
    }
    armed_ = true;
}

void OfferwallMgr::openNas(const std::string& userData) {
    calls_.push_back("openNas");
    // Stored before the platform check, so nasCustno reports the last requested user even where
    // nothing opens.
    nasUser_ = userData;
    if (!android()) return;
    if (nas_) nas_->call("open", {userData});
    armed_ = true;
}

void OfferwallMgr::initNas(bool testMode) {
    if (nas_) nas_->call("init", {testMode});
}

void OfferwallMgr::chkUpRuby(bool force) {
    // After one opening, the first return sends the request and a second return stops here, unless
    // it is forced.
    if (!armed_ && !force) return;
    // Cleared first: each opening leads to at most one request, answered or not.
    armed_ = false;
    calls_.push_back("upruby");
    ConnectMgr::getInstance().getUpRuby();
}

// Only announces the amount; no balance changes here. Zero or a negative count is recorded in
// calls_ but shows no toast.
void OfferwallMgr::makeRuby(int64_t count) {
    calls_.push_back("makeRuby:" + std::to_string(count));
    if (count <= 0) return;
    const std::string n = std::to_string(count);
    showToast(korean() ? "무료 루비 " + n + "개를 획득하였습니다!" : "Received " + n + " free rubys!");
}

void OfferwallMgr::showToast(const std::string& text) {
    if (!android() || Main::debug()) return;
    toasts_.push_back(text);
    ContactMgr::getInstance().toastMsg(text);
}

void OfferwallMgr::igawStart() {
    calls_.push_back("igawStart");
    if (analytics_) analytics_->call("startSession");
    // The setting is text, so only exactly "true" passes. The checks run left to right, so the
    // bridge is not touched in debug or off Android.
    if (!Main::debug() && android() && std::string(AdMgrConst::mojise_active) == "true" && TnkANE::getInstance().hasContext())
        TnkANE::getInstance().startNewMojise();
}

void OfferwallMgr::igawEnd() {
    calls_.push_back("igawEnd");
    if (analytics_) analytics_->call("endSession");
}

void OfferwallMgr::startadsoo() {
    calls_.push_back("startadsoo");
    if (android()) TnkANE::getInstance().startadsoo();
}

} // namespace vn
