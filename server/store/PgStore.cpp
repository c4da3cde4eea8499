#include "server/store/PgStore.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "server/util/Log.h"

namespace srv {

class PgConnection {
public:
    ~PgConnection() {
        if (conn_) PQfinish(conn_);
    }
    static std::unique_ptr<PgConnection> open(const std::string& url, std::string* error) {
        auto c = std::unique_ptr<PgConnection>(new PgConnection());
        c->conn_ = PQconnectdb(url.c_str());
        if (!c->conn_ || PQstatus(c->conn_) != CONNECTION_OK) {
            // The message may quote the address but never a password we could leak: libpq
            // reports the host and the reason only.
            if (error) *error = std::string("cannot connect to PostgreSQL: ") + (c->conn_ ? PQerrorMessage(c->conn_) : "?");
            return nullptr;
        }
        PQsetNoticeProcessor(c->conn_, [](void*, const char*) {}, nullptr);
        return c;
    }
    PGconn* raw() { return conn_; }
    bool healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }
    // Statements with parameters run prepared, parsed and planned once per connection; the
    // statements of the schema run once and are not kept.
    const std::string* preparedName(const std::string& sql) const {
        const auto it = prepared_.find(sql);
        return it == prepared_.end() ? nullptr : &it->second;
    }
    bool roomForPrepared() const { return prepared_.size() < 512; }
    const std::string& addPrepared(const std::string& sql, std::string name) { return prepared_[sql] = std::move(name); }
    size_t preparedCount() const { return prepared_.size(); }

private:
    PgConnection() = default;
    PGconn* conn_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;
};

namespace {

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

bool simple(PGconn* c, const char* sql) {
    PgResult r(PQexec(c, sql));
    return r.get() && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
}

class PgTx final : public Tx {
public:
    explicit PgTx(PgConnection& c) : c_(c) {}
    Dialect dialect() const override { return Dialect::Postgres; }
    bool failed() const override { return failed_; }
    std::string errorText() const override { return error_; }
    void abort() override { aborted_ = true; }
    bool aborted() const { return aborted_; }
    bool retryable() const { return retryable_; }
    bool deadlocked() const { return deadlocked_; }

    std::optional<DbResult> query(std::string_view sql, const std::vector<DbValue>& params) override {
        if (failed_) return std::nullopt;
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        for (size_t i = 0; i < params.size(); ++i) {
            if (std::holds_alternative<std::nullptr_t>(params[i])) continue;
            if (auto* v = std::get_if<int64_t>(&params[i])) texts[i] = std::to_string(*v);
            else if (auto* d = std::get_if<double>(&params[i])) {
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.17g", *d);
                texts[i] = buf;
            } else texts[i] = std::get<std::string>(params[i]);
            values[i] = texts[i].c_str();
        }
        const std::string text(sql);
        const int n = static_cast<int>(params.size());
        const std::string* name = n > 0 ? c_.preparedName(text) : nullptr;
        if (!name && n > 0 && c_.roomForPrepared()) {
            std::string fresh = "vn" + std::to_string(c_.preparedCount());
            PgResult made(PQprepare(c_.raw(), fresh.c_str(), text.c_str(), n, nullptr));
            if (!made.get() || PQresultStatus(made.get()) != PGRES_COMMAND_OK) return fail(made.get(), text);
            name = &c_.addPrepared(text, std::move(fresh));
        }
        PgResult r(name ? PQexecPrepared(c_.raw(), name->c_str(), n, values.data(), nullptr, nullptr, 0)
                        : PQexecParams(c_.raw(), text.c_str(), n, nullptr, values.data(), nullptr, nullptr, 0));
        const auto st = r.get() ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) return fail(r.get(), text);
        DbResult result;
        const int rows = PQntuples(r.get());
        const int cols = PQnfields(r.get());
        result.rows.reserve(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            std::vector<std::optional<std::string>> row;
            row.reserve(static_cast<size_t>(cols));
            for (int k = 0; k < cols; ++k) {
                if (PQgetisnull(r.get(), i, k)) row.emplace_back(std::nullopt);
                else row.emplace_back(std::string(PQgetvalue(r.get(), i, k), static_cast<size_t>(PQgetlength(r.get(), i, k))));
            }
            result.rows.emplace_back(std::move(row));
        }
        const char* tuples = PQcmdTuples(r.get());
        result.affected = tuples && *tuples ? std::atoll(tuples) : 0;
        return result;
    }

private:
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

std::unique_ptr<PgStore> PgStore::open(const std::string& url, std::string* error) {
    auto store = std::unique_ptr<PgStore>(new PgStore(url));
    auto first = PgConnection::open(url, error);
    if (!first) return nullptr;
    store->idle_.push_back(std::move(first));
    store->open_ = 1;
    return store;
}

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
        ++open_;
    }
    std::string err;
    auto c = PgConnection::open(url_, &err);
    if (!c) {
        logError(err);
        std::lock_guard lock(mutex_);
        --open_;
        freed_.notify_one();
    }
    return c;
}

void PgStore::release(std::unique_ptr<PgConnection> c) {
    std::lock_guard lock(mutex_);
    if (c->healthy()) idle_.push_back(std::move(c));
    else --open_;
    freed_.notify_one();
}

TxStatus PgStore::transact(TxMode mode, const std::function<bool(Tx&)>& fn) {
    auto conn = acquire();
    if (!conn) return TxStatus::Failed;
    TxStatus status = TxStatus::Failed;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!simple(conn->raw(), mode == TxMode::Write ? "BEGIN" : "BEGIN READ ONLY")) {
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
            status = TxStatus::Failed;
            continue;
        }
        simple(conn->raw(), "ROLLBACK");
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
        if (!tx.retryable()) break;
    }
    release(std::move(conn));
    return status;
}

} // namespace srv
