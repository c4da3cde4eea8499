#pragma once
// SQLite backend: one file in WAL mode, a pool of connections (one per concurrent request),
// write transactions taken with BEGIN IMMEDIATE so that writers queue instead of deadlocking.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Store.h"

struct sqlite3;

namespace srv {

class SqliteConnection;

class SqliteStore final : public Store {
public:
    ~SqliteStore() override;
    // synchronous: "OFF", "NORMAL", "FULL" or "EXTRA"; anything else is refused.
    static std::unique_ptr<SqliteStore> open(const std::string& path, const std::string& synchronous, std::string* error);
    static bool validSynchronous(const std::string& mode);
    Dialect dialect() const override { return Dialect::Sqlite; }
    TxStatus transact(TxMode mode, const std::function<bool(Tx&)>& fn) override;

private:
    SqliteStore(std::string path, std::string synchronous);
    std::unique_ptr<SqliteConnection> acquire();
    void release(std::unique_ptr<SqliteConnection> c);

    std::string path_;
    std::string synchronous_;
    std::mutex mutex_;
    // Writers of this process queue here instead of in SQLite's sleeping busy handler, which
    // wakes late; other processes are still kept apart by the file lock and the busy timeout.
    std::mutex writeMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
};

} // namespace srv
