#pragma once
// PostgreSQL backend through libpq: a pool of connections, READ COMMITTED transactions in which
// the repositories lock the rows they change (SELECT ... FOR UPDATE); serialisation failures
// and deadlocks are retried.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Store.h"

namespace srv {

class PgConnection;

class PgStore final : public Store {
public:
    ~PgStore() override;
    static std::unique_ptr<PgStore> open(const std::string& url, std::string* error);
    Dialect dialect() const override { return Dialect::Postgres; }
    TxStatus transact(TxMode mode, const std::function<bool(Tx&)>& fn) override;
    // Deadlocks the database broke in this store's transactions since it opened.
    int64_t deadlocks() const { return deadlocks_.load(); }

private:
    explicit PgStore(std::string url);
    std::unique_ptr<PgConnection> acquire();
    void release(std::unique_ptr<PgConnection> c);

    std::string url_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    // Connections open at most at once: requests beyond them wait for a free one, so that a few
    // server processes stay within the cluster's connection limit.
    // 48 covers the default sizing's requests in progress (31 + 16); two servers on one cluster
    // still fit PostgreSQL's default limit of 100.
    static constexpr int kMaxConnections = 48;
    int open_ = 0;
    std::atomic<int64_t> deadlocks_{0};
};

} // namespace srv
