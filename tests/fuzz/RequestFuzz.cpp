// Requests from players' phones and partners: any body, in any of the three forms (the flat
// `myObject`, the enveloped info/value, the multipart upload with its "img" part) and on every
// page, goes through the real routes, the flags' member checks and the services into a real
// database, and always comes back as an envelope; a database fault is a finding.
//
// PostgreSQL (VN_FUZZ_PG_URL, else VN_TEST_PG_URL, as scripts/with-postgres.sh sets it) gets a
// schema of its own for the run; without one the run uses a SQLite file.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "server/config/Settings.h"
#include "server/flags/Pages.h"
#include "server/http/FormText.h"
#include "server/http/Routes.h"
#include "server/service/Services.h"
#include "server/store/AccountRepo.h"
#include "server/store/PgStore.h"
#include "server/store/Schema.h"
#include "server/util/Log.h"

namespace fs = std::filesystem;

namespace {

// Stands both in the settings and in the header of form 6, so those requests carry the key the
// server is configured with.
constexpr const char* kCreditKey = "fuzz-credit-key-0123456789abcdef0123";
// The input has to contain the delimiter lines itself; a fixed boundary lets the fuzzer learn them
// and keep them across mutations.
constexpr const char* kBoundary = "vnfuzz";
// Handlers read this fixed time through ctx.clock, so an input does not behave differently because
// of the hour it runs at.
constexpr int64_t kNow = 1'800'000'000;

// Gives 12 lowercase hex digits. The result goes unquoted into SQL as part of a schema name, so it
// must stay within letters and digits.
std::string randomHex() {
    std::random_device rd;
    std::string s;
    for (int i = 0; i < 12; ++i) s += "0123456789abcdef"[rd() % 16];
    return s;
}

// Holds everything the requests run against. The route context and the services keep raw pointers
// to members of this object, so it must stay at one address while requests run.
struct Env {
    fs::path dir;
    std::string pgAdmin, pgSchema;
    srv::Settings settings;
    std::unique_ptr<srv::Store> store;
    std::unique_ptr<srv::Services> services;
    srv::Pages pages;
    srv::RouteContext ctx;
    srv::HttpRoutes game, portal;
    std::string custno[2];

    ~Env() {
        // The services and the store go first, so that no connection or open file is still in use
        // when the schema is dropped and the folder deleted.
        services.reset();
        store.reset();
        // The name is set only once CREATE SCHEMA has committed, so this never drops a schema the
        // run did not make. It stays empty with SQLite.
        if (!pgSchema.empty())
            if (auto admin = srv::PgStore::open(pgAdmin, nullptr))
                admin->transact(srv::TxMode::Write,
                                [&](srv::Tx& tx) { return tx.exec("DROP SCHEMA IF EXISTS " + pgSchema + " CASCADE"); });
        // The error_code form keeps a failed removal from throwing out of a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Ends with abort, which runs no atexit handlers. During setup, exit would run the handler that
// calls env() while its static is still being initialised.
[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "request fuzz: %s\n", why.c_str());
    std::abort();
}

// Picks the database and returns the address to open. It needs e.dir to be set already, and for
// PostgreSQL it also fills pgAdmin and pgSchema for the later cleanup. A variable that is set but
// empty counts as unset.
std::string storeUrl(Env& e) {
    const char* pg = std::getenv("VN_FUZZ_PG_URL");
    if (!pg || !*pg) pg = std::getenv("VN_TEST_PG_URL");
    if (!pg || !*pg) return (e.dir / "server.db").string();
    e.pgAdmin = pg;
    const std::string schema = "fuzz_" + randomHex();
    auto admin = srv::PgStore::open(e.pgAdmin, nullptr);
    if (!admin || admin->transact(srv::TxMode::Write, [&](srv::Tx& tx) { return tx.exec("CREATE SCHEMA " + schema); }) !=
                      srv::TxStatus::Committed)
        die("cannot make a schema on " + e.pgAdmin);
    e.pgSchema = schema;
    // The search path makes unqualified table names resolve inside the run's own schema. The %3D
    // is an encoded equals sign, and a URL that already ends in ?sslmode=disable gets its options
    // after an ampersand.
    return e.pgAdmin + (e.pgAdmin.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

// Builds the environment on the first call and returns the same one afterwards. The order matters:
// folders and settings come first, then the store, the services, the flags, the starting data and
// last the routes.
Env& env() {
    static Env* e = [] {
        auto* v = new Env;  // lives for the process; its destructor runs from atexit
        std::atexit([] { delete &env(); });
        Env& m = *v;
        // Refused requests are the normal case here; only faults are worth a line.
        srv::setLogLevel(srv::LogLevel::Warn);
        // The process id and the random part keep fuzz jobs running side by side out of each
        // other's folders.
        m.dir = fs::temp_directory_path() / ("vn-request-fuzz-" + std::to_string(::getpid()) + "-" + randomHex());
        fs::create_directories(m.dir / "content");
        fs::create_directories(m.dir / "fileupload");
        std::string error;
        if (!m.settings.mergeJson({{"server", {{"offerwall_credit_key", kCreditKey}}}}, &error)) die(error);
        srv::StoreOptions so;
        so.sqliteSynchronous = "NORMAL";
        m.store = srv::Store::open(storeUrl(m), m.dir.string(), &error, so);
        if (!m.store) die("no store: " + error);
        std::fprintf(stderr, "request fuzz: %s store\n", m.pgSchema.empty() ? "SQLite" : "PostgreSQL");
        srv::ServiceContext sc;
        sc.settings = &m.settings;
        sc.uploadDir = m.dir / "fileupload";
        sc.gameBaseUrl = "http://127.0.0.1:1";
        sc.portalBaseUrl = "http://127.0.0.1:2";
        m.services = std::make_unique<srv::Services>(std::move(sc));
        srv::registerAllFlags(m.pages, *m.services);
        // The starting data goes in as one transaction. A step that returns false gives up on it,
        // and any status but Committed ends the run.
        if (m.store->transact(srv::TxMode::Write, [&](srv::Tx& tx) {
                m.services->content.sync(tx, m.dir / "content");
                if (!m.services->board.sync(tx) || !srv::AccountRepo::backfillOfferUids(tx)) return false;
                // Two players, so that requests naming "@1" or "@2" reach past the account check.
                for (int i = 0; i < 2; ++i) {
                    srv::NewAccountInput in{"fuzz-device-" + std::to_string(i), "", "", "Nupa" + std::to_string(i),
                                            std::nullopt};
                    auto r = m.services->accounts.create(tx, in, kNow);
                    if (r.status != srv::NewAccountStatus::Created) return false;
                    // custno[0] belongs to Nupa0 and replaces "@1" in the input; custno[1] belongs
                    // to Nupa1 and replaces "@2".
                    m.custno[i] = r.custno;
                }
                return true;
            }) != srv::TxStatus::Committed)
            die("cannot prepare the database");
        m.ctx.store = m.store.get();
        m.ctx.pages = &m.pages;
        m.ctx.settings = &m.settings;
        m.ctx.clock = [] { return kNow; };
        m.ctx.contentDir = m.dir / "content";
        m.ctx.uploadDir = m.dir / "fileupload";
        m.ctx.portalDir = m.dir / "portal";
        // The context is filled in completely before either host mounts its routes from it.
        srv::mountGameHost(m.game, m.ctx);
        srv::mountPortalHost(m.portal, m.ctx);
        return v;
    }();
    return *e;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty, since an empty one matches everywhere and the
// loop would not end.
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

} // namespace

// Setting up before the first input keeps its time, allocations and failures from being blamed on
// that input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)env();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Env& e = env();
    // The first byte chooses the form and the rest is the text: a byte of 10 gives 10 % 8 = 2, the
    // upload. A remainder of 7 takes the default branch.
    const uint8_t form = data[0] % 8;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Done before any form encoding, while the markers are still plain characters. A raw body that
    // spells the sign as %40 is left alone.
    replaceAll(text, "@1", e.custno[0]);
    replaceAll(text, "@2", e.custno[1]);

    srv::HttpRequest req;
    req.method = "POST";
    req.remoteAddr = "127.0.0.1";
    const char* form_type = "application/x-www-form-urlencoded";
    const srv::HttpRoutes* host = &e.game;
    // A case that sets the body sends the input unwrapped. A POST form that leaves it empty has
    // the text encoded into myObject further down.
    switch (form) {
    case 0: req.path = srv::kActionPath; break;
    case 1: req.path = srv::kActionPath; req.body = text; break;  // the raw form body
    case 2: req.path = srv::kUploadPath; break;
    case 3: req.path = srv::kVersionPathAndroid; host = &e.portal; break;
    case 4: req.path = srv::kVersionPathIos; host = &e.portal; req.body = text; break;
    case 5: req.path = srv::kPartnerLogPath; host = &e.portal; break;
    case 6: req.path = srv::kCreditPath; req.headers.emplace_back("X-Credit-Key", kCreditKey); break;
    default: req.method = "GET"; req.path = srv::kHouseLogPath; host = &e.portal; req.query = text; break;
    }
    if (form == 2) {
        req.headers.emplace_back("Content-Type", std::string("multipart/form-data; boundary=") + kBoundary);
        req.body = text;
    } else if (req.method == "POST") {
        req.headers.emplace_back("Content-Type", form_type);
        // Empty text in forms 1 and 4 also ends up here and is sent as a bare "myObject=".
        if (req.body.empty()) req.body = "myObject=" + srv::formEncode(text);
    }
    req.target = req.query.empty() ? req.path : req.path + "?" + req.query;
    // Each path chosen above must be mounted on its host for that method, so a failed lookup is a
    // finding and not a refused request.
    const auto* route = host->find(req.method, req.path);
    if (!route) __builtin_trap();
    // The HTTP layer refuses longer bodies before any handler runs.
    if (req.body.size() > route->maxBody) return 0;
    srv::HttpResponse res;
    // The handler is called directly, so no socket or server thread is involved.
    route->handler(req, res);

    // Tested ahead of the envelope check so that the path and the server's message are printed
    // before the trap.
    if (res.status == 500) {
        std::fprintf(stderr, "server fault on %s: %s\n", req.path.c_str(), res.body.c_str());
        __builtin_trap();
    }
    // With exceptions turned off, a body that is not JSON yields a discarded value. That is not an
    // object, so info stays null and the check below traps.
    const auto reply = nlohmann::json::parse(res.body, nullptr, false);
    const auto* info = reply.is_object() && reply.contains("info") ? &reply["info"] : nullptr;
    // Refusals must also arrive with status 200 and say so inside info; any other status traps.
    // The null test on info comes before its members are read.
    if (res.status != 200 || !info || !info->is_object() || !(*info)["errcode"].is_string() ||
        !(*info)["flag"].is_string() || !reply["result"].is_object())
        __builtin_trap();
    return 0;
}
