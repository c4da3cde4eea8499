/*
 * Runs a srv::Server inside the test process and lets tests read and change its stored rows
 * directly, without sending requests. The constructor settles the options once, and each start()
 * builds a new server from them. The row helpers first turn a customer number into an account id
 * in one transaction, then touch the row in a second. They reach the store through the running
 * server, so start() has to come before them.
 */
#include "tests/support/EmbeddedServer.h"

#include "server/store/Store.h"

namespace test {

EmbeddedServer::EmbeddedServer(srv::ServerOptions options) : options_(std::move(options)) {
    if (options_.dataDir.empty() || options_.dataDir == ".") options_.dataDir = (dir_.path() / "data").string();
    if (options_.contentDir.empty()) options_.contentDir = (dir_.path() / "content").string();
    // New players skip the guided tutorial unless a test asks for it (its patch comes later).
    if (options_.settingsBase.is_null()) options_.settingsBase = nlohmann::json::object();
    // operator[] adds a missing key as null, which the next line turns into an object. {"gold":
    // 500} thus gains "tutorial": false, while a "tutorial" already given is kept.
    auto& fresh = options_.settingsBase["new_account"];
    if (!fresh.is_object()) fresh = nlohmann::json::object();
    if (!fresh.contains("tutorial")) fresh["tutorial"] = false;
}

// The body runs before members are destroyed, so the server is stopped while dir_ still exists.
EmbeddedServer::~EmbeddedServer() { stop(); }

// The previous server is stopped first because both use the same directories, and its object lives
// on until the assignment replaces it. On false, error_ is where the server was told to put the
// reason.
bool EmbeddedServer::start() {
    stop();
    error_.clear();
    server_ = std::make_unique<srv::Server>(options_);
    return server_->start(&error_);
}

// server_ is kept, so a stop() followed by the destructor calls Server::stop() twice on one
// object.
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

// Reads, changes and stores the row in one write transaction. An unknown number or a failed update
// makes the callback return false, and the caller gets false.
bool EmbeddedServer::editAccount(const std::string& custno, const std::function<void(srv::Account&)>& change) {
    return server_->store()->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        auto a = srv::AccountRepo::byCustno(tx, custno, true);
        if (!a) return false;
        change(*a);
        return srv::AccountRepo::update(tx, *a);
    }) == srv::TxStatus::Committed;
}

namespace {

template <class Repo, class Row>
int64_t insertOwned(srv::Store& store, int64_t accountId, Row row) {
    row.accountId = accountId;
    int64_t idx = 0;
    store.transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        // A failed insert becomes 0, and the callback then returns false so that nothing is
        // committed.
        idx = Repo::insert(tx, row).value_or(0);
        return idx != 0;
    });
    return idx;
}

// Row appears only in the return type and cannot be deduced, so callers name it; insertOwned gets
// it from its argument.
template <class Repo, class Row>
std::optional<Row> readOwned(srv::Store& store, int64_t accountId, int64_t idx) {
    std::optional<Row> out;
    store.transact(srv::TxMode::Read, [&](srv::Tx& tx) {
        out = Repo::owned(tx, accountId, idx);
        return true;
    });
    return out;
}

} // namespace

// An unknown customer number gives 0 and writes nothing.
int64_t EmbeddedServer::addAnimal(const std::string& custno, srv::Animal a) {
    const auto owner = account(custno);
    return owner ? insertOwned<srv::AnimalRepo>(*store(), owner->id, std::move(a)) : 0;
}

int64_t EmbeddedServer::addItem(const std::string& custno, srv::Item i) {
    const auto owner = account(custno);
    return owner ? insertOwned<srv::ItemRepo>(*store(), owner->id, std::move(i)) : 0;
}

int64_t EmbeddedServer::addHelper(const std::string& custno, srv::Helper h) {
    const auto owner = account(custno);
    return owner ? insertOwned<srv::HelperRepo>(*store(), owner->id, std::move(h)) : 0;
}

// Empty both for an unknown customer number and for an idx that finds no row.
std::optional<srv::Animal> EmbeddedServer::animal(const std::string& custno, int64_t idx) {
    const auto owner = account(custno);
    return owner ? readOwned<srv::AnimalRepo, srv::Animal>(*store(), owner->id, idx) : std::nullopt;
}

std::optional<srv::Item> EmbeddedServer::item(const std::string& custno, int64_t idx) {
    const auto owner = account(custno);
    return owner ? readOwned<srv::ItemRepo, srv::Item>(*store(), owner->id, idx) : std::nullopt;
}

std::optional<srv::Helper> EmbeddedServer::helper(const std::string& custno, int64_t idx) {
    const auto owner = account(custno);
    return owner ? readOwned<srv::HelperRepo, srv::Helper>(*store(), owner->id, idx) : std::nullopt;
}

bool EmbeddedServer::editAnimal(const std::string& custno, int64_t idx, const std::function<void(srv::Animal&)>& change) {
    const auto owner = account(custno);
    if (!owner) return false;
    return store()->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
        auto a = srv::AnimalRepo::owned(tx, owner->id, idx, true);
        if (!a) return false;
        change(*a);
        return srv::AnimalRepo::update(tx, *a);
    }) == srv::TxStatus::Committed;
}

} // namespace test
