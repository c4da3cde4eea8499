#include "EmbeddedServer.h"

#include "server/Server.h"

EmbeddedServer::EmbeddedServer() = default;
EmbeddedServer::~EmbeddedServer() { stop(); }

bool EmbeddedServer::start(const std::string& serverUrl, const std::string& portalUrl, const std::string& dataDir,
                           const std::string& contentDir, std::string* error) {
    gameUrl_ = serverUrl;
    portalUrl_ = portalUrl;
    if (!gameUrl_.empty() && !portalUrl_.empty()) return true;
    srv::ServerOptions o;
    o.dataDir = dataDir;
    o.contentDir = contentDir;
    o.gameListen = "127.0.0.1:0";
    o.portalListen = "127.0.0.1:0";
    // A desktop game may lose its last moves on a power cut; it should not wait on the disk for each.
    // One player: one event-loop thread and a few workers are plenty.
    o.settingsBase = {{"store", {{"sqlite_synchronous", "NORMAL"}}}, {"server", {{"io_threads", 1}, {"worker_threads", 2}}}};
    server_ = std::make_unique<srv::Server>(std::move(o));
    if (!server_->start(error)) {
        server_.reset();
        return false;
    }
    if (gameUrl_.empty()) gameUrl_ = server_->gameUrl();
    if (portalUrl_.empty()) portalUrl_ = server_->portalUrl();
    return true;
}

void EmbeddedServer::stop() {
    if (server_) server_->stop();
    server_.reset();
}
