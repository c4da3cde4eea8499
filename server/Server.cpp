/*
 * Runs two HTTP hosts, game and portal, on one HttpServer with a shared store and page table.
 * start() layers the settings, opens the store and binds both addresses, then builds the services,
 * whose base URLs may depend on the ports just bound. One write transaction brings the database in
 * line with the content folder and settings before routes are mounted and serving begins. stop()
 * takes the parts down with the HTTP server first, because the request side holds plain pointers
 * into the rest.
 */
#include "server/Server.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "server/config/Settings.h"
#include "server/flags/Pages.h"
#include "server/http/HttpServer.h"
#include "server/http/Routes.h"
#include "server/service/Services.h"
#include "server/store/AccountRepo.h"
#include "server/store/Schema.h"
#include "server/store/Store.h"
#include "server/util/Log.h"

namespace srv {

namespace fs = std::filesystem;

bool parseListen(const std::string& text, std::string* host, int* port) {
    // The last colon separates the port, so "[::1]:8080" splits into "[::1]" and "8080", and the
    // brackets are then stripped to give "::1".
    const auto colon = text.rfind(':');
    // Refuses a missing colon, an empty host (":80") and an empty port ("host:").
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    std::string h = text.substr(0, colon);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    int p = 0;
    for (size_t i = colon + 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        p = p * 10 + (text[i] - '0');
        // Checking after each digit also prevents overflow: p never exceeds 65535 * 10 + 9 before
        // the test. The outputs are written only once the whole text has passed.
        if (p > 65535) return false;
    }
    *host = h;
    *port = p;
    return true;
}

namespace {

// The HTTP layer's sizing from the settings; both hosts share its threads.
HttpServerOptions httpOptions(const Settings& s) {
    // Timeouts have a floor of one second, so a setting of 0 or -5 becomes 1000 ms rather than no
    // timeout.
    auto seconds = [&](const char* key) {
        return std::chrono::milliseconds(std::chrono::seconds(std::max<int64_t>(1, s.integer("server", key))));
    };
    HttpServerOptions o;
    const int64_t io = s.integer("server", "io_threads"), workers = s.integer("server", "worker_threads");
    // Only an exact 0 selects the default count; other values are clamped, so -3 gives 1 thread
    // and 500 gives 64.
    o.ioThreads = io == 0 ? defaultIoThreads() : static_cast<int>(std::clamp<int64_t>(io, 1, 64));
    o.workerThreads = workers == 0 ? defaultWorkerThreads() : static_cast<int>(std::clamp<int64_t>(workers, 1, 1024));
    o.backlog = static_cast<int>(std::clamp<int64_t>(s.integer("server", "accept_backlog"), 1, 65535));
    o.idleTimeout = seconds("idle_timeout_s");
    // 0: nothing queued runs once the stop began; what runs is still answered.
    o.stopDrain = std::chrono::seconds(std::clamp<int64_t>(s.integer("server", "stop_drain_s"), 0, 3600));
    o.headerTimeout = seconds("header_timeout_s");
    o.bodyTimeout = seconds("body_timeout_s");
    o.logName = "http";
    o.faultBody = "{\"info\":{\"errcode\":\"E9500\",\"flag\":\"\"},\"result\":{}}";
    return o;
}

// One bound host: its routes and where it listens.
struct Host {
    // Passed to listen() while still empty; start() mounts the handlers after the database sync.
    HttpRoutes routes;
    std::string host;
    int port = 0;

    bool bind(HttpServer& http, const std::string& listen, std::string* error) {
        int wanted = 0;
        if (!parseListen(listen, &host, &wanted)) {
            if (error) *error = "bad listen address: " + listen;
            return false;
        }
        // Stores the port listen() reports, not the wanted one: asking for port 0 yields whichever
        // port was free, and url() must name that one.
        port = http.listen(host, wanted, routes, error);
        return port > 0;
    }
    std::string url() const {
        const bool v6 = host.find(':') != std::string::npos;
        return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
    }
};

int64_t systemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

fs::path settingDir(const Settings& s, const char* key, const fs::path& fallback) {
    const std::string v = s.text("server", key);
    return v.empty() ? fallback : fs::path(v);
}

// Looks at direct children only; subfolders do not count. A missing or unreadable folder sets ec
// and reads as holding nothing.
bool holdsFiles(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) return true;
    return false;
}

// The option, the setting, or the data folder's own "content"; while that holds nothing, the
// contest content generated with the program, so that a new data folder serves contests at once.
fs::path contentFolder(const ServerOptions& o, const Settings& s, const fs::path& dataDir) {
    // An explicit option or setting wins even if its folder is empty; the generated content can
    // replace only the default folder.
    if (!o.contentDir.empty()) return o.contentDir;
    if (const std::string set = s.text("server", "content_dir"); !set.empty()) return set;
    const fs::path own = dataDir / "content";
    // The folders are never merged: a single file of any kind in the data folder's own "content"
    // turns the generated set off at the next start.
    if (holdsFiles(own) || o.generatedContentDir.empty() || !holdsFiles(o.generatedContentDir)) return own;
    return o.generatedContentDir;
}

} // namespace

// The route context points at the store, pages and settings held beside it, so Impl stays at one
// heap address. Members are destroyed in reverse order, which puts http ahead of the hosts,
// services and store.
struct Server::Impl {
    ServerOptions options;
    Settings settings;
    std::unique_ptr<Store> store;
    std::unique_ptr<Services> services;
    Pages pages;
    RouteContext routes;
    std::unique_ptr<Host> game, portal;
    std::unique_ptr<HttpServer> http;
    bool running = false;
};

Server::Server(ServerOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    // Filled in here so that the clock copied into the route context is always callable.
    if (!impl_->options.clock) impl_->options.clock = systemSeconds;
}

Server::~Server() { stop(); }

bool Server::start(std::string* error) {
    auto& m = *impl_;
    // Starting a running server succeeds without rereading settings or rebinding.
    if (m.running) return true;
    const fs::path dataDir = m.options.dataDir.empty() ? fs::path(".") : fs::path(m.options.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);

    // Merge order sets precedence: for a key given in all three places, the patch beats the file
    // and the file beats the base.
    if (!m.options.settingsBase.is_null() && !m.settings.mergeJson(m.options.settingsBase, error)) return false;
    std::string settingsFile = m.options.settingsFile;
    // The default file is optional, but once a file is chosen, failing to load it ends the start.
    if (settingsFile.empty() && fs::exists(dataDir / "settings.json", ec)) settingsFile = (dataDir / "settings.json").string();
    if (!settingsFile.empty() && !m.settings.loadFile(settingsFile, error)) return false;
    if (!m.options.settingsPatch.is_null() && !m.settings.mergeJson(m.options.settingsPatch, error)) return false;

    if (m.settings.text("server", "offerwall_credit_key").empty())
        logInfo("the offerwall credit entry is off: server.offerwall_credit_key is not set");

    StoreOptions storeOptions;
    storeOptions.sqliteSynchronous = m.settings.text("store", "sqlite_synchronous");
    m.store = Store::open(m.options.dbUrl, dataDir.string(), error, storeOptions);
    if (!m.store) return false;

    m.routes.store = m.store.get();
    m.routes.pages = &m.pages;
    m.routes.settings = &m.settings;
    m.routes.clock = m.options.clock;
    m.routes.contentDir = contentFolder(m.options, m.settings, dataDir);
    logInfo("contest content from " + m.routes.contentDir.string());
    m.routes.uploadDir = settingDir(m.settings, "upload_dir", dataDir / "fileupload");
    m.routes.portalDir = settingDir(m.settings, "portal_dir", dataDir / "portal");
    m.routes.generatedPortalDir = m.options.generatedPortalDir;
    for (const auto& d : {m.routes.contentDir, m.routes.uploadDir, m.routes.portalDir}) fs::create_directories(d, ec);

    m.game = std::make_unique<Host>();
    m.portal = std::make_unique<Host>();
    m.http = std::make_unique<HttpServer>(httpOptions(m.settings));
    const std::string gameListen = m.options.gameListen.empty() ? m.settings.text("server", "game_listen") : m.options.gameListen;
    const std::string portalListen =
        m.options.portalListen.empty() ? m.settings.text("server", "portal_listen") : m.options.portalListen;
    // The portal is not tried if the game host fails. The HTTP server goes first on the way out,
    // since it was given the hosts' routes.
    if (!m.game->bind(*m.http, gameListen, error) || !m.portal->bind(*m.http, portalListen, error)) {
        m.http.reset();
        m.game.reset();
        m.portal.reset();
        m.store.reset();
        return false;
    }

    ServiceContext ctx;
    ctx.settings = &m.settings;
    ctx.uploadDir = m.routes.uploadDir;
    const std::string gameBase = m.settings.text("server", "game_base_url");
    const std::string portalBase = m.settings.text("server", "portal_base_url");
    // Without a configured base URL the bound address is used; port 0 is already resolved by now,
    // so services get a reachable port.
    ctx.gameBaseUrl = gameBase.empty() ? m.game->url() : gameBase;
    ctx.portalBaseUrl = portalBase.empty() ? m.portal->url() : portalBase;
    m.services = std::make_unique<Services>(std::move(ctx));
    // A start after stop() must not register on top of pages tied to the destroyed services.
    // Assigning in place keeps the address that m.routes.pages holds.
    m.pages = Pages{};
    registerAllFlags(m.pages, *m.services);
    // The content list follows the archives actually present; the board follows the settings.
    // Servers starting together on one database rebuild them one after the other.
    const auto contentDir = m.routes.contentDir;
    std::string dbError;
    // The schema lock comes first, and nothing is synced without it. A false result from the lock,
    // the board sync or the backfill keeps the transaction from being reported as committed, and
    // the start fails.
    if (m.store->transact(TxMode::Write, [&](Tx& tx) {
            bool done = takeSchemaLock(tx);
            if (done) {
                m.services->content.sync(tx, contentDir);
                done = m.services->board.sync(tx) && AccountRepo::backfillOfferUids(tx);
            }
            // Copied out because tx is not available once transact() returns.
            dbError = tx.errorText();
            return done;
        }) != TxStatus::Committed) {
        // The database's own words: the operator needs them to tell a fault from a race.
        if (error) *error = "cannot build the content list and the board" + (dbError.empty() ? "" : ": " + dbError);
        m.http.reset();
        m.game.reset();
        m.portal.reset();
        m.services.reset();
        m.store.reset();
        return false;
    }

    // Mounted only after the commit and before the HTTP server starts, so no request meets a
    // half-built content list or route table.
    mountGameHost(m.game->routes, m.routes);
    mountPortalHost(m.portal->routes, m.routes);
    // The sockets are bound already, so a client connecting earlier simply waits in the backlog.
    m.http->start();
    m.running = true;
    logInfo("serving game " + m.game->url() + " and portal " + m.portal->url());
    return true;
}

// Also works after a failed start or a second call: http is tested for null, and resetting an
// empty pointer does nothing. Its threads must end before the hosts, services and store they use
// are released.
void Server::stop() {
    auto& m = *impl_;
    if (m.http) m.http->stop();
    m.http.reset();
    m.game.reset();
    m.portal.reset();
    m.services.reset();
    m.store.reset();
    m.running = false;
}

bool Server::running() const { return impl_->running; }
// The hosts exist only between a successful bind and stop(); outside that the URLs are empty and
// the ports 0.
std::string Server::gameUrl() const { return impl_->game ? impl_->game->url() : std::string(); }
std::string Server::portalUrl() const { return impl_->portal ? impl_->portal->url() : std::string(); }
int Server::gamePort() const { return impl_->game ? impl_->game->port : 0; }
int Server::portalPort() const { return impl_->portal ? impl_->portal->port : 0; }
const Settings& Server::settings() const { return impl_->settings; }
// Null before start() and after stop(); the Server keeps ownership, so a pointer obtained here
// must not be used past stop().
Store* Server::store() { return impl_->store.get(); }

} // namespace srv
