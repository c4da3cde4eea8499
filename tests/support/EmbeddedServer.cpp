#include "tests/support/EmbeddedServer.h"

#include "server/store/Store.h"

namespace test {

EmbeddedServer::EmbeddedServer(srv::ServerOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty() || options_.dataDir == ".") options_.dataDir = (dir_.path() / "data").string();
    if (options_.contentDir.empty()) options_.contentDir = (dir_.path() / "content").string();
}

EmbeddedServer::~EmbeddedServer() { stop(); }

bool EmbeddedServer::start() {
    stop();
    error_.clear();
    server_ = std::make_unique<srv::Server>(options_);
    return server_->start(&error_);
}

void EmbeddedServer::stop() {
    if (server_) server_->stop();
}

std::optional<srv::Account> EmbeddedServer::account(const std::string& custno) {
    std::optional<srv::Account> out;
    server_->store()->transact(srv::TxMode::Read, [&](srv::Tx& tx) {
        out = srv::AccountRepo::byCustno(tx, custno);
        return true;
    });
    return out;
}

bool EmbeddedServer::editAccount(const std::string& custno, const std::function<void(srv::Account&)>& change) {
    return server_->store()->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        auto a = srv::AccountRepo::byCustno(tx, custno, true);
        if (!a) return false;
        change(*a);
        return srv::AccountRepo::update(tx, *a);
    }) == srv::TxStatus::Committed;
}

} // namespace test
