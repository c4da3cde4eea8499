/*
 * Turns a database URL into a migrated store: a PostgreSQL prefix picks that backend, and other
 * text is taken as an SQLite path. A store whose migration fails is destroyed here, so the caller
 * gets a migrated store or null.
 */
#include <filesystem>

#include "server/store/PgStore.h"
#include "server/store/Schema.h"
#include "server/store/SqliteStore.h"

namespace srv {

std::unique_ptr<Store> Store::open(const std::string& url, const std::string& dataDir, std::string* error,
                                   const StoreOptions& options) {
    std::unique_ptr<Store> store;
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        store = PgStore::open(url, error);
    } else {
        std::string path = url;
        if (path.rfind("sqlite:", 0) == 0) path = path.substr(7);
        // A bare "sqlite:" leaves an empty path, which becomes server.db in dataDir, or in the
        // working directory when dataDir is empty too.
        if (path.empty()) path = (std::filesystem::path(dataDir.empty() ? "." : dataDir) / "server.db").string();
        std::error_code ec;
        const auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        store = SqliteStore::open(path, options.sqliteSynchronous, error);
    }
    if (!store) return nullptr;
    if (!migrate(*store, error)) return nullptr;
    return store;
}

} // namespace srv
