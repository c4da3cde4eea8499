/*
 * Runs each transaction on a pooled connection that caches its prepared statements, and reports
 * how it ended. A read runs on the calling thread; a write joins a queue whose current leader runs
 * the whole batch on one connection, falling back to one transaction per writer if the shared one
 * breaks. Both paths may call the given function more than once, so a repeat must do no harm
 * outside the database. Commits report the WAL's length through a hook, which wakes the
 * checkpointing thread. Separate mutexes guard the idle connections, the write queue and the
 * checkpoint flags; none is held while the function runs.
 */
#include "server/store/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "server/util/Log.h"

namespace srv {

namespace {
// "$3" becomes "?3": SQLite numbers "?NNN" parameters by their digits.
std::string toSqliteParams(std::string_view sql) {
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size(); ++i) {
        // Only the sign before a digit changes: "$12" gives "?12", while "$a" or a final "$"
        // stays. Quoted text is not told apart, so values belong in parameters, not in the SQL.
        if (sql[i] == '$' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9') out += '?';
        else out += sql[i];
    }
    return out;
}
} // namespace

// Opened without SQLite's own mutex, so one thread at a time may use it; the pool ensures that by
// handing over ownership.
class SqliteConnection {
public:
    ~SqliteConnection() {
        // Statements go before the handle: sqlite3_close_v2 keeps a connection alive while any of
        // its statements is left.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        if (db_) sqlite3_close_v2(db_);
    }
    static std::unique_ptr<SqliteConnection> open(const std::string& path, const std::string& synchronous,
                                                  std::string* error) {
        auto c = std::unique_ptr<SqliteConnection>(new SqliteConnection());
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        // A failed open usually still yields a handle, which supplies the message here and is
        // closed by the destructor.
        if (sqlite3_open_v2(path.c_str(), &c->db_, flags, nullptr) != SQLITE_OK) {
            if (error) *error = std::string("cannot open database: ") + (c->db_ ? sqlite3_errmsg(c->db_) : "?");
            return nullptr;
        }
        sqlite3_busy_timeout(c->db_, 15000);
        const std::string sync = "PRAGMA synchronous=" + synchronous;
        // Synchronous and foreign_keys are settings of the connection, not of the file, so every
        // new connection runs these again.
        for (const char* pragma : {"PRAGMA journal_mode=WAL", sync.c_str(), "PRAGMA foreign_keys=ON"}) {
            // Switching a new file to WAL needs it alone for a moment, and SQLite answers busy at
            // once rather than through the busy timeout: a second process starting then waits.
            int rc = SQLITE_OK;
            // At most 1500 pauses of 10 ms, about 15 seconds, the same patience as the busy
            // timeout above.
            for (int tries = 0; (rc = sqlite3_exec(c->db_, pragma, nullptr, nullptr, nullptr)) == SQLITE_BUSY && tries < 1500;
                 ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (rc != SQLITE_OK) {
                if (error) *error = std::string("cannot set up database: ") + sqlite3_errmsg(c->db_);
                return nullptr;
            }
        }
        return c;
    }
    sqlite3* db() { return db_; }

    // The connection keeps ownership of the returned statement, so callers reset it but never
    // finalize it. The cache key is the text before translation. Once 512 statements are cached, a
    // new one lasts only until release() drops the temporaries.
    sqlite3_stmt* prepare(std::string_view sql) {
        std::string key(sql);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        sqlite3_stmt* stmt = nullptr;
        const std::string translated = toSqliteParams(sql);
        if (sqlite3_prepare_v2(db_, translated.c_str(), static_cast<int>(translated.size()), &stmt, nullptr) != SQLITE_OK) {
            logError(std::string("sqlite prepare: ") + sqlite3_errmsg(db_));
            return nullptr;
        }
        // Schema statements are run once; keep only statements worth reusing.
        if (cache_.size() < 512) cache_.emplace(std::move(key), stmt);
        else temp_.push_back(stmt);
        return stmt;
    }
    // BEGIN, COMMIT and ROLLBACK as cached statements: they run on every request.
    bool control(const char* sql) {
        sqlite3_stmt* stmt = prepare(sql);
        if (!stmt) return false;
        // These statements yield no rows, so success is DONE at the first step. The reset follows
        // a failure too, leaving the cached statement ready for its next run.
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc == SQLITE_DONE;
    }
    void dropTemporaries() {
        for (auto* s : temp_) sqlite3_finalize(s);
        temp_.clear();
    }

private:
    SqliteConnection() = default;
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
    std::vector<sqlite3_stmt*> temp_;
};

namespace {

// Neither begins nor ends the transaction: it runs statements and records what went wrong, and the
// caller then picks COMMIT or ROLLBACK. failed_ means a database error or a refused write,
// aborted_ a rollback asked for by the function, and busy_ a failure worth another attempt.
class SqliteTx final : public Tx {
public:
    SqliteTx(SqliteConnection& c, bool readOnly) : c_(c), readOnly_(readOnly) {}
    Dialect dialect() const override { return Dialect::Sqlite; }
    bool failed() const override { return failed_; }
    std::string errorText() const override { return error_; }
    void abort() override { aborted_ = true; }
    bool aborted() const { return aborted_; }
    bool busy() const { return busy_; }

    std::optional<DbResult> query(std::string_view sql, const std::vector<DbValue>& params) override {
        if (failed_) return std::nullopt;
        sqlite3_stmt* stmt = c_.prepare(sql);
        if (!stmt) return fail();
        // A read shares the writers' connections but not their commit: it must not write.
        if (readOnly_ && !sqlite3_stmt_readonly(stmt)) {
            failed_ = true;
            error_ = "a read transaction cannot write";
            logError("sqlite: a write in a read transaction refused");
            return std::nullopt;
        }
        // SQLite refuses to bind to a statement that is still mid-run, hence the reset first.
        // Clearing keeps a cached statement from reusing the last call's value for a parameter not
        // given now; it reads as NULL instead.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        for (size_t i = 0; i < params.size(); ++i) {
            // SQLite counts parameters from 1, so params[0] is $1. A value beyond the statement's
            // last parameter fails to bind and fails the transaction.
            const int idx = static_cast<int>(i + 1);
            int rc = SQLITE_OK;
            if (std::holds_alternative<std::nullptr_t>(params[i])) rc = sqlite3_bind_null(stmt, idx);
            else if (auto* v = std::get_if<int64_t>(&params[i])) rc = sqlite3_bind_int64(stmt, idx, *v);
            else if (auto* d = std::get_if<double>(&params[i])) rc = sqlite3_bind_double(stmt, idx, *d);
            else {
                const auto& s = std::get<std::string>(params[i]);
                // SQLITE_TRANSIENT makes SQLite take its own copy, since the cached statement
                // outlives the caller's strings.
                rc = sqlite3_bind_text(stmt, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) return fail();
        }
        DbResult result;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                const int n = sqlite3_column_count(stmt);
                std::vector<std::optional<std::string>> cols;
                cols.reserve(static_cast<size_t>(n));
                for (int k = 0; k < n; ++k) {
                    // The type is asked before the text is read, because reading converts the
                    // value and the type is then no longer defined.
                    if (sqlite3_column_type(stmt, k) == SQLITE_NULL) {
                        cols.emplace_back(std::nullopt);
                    } else {
                        // Text first, then its byte count, so that the count is that of the
                        // converted value: the integer 42 gives "42" and 2. Taking the length from
                        // SQLite also keeps zero bytes inside a text.
                        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, k));
                        cols.emplace_back(std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(stmt, k))));
                    }
                }
                result.rows.emplace_back(std::move(cols));
            } else if (rc == SQLITE_DONE) {
                break;
            } else {
                // Busy is left to the caller's retry, and a broken constraint is an ordinary
                // outcome, so neither is logged. The mask reduces an extended code to its primary
                // one: 2067 (unique constraint) & 0xff is 19, SQLITE_CONSTRAINT.
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) busy_ = true;
                else if ((rc & 0xff) != SQLITE_CONSTRAINT) logError(std::string("sqlite step: ") + sqlite3_errmsg(c_.db()));
                // Takes the message before any further call on the connection can replace it.
                auto failure = fail();
                sqlite3_reset(stmt);
                return failure;
            }
        }
        // Meaningful after INSERT, UPDATE or DELETE only; other statements do not set SQLite's
        // change count.
        result.affected = sqlite3_changes(c_.db());
        sqlite3_reset(stmt);
        return result;
    }

private:
    std::nullopt_t fail() {
        failed_ = true;
        error_ = sqlite3_errmsg(c_.db());
        return std::nullopt;
    }
    SqliteConnection& c_;
    const bool readOnly_;
    bool failed_ = false;
    bool aborted_ = false;
    bool busy_ = false;
    std::string error_;
};

} // namespace

namespace {
// WAL pages after which a checkpoint is due (SQLite's own default).
constexpr int kCheckpointPages = 1000;
// A checkpoint runs at least this often while the WAL holds anything.
constexpr auto kCheckpointEvery = std::chrono::seconds(1);

// Before SQLite starts: its memory statistics take one process-wide mutex on every allocation,
// which every worker then queues on. Nothing here reads them.
void configureSqliteOnce() {
    // SQLite accepts this setting only before it is initialised, so open() calls here ahead of its
    // first connection, and opening further stores does not repeat it.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}
} // namespace

SqliteStore::SqliteStore(std::string path, std::string synchronous)
    : path_(std::move(path)), synchronous_(std::move(synchronous)) {}

SqliteStore::~SqliteStore() {
    {
        // Set under the mutex so that the checkpointer cannot miss it between testing its
        // condition and going to sleep. The join must finish before the members go, as the thread
        // uses them; there is no thread to join when open() gave up early.
        std::lock_guard lock(checkpointMutex_);
        ending_ = true;
    }
    checkpointWanted_.notify_all();
    if (checkpointer_.joinable()) checkpointer_.join();
}

std::unique_ptr<SqliteConnection> SqliteStore::connect(std::string* error) {
    auto c = SqliteConnection::open(path_, synchronous_, error);
    // The commit that fills the WAL only wakes the checkpointer instead of checkpointing itself
    // (with FULL durability, a sync of the whole file while every other writer waits).
    if (c) sqlite3_wal_hook(c->db(), &SqliteStore::walHook, this);
    return c;
}

// Called on the committing thread once the commit is done. It must return SQLITE_OK, since any
// other code would be reported as an error of a COMMIT that took effect. At 999 pages it returns
// without locking; at 1000 it wakes the checkpointer.
int SqliteStore::walHook(void* self, sqlite3*, const char*, int pages) {
    if (pages < kCheckpointPages) return SQLITE_OK;
    auto* store = static_cast<SqliteStore*>(self);
    {
        std::lock_guard lock(store->checkpointMutex_);
        store->walLong_ = true;
    }
    store->checkpointWanted_.notify_one();
    return SQLITE_OK;
}

void SqliteStore::checkpoints(std::unique_ptr<SqliteConnection> c) {
    std::unique_lock lock(checkpointMutex_);
    while (!ending_) {
        checkpointWanted_.wait_for(lock, kCheckpointEvery, [this] { return ending_ || walLong_; });
        if (ending_) break;
        // Cleared before the checkpoint, not after, so that a commit signalling meanwhile brings
        // another round at once. The mutex is free during the copying, or walHook() would hold up
        // that commit.
        walLong_ = false;
        lock.unlock();
        // PASSIVE: copies what no reader still needs, beside the readers and writers.
        sqlite3_wal_checkpoint_v2(c->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

bool SqliteStore::validSynchronous(const std::string& mode) {
    // The match is exact: "full" is refused.
    return mode == "OFF" || mode == "NORMAL" || mode == "FULL" || mode == "EXTRA";
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, const std::string& synchronous, std::string* error) {
    // Checked here: the pragma is built from the text, and SQLite ignores a value it does not know.
    if (!validSynchronous(synchronous)) {
        if (error) *error = "sqlite synchronous must be OFF, NORMAL, FULL or EXTRA, not \"" + synchronous + "\"";
        return nullptr;
    }
    configureSqliteOnce();
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(path, synchronous));
    auto first = store->connect(error);
    if (!first) return nullptr;
    store->idle_.push_back(std::move(first));
    // Opened directly, without connect(), so it carries no hook, and opened before the thread
    // starts so that a failure can still be returned to the caller.
    auto checkpointing = SqliteConnection::open(path, synchronous, error);
    if (!checkpointing) return nullptr;
    // The raw pointer stays valid because the store lives on the heap and its destructor joins the
    // thread.
    store->checkpointer_ = std::thread([s = store.get(), c = std::move(checkpointing)]() mutable { s->checkpoints(std::move(c)); });
    return store;
}

std::unique_ptr<SqliteConnection> SqliteStore::acquire() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            // The connection returned last goes out first, which favours one whose statements are
            // already prepared.
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
    }
    std::string err;
    // Opened outside the mutex, so a slow open does not block others. Every connection later goes
    // to the idle list, which therefore grows to the peak of concurrent use. Null when opening
    // fails.
    auto c = connect(&err);
    if (!c) logError(err);
    return c;
}

// Expects a connection with its transaction ended, as the next user starts with BEGIN.
void SqliteStore::release(std::unique_ptr<SqliteConnection> c) {
    c->dropTemporaries();
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(c));
}

// Lives on the stack of its thread's write() call. The pointer in the queue stays good because
// that call does not return before done is set.
struct SqliteStore::Writer {
    const std::function<bool(Tx&)>* fn;
    TxStatus status = TxStatus::Failed;
    std::exception_ptr thrown;  // rethrown on the writer's own thread
    bool done = false;
};

TxStatus SqliteStore::transact(TxMode mode, const std::function<bool(Tx&)>& fn) {
    if (mode == TxMode::Write) return write(fn);
    auto conn = acquire();
    if (!conn) return TxStatus::Failed;
    TxStatus status = TxStatus::Failed;
    // Only a failed BEGIN, a failed COMMIT or a busy statement leads to another attempt, up to
    // three in all. Other errors would recur, and a function that declines gets RolledBack at
    // once.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!conn->control("BEGIN")) {
            logWarn(std::string("sqlite begin: ") + sqlite3_errmsg(conn->db()));
            continue;
        }
        SqliteTx tx(*conn, true);
        const bool want = fn(tx);
        if (want && !tx.failed() && !tx.aborted()) {
            if (conn->control("COMMIT")) {
                status = TxStatus::Committed;
                break;
            }
            logWarn(std::string("sqlite commit: ") + sqlite3_errmsg(conn->db()));
            conn->control("ROLLBACK");
            status = TxStatus::Failed;
            continue;
        }
        conn->control("ROLLBACK");
        if (!tx.failed()) {
            status = TxStatus::RolledBack;
            break;
        }
        status = TxStatus::Failed;
        if (!tx.busy()) break;
    }
    release(std::move(conn));
    return status;
}

// While one writer leads, later ones gather: if B, C and D arrive during A's commit, one of them
// leads next and runs all three. The function may thus run on another writer's thread. It must not
// start a write on the same store, which would wait for a leader that is itself waiting for the
// function.
TxStatus SqliteStore::write(const std::function<bool(Tx&)>& fn) {
    Writer me{&fn};
    std::unique_lock lock(writersMutex_);
    waiting_.push_back(&me);
    while (!me.done) {
        if (leading_) {
            groupDone_.wait(lock);
            continue;
        }
        leading_ = true;
        // Taken in order of arrival; emptying the queue lets writers who come during the commit
        // form the next group. The leader's own entry is always in it, so leading once ends its
        // loop.
        const std::vector<Writer*> group(waiting_.begin(), waiting_.end());
        waiting_.clear();
        lock.unlock();
        writeGroup(group);
        lock.lock();
        // Set under the mutex, after status and thrown are final, so a woken writer reads finished
        // results.
        for (auto* w : group) w->done = true;
        leading_ = false;
        groupDone_.notify_all();
    }
    lock.unlock();
    if (me.thrown) std::rethrow_exception(me.thrown);
    return me.status;
}

namespace {
// One writer's work inside the open transaction; true when it wants its changes kept.
bool runWriter(SqliteTx& tx, const std::function<bool(Tx&)>& fn, std::exception_ptr& thrown) {
    // An exception must not escape here: it may belong to another thread's writer, and would
    // unwind the leader with the group unfinished.
    try {
        return fn(tx) && !tx.failed() && !tx.aborted();
    } catch (...) {
        thrown = std::current_exception();
        return false;
    }
}
} // namespace

TxStatus SqliteStore::writeAlone(SqliteConnection& c, Writer& w) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Forgets an exception from the group's run or an earlier attempt, so that a run that now
        // succeeds does not rethrow it.
        w.thrown = nullptr;
        if (!c.control("BEGIN IMMEDIATE")) {
            logWarn(std::string("sqlite begin: ") + sqlite3_errmsg(c.db()));
            continue;
        }
        SqliteTx tx(c, false);
        if (runWriter(tx, *w.fn, w.thrown)) {
            if (c.control("COMMIT")) return TxStatus::Committed;
            logWarn(std::string("sqlite commit: ") + sqlite3_errmsg(c.db()));
            c.control("ROLLBACK");
            continue;
        }
        c.control("ROLLBACK");
        // The order decides the outcome: a thrown exception is Failed without a retry, a declined
        // change is RolledBack, and of the database errors only busy tries again.
        if (w.thrown) return TxStatus::Failed;
        if (!tx.failed()) return TxStatus::RolledBack;
        if (!tx.busy()) break;
    }
    return TxStatus::Failed;
}

void SqliteStore::writeGroup(const std::vector<Writer*>& group) {
    auto conn = acquire();
    if (!conn) return;  // every writer keeps Failed
    auto& c = *conn;
    // A single writer needs no savepoint and goes straight to writeAlone() below, as does everyone
    // when BEGIN fails.
    bool together = group.size() > 1 && c.control("BEGIN IMMEDIATE");
    for (size_t i = 0; together && i < group.size(); ++i) {
        auto& w = *group[i];
        if (!c.control("SAVEPOINT writer")) {
            together = false;
            break;
        }
        SqliteTx tx(c, false);
        const bool keep = runWriter(tx, *w.fn, w.thrown);
        // Some errors end the whole transaction; then each writer runs again on its own.
        if (sqlite3_get_autocommit(c.db()) || tx.busy()) {
            together = false;
            break;
        }
        // ROLLBACK TO undoes the writer's changes but leaves its savepoint open, so RELEASE
        // follows in both cases.
        if (!keep) c.control("ROLLBACK TO writer");
        if (!c.control("RELEASE writer")) {
            together = false;
            break;
        }
        // Provisional until the shared COMMIT succeeds; otherwise writeAlone() replaces it.
        w.status = keep ? TxStatus::Committed : (tx.failed() || w.thrown ? TxStatus::Failed : TxStatus::RolledBack);
    }
    if (together && c.control("COMMIT")) {
        release(std::move(conn));
        return;
    }
    if (!sqlite3_get_autocommit(c.db())) c.control("ROLLBACK");
    // Everyone runs again, even writers whose savepoint was released, because their changes went
    // with the shared transaction. One function can therefore run four times: once in the group
    // and three times alone.
    for (auto* w : group) w->status = writeAlone(c, *w);
    release(std::move(conn));
}

} // namespace srv
