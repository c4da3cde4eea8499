#include "EmbeddedServer.h"

#include <cstdio>
#include <random>

#include "server/Server.h"
#include "server/http/Routes.h"

namespace {
std::string randomKey() {
    std::random_device rd;
    std::string key;
    char part[9];
    for (int i = 0; i < 6; ++i) {
        std::snprintf(part, sizeof part, "%08x", rd());
        key += part;
    }
    return key;
}
} // namespace

EmbeddedServer::EmbeddedServer() = default;
EmbeddedServer::~EmbeddedServer() { stop(); }

void EmbeddedServer::begin(const std::string& serverUrl, const std::string& portalUrl, const std::string& dataDir,
                           const std::string& contentDir) {
    stop();
    gameUrl_ = serverUrl;
    portalUrl_ = portalUrl;
    started_ = true;
    error_.clear();
    if (!gameUrl_.empty() && !portalUrl_.empty()) return;
    srv::ServerOptions o;
    o.dataDir = dataDir;
    o.contentDir = contentDir;
    o.generatedPortalDir = std::string(VN_ASSET_DIR) + "/portal";
    o.gameListen = "127.0.0.1:0";
    o.portalListen = "127.0.0.1:0";
    // A desktop game may lose its last moves on a power cut; it should not wait on the disk for each.
    // One player: one event-loop thread and a few workers are plenty.
    // The stand-ins of the offerwall services credit it over loopback with this run's key.
    creditKey_ = randomKey();
    o.settingsBase = {{"store", {{"sqlite_synchronous", "NORMAL"}}},
                      {"server", {{"io_threads", 1}, {"worker_threads", 2}, {"offerwall_credit_key", creditKey_}}}};
    server_ = std::make_unique<srv::Server>(std::move(o));
    // Only this thread touches the server and error_ until finish() joins it.
    starting_ = std::thread([this] { started_ = server_->start(&error_); });
}

bool EmbeddedServer::finish(std::string* error) {
    if (starting_.joinable()) {
        starting_.join();
        if (!started_) {
            server_.reset();
        } else if (server_) {
            if (gameUrl_.empty()) gameUrl_ = server_->gameUrl();
            if (portalUrl_.empty()) portalUrl_ = server_->portalUrl();
        }
    }
    if (!started_ && error) *error = error_;
    return started_;
}

std::string EmbeddedServer::creditUrl() const {
    if (!server_) return {};
    std::string base = server_->gameUrl();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + srv::kCreditPath;
}

void EmbeddedServer::stop() {
    if (starting_.joinable()) starting_.join();
    if (server_) server_->stop();
    server_.reset();
}
