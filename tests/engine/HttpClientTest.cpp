/*
 * Runs eng::HttpClient against servers on the loopback interface and checks both the bytes it
 * sends and the results it reports. A request call returns at once, and its callback runs later
 * from poll(), on the thread that polls; drain() does that pumping for the tests. Failures reach
 * the same callback as successes, as a response with an error code. Server handlers run on other
 * threads, and routes are registered before start().
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "tests/engine/LoopbackServer.h"

namespace {

// Polls until nothing is in flight (bounded, so a fault fails instead of hanging).
void drain(eng::HttpClient& c) {
    // wait() gives the transfers time to move and poll() delivers what has finished. A callback
    // that starts another request raises inFlight() again, so the loop keeps going for chained
    // requests too.
    for (int i = 0; i < 2000 && c.inFlight() > 0; ++i) {
        c.wait(10);
        c.poll();
    }
}

// What the handler saw of the request. It is filled in on a server thread, hence the mutex.
struct Captured {
    std::mutex m;
    std::string body, contentType;
};

} // namespace

TEST(HttpClient, FormPostBodyIsByteExact) {
    test::LoopbackServer srv;
    Captured cap;
    srv.post("/act", [&](const srv::HttpRequest& req, srv::HttpResponse& res) {
        std::lock_guard l(cap.m);
        cap.body = req.body;
        cap.contentType = req.header("Content-Type");
        res.set(R"({"info":{"errcode":"TRUE"}})", "application/json");
    });
    srv.start();
    eng::HttpClient client;
    std::optional<eng::HttpResponse> got;
    // The value holds a space, an ampersand and an equals sign on purpose, since unescaped they
    // would break the form body apart.
    client.postForm(srv.url("/act?ran=0.25"), "myObject", R"({"flag":"gameinfo","nick":"a b&c=d"})",
                    [&](const eng::HttpResponse& r) { got = r; });
    EXPECT_FALSE(got);   // never delivered inside the call
    drain(client);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok) << got->message;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->text(), R"({"info":{"errcode":"TRUE"}})");
    EXPECT_EQ(cap.contentType, "application/x-www-form-urlencoded");
    // The space is sent as %20 and not as a plus sign, so "a b&c=d" becomes a%20b%26c%3Dd. The
    // equals sign after the field name stays bare.
    EXPECT_EQ(cap.body, "myObject=%7B%22flag%22%3A%22gameinfo%22%2C%22nick%22%3A%22a%20b%26c%3Dd%22%7D");
}

TEST(HttpClient, MultipartFieldsInOrderAndFilePartAreByteExact) {
    eng::HttpClient client;
    // The zero byte, the line break and 0xff would expose a body that is cut at a terminator or
    // converted as text.
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x00, '\r', '\n', 0xff};
    for (bool withFile : {true, false}) {
        // This server answers a single request, so each pass needs a new one.
        test::RawCaptureServer srv;
        std::optional<eng::FilePart> file;
        if (withFile) file = eng::FilePart{"img", "img", "image/png", png};
        bool done = false;
        client.postMultipart(srv.url("/up?nocashe=0.5"), {{"flag", "new_user_db"}, {"nick", "누파"}, {"fcode", "R0030"}},
                             file, [&](const eng::HttpResponse& r) { done = r.ok; });
        drain(client);
        ASSERT_TRUE(done);
        // take() joins the server thread, so both parts are complete when it returns.
        const auto [head, body] = srv.take();
        const std::string key = "Content-Type: multipart/form-data; boundary=";
        const auto at = head.find(key);
        ASSERT_NE(at, std::string::npos) << head;
        // The client picks the boundary, so it is read back from the header and used to build the
        // expected body. If this is the last header, no line break follows it: find() gives npos,
        // the length comes out huge, and substr() stops at the end of the head.
        const std::string b = head.substr(at + key.size(), head.find("\r\n", at) - at - key.size());
        std::string expected = "--" + b + "\r\nContent-Disposition: form-data; name=\"flag\"\r\n\r\nnew_user_db\r\n" +
                               "--" + b + "\r\nContent-Disposition: form-data; name=\"nick\"\r\n\r\n누파\r\n" +
                               "--" + b + "\r\nContent-Disposition: form-data; name=\"fcode\"\r\n\r\nR0030\r\n";
        if (withFile)
            expected += "--" + b + "\r\nContent-Disposition: form-data; name=\"img\"; filename=\"img\"\r\n" +
                        "Content-Type: image/png\r\n\r\n" + std::string(png.begin(), png.end()) + "\r\n";
        // The closing boundary has two extra dashes, and it is there with or without a file part.
        expected += "--" + b + "--\r\n";
        EXPECT_EQ(body, expected) << "withFile " << withFile;
        EXPECT_NE(head.find("POST /up?nocashe=0.5 HTTP/1.1"), std::string::npos);
    }
}

TEST(HttpClient, FailuresBecomeFailureEvents) {
    test::LoopbackServer srv;
    srv.get("/500", [](const srv::HttpRequest&, srv::HttpResponse& res) {
        res.status = 500;
        res.set("boom", "text/plain");
    });
    srv.get("/big", [](const srv::HttpRequest&, srv::HttpResponse& res) {
        res.set(std::string(5000, 'x'), "application/octet-stream");
    });
    // A chunked reply declares no length up front, so the limit can only be applied by counting
    // the bytes as they arrive.
    srv.get("/bigchunked", [](const srv::HttpRequest&, srv::HttpResponse& res) {
        res.set(std::string(8000, 'y'), "application/octet-stream");
        res.chunked = true;
    });
    // hold() keeps the handler from answering until release(), well past the client's time limit.
    srv.get("/hang", [&](const srv::HttpRequest&, srv::HttpResponse& res) {
        srv.hold();
        res.set("late", "text/plain");
    });
    srv.get("/fine", [](const srv::HttpRequest&, srv::HttpResponse& res) { res.set("1234", "text/plain"); });
    srv.start();

    eng::HttpLimits lim;
    // The 5000 and 8000 byte replies exceed this limit, and the four bytes of "/fine" fit easily.
    lim.maxBodyBytes = 4096;
    lim.totalTimeoutMs = 300;
    eng::HttpClient client(lim);
    // The port was bound and closed again without ever listening, so connecting to it is refused.
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/x";
    struct Case { std::string url; eng::HttpError error; };
    const Case cases[] = {
        {refused, eng::HttpError::Refused},
        {srv.url("/hang"), eng::HttpError::Timeout},
        {srv.url("/500"), eng::HttpError::HttpStatus},
        {srv.url("/big"), eng::HttpError::TooLarge},
        {srv.url("/bigchunked"), eng::HttpError::TooLarge},
        {"ftp://127.0.0.1/x", eng::HttpError::BadUrl},
        {"file:///etc/passwd", eng::HttpError::BadUrl},
        {srv.url("/fine"), eng::HttpError::None},
    };
    std::map<std::string, eng::HttpResponse> got;
    // Each callback carries its own copy of the URL as the key, since the replies may arrive in
    // any order.
    for (const auto& c : cases)
        client.get(c.url, [&got, url = c.url](const eng::HttpResponse& r) { got[url] = r; });
    // Even the URLs that can be rejected on sight must not be reported from inside get().
    EXPECT_TRUE(got.empty());
    drain(client);
    srv.release();
    for (const auto& c : cases) {
        // Checked before the lookup, because operator[] would quietly insert an empty response for
        // a missing URL.
        ASSERT_TRUE(got.count(c.url)) << c.url;
        const auto& r = got[c.url];
        EXPECT_EQ(r.error, c.error) << c.url << " got " << eng::httpErrorName(r.error) << " " << r.message;
        EXPECT_EQ(r.ok, c.error == eng::HttpError::None) << c.url;
    }
    // An error status is a failure, yet the response still carries the code the server sent.
    EXPECT_EQ(got[srv.url("/500")].status, 500);
    EXPECT_EQ(got[srv.url("/fine")].text(), "1234");
}

TEST(HttpClient, ManyInFlightCompleteOnThePollingThreadEachWithItsOwnReply) {
    test::LoopbackServer srv;
    srv.routes.getPrefix("/n/", [](const srv::HttpRequest& req, srv::HttpResponse& res) {
        // Drops the leading "/n/", so "/n/17" gives 17.
        const int n = std::stoi(req.path.substr(3));
        // Earlier requests answer later, so completions come back out of order.
        std::this_thread::sleep_for(std::chrono::milliseconds((24 - n) * 2));
        res.set("reply " + std::to_string(n), "text/plain");
    });
    srv.start();
    eng::HttpClient client;
    const auto me = std::this_thread::get_id();
    std::map<int, std::string> replies;
    std::vector<int> order;
    bool offThread = false;
    for (int i = 0; i < 24; ++i)
        client.get(srv.url("/n/" + std::to_string(i)), [&, i](const eng::HttpResponse& r) {
            // Once set, the flag stays set, so a single callback on the wrong thread fails the
            // test.
            offThread |= std::this_thread::get_id() != me;
            replies[i] = r.text();
            order.push_back(i);
        });
    // No callback can have run yet, because nothing has polled, so all 24 still count.
    EXPECT_EQ(client.inFlight(), 24u);
    drain(client);
    EXPECT_FALSE(offThread);
    ASSERT_EQ(replies.size(), 24u);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(replies[i], "reply " + std::to_string(i));
}

// The sum shows which callbacks ran: 1 for each that should stay silent, 10 for the live owner's
// success and 100 for its failure. Exactly 10 is right; 11, for instance, would mean one silenced
// callback got through.
TEST(HttpClient, LateCompletionForADeadOwnerIsDroppedAndCancelSilences) {
    test::LoopbackServer srv;
    srv.get("/p", [](const srv::HttpRequest&, srv::HttpResponse& res) { res.set("pic", "image/png"); });
    srv.start();
    eng::HttpClient client;
    int delivered = 0;
    {
        eng::Lifetime owner;
        // The request holds only a reference to the owner's lifetime, which ends with this block,
        // before anything is polled.
        client.get(srv.url("/p"), [&](const eng::HttpResponse&) { ++delivered; }, owner.ref());
    }
    const auto id = client.get(srv.url("/p"), [&](const eng::HttpResponse&) { ++delivered; });
    client.cancel(id);
    eng::Lifetime alive;
    client.get(srv.url("/p"), [&](const eng::HttpResponse& r) { delivered += r.ok ? 10 : 100; }, alive.ref());
    drain(client);
    EXPECT_EQ(delivered, 10);
}

TEST(HttpClient, ACallbackMayChainTheNextRequest) {
    test::LoopbackServer srv;
    srv.get("/a", [](const srv::HttpRequest&, srv::HttpResponse& res) { res.set("a", "text/plain"); });
    srv.get("/b", [](const srv::HttpRequest&, srv::HttpResponse& res) { res.set("b", "text/plain"); });
    srv.start();
    eng::HttpClient client;
    std::string seen;
    client.get(srv.url("/a"), [&](const eng::HttpResponse& r) {
        seen += r.text();
        // Issued while poll() is still delivering the first reply, so the client must accept new
        // requests during delivery.
        client.get(srv.url("/b"), [&](const eng::HttpResponse& r2) { seen += r2.text(); });
    });
    drain(client);
    EXPECT_EQ(seen, "ab");
}
