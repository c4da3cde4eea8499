#pragma once
// One storage interface, two backends. All SQL is written once, with $1..$n placeholders and
// bound parameters only; a backend maps the few dialect differences (see Tx::forUpdate).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace srv {

enum class Dialect { Sqlite, Postgres };

// A bound parameter.
using DbValue = std::variant<std::nullptr_t, int64_t, double, std::string>;

// One result row; every column read as text (NULL as none) and converted on access.
class DbRow {
public:
    explicit DbRow(std::vector<std::optional<std::string>> cols) : cols_(std::move(cols)) {}
    size_t size() const { return cols_.size(); }
    bool isNull(size_t i) const { return i >= cols_.size() || !cols_[i]; }
    std::string text(size_t i) const { return isNull(i) ? std::string() : *cols_[i]; }
    int64_t integer(size_t i) const;
    double real(size_t i) const;

private:
    std::vector<std::optional<std::string>> cols_;
};

struct DbResult {
    std::vector<DbRow> rows;
    int64_t affected = 0;
    bool empty() const { return rows.empty(); }
};

struct DbStatement {
    std::string sql;
    std::vector<DbValue> params;
};

// A transaction in progress. After the first failed statement every later one fails at once,
// and the transaction rolls back.
class Tx {
public:
    virtual ~Tx() = default;
    virtual Dialect dialect() const = 0;
    virtual std::optional<DbResult> query(std::string_view sql, const std::vector<DbValue>& params) = 0;
    // Statements that do not depend on each other's results, run in order as query() would run
    // them; PostgreSQL sends them together and waits once.
    virtual std::vector<std::optional<DbResult>> queryAll(const std::vector<DbStatement>& statements) {
        std::vector<std::optional<DbResult>> out;
        out.reserve(statements.size());
        for (const auto& s : statements) out.push_back(query(s.sql, s.params));
        // As on PostgreSQL: a failure leaves no result of the others to go by.
        if (failed())
            for (auto& r : out) r.reset();
        return out;
    }
    std::optional<DbResult> query(std::string_view sql, std::initializer_list<DbValue> params = {}) {
        return query(sql, std::vector<DbValue>(params));
    }
    bool exec(std::string_view sql, std::initializer_list<DbValue> params = {}) {
        return query(sql, std::vector<DbValue>(params)).has_value();
    }
    // Row lock suffix for SELECT: PostgreSQL locks the rows; SQLite already holds the write lock.
    std::string_view forUpdate() const { return dialect() == Dialect::Postgres ? " FOR UPDATE" : ""; }
    virtual bool failed() const = 0;
    // The database's own message for the statement that failed; empty when none failed. It may
    // quote values, so it is for start-up and tool reports, not request logs.
    virtual std::string errorText() const = 0;
    // Marks the transaction to roll back without a database error.
    virtual void abort() = 0;
};

enum class TxMode { Read, Write };

enum class TxStatus { Committed, RolledBack, Failed };

struct StoreOptions {
    // SQLite's durability: "FULL" keeps every acknowledged write through a power loss; "NORMAL"
    // survives a killed process but may lose the last writes when the machine loses power.
    std::string sqliteSynchronous = "FULL";
};

class Store {
public:
    virtual ~Store() = default;
    virtual Dialect dialect() const = 0;
    // Runs fn in one transaction: committed when fn returns true and no statement failed,
    // otherwise rolled back. Failed means the database itself failed (a server fault).
    virtual TxStatus transact(TxMode mode, const std::function<bool(Tx&)>& fn) = 0;

    // "postgresql://..." or "postgres://..." opens PostgreSQL; "sqlite:PATH", a path, or empty
    // (the file server.db in dataDir) opens SQLite. Runs the migrations.
    static std::unique_ptr<Store> open(const std::string& url, const std::string& dataDir, std::string* error,
                                       const StoreOptions& options = {});
};

} // namespace srv
