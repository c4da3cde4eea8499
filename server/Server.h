#pragma once
// The game server and the portal in one object, embeddable in any process: start() binds both
// hosts (port 0 = any free port), serves them on their own threads, and stop() ends them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace srv {

class Settings;
class Store;

struct ServerOptions {
    std::string dataDir = ".";      // database file, uploaded pictures, default content folder
    std::string dbUrl;              // empty: SQLite file dataDir/server.db; "postgresql://..." selects PostgreSQL
    std::string settingsFile;       // empty: dataDir/settings.json when it exists
    nlohmann::json settingsBase;    // merged over the built-in defaults before the file; null for none
    nlohmann::json settingsPatch;   // merged after the file (tests, the embedding game); null for none
    std::string gameListen;         // "HOST:PORT"; empty: the setting (default 127.0.0.1:0)
    std::string portalListen;
    std::string contentDir;         // contest archives and helper pictures; empty: setting or dataDir/content
    std::string generatedContentDir;  // served instead of dataDir/content while that holds no file
    std::string generatedPortalDir;   // the default settings' pictures, for names the portal folder lacks
    std::function<int64_t()> clock; // server seconds; empty: the system clock
};

class Server {
public:
    explicit Server(ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Opens the store (running migrations), binds both hosts and starts serving. False with a
    // reason when anything fails; nothing keeps running then.
    bool start(std::string* error = nullptr);
    // Stops both hosts and waits for their threads; safe to call twice.
    void stop();
    bool running() const;

    // Base addresses actually served, e.g. "http://127.0.0.1:40123".
    std::string gameUrl() const;
    std::string portalUrl() const;
    int gamePort() const;
    int portalPort() const;

    const Settings& settings() const;
    // The open store (after start), for tools and tests.
    Store* store();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// "HOST:PORT" (or "[v6]:PORT"); false when it does not parse.
bool parseListen(const std::string& text, std::string* host, int* port);

} // namespace srv
