#pragma once
// The one schema of both backends, as numbered migrations. A migration is a list of statements
// with two dialect tokens: {ID} (an auto-numbered primary key) and {REAL}; a statement that starts
// with {PG} runs on PostgreSQL only.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/Store.h"

namespace srv {

struct Migration {
    int version;
    std::vector<std::string_view> statements;
};

const std::vector<Migration>& schemaMigrations();
std::string dialectSql(std::string_view sql, Dialect d);
// Holds, until the transaction ends, the lock under which processes sharing one PostgreSQL
// database change the schema and the tables rebuilt at start; nothing to take on SQLite, whose
// write transactions exclude each other already.
bool takeSchemaLock(Tx& tx);
// Brings the schema to the newest version (or to upTo) inside one write transaction; false on
// failure.
bool migrate(Store& store, std::string* error, int upTo = std::numeric_limits<int>::max());
int schemaVersion(Store& store);

} // namespace srv
