#pragma once
// Shared helpers of the server tests: temporary folders, the backends under test, an embedded
// server on ephemeral loopback ports, and an HTTP client for the three request forms.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Server.h"
#include "server/http/BlockingHttpClient.h"
#include "server/store/Store.h"

namespace srvtest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

enum class Backend { Sqlite, Postgres };
std::string backendName(Backend b);

// A database of its own for one test: a SQLite file in dir, or a fresh schema of the
// PostgreSQL cluster named by VN_TEST_PG_URL (dropped on destruction). url() is empty when the
// backend is not available.
class TestDatabase {
public:
    TestDatabase(Backend b, const TempDir& dir);
    ~TestDatabase();
    bool available() const { return !url_.empty(); }
    const std::string& url() const { return url_; }

private:
    std::string url_;
    std::string adminUrl_, schema_;
};

// A clock that tests move by hand.
struct ManualClock {
    std::shared_ptr<std::atomic<int64_t>> now = std::make_shared<std::atomic<int64_t>>(1'800'000'000);
    std::function<int64_t()> fn() const {
        auto n = now;
        return [n] { return n->load(); };
    }
};

struct HttpReply {
    int status = 0;  // 0: no answer at all
    std::string body;
    nlohmann::json json;  // discarded when the body is not JSON
    std::string errcode() const;
    std::string flag() const;
    const nlohmann::json& result() const;
};

class TestServer {
public:
    // Skips nothing by itself: check started() (a backend may be unavailable).
    TestServer(const std::string& dbUrl, nlohmann::json settingsPatch = nullptr);
    ~TestServer();
    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    srv::Server& server() { return *server_; }
    const TempDir& dataDir() const { return dir_; }
    ManualClock& clock() { return clock_; }

    HttpReply action(const nlohmann::json& obj);  // flat, on the action page
    HttpReply postForm(bool portal, const std::string& path, const std::string& myObject);
    HttpReply enveloped(const std::string& path, const nlohmann::json& obj);  // on the portal
    HttpReply upload(const std::vector<std::pair<std::string, std::string>>& fields,
                     const std::optional<std::string>& png);
    HttpReply credit(const nlohmann::json& obj, const std::string& key = "");
    HttpReply get(bool portal, const std::string& rawPath);  // sent as written, not re-encoded
    HttpReply raw(bool portal, const std::string& path, const std::string& body, const std::string& contentType);

    // A new account through "new_user_db"; its customer number.
    std::string newAccount(const std::string& deviceId, const std::string& nick = "Nupa");

private:
    // A fresh connection for each call: tests send from several threads at once.
    srv::BlockingHttpClient client(bool portal) const;
    TempDir dir_;
    ManualClock clock_;
    std::unique_ptr<srv::Server> server_;
    bool started_ = false;
    std::string error_;
};

// A valid 1 x 1 PNG.
const std::string& tinyPng();

} // namespace srvtest
