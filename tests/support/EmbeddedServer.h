#pragma once
// The game's own server and portal on ephemeral loopback ports over a private folder. It may
// stop and start again on the same records (at new ports); the records are reachable directly,
// to set a case up and to see what the server kept.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/Server.h"
#include "server/store/AccountRepo.h"
#include "server/store/PossessionRepo.h"
#include "tests/engine/TempDir.h"

namespace test {

class EmbeddedServer {
public:
    // Empty data and content folders in `options` become folders of its own. New accounts start
    // without the guided tutorial unless the options' settings turn "new_account.tutorial" on.
    explicit EmbeddedServer(srv::ServerOptions options = {});
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // False with error() when it could not start.
    bool start();
    void stop();
    bool running() const { return server_ && server_->running(); }
    const std::string& error() const { return error_; }

    srv::Server& server() { return *server_; }
    srv::Server* operator->() { return server_.get(); }
    srv::Store* store() { return server_->store(); }
    std::string gameUrl() const { return server_->gameUrl(); }
    std::string portalUrl() const { return server_->portalUrl(); }
    const std::filesystem::path& folder() const { return dir_.path(); }
    // What the next start() starts with.
    srv::ServerOptions& options() { return options_; }

    // A player's records by customer number.
    std::optional<srv::Account> account(const std::string& custno);
    // Applies `change` to the account in one write; false when there is none or it did not commit.
    bool editAccount(const std::string& custno, const std::function<void(srv::Account&)>& change);
    // A possession given to the player; its index, 0 when it could not be written.
    int64_t addAnimal(const std::string& custno, srv::Animal a);
    int64_t addItem(const std::string& custno, srv::Item i);
    int64_t addHelper(const std::string& custno, srv::Helper h);
    // The player's possession of that index.
    std::optional<srv::Animal> animal(const std::string& custno, int64_t idx);
    std::optional<srv::Item> item(const std::string& custno, int64_t idx);
    std::optional<srv::Helper> helper(const std::string& custno, int64_t idx);
    // Applies `change` to the player's animal in one write; false when there is none or it did not commit.
    bool editAnimal(const std::string& custno, int64_t idx, const std::function<void(srv::Animal&)>& change);

private:
    TempDir dir_;
    srv::ServerOptions options_;
    std::unique_ptr<srv::Server> server_;
    std::string error_;
};

} // namespace test
