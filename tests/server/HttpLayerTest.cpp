// The event-driven HTTP layer: kept-alive connections, deadlines, idle connections beside a busy
// worker, body limits, and the form and multipart readers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "ServerTestSupport.h"
#include "server/http/BlockingHttpClient.h"
#include "server/http/FormText.h"
#include "server/http/HttpServer.h"
#include "server/http/MultipartReader.h"

namespace {

// A raw loopback connection, to send exactly what a test needs.
class RawConn {
public:
    // The outcome of the connect is kept rather than asserted, because the stop test needs a
    // refused connection as its expected result.
    explicit RawConn(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawConn() { ::close(fd_); }
    bool ok() const { return ok_; }
    // MSG_NOSIGNAL turns a write to a connection the server has closed into an error instead of a
    // SIGPIPE that would end the test process. The result is dropped, so a failed send shows up
    // later as a missing reply.
    void send(const std::string& s) { (void)!::send(fd_, s.data(), s.size(), MSG_NOSIGNAL); }
    // Reads until `count` complete replies with Content-Length arrived, or the peer closed.
    std::vector<std::string> replies(size_t count) {
        std::vector<std::string> out;
        // Bytes already buffered are tried before the socket is read, since one read can bring
        // several pipelined replies.
        while (out.size() < count) {
            const auto head = data_.find("\r\n\r\n");
            if (head != std::string::npos) {
                const auto cl = data_.find("Content-Length: ");
                // The comparison with head ignores a length that belongs to a later reply, and
                // also covers a missing header, because npos is larger than any position. The
                // length is then 0 and the reply ends at its blank line. The 16 skips the header
                // name, colon and space.
                const size_t len = cl < head ? std::stoul(data_.substr(cl + 16)) : 0;
                if (data_.size() >= head + 4 + len) {
                    out.push_back(data_.substr(0, head + 4 + len));
                    // Only the finished reply is removed; what follows it is the start of the next
                    // one.
                    data_.erase(0, head + 4 + len);
                    continue;
                }
            }
            // On a close or a timeout the caller gets fewer replies than it asked for, so tests
            // check the size before they index.
            if (!fill()) break;
        }
        return out;
    }
    // True when the server closes the connection (bounded wait for a missing close).
    bool closedByPeer() {
        // Reads on past any remaining data until fill fails. The bytes stay in data_, so replies
        // can still find an answer that came before the close. Only eof_ tells a close from a wait
        // that ran out.
        while (fill()) {
        }
        return eof_;
    }

private:
    bool fill() {
        pollfd p{fd_, POLLIN, 0};
        // Waits up to 20 seconds. A timeout returns false without setting eof_, so a silent server
        // does not pass for one that closed.
        if (::poll(&p, 1, 20000) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        // Zero is an orderly close and a negative value an error such as a reset; both count as
        // closed.
        if (n <= 0) {
            eof_ = true;
            return false;
        }
        data_.append(buf, static_cast<size_t>(n));
        return true;
    }
    int fd_ = -1;
    bool ok_ = false;
    bool eof_ = false;
    std::string data_;
};

// Runs a real server on a loopback port for each test. The mutex, condition variable and two flags
// are shared between the /hold handler on a worker thread and the test: held says the handler is
// running, released lets it finish.
class HttpLayerTest : public ::testing::Test {
protected:
    // Routes a test adds itself must be registered before this call, which hands the table to
    // listen. The options come by value, so the fault body can be set without touching the
    // caller's copy.
    void serve(srv::HttpServerOptions o) {
        // The reply repeats method, target and body, so a test can see exactly what the server
        // parsed. The 100 is the body limit that the edge cases below rely on.
        routes.post("/echo", 100, [](const srv::HttpRequest& req, srv::HttpResponse& res) {
            res.set(req.method + " " + req.target + " " + req.body, "text/plain");
        });
        // Occupies a worker until the test sets released. The wait gives up the mutex while it
        // sleeps, so the test can take it to read held or set released.
        routes.get("/hold", [this](const srv::HttpRequest&, srv::HttpResponse& res) {
            std::unique_lock lock(m);
            held = true;
            cv.notify_all();
            cv.wait(lock, [this] { return released; });
            res.set("late", "text/plain");
        });
        routes.get("/throw", [](const srv::HttpRequest&, srv::HttpResponse&) { throw std::runtime_error("boom"); });
        o.faultBody = "fault";
        http = std::make_unique<srv::HttpServer>(o);
        std::string err;
        // Port 0 lets the system pick a free port, which listen returns.
        port = http->listen("127.0.0.1", 0, routes, &err);
        ASSERT_GT(port, 0) << err;
        http->start();
    }
    // The handler is released before the stop, also when a test failed halfway, so that no worker
    // stays parked in /hold while the server shuts down.
    void TearDown() override {
        {
            std::lock_guard lock(m);
            released = true;
            cv.notify_all();
        }
        if (http) http->stop();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

    srv::HttpRoutes routes;
    std::unique_ptr<srv::HttpServer> http;
    int port = 0;
    std::mutex m;
    std::condition_variable cv;
    bool held = false, released = false;
};

// The extra text goes in before the blank line, so each header line in it must bring its own line
// ending.
std::string post(const std::string& target, const std::string& body, const std::string& extra = "") {
    return "POST " + target + " HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "\r\n" + body;
}

TEST_F(HttpLayerTest, OneConnectionServesAnyNumberOfRequestsInOrder) {
    serve({});
    RawConn c(port);
    ASSERT_TRUE(c.ok());
    std::string burst;
    for (int i = 0; i < 40; ++i) burst += post("/echo?n=" + std::to_string(i), "b" + std::to_string(i));
    c.send(burst);  // pipelined in one write
    const auto got = c.replies(40);
    ASSERT_EQ(got.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(got[static_cast<size_t>(i)].rfind("HTTP/1.1 200", 0), 0u) << i;
        // The space after the number keeps request 1 from matching the reply to request 10, so a
        // reply in the wrong position is noticed.
        EXPECT_NE(got[static_cast<size_t>(i)].find("POST /echo?n=" + std::to_string(i) + " b" + std::to_string(i)),
                  std::string::npos)
            << i;
    }
}

TEST_F(HttpLayerTest, RefusalsAnswerAndKeepOrEndTheConnection) {
    serve({});
    struct Case {
        const char* name;
        std::string request;
        const char* status;
        bool closes;
    };
    // The last column is whether the connection must end. An unknown path, a wrong method or a
    // throwing handler leaves it usable, while an oversized body or text that is not HTTP ends it.
    // The chunk size 65 is hexadecimal for 101, one byte over the route's limit of 100.
    const Case cases[] = {
        {"unknown path", post("/nowhere", "x"), "HTTP/1.1 404", false},
        {"wrong method", "GET /echo HTTP/1.1\r\nHost: t\r\n\r\n", "HTTP/1.1 404", false},
        {"body at the limit", post("/echo", std::string(100, 'a')), "HTTP/1.1 200", false},
        {"body over the limit", post("/echo", std::string(101, 'a')), "HTTP/1.1 413", true},
        {"chunked body over the limit",
         "POST /echo HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n65\r\n" + std::string(101, 'a') + "\r\n0\r\n\r\n",
         "HTTP/1.1 413", true},
        {"not HTTP", "HELLO\r\n\r\n", "HTTP/1.1 400", true},
        {"handler throws", "GET /throw HTTP/1.1\r\nHost: t\r\n\r\n", "HTTP/1.1 500", false},
    };
    for (const auto& k : cases) {
        RawConn c(port);
        c.send(k.request);
        const auto got = c.replies(1);
        ASSERT_EQ(got.size(), 1u) << k.name;
        EXPECT_EQ(got[0].rfind(k.status, 0), 0u) << k.name << ": " << got[0];
        if (k.closes) {
            EXPECT_TRUE(c.closedByPeer()) << k.name;
        } else {
            // A second request on the same connection shows that the first one was consumed to its
            // exact end. Leftover body bytes would be parsed as the start of this request.
            c.send(post("/echo", "again"));
            const auto next = c.replies(1);
            ASSERT_EQ(next.size(), 1u) << k.name;
            EXPECT_NE(next[0].find("POST /echo again"), std::string::npos) << k.name;
        }
    }
}

TEST_F(HttpLayerTest, OnlyALoneChunkedCodingIsReadAndOthersCloseBeforeTheBodyRuns) {
    serve({});
    const std::string chunked = "5\r\nhello\r\n0\r\n\r\n";
    // What a reader that ignored the coding would take for a second request.
    const std::string smuggled = post("/echo", "smuggled");
    struct Case {
        const char* name;
        std::string codings;  // header lines as sent
        const char* status;
    };
    // Only a single chunked, in any letter case, is accepted. The table expects 400 where chunked
    // is absent, repeated or not last, and 501 where one final chunked follows another coding,
    // whether on one line or two.
    const Case cases[] = {
        {"chunked", "Transfer-Encoding: chunked\r\n", "HTTP/1.1 200"},
        {"chunked in capitals", "Transfer-Encoding: Chunked\r\n", "HTTP/1.1 200"},
        {"chunked then identity", "Transfer-Encoding: chunked, identity\r\n", "HTTP/1.1 400"},
        {"identity", "Transfer-Encoding: identity\r\n", "HTTP/1.1 400"},
        {"unknown name", "Transfer-Encoding: xchunked\r\n", "HTTP/1.1 400"},
        {"empty", "Transfer-Encoding: \r\n", "HTTP/1.1 400"},
        {"chunked twice", "Transfer-Encoding: chunked, chunked\r\n", "HTTP/1.1 400"},
        {"chunked on two lines", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", "HTTP/1.1 400"},
        {"identity line then chunked line", "Transfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n",
         "HTTP/1.1 501"},
        {"a coding not decoded", "Transfer-Encoding: gzip, chunked\r\n", "HTTP/1.1 501"},
    };
    for (const auto& k : cases) {
        const bool accepted = std::string(k.status) == "HTTP/1.1 200";
        RawConn c(port);
        // A refused case carries a complete request in place of its body, so a server that kept
        // parsing after the refusal would give itself away with a second reply.
        c.send("POST /echo HTTP/1.1\r\nHost: t\r\n" + k.codings + "\r\n" + (accepted ? chunked : smuggled));
        const auto got = c.replies(1);
        ASSERT_EQ(got.size(), 1u) << k.name;
        EXPECT_EQ(got[0].rfind(k.status, 0), 0u) << k.name << ": " << got[0];
        if (accepted) {
            EXPECT_NE(got[0].find("POST /echo hello"), std::string::npos) << k.name;
            continue;
        }
        EXPECT_NE(got[0].find("Connection: close"), std::string::npos) << k.name;
        EXPECT_TRUE(c.closedByPeer()) << k.name;
        // closedByPeer has read everything up to the close into data_, so a second reply would be
        // found here without further traffic.
        EXPECT_TRUE(c.replies(1).empty()) << k.name << ": the body ran as a request";
    }
}

TEST_F(HttpLayerTest, ExpectContinueGetsItsInterimAnswer) {
    serve({});
    RawConn c(port);
    // Only the header is sent at first. The body must wait for the interim answer, otherwise the
    // test could not tell whether the server gave it in time.
    c.send("POST /echo HTTP/1.1\r\nHost: t\r\nContent-Length: 4\r\nExpect: 100-continue\r\n\r\n");
    // The interim answer has no Content-Length, so replies takes it as complete at its blank line.
    const auto interim = c.replies(1);
    ASSERT_EQ(interim.size(), 1u);
    EXPECT_EQ(interim[0].rfind("HTTP/1.1 100", 0), 0u);
    c.send("body");
    const auto final = c.replies(1);
    ASSERT_EQ(final.size(), 1u);
    EXPECT_NE(final[0].find("POST /echo body"), std::string::npos);
}

TEST_F(HttpLayerTest, IdleAndSlowConnectionsAreClosedAfterTheirDeadlines) {
    srv::HttpServerOptions o;
    o.idleTimeout = std::chrono::milliseconds(200);
    o.headerTimeout = std::chrono::milliseconds(200);
    o.bodyTimeout = std::chrono::milliseconds(200);
    serve(o);
    // Each connection stalls at a different point: before any byte, within the header, within the
    // body, and after a complete exchange.
    RawConn silent(port), slowHeader(port), slowBody(port), afterReply(port);
    slowHeader.send("POST /echo HTTP/1.1\r\nHost: t\r\n");
    // Announces 10 bytes and sends 3, so the server is left waiting for the other 7.
    slowBody.send("POST /echo HTTP/1.1\r\nHost: t\r\nContent-Length: 10\r\n\r\nabc");
    afterReply.send(post("/echo", "x"));
    // The reply is read first, so the close checked below is that of a connection idle between
    // requests.
    ASSERT_EQ(afterReply.replies(1).size(), 1u);
    // A close stays readable after it happened, so the order of these checks does not matter. The
    // 20 second wait in fill leaves ample room over the 200 ms deadlines.
    EXPECT_TRUE(silent.closedByPeer());
    EXPECT_TRUE(slowHeader.closedByPeer());
    EXPECT_TRUE(slowBody.closedByPeer());
    EXPECT_TRUE(afterReply.closedByPeer());
}

TEST_F(HttpLayerTest, SilentConnectionsAndABusyWorkerLeaveRoomForAFreshRequest) {
    srv::HttpServerOptions o;
    // With a single I/O thread and two workers, the 200 silent connections must not occupy either,
    // and /hold may take only one worker. The fresh request needs the other.
    o.ioThreads = 1;
    o.workerThreads = 2;
    serve(o);
    std::vector<std::unique_ptr<RawConn>> silent;
    for (int i = 0; i < 200; ++i) silent.push_back(std::make_unique<RawConn>(port));
    RawConn holder(port);
    holder.send("GET /hold HTTP/1.1\r\nHost: t\r\n\r\n");
    {
        std::unique_lock lock(m);
        // Without this wait the fresh request could be served before /hold had taken its worker,
        // and the test would prove nothing. The predicate also covers a notification sent before
        // the wait began.
        cv.wait(lock, [this] { return held; });
    }
    srv::BlockingHttpClient fresh(base());
    const auto r = fresh.post("/echo", "hi", "text/plain");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "POST /echo hi");
    {
        std::lock_guard lock(m);
        released = true;
        cv.notify_all();
    }
    const auto late = holder.replies(1);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_NE(late[0].find("late"), std::string::npos);
}

// A stop closes the listener at once, answers the handler still running when its deadline
// passes, and refuses with 503 and a close both the request still queued then and a request
// sent afterwards on a kept-alive connection; neither runs.
TEST_F(HttpLayerTest, StopAnswersWhatRunsAndRefusesWhatIsQueuedOrComesLater) {
    // Written by a worker thread and read by the test thread, hence atomic. It must stay 0, since
    // neither /count request may run.
    std::atomic<int> counted{0};
    routes.post("/count", 100, [&](const srv::HttpRequest&, srv::HttpResponse& res) {
        ++counted;
        res.set("counted", "text/plain");
    });
    srv::HttpServerOptions o;
    o.ioThreads = 1;  // every handler on the one worker
    o.workerThreads = 1;
    o.stopDrain = std::chrono::milliseconds(300);
    serve(o);
    RawConn keptAlive(port), holder(port), queued(port);
    keptAlive.send(post("/echo", "first"));
    // Reading this reply first makes sure the connection is established and its request finished
    // before /hold takes the only worker.
    ASSERT_EQ(keptAlive.replies(1).size(), 1u);
    holder.send("GET /hold HTTP/1.1\r\nHost: t\r\n\r\n");
    {
        std::unique_lock lock(m);
        cv.wait(lock, [this] { return held; });
    }
    queued.send(post("/count", "q"));  // behind the one busy worker

    // The stop runs on its own thread, because the test still has to send requests and release the
    // handler while it is in progress.
    std::thread stopping([&] { http->stop(); });
    bool refused = false;
    // Tries a new connection about every 2 ms, at most 500 times, until one is refused. Each probe
    // is a temporary that closes again at once.
    for (int i = 0; i < 500 && !refused; ++i) {
        refused = !RawConn(port).ok();
        if (!refused) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(refused) << "the listener stays open during the stop";
    // Sent only after the listener has refused a connection, so the stop has certainly begun. Any
    // earlier it would be one more request queued behind the busy worker.
    keptAlive.send(post("/count", "late"));
    // The handler is still held during this loop, so both refusals must arrive without waiting for
    // it to finish. Their body is the fault text set in serve.
    for (RawConn* c : {&keptAlive, &queued}) {
        const auto got = c->replies(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].rfind("HTTP/1.1 503", 0), 0u) << got[0];
        EXPECT_NE(got[0].find("Connection: close"), std::string::npos) << got[0];
        EXPECT_NE(got[0].find("\r\n\r\nfault"), std::string::npos) << got[0];
        EXPECT_TRUE(c->closedByPeer());
    }
    EXPECT_EQ(counted, 0);
    {
        std::lock_guard lock(m);
        released = true;
        cv.notify_all();
    }
    // The request that was already running still gets its full 200 reply, but with Connection:
    // close, as the connection has no future.
    const auto late = holder.replies(1);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].rfind("HTTP/1.1 200", 0), 0u) << late[0];
    EXPECT_NE(late[0].find("Connection: close"), std::string::npos) << late[0];
    EXPECT_NE(late[0].find("late"), std::string::npos);
    // The thread must be joined before it goes out of scope, since destroying a joinable
    // std::thread terminates the process.
    stopping.join();
}

TEST(FormText, DecodesPairsAndRoundTrips) {
    const auto f = srv::parseForm("a=1&myObject=%7B%22k%22%3A%22x+y%22%7D&empty=&bare&bad=%zz&a=2");
    EXPECT_EQ(srv::formValue(f, "a"), "1");  // the first of a repeated name
    // The escapes give the braces, quotes and colon, and the plus becomes a space.
    EXPECT_EQ(srv::formValue(f, "myObject"), R"({"k":"x y"})");
    EXPECT_EQ(srv::formValue(f, "empty"), "");
    EXPECT_EQ(srv::formValue(f, "bare"), "");
    EXPECT_FALSE(srv::formValue(f, "bad"));  // a malformed escape drops the pair
    // Holds the form's own separators, a percent, a plus, a byte that is not valid UTF-8 and a
    // newline, all of which must survive encoding and decoding.
    const std::string odd = "a b&c=d/%+\xff\n{\"}";
    EXPECT_EQ(srv::formDecode(srv::formEncode(odd)), odd);
    // An escape cut short makes the whole decode fail rather than pass through as text.
    EXPECT_FALSE(srv::formDecode("%4"));
}

TEST(MultipartReader, ReadsPartsAndRefusesWhatIsMalformed) {
    const std::string type = "multipart/form-data; boundary=XyZ";
    // The preamble before the first boundary must be skipped. The second part contains a line with
    // --X, which begins like the boundary --XyZ without being one.
    const std::string good = "preamble\r\n--XyZ\r\nContent-Disposition: form-data; name=\"flag\"\r\n\r\nnew_user_db\r\n"
                             "--XyZ\r\nContent-Disposition: form-data; name=\"img\"; filename=\"a.png\"\r\n"
                             "Content-Type: image/png\r\n\r\n\x89PNG\r\n--X\r\n\r\n--XyZ--\r\n";
    const auto parts = srv::readMultipart(type, good);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_EQ((*parts)[0].name, "flag");
    EXPECT_EQ((*parts)[0].content, "new_user_db");
    EXPECT_EQ((*parts)[0].filename, "");
    EXPECT_EQ((*parts)[1].name, "img");
    EXPECT_EQ((*parts)[1].filename, "a.png");
    EXPECT_EQ((*parts)[1].contentType, "image/png");
    // The content ends with one line break although the body has two there: the second belongs to
    // the boundary that follows it.
    EXPECT_EQ((*parts)[1].content, "\x89PNG\r\n--X\r\n");  // a near-boundary inside the content stays content
    // Covers a quoted boundary with a space, a name without quotes, and a closing boundary with no
    // line break after it.
    const auto quoted = srv::readMultipart("multipart/form-data; boundary=\"a b\"",
                                           "--a b\r\nContent-Disposition: form-data; name=x\r\n\r\n1\r\n--a b--");
    ASSERT_TRUE(quoted);
    EXPECT_EQ((*quoted)[0].content, "1");

    struct Case {
        const char* name;
        std::string type, body;
    };
    // The first two cases reuse the good body, so only the content type can be the reason for the
    // refusal. Others break a single part of an otherwise complete body.
    const Case bad[] = {
        {"not multipart", "application/x-www-form-urlencoded", good},
        {"no boundary", "multipart/form-data", good},
        {"no closing boundary", type, "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1"},
        {"no disposition", type, "--XyZ\r\nContent-Type: text/plain\r\n\r\n1\r\n--XyZ--"},
        {"not form-data", type, "--XyZ\r\nContent-Disposition: attachment; name=\"a\"\r\n\r\n1\r\n--XyZ--"},
        {"no name", type, "--XyZ\r\nContent-Disposition: form-data\r\n\r\n1\r\n--XyZ--"},
        {"unterminated quote", type, "--XyZ\r\nContent-Disposition: form-data; name=\"a\r\n\r\n1\r\n--XyZ--"},
        {"no boundary at all", type, "just text"},
    };
    for (const auto& c : bad) EXPECT_FALSE(srv::readMultipart(c.type, c.body)) << c.name;
}

// The body limit of every request form is the setting, at its exact edge.
TEST(BodyLimit, EveryFormHonoursTheSettingAtItsEdge) {
    // Declared before the server, so the directory holding its database is removed only after the
    // server is destroyed.
    srvtest::TempDir dir;
    const std::string key(40, 'k');
    constexpr size_t kLimit = 20000;  // well above any fixed form limit of a library
    srvtest::TestServer server((dir.path() / "s.db").string(),
                               {{"server", {{"max_body_bytes", kLimit}, {"offerwall_credit_key", key}}}});
    ASSERT_TRUE(server.started()) << server.error();
    // Fills a trailing pad field until the whole body is exactly size bytes, using a letter that
    // needs no escaping. The size must exceed the encoded object, since the unsigned subtraction
    // would wrap otherwise.
    auto padded = [](const nlohmann::json& obj, size_t size) {
        std::string body = "myObject=" + srv::formEncode(obj.dump()) + "&pad=";
        body += std::string(size - body.size(), 'p');
        return body;
    };
    const char* form = "application/x-www-form-urlencoded";
    struct Case {
        const char* name;
        bool portal;
        const char* path;
        nlohmann::json obj;
        srv::BlockingHttpClient::Headers headers;
    };
    const std::vector<Case> cases = {
        {"flat", false, "/android/nu/game_action_v1.220.php", {{"flag", "chk_user_db"}, {"device_id", "d"}}, {}},
        {"enveloped", true, "/minigame/game_action8.php", {{"info", {{"flag", "verchk"}}}, {"value", {{"ver", 1.0}}}}, {}},
        {"credit", false, "/server/offerwall_credit", {{"flag", "offerwall_credit"}}, {{"X-Credit-Key", key}}},
    };
    for (const auto& c : cases) {
        srv::BlockingHttpClient client(c.portal ? server.server().portalUrl() : server.server().gameUrl());
        const auto atEdge = client.post(c.path, padded(c.obj, kLimit), form, c.headers);
        // A 200 with a JSON object shows that the body was accepted and handled. Whether the
        // request itself succeeded is not checked, as only the size matters here.
        EXPECT_EQ(atEdge.status, 200) << c.name;
        EXPECT_TRUE(nlohmann::json::parse(atEdge.body, nullptr, false).is_object()) << c.name << ": " << atEdge.body;
        // One byte more, 20001 in all, must be refused on the same path with the same headers.
        EXPECT_EQ(client.post(c.path, padded(c.obj, kLimit + 1), form, c.headers).status, 413) << c.name;
    }
}

} // namespace
