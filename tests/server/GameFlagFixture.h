#pragma once
// A server on one backend with one fresh account, and direct access to its records: the base of
// the game-flag tests.
#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/store/AccountRepo.h"
#include "server/store/PossessionRepo.h"

namespace srvtest {

class GameFlagTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    virtual nlohmann::json patch() const { return nullptr; }

    // A flat request of this account: custno and fcode added to the members given.
    HttpReply call(const std::string& flag, nlohmann::json members = nlohmann::json::object(),
                   const std::string& who = "");
    static nlohmann::json purse(int64_t gold = 100000, int64_t feed = 5000);
    static nlohmann::json withPurse(nlohmann::json members, int64_t gold = 100000);

    srv::Account account(const std::string& who = "");
    void edit(const std::function<void(srv::Account&)>& change, const std::string& who = "");
    int64_t addAnimal(int64_t lv, int64_t evolStop = 0, const std::string& who = "", int64_t itemIdx = 0);
    int64_t addItem(int64_t grade, int64_t lv = 1, const std::string& who = "");
    std::optional<srv::Animal> animal(int64_t idx, const std::string& who = "");
    std::optional<srv::Item> item(int64_t idx, const std::string& who = "");
    size_t itemCount(const std::string& who = "");
    size_t animalCount(const std::string& who = "");
    // The first column of the first row the statement reads; -1 when it reads none.
    int64_t scalar(const std::string& sql);
    int64_t now() const { return server->clock().now->load(); }
    void advance(int64_t seconds) { server->clock().now->fetch_add(seconds); }

    TempDir dir;
    TestDatabase db{GetParam(), dir};
    std::unique_ptr<TestServer> server;
    std::string custno, other;  // two accounts

private:
    int64_t idOf(const std::string& who);
};

#define VN_BOTH_BACKENDS(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values(Backend::Sqlite, Backend::Postgres), \
                             [](const auto& p) { return backendName(p.param); })

} // namespace srvtest
