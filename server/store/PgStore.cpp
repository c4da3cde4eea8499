/*
 * Runs callbacks against PostgreSQL over a bounded pool of libpq connections. transact borrows a
 * connection, wraps it in a PgTx for the callback and hands it back afterwards; writes are begun,
 * committed or rolled back there and may be tried again, while reads run once without BEGIN.
 * Statements are prepared under names remembered per connection. The first error sticks to the
 * PgTx, so its later queries return none. The idle list and the count of open connections are
 * shared between threads under one mutex.
 */
#include "server/store/PgStore.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "server/util/Log.h"

namespace srv {

namespace {

// Owns one libpq result and clears it once; a copy would clear it twice. It may hold null, which
// libpq returns when it has no result to give.
struct PgResult {
    explicit PgResult(PGresult* r) : r_(r) {}
    ~PgResult() {
        if (r_) PQclear(r_);
    }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PGresult* get() const { return r_; }
    PGresult* r_;
};

// For commands that return no rows: a SELECT would end in PGRES_TUPLES_OK and count as failed
// here.
bool simple(PGconn* c, const char* sql) {
    PgResult r(PQexec(c, sql));
    return r.get() && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
}

} // namespace

// One database session together with the names of the statements prepared in it. Those exist only
// in that session, so the map has to live and die with the connection.
class PgConnection {
public:
    ~PgConnection() {
        if (conn_) PQfinish(conn_);
    }
    static std::unique_ptr<PgConnection> open(const std::string& url, std::string* error) {
        auto c = std::unique_ptr<PgConnection>(new PgConnection());
        // libpq returns an object even when connecting fails, and that must be finished too; the
        // early returns below leave this to the destructor.
        c->conn_ = PQconnectdb(url.c_str());
        if (!c->conn_ || PQstatus(c->conn_) != CONNECTION_OK) {
            // The message may quote the address but never a password we could leak: libpq
            // reports the host and the reason only.
            if (error) *error = std::string("cannot connect to PostgreSQL: ") + (c->conn_ ? PQerrorMessage(c->conn_) : "?");
            return nullptr;
        }
        // Without this, libpq prints the server's notices to stderr.
        PQsetNoticeProcessor(c->conn_, [](void*, const char*) {}, nullptr);
        // Reads run without BEGIN/COMMIT (under READ COMMITTED each statement has its own
        // snapshot either way, so the two round trips bought nothing); the session default keeps
        // them read-only, and writes say READ WRITE in their BEGIN.
        if (!simple(c->conn_, "SET default_transaction_read_only = on")) {
            if (error) *error = std::string("cannot set up a PostgreSQL session: ") + PQerrorMessage(c->conn_);
            return nullptr;
        }
        return c;
    }
    PGconn* raw() { return conn_; }
    // Looks only at what libpq already knows, without a round trip. The broken mark covers a
    // connection that still reports OK but has lost step with the server.
    bool healthy() const { return conn_ && !broken_ && PQstatus(conn_) == CONNECTION_OK; }
    void markBroken() { broken_ = true; }
    // Statements run prepared, parsed and planned once per connection.
    const std::string* preparedName(const std::string& sql) const {
        const auto it = prepared_.find(sql);
        return it == prepared_.end() ? nullptr : &it->second;
    }
    // Bounds what one session holds: names are not dropped again, so after 512 statements new ones
    // run unprepared.
    bool roomForPrepared() const { return prepared_.size() < 512; }
    // The reference stays valid while further names are added, as unordered_map does not move its
    // elements; queryAll keeps such pointers while it prepares the rest of its list.
    const std::string& addPrepared(const std::string& sql, std::string name) { return prepared_[sql] = std::move(name); }
    size_t preparedCount() const { return prepared_.size(); }

private:
    PgConnection() = default;
    PGconn* conn_ = nullptr;
    bool broken_ = false;
    std::unordered_map<std::string, std::string> prepared_;
};

namespace {

// One attempt at a transaction. transact makes a fresh one for each try, so the flags of a failed
// attempt do not carry over.
class PgTx final : public Tx {
public:
    explicit PgTx(PgConnection& c) : c_(c) {}
    Dialect dialect() const override { return Dialect::Postgres; }
    bool failed() const override { return failed_; }
    std::string errorText() const override { return error_; }
    // Only sets a mark: the callback runs on, and transact rolls back a write once it returns.
    void abort() override { aborted_ = true; }
    bool aborted() const { return aborted_; }
    bool retryable() const { return retryable_; }
    bool deadlocked() const { return deadlocked_; }

    std::optional<DbResult> query(std::string_view sql, const std::vector<DbValue>& params) override {
        if (failed_) return std::nullopt;
        const Bound b(params);
        const std::string text(sql);
        const int n = static_cast<int>(params.size());
        const bool keep = n > 0 || reusable(text);
        const std::string* name = keep ? prepared(text, n) : nullptr;
        // No name can mean two things: a statement that runs unprepared, or a preparation that
        // failed. Only the second stops here.
        if (failed_) return std::nullopt;
        PgResult r(name ? PQexecPrepared(c_.raw(), name->c_str(), n, b.values.data(), nullptr, nullptr, 0)
                        : PQexecParams(c_.raw(), text.c_str(), n, nullptr, b.values.data(), nullptr, nullptr, 0));
        return toResult(r.get(), text);
    }

    std::vector<std::optional<DbResult>> queryAll(const std::vector<DbStatement>& list) override {
        // Each statement prepared first (once per connection), then all of them in one pipeline.
        std::vector<const std::string*> names;
        for (const auto& st : list) {
            if (failed_) break;
            names.push_back(prepared(st.sql, static_cast<int>(st.params.size())));
            if (!names.back()) return Tx::queryAll(list);
        }
        std::vector<std::optional<DbResult>> out(list.size());
        // A single statement has no round trips to save, so it takes the base class's way, as does
        // a connection that cannot enter pipeline mode.
        if (failed_ || list.size() < 2 || PQenterPipelineMode(c_.raw()) != 1) return failed_ ? out : Tx::queryAll(list);
        std::vector<Bound> bound;
        bound.reserve(list.size());
        size_t sent = 0;
        for (; sent < list.size(); ++sent) {
            bound.emplace_back(list[sent].params);
            if (PQsendQueryPrepared(c_.raw(), names[sent]->c_str(), static_cast<int>(list[sent].params.size()),
                                    bound.back().values.data(), nullptr, nullptr, 0) != 1)
                break;
        }
        // Sent even if a statement above could not be, since the marker ends the pipeline and lets
        // the results be read up to a known point.
        bool intact = PQpipelineSync(c_.raw()) == 1;
        // Results arrive in the order of sending, so the i-th belongs to list[i].
        for (size_t i = 0; i < sent && intact; ++i) {
            PgResult r(PQgetResult(c_.raw()));
            if (!r.get()) {
                intact = false;
                break;
            }
            // After a failure the server skips the rest of the pipeline.
            if (!failed_ && PQresultStatus(r.get()) != PGRES_PIPELINE_ABORTED) out[i] = toResult(r.get(), list[i].sql);
            else failed_ = true;
            PgResult end(PQgetResult(c_.raw()));  // each statement's results end with none
        }
        if (intact) {
            // The marker's own result follows the last statement's; finding it here shows that
            // both sides are in step again.
            PgResult sync(PQgetResult(c_.raw()));
            intact = sync.get() && PQresultStatus(sync.get()) == PGRES_PIPELINE_SYNC;
        }
        if (!intact || PQexitPipelineMode(c_.raw()) != 1) {
            // Out of step with the server: the connection is not used again.
            c_.markBroken();
            if (!failed_) fail(nullptr, list[0].sql);
        }
        // With three statements and a failed third send, sent is 2 and list[2] is the one
        // reported.
        if (sent < list.size() && !failed_) fail(nullptr, list[sent].sql);
        // All or nothing: answers that arrived before the failure are dropped as well.
        if (failed_)
            for (auto& r : out) r.reset();
        return out;
    }

private:
    // Parameters as libpq takes them: text, NULL as none.
    struct Bound {
        // A pointer left null sends SQL NULL, while an empty string gets a pointer to its
        // terminator and stays an empty string.
        explicit Bound(const std::vector<DbValue>& params) : texts(params.size()), values(params.size(), nullptr) {
            for (size_t i = 0; i < params.size(); ++i) {
                if (std::holds_alternative<std::nullptr_t>(params[i])) continue;
                if (auto* v = std::get_if<int64_t>(&params[i])) texts[i] = std::to_string(*v);
                else if (auto* d = std::get_if<double>(&params[i])) {
                    char buf[40];
                    // 17 significant digits bring back the same double: 0.1 goes out as
                    // 0.10000000000000001.
                    std::snprintf(buf, sizeof buf, "%.17g", *d);
                    texts[i] = buf;
                } else texts[i] = std::get<std::string>(params[i]);
                values[i] = texts[i].c_str();
            }
        }
        // Declaring the move also rules out copies, whose pointers would still lead into the texts
        // of the source.
        Bound(Bound&&) = default;
        std::vector<std::string> texts;
        std::vector<const char*> values;  // point into texts, whose strings stay where they are on a move
    };

    // The statement's name on this connection, prepared now if need be; none when the
    // connection holds too many (it then runs unprepared) or the preparation failed.
    const std::string* prepared(const std::string& text, int n) {
        if (const auto* name = c_.preparedName(text)) return name;
        if (!c_.roomForPrepared()) return nullptr;
        // Names run vn0, vn1 and so on. The count grows only after a successful preparation and
        // never shrinks, so a name in use is not given out twice.
        std::string fresh = "vn" + std::to_string(c_.preparedCount());
        PgResult made(PQprepare(c_.raw(), fresh.c_str(), text.c_str(), n, nullptr));
        if (!made.get() || PQresultStatus(made.get()) != PGRES_COMMAND_OK) {
            fail(made.get(), text);
            return nullptr;
        }
        // Remembered even if this transaction rolls back, since PostgreSQL keeps prepared
        // statements for the session and not for the transaction.
        return &c_.addPrepared(text, std::move(fresh));
    }

    // Copies the cells out, so the result can be cleared by its owner afterwards. A null result
    // counts as a fatal error.
    std::optional<DbResult> toResult(PGresult* res, const std::string& text) {
        const auto st = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) return fail(res, text);
        DbResult result;
        const int rows = PQntuples(res);
        const int cols = PQnfields(res);
        result.rows.reserve(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            std::vector<std::optional<std::string>> row;
            row.reserve(static_cast<size_t>(cols));
            for (int k = 0; k < cols; ++k) {
                if (PQgetisnull(res, i, k)) row.emplace_back(std::nullopt);
                else row.emplace_back(std::string(PQgetvalue(res, i, k), static_cast<size_t>(PQgetlength(res, i, k))));
            }
            result.rows.emplace_back(std::move(row));
        }
        // The count comes as text, "3" after an update of three rows, and is empty for commands
        // that have none, which gives 0.
        const char* tuples = PQcmdTuples(res);
        result.affected = tuples && *tuples ? std::atoll(tuples) : 0;
        return result;
    }

    // Statements without parameters that requests repeat; the schema's run once and are not kept.
    static bool reusable(const std::string& sql) {
        // Matches only at the very start and in upper case; a statement with a leading blank or in
        // lower case runs unprepared.
        for (const char* head : {"SELECT ", "INSERT ", "UPDATE ", "DELETE ", "WITH "})
            if (sql.rfind(head, 0) == 0) return true;
        return false;
    }
    // Returns none so that callers can pass it straight on. States 40001 (serialisation failure)
    // and 40P01 (deadlock) mark the attempt as worth repeating. Class 23, the constraint
    // violations, is left out of the log; its text is still kept in error_.
    std::nullopt_t fail(PGresult* r, const std::string& text) {
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        const char* message = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        error_ = std::string(state ? state : "?") + ": " + (message ? message : PQerrorMessage(c_.raw()));
        deadlocked_ = state && std::strcmp(state, "40P01") == 0;
        if (state && (std::strcmp(state, "40001") == 0 || deadlocked_)) retryable_ = true;
        else if (!state || std::strncmp(state, "23", 2) != 0) {
            // The state and our own statement only: the server's message may quote values.
            logError(std::string("postgres error ") + (state ? state : "?") + " in: " + text.substr(0, 80));
        }
        failed_ = true;
        return std::nullopt;
    }
    PgConnection& c_;
    bool failed_ = false;
    bool aborted_ = false;
    bool retryable_ = false;
    bool deadlocked_ = false;
    std::string error_;
};

} // namespace

PgStore::PgStore(std::string url) : url_(std::move(url)) {}
PgStore::~PgStore() = default;

// Connects once right away, so that a wrong address shows here and not at the first request. That
// connection counts as open from the start.
std::unique_ptr<PgStore> PgStore::open(const std::string& url, std::string* error) {
    auto store = std::unique_ptr<PgStore>(new PgStore(url));
    auto first = PgConnection::open(url, error);
    if (!first) return nullptr;
    store->idle_.push_back(std::move(first));
    store->open_ = 1;
    return store;
}

// open_ counts idle and lent connections and those just being opened. Idle ones are tried from the
// most recently returned; an unhealthy one is closed and its place freed. At the limit the caller
// waits, without a timeout, until release or a failed open wakes it.
std::unique_ptr<PgConnection> PgStore::acquire() {
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            while (!idle_.empty()) {
                auto c = std::move(idle_.back());
                idle_.pop_back();
                if (c->healthy()) return c;
                --open_;
            }
            if (open_ < kMaxConnections) break;
            freed_.wait(lock);
        }
        // The place is taken before the lock is let go, so that threads connecting at the same
        // time cannot exceed the limit, while the slow connect itself holds up nobody else.
        ++open_;
    }
    std::string err;
    auto c = PgConnection::open(url_, &err);
    if (!c) {
        logError(err);
        std::lock_guard lock(mutex_);
        // Gives the reserved place back and wakes a waiter, which would otherwise sleep on
        // although there is room.
        --open_;
        freed_.notify_one();
    }
    return c;
}

void PgStore::release(std::unique_ptr<PgConnection> c) {
    std::lock_guard lock(mutex_);
    if (c->healthy()) idle_.push_back(std::move(c));
    else --open_;
    // Needed in both cases: a waiter takes the idle connection or uses the freed place to open a
    // new one.
    freed_.notify_one();
}

TxStatus PgStore::transact(TxMode mode, const std::function<bool(Tx&)>& fn) {
    auto conn = acquire();
    if (!conn) return TxStatus::Failed;
    TxStatus status = TxStatus::Failed;
    if (mode == TxMode::Read) {
        PgTx tx(*conn);
        const bool want = fn(tx);
        // A failed statement outweighs the callback's answer. Committed here only means that the
        // read succeeded, as there is nothing to commit.
        status = tx.failed() ? TxStatus::Failed : want && !tx.aborted() ? TxStatus::Committed : TxStatus::RolledBack;
        release(std::move(conn));
        return status;
    }
    // The callback runs again from the start on each try, up to five times, so whatever it sets
    // outside the transaction must bear being set again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!simple(conn->raw(), "BEGIN READ WRITE")) {
            logWarn(std::string("postgres begin: ") + PQerrorMessage(conn->raw()));
            break;
        }
        PgTx tx(*conn);
        const bool want = fn(tx);
        if (want && !tx.failed() && !tx.aborted()) {
            if (simple(conn->raw(), "COMMIT")) {
                status = TxStatus::Committed;
                break;
            }
            // A commit can fail on a serialisation conflict as well.
            simple(conn->raw(), "ROLLBACK");
            // Stands as the answer if this was the last try. If the connection is gone, the next
            // BEGIN fails and ends the loop.
            status = TxStatus::Failed;
            continue;
        }
        // After a failed statement the session refuses further ones until this runs, and the
        // connection must not return to the pool with a transaction open.
        simple(conn->raw(), "ROLLBACK");
        // No error means that the callback declined or aborted: that is its decision, and it is
        // not repeated.
        if (!tx.failed()) {
            status = TxStatus::RolledBack;
            break;
        }
        status = TxStatus::Failed;
        if (tx.deadlocked()) {
            // Retried, yet each one costs the deadlock timeout: a sign of locks taken out of order.
            deadlocks_.fetch_add(1);
            logWarn("postgres: a deadlock was broken and the transaction retried");
        }
        // Only a serialisation failure or a deadlock earns another try; a constraint violation,
        // for one, ends as Failed.
        if (!tx.retryable()) break;
    }
    release(std::move(conn));
    return status;
}

} // namespace srv
