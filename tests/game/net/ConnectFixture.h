/*
 * Wires the client under test to a server and records what it does to its surroundings. The view
 * and the account write into one shared Recorder, so their calls can be compared as a single
 * sequence. A test first calls startServer or useHost, then makes a client call, lets it settle,
 * and reads the events, the account's fields or the requests a ScriptedHost has kept. The scripted
 * host answers on its own threads, so what it keeps is guarded by a lock.
 */
#pragma once
// Game-server client tests: a fresh phone (the game harness) whose ConnectMgr talks through a real
// HTTP client to the real embedded server (or to a scripted loopback host), with the message box and
// the local account replaced by recorders that log into one list, so that order shows.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/ConnectMgr.h"
#include "server/http/BlockingHttpClient.h"
#include "server/http/FormText.h"
#include "server/http/HttpServer.h"
#include "server/http/MultipartReader.h"
#include "tests/support/EmbeddedServer.h"
#include "tests/support/GameHarness.h"

namespace conntest {

// The flag holds the state after the latest show or hide. Clearing the events between cases does
// not reset it.
struct Recorder {
    std::vector<std::string> events;
    bool loading = false;
    std::vector<std::string> messages() const {
        std::vector<std::string> m;
        for (const auto& e : events)
            if (e.rfind("msg:", 0) == 0) m.push_back(e.substr(4));
        return m;
    }
    // Compares whole entries, so a message must be asked for with its prefix, as in
    // "msg:conn_resave".
    size_t count(const std::string& e) const {
        size_t n = 0;
        for (const auto& x : events) n += x == e;
        return n;
    }
};

class RecordingView final : public vn::ConnView {
public:
    explicit RecordingView(Recorder& r) : r_(r) {}
    void showLoading() override {
        r_.loading = true;
        r_.events.push_back("show");
    }
    void hideLoading() override {
        r_.loading = false;
        r_.events.push_back("hide");
    }
    void showMsg(const std::string& key, std::any) override { r_.events.push_back("msg:" + key); }

private:
    Recorder& r_;
};

// Saves and wipes are logged but change nothing here, whereas the setters change the fields and
// log nothing. A wipe thus leaves the customer number as it was.
class RecordingAccount final : public vn::ConnAccount {
public:
    explicit RecordingAccount(Recorder& r) : r_(r) {}
    std::string custno = "C0FFEE";
    std::string temp, nick;
    // Set to false, it plays a phone without a stored customer number.
    bool hasFile = true;
    vn::PurseSnapshot purseValue{1234, 56, 1'800'000'100, 1'800'000'700, 30, 4};

    std::string getCustno() override { return custno; }
    void setCustno(const std::string& c) override { custno = c; }
    void saveCustnoLocal() override { r_.events.push_back("saveCustnoLocal"); }
    bool loadCustnoLocal() override { return hasFile; }
    void setTempUser(const std::string& c, const std::string& n) override {
        temp = c;
        nick = n;
    }
    std::string tempCustno() override { return temp; }
    void setNick(const std::string& n) override { nick = n; }
    vn::PurseSnapshot purse() override { return purseValue; }
    void saveContestGold(int64_t stake) override { r_.events.push_back("contestGold:" + std::to_string(stake)); }
    void resetAllLocal() override { r_.events.push_back("resetAllLocal"); }
    void resetCustnoLocal() override { r_.events.push_back("resetCustnoLocal"); }

private:
    Recorder& r_;
};

// What a scripted host saw of one request.
struct Seen {
    std::string path;
    std::string target;     // path and query as sent
    std::string body;       // raw form body (empty for multipart)
    std::string myObject;   // decoded form variable
    std::multimap<std::string, srv::MultipartPart> parts;
};

struct Answer {
    int status = 200;
    std::string body;
};

// A loopback host on an ephemeral port that records every POST and answers through a script.
class ScriptedHost {
public:
    using Script = std::function<Answer(const Seen&, size_t index)>;
    explicit ScriptedHost(Script script) : script_(std::move(script)) {
        routes_.postPrefix("/", 1 << 20, [this](const srv::HttpRequest& req, srv::HttpResponse& res) {
            Seen s;
            s.path = req.path;
            s.target = req.target;
            const std::string type = req.header("Content-Type");
            if (auto parts = srv::readMultipart(type, req.body)) {
                // The name is copied into the key before the part is moved from, because the
                // pair's first member is built first.
                for (auto& p : *parts) s.parts.emplace(p.name, std::move(p));
            } else {
                s.body = req.body;
                if (auto v = srv::formValue(srv::parseForm(req.body), "myObject")) s.myObject = *v;
            }
            // A value in the body wins. The query is used when the body brought none.
            if (auto v = srv::formValue(srv::parseForm(req.query), "myObject"); v && s.myObject.empty()) s.myObject = *v;
            size_t index;
            {
                // Number and entry are taken under one lock, so the index given to the script
                // matches the place in seen(). The script itself runs outside the lock, so an
                // answer that waits does not hold up other requests.
                std::lock_guard lock(m_);
                index = seen_.size();
                seen_.push_back(s);
            }
            const Answer a = script_(s, index);
            res.status = a.status;
            res.set(a.body, "application/json");
        });
        srv::HttpServerOptions o;
        o.ioThreads = 1;
        // With a single worker, a script that holds one answer back until another has been handled
        // would block the very request it waits for.
        o.workerThreads = 4;
        http_ = std::make_unique<srv::HttpServer>(o);
        port_ = http_->listen("127.0.0.1", 0, routes_, nullptr);
        http_->start();
    }
    // The handler uses the lock and the list, which are declared after the server and so destroyed
    // before it. It has to be stopped while they still exist.
    ~ScriptedHost() { http_->stop(); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Seen> seen() {
        std::lock_guard lock(m_);
        return seen_;
    }

private:
    Script script_;
    srv::HttpRoutes routes_;
    std::unique_ptr<srv::HttpServer> http_;
    int port_ = 0;
    std::mutex m_;
    std::vector<Seen> seen_;
};

// The texts are inserted without escaping, and the result must already be JSON.
inline std::string envelope(const std::string& flag, const std::string& errcode, const std::string& result = "{}") {
    return R"({"info":{"errcode":")" + errcode + R"(","flag":")" + flag + R"("},"result":)" + result + "}";
}

class ConnectTest : public ::testing::Test, public test::GameHarness {
protected:
    ConnectTest() {
        connect().setHttp(&http);
        connect().setView(&view);
        connect().setAccount(&account);
    }

    // Starts the real game server and portal on ephemeral loopback ports and points the client at them.
    void startServer(srv::ServerOptions o = {}) {
        server.emplace(std::move(o));
        ASSERT_TRUE(server->start()) << server->error();
        connectTo(server->server());
    }
    // Game and portal share one address here, so a single host sees the requests meant for either.
    void useHost(const std::string& base) { connectTo(base, base); }

    // Declared before the view and the account, which keep references to it.
    Recorder rec;
    RecordingView view{rec};
    RecordingAccount account{rec};
    std::optional<test::EmbeddedServer> server;
};

} // namespace conntest
