#pragma once
// The game server and portal the game talks to: the remote ones named on the command line, or
// one started in this process on ephemeral loopback ports with its data under the game's folder.
#include <memory>
#include <string>
#include <thread>

namespace srv {
class Server;
}

class EmbeddedServer {
public:
    EmbeddedServer();
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // serverUrl / portalUrl: remote base addresses, "" for the in-process one. The in-process server
    // opens its database on a thread of its own (it takes longer than showing the start logo);
    // finish() waits for it.
    void begin(const std::string& serverUrl, const std::string& portalUrl, const std::string& dataDir,
               const std::string& contentDir);
    // False with a reason when the in-process server could not start. Waits once; later calls
    // repeat the answer.
    bool finish(std::string* error);
    void stop();

    // Valid after finish().
    const std::string& gameUrl() const { return gameUrl_; }
    const std::string& portalUrl() const { return portalUrl_; }
    bool embedded() const { return server_ != nullptr; }
    // The in-process server's offerwall-credit entry and the key it was started with (a fresh
    // random one each run); empty for remote servers.
    std::string creditUrl() const;
    const std::string& creditKey() const { return creditKey_; }

private:
    std::unique_ptr<srv::Server> server_;
    std::thread starting_;
    bool started_ = true;
    std::string error_;
    std::string gameUrl_, portalUrl_, creditKey_;
};
