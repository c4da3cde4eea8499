#pragma once
// An event-driven HTTP/1.1 server: a few threads, each with an event loop of its own, run every
// connection's I/O, and idle or slow connections never hold a thread. A request's handler runs on
// the I/O thread that read it while at least one other I/O thread stays free, else on a bounded
// worker pool.
// Kept-alive connections serve any number of requests; an idle connection and a slow header or
// body are closed after their deadlines.
#include <chrono>
#include <memory>
#include <string>

#include "server/http/HttpRoutes.h"

namespace srv {

struct HttpServerOptions {
    int ioThreads = 2;
    int workerThreads = 8;
    int backlog = 1024;
    std::chrono::milliseconds idleTimeout{std::chrono::seconds(60)};    // between requests
    std::chrono::milliseconds headerTimeout{std::chrono::seconds(10)};  // first byte to end of header
    std::chrono::milliseconds bodyTimeout{std::chrono::seconds(30)};    // reading the body, writing the reply
    std::chrono::milliseconds stopDrain{std::chrono::seconds(5)};       // stop(): how long queued requests still run
    size_t maxHeaderBytes = 16384;
    std::string logName;       // names the host in debug lines
    std::string faultBody;     // the body of a 500 answered when a handler throws, and of a 503 while stopping
    std::string faultType = "application/json";
};

// The sizing of a server left to the machine (settings io_threads and worker_threads at 0): two
// I/O threads a core (2 to 32), since a handler waiting on the database holds its thread's other
// connections, and 16 workers; the requests in progress at once then stay within the 48
// connections of the PostgreSQL store.
int defaultIoThreads();
int defaultWorkerThreads();

class HttpServer {
public:
    explicit HttpServer(HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds a listening socket (port 0: any free port) served with routes, which must outlive the
    // server. Call before start(). The port actually bound, or -1 with a reason.
    int listen(const std::string& host, int port, const HttpRoutes& routes, std::string* error);
    void start();
    // Closes the listeners, then lets the workers finish what is queued (for at most stopDrain)
    // and writes every reply before the I/O threads end. Requests still queued at the deadline,
    // and requests read after the stop began, are answered 503 without running; handlers running
    // at the deadline are waited for and answered. Safe to call twice.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace srv
