#pragma once
// A loopback HTTP server on an ephemeral port for client tests. Handlers run on its own threads.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/http/FormText.h"
#include "server/http/HttpServer.h"

namespace test {

// A member of a URL-encoded form body, else of the query; "" when neither has it.
inline std::string formParam(const srv::HttpRequest& req, const std::string& name) {
    if (auto v = srv::formValue(srv::parseForm(req.body), name)) return *v;
    return srv::formValue(srv::parseForm(req.query), name).value_or("");
}

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { stop(); }

    void get(std::string path, srv::HttpRoutes::Handler h) { routes.get(std::move(path), std::move(h)); }
    void post(std::string path, srv::HttpRoutes::Handler h) { routes.post(std::move(path), kBodyLimit, std::move(h)); }

    // Call after registering handlers.
    void start() {
        srv::HttpServerOptions o;
        o.ioThreads = 1;
        o.workerThreads = 32;  // handlers may hold
        http_ = std::make_unique<srv::HttpServer>(o);
        port_ = http_->listen("127.0.0.1", 0, routes, nullptr);
        http_->start();
    }
    void stop() {
        release();
        if (http_) http_->stop();
        http_.reset();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Blocks a handler until release() (or the safety limit), to make the client time out.
    void hold() {
        std::unique_lock lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    }
    void release() {
        std::lock_guard lock(m_);
        released_ = true;
        cv_.notify_all();
    }

    srv::HttpRoutes routes;

private:
    static constexpr size_t kBodyLimit = 1 << 20;
    std::unique_ptr<srv::HttpServer> http_;
    int port_ = 0;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
};

inline int bindLoopback(int& fd) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return 0;
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// A port on which nothing listens (bound, never listened on, then closed).
inline int closedPort() {
    int fd = -1;
    const int p = bindLoopback(fd);
    ::close(fd);
    return p;
}

// Takes one request as raw bytes (the HTTP server above parses multipart bodies away) and answers "ok".
class RawCaptureServer {
public:
    RawCaptureServer() {
        port_ = bindLoopback(fd_);
        ::listen(fd_, 4);
        thread_ = std::thread([this] { serveOne(); });
    }
    ~RawCaptureServer() {
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // Waits for the request to have been read; returns {head, body}.
    std::pair<std::string, std::string> take() {
        if (thread_.joinable()) thread_.join();
        return {head_, body_};
    }

private:
    void serveOne() {
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        std::string data;
        char buf[4096];
        size_t headEnd = std::string::npos, need = 0;
        for (;;) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<size_t>(n));
            if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::string lower = data.substr(0, headEnd);
                for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                const auto cl = lower.find("content-length:");
                need = cl == std::string::npos ? 0 : std::stoul(lower.substr(cl + 15));
            }
            if (headEnd != std::string::npos && data.size() >= headEnd + 4 + need) break;
        }
        if (headEnd != std::string::npos) {
            head_ = data.substr(0, headEnd);
            body_ = data.substr(headEnd + 4);
        }
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string head_, body_;
};

} // namespace test
