#include "ServerTestSupport.h"

#include <cstdlib>
#include <random>

#include "server/http/FormText.h"
#include "server/store/PgStore.h"

namespace srvtest {

namespace fs = std::filesystem;

namespace {
std::string randomSuffix() {
    std::random_device rd;
    const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 12; ++i) s += hex[rd() % 16];
    return s;
}

bool pgExec(const std::string& url, const std::string& sql) {
    auto store = srv::PgStore::open(url, nullptr);
    if (!store) return false;
    return store->transact(srv::TxMode::Write, [&](srv::Tx& tx) { return tx.exec(sql); }) == srv::TxStatus::Committed;
}
} // namespace

TempDir::TempDir() {
    path_ = fs::temp_directory_path() / ("vn-server-test-" + randomSuffix());
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string backendName(Backend b) { return b == Backend::Sqlite ? "Sqlite" : "Postgres"; }

TestDatabase::TestDatabase(Backend b, const TempDir& dir) {
    if (b == Backend::Sqlite) {
        url_ = (dir.path() / "test.db").string();
        return;
    }
    const char* env = std::getenv("VN_TEST_PG_URL");
    if (!env || !*env) return;
    adminUrl_ = env;
    schema_ = "t_" + randomSuffix();
    if (!pgExec(adminUrl_, "CREATE SCHEMA " + schema_)) return;
    // Every connection of the store works inside the test's own schema.
    url_ = adminUrl_ + (adminUrl_.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
}

TestDatabase::~TestDatabase() {
    if (!schema_.empty()) pgExec(adminUrl_, "DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
}

std::string HttpReply::errcode() const {
    if (!json.is_object() || !json.contains("info") || !json["info"].is_object()) return {};
    const auto& v = json["info"].value("errcode", nlohmann::json());
    return v.is_string() ? v.get<std::string>() : std::string();
}

std::string HttpReply::flag() const {
    if (!json.is_object() || !json.contains("info") || !json["info"].is_object()) return {};
    const auto& v = json["info"].value("flag", nlohmann::json());
    return v.is_string() ? v.get<std::string>() : std::string();
}

const nlohmann::json& HttpReply::result() const {
    static const nlohmann::json none;
    if (!json.is_object() || !json.contains("result")) return none;
    return json["result"];
}

TestServer::TestServer(const std::string& dbUrl, nlohmann::json settingsPatch) {
    if (dbUrl.empty()) {
        error_ = "backend not available";
        return;
    }
    srv::ServerOptions o;
    o.dataDir = dir_.str();
    o.dbUrl = dbUrl;
    o.clock = clock_.fn();
    o.settingsPatch = std::move(settingsPatch);
    server_ = std::make_unique<srv::Server>(std::move(o));
    started_ = server_->start(&error_);
}

TestServer::~TestServer() {
    if (server_) server_->stop();
}

srv::BlockingHttpClient TestServer::client(bool portal) const {
    return srv::BlockingHttpClient(portal ? server_->portalUrl() : server_->gameUrl());
}

namespace {
HttpReply toReply(const srv::ClientReply& r) {
    HttpReply out;
    if (!r) return out;
    out.status = r.status;
    out.body = r.body;
    out.json = nlohmann::json::parse(out.body, nullptr, false);
    return out;
}
} // namespace

HttpReply TestServer::raw(bool portal, const std::string& path, const std::string& body, const std::string& contentType) {
    return toReply(client(portal).post(path, body, contentType));
}

HttpReply TestServer::postForm(bool portal, const std::string& path, const std::string& myObject) {
    return raw(portal, path, "myObject=" + srv::formEncode(myObject), "application/x-www-form-urlencoded");
}

HttpReply TestServer::action(const nlohmann::json& obj) {
    return postForm(false, "/android/nu/game_action_v1.220.php?ran=0.123", obj.dump());
}

HttpReply TestServer::enveloped(const std::string& path, const nlohmann::json& obj) {
    return postForm(true, path + "?ran=0.5", obj.dump());
}

HttpReply TestServer::upload(const std::vector<std::pair<std::string, std::string>>& fields,
                             const std::optional<std::string>& png) {
    std::vector<srv::MultipartPart> parts;
    for (const auto& [k, v] : fields) parts.push_back({k, "", "", v});
    if (png) parts.push_back({"img", "img", "image/png", *png});
    return toReply(client(false).postMultipart("/android/nu/user_upload.php?nocashe=0.25", parts));
}

HttpReply TestServer::credit(const nlohmann::json& obj, const std::string& key) {
    srv::BlockingHttpClient::Headers h;
    if (!key.empty()) h.emplace_back("X-Credit-Key", key);
    return toReply(client(false).post("/server/offerwall_credit", "myObject=" + srv::formEncode(obj.dump()),
                                      "application/x-www-form-urlencoded", h));
}

HttpReply TestServer::get(bool portal, const std::string& rawPath) { return toReply(client(portal).get(rawPath)); }

std::string TestServer::newAccount(const std::string& deviceId, const std::string& nick) {
    auto r = upload({{"flag", "new_user_db"}, {"adid", "ad-" + deviceId}, {"device_id", deviceId}, {"fcode", "R0030"},
                     {"t_nick", nick}},
                    std::nullopt);
    if (r.errcode() != "TRUE") return {};
    return r.result().value("custno", std::string());
}

const std::string& tinyPng() {
    static const unsigned char bytes[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
        0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
        0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x64, 0x60, 0xf8, 0x5f, 0x0f, 0x00, 0x02, 0x87, 0x01, 0x80,
        0xeb, 0x47, 0xba, 0x92, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    static const std::string s(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return s;
}

} // namespace srvtest
