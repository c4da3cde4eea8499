#pragma once
// SQLite backend: one file in WAL mode, a pool of connections (one per concurrent request),
// write transactions taken with BEGIN IMMEDIATE so that writers queue instead of deadlocking.
// Writers waiting at once share one commit (each in a savepoint of its own, so that one rolled
// back leaves the others), and the WAL is checkpointed by a thread of its own, never inside a
// request's commit.
#include <deque>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    std::unique_ptr<SqliteConnection> connect(std::string* error);
    struct Writer;
    TxStatus write(const std::function<bool(Tx&)>& fn);
    void writeGroup(const std::vector<Writer*>& group);
    static TxStatus writeAlone(SqliteConnection& c, Writer& w);
    static int walHook(void* self, sqlite3* db, const char* name, int pages);
    void checkpoints(std::unique_ptr<SqliteConnection> c);

    std::string path_;
    std::string synchronous_;
    std::mutex mutex_;
    // Writers of this process queue here instead of in SQLite's sleeping busy handler, which
    // wakes late; other processes are still kept apart by the file lock and the busy timeout.
    // One of them at a time leads: it commits for every writer that waited meanwhile.
    std::mutex writersMutex_;
    std::condition_variable groupDone_;
    std::deque<Writer*> waiting_;
    bool leading_ = false;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool walLong_ = false;
    bool ending_ = false;
    std::thread checkpointer_;
};

} // namespace srv
