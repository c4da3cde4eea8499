#include "server/http/HttpServer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <pthread.h>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server/http/TransferCoding.h"
#include "server/http/WorkQueue.h"
#include "server/util/Log.h"

namespace srv {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A request that matches no route is still read (up to this) so that the connection stays usable.
constexpr size_t kUnroutedBodyLimit = 65536;
// After refusing a body we stop sending and read what the peer still sends for at most this
// long, so that it sees our answer instead of a reset.
constexpr auto kDrainTime = std::chrono::seconds(2);
// Once the stop's deadline has passed and no handler runs any more, replies still being written
// get this long before the I/O threads end.
constexpr auto kLastWrites = std::chrono::seconds(1);

// What a stop waits for, and the handlers on I/O threads. Counters, not a lock: every request
// passes here.
struct StopState {
    std::atomic<bool> stopping{false};     // requests read from now on are refused
    std::atomic<int> inFlight{0};           // read, reply not yet written
    std::atomic<int> inlineRunning{0};      // handlers running on I/O threads
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, const HttpRoutes& routes, const HttpServerOptions& options, WorkQueue& workers,
               StopState& stop)
        : stream_(std::move(socket)), routes_(routes), opt_(options), workers_(workers), stop_(stop) {}
    ~Connection() { settle(); }

    void start() {
        beast::error_code ec;
        const auto peer = stream_.socket().remote_endpoint(ec);
        if (!ec) remote_ = peer.address().to_string();
        // Without it every reply waits for the peer's delayed acknowledgement.
        stream_.socket().set_option(tcp::no_delay(true), ec);
        awaitRequest();
    }

private:
    void awaitRequest() {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(opt_.maxHeaderBytes));
        route_ = nullptr;
        if (buffer_.size() > 0) return readHeader();
        // The wait for the next request's first byte is idle time, with a deadline of its own.
        stream_.expires_after(opt_.idleTimeout);
        stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](beast::error_code ec, size_t n) {
            if (ec) return self->close();
            self->buffer_.commit(n);
            self->readHeader();
        });
    }

    void readHeader() {
        stream_.expires_after(opt_.headerTimeout);
        bhttp::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->onReadError(ec);
            self->onHeader();
        });
    }

    void onHeader() {
        auto& head = parser_->get();
        version_ = head.version();
        const std::string_view target(head.target().data(), head.target().size());
        path_ = std::string(target.substr(0, target.find('?')));
        route_ = routes_.find(std::string_view(head.method_string().data(), head.method_string().size()), path_);
        // Read by any other rule, the body could carry a request of its own: answered, then closed.
        std::string codings;
        bool coded = false;
        for (auto [it, end] = head.equal_range(bhttp::field::transfer_encoding); it != end; ++it) {
            codings += std::string(coded ? "," : "") + std::string(it->value());
            coded = true;
        }
        if (const int refusal = transferCodingRefusal(codings, coded)) return answer(refusal, false);
        const size_t limit = route_ ? route_->maxBody : kUnroutedBodyLimit;
        if (const auto length = parser_->content_length(); length && *length > limit) return answer(413, false);
        parser_->body_limit(limit);
        if (parser_->is_done()) return dispatch();
        if (beast::iequals(head[bhttp::field::expect], "100-continue")) {
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            stream_.expires_after(opt_.bodyTimeout);
            asio::async_write(stream_, asio::buffer(kContinue), [self = shared_from_this()](beast::error_code ec, size_t) {
                if (ec) return self->close();
                self->readBody();
            });
            return;
        }
        readBody();
    }

    void readBody() {
        stream_.expires_after(opt_.bodyTimeout);
        bhttp::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->onReadError(ec);
            self->dispatch();
        });
    }

    void onReadError(beast::error_code ec) {
        if (ec == bhttp::error::body_limit) return answer(413, false);
        if (ec == bhttp::error::header_limit) return answer(431, false);
        // A peer that left, a reset or a missed deadline ends the connection quietly; bytes that
        // are not HTTP get their answer.
        const bool parseFault = ec.category() == bhttp::make_error_code(bhttp::error::bad_target).category() &&
                                ec != bhttp::error::end_of_stream && ec != bhttp::error::partial_message;
        if (parseFault) return answer(400, false);
        close();
    }

    void dispatch() {
        auto msg = parser_->release();
        const bool keepAlive = msg.keep_alive();
        // Counted before the stop is looked at, so that a stop either sees this request or it
        // sees the stop.
        counted_ = true;
        ++stop_.inFlight;
        if (stop_.stopping) return write(fault(503), false);
        if (!route_) return answer(404, keepAlive);
        HttpRequest req;
        req.method = std::string(msg.method_string());
        req.target = std::string(msg.target());
        req.path = path_;
        if (const auto q = req.target.find('?'); q != std::string::npos) req.query = req.target.substr(q + 1);
        for (const auto& f : msg) req.headers.emplace_back(std::string(f.name_string()), std::string(f.value()));
        req.body = std::move(msg.body());
        req.remoteAddr = remote_;
        // The handler may take its time on the database; no deadline runs meanwhile.
        stream_.expires_never();
        // While another I/O thread stays free for the sockets, the handler runs right here: two
        // hand-overs between threads cost more than most requests. Otherwise a worker takes it.
        if (stop_.inlineRunning.fetch_add(1) < opt_.ioThreads - 1) {
            HttpResponse res = run(req);
            --stop_.inlineRunning;
            return write(std::move(res), keepAlive);
        }
        --stop_.inlineRunning;
        workers_.post([self = shared_from_this(), req = std::move(req), keepAlive](bool run) mutable {
            HttpResponse res = run ? self->run(req) : self->fault(503);
            auto executor = self->stream_.get_executor();
            asio::post(executor, [self = std::move(self), res = std::move(res), keepAlive]() mutable {
                self->write(std::move(res), keepAlive);
            });
        });
    }

    HttpResponse run(const HttpRequest& req) {
        HttpResponse res;
        try {
            route_->handler(req, res);
        } catch (...) {
            res = fault(500);
        }
        return res;
    }

    // The fault envelope: a handler threw (500), or the server is stopping (503).
    HttpResponse fault(int status) const {
        HttpResponse res;
        res.status = status;
        res.set(opt_.faultBody, opt_.faultType);
        return res;
    }

    // The request read last has its reply written, or never will.
    void settle() {
        if (!counted_) return;
        counted_ = false;
        --stop_.inFlight;
    }

    void answer(int status, bool keepAlive) {
        HttpResponse res;
        res.status = status;
        write(std::move(res), keepAlive);
    }

    void write(HttpResponse res, bool keepAlive) {
        // A stopping server sends no more requests' way: the peer reconnects elsewhere.
        if (res.status == 503 || stop_.stopping) keepAlive = false;
        // Method, path (without the query) and status only: never a body or a customer number.
        if (logLevel() <= LogLevel::Debug)
            logDebug(opt_.logName + " " + (route_ ? route_->method : std::string("-")) + " " + path_ + " " +
                     std::to_string(res.status));
        const bool bodiless = res.status < 200 || res.status == 204 || res.status == 304;
        if (!bodiless && !(res.chunked && version_ != 10)) return writeWhole(std::move(res), keepAlive);
        reply_.emplace();
        auto& r = *reply_;
        r.version(version_ == 10 ? 10 : 11);
        r.result(static_cast<unsigned>(res.status));
        if (!res.contentType.empty()) r.set(bhttp::field::content_type, res.contentType);
        r.body() = std::move(res.body);
        r.keep_alive(keepAlive);
        if (res.chunked && version_ != 10) r.chunked(true);
        else r.prepare_payload();
        stream_.expires_after(opt_.bodyTimeout);
        bhttp::async_write(stream_, r, [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
            self->reply_.reset();
            self->written(ec, keepAlive);
        });
    }

    void written(beast::error_code ec, bool keepAlive) {
        settle();
        if (ec) return close();
        if (!keepAlive) return finish();
        awaitRequest();
    }

    // A reply with a length, as the header serializer would write it, in one write of two buffers:
    // most replies are small and the serializer's machinery cost more than the bytes.
    void writeWhole(HttpResponse res, bool keepAlive) {
        head_.clear();
        head_ += version_ == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
        head_ += std::to_string(res.status);
        head_ += ' ';
        const auto reason = bhttp::obsolete_reason(static_cast<bhttp::status>(res.status));
        head_.append(reason.data(), reason.size());
        head_ += "\r\n";
        if (!res.contentType.empty()) head_ += "Content-Type: " + res.contentType + "\r\n";
        if (version_ == 10 && keepAlive) head_ += "Connection: keep-alive\r\n";
        if (version_ != 10 && !keepAlive) head_ += "Connection: close\r\n";
        head_ += "Content-Length: " + std::to_string(res.body.size()) + "\r\n\r\n";
        body_ = std::move(res.body);
        stream_.expires_after(opt_.bodyTimeout);
        const std::array<asio::const_buffer, 2> parts{asio::buffer(head_), asio::buffer(body_)};
        asio::async_write(stream_, parts, [self = shared_from_this(), keepAlive](beast::error_code ec, size_t) {
            self->body_.clear();
            self->written(ec, keepAlive);
        });
    }

    // Ends our side and discards what the peer still sends until it closes too.
    void finish() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.expires_after(std::min<std::chrono::milliseconds>(opt_.bodyTimeout, kDrainTime));
        drain();
    }
    void drain() {
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(65536), [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->close();
            self->drain();
        });
    }

    void close() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.socket().close(ec);
    }

    beast::tcp_stream stream_;
    const HttpRoutes& routes_;
    const HttpServerOptions& opt_;
    WorkQueue& workers_;
    StopState& stop_;
    bool counted_ = false;
    beast::flat_buffer buffer_;
    std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
    std::optional<bhttp::response<bhttp::string_body>> reply_;
    std::string head_, body_;  // the reply writeWhole is writing
    const HttpRoutes::Route* route_ = nullptr;
    std::string path_;
    std::string remote_;
    unsigned version_ = 11;
};

} // namespace

struct HttpServer::Impl {
    struct Listener {
        tcp::acceptor acceptor;
        const HttpRoutes& routes;
        asio::steady_timer pause;
    };

    explicit Impl(HttpServerOptions o) : options(std::move(o)), workers(std::max(1, options.workerThreads)) {
        // A loop per thread: one shared loop made every completion contend for its lock.
        for (int i = 0; i < std::max(1, options.ioThreads); ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    }

    asio::io_context& nextLoop() { return *loops[next++ % loops.size()]; }

    void accept(Listener& l) {
        l.acceptor.async_accept(nextLoop(), [this, &l](beast::error_code ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted) return;
            if (!ec) {
                std::make_shared<Connection>(std::move(socket), l.routes, options, workers, stopState)->start();
                return accept(l);
            }
            // Out of descriptors and the like: try again shortly instead of spinning.
            l.pause.expires_after(std::chrono::milliseconds(20));
            l.pause.async_wait([this, &l](beast::error_code e) {
                if (!e) accept(l);
            });
        });
    }

    HttpServerOptions options;
    StopState stopState;  // outlives the connections that the loop's end destroys
    std::vector<std::unique_ptr<asio::io_context>> loops;
    size_t next = 0;  // the loop of the next connection; the listeners run on the first loop's one thread
    WorkQueue workers;
    std::vector<std::unique_ptr<Listener>> listeners;
    std::vector<std::thread> threads;
    // Replies come back from the workers while no socket waits on the loop: it must not end then.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    bool stopped = false;
};

namespace {
int cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }
} // namespace
int defaultIoThreads() { return std::clamp(2 * cores(), 2, 32); }
int defaultWorkerThreads() { return 16; }

HttpServer::HttpServer(HttpServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

HttpServer::~HttpServer() { stop(); }

int HttpServer::listen(const std::string& host, int port, const HttpRoutes& routes, std::string* error) {
    auto& m = *impl_;
    beast::error_code ec;
    tcp::resolver resolver(*m.loops[0]);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) {
        if (error) *error = "cannot resolve " + host;
        return -1;
    }
    const tcp::endpoint at = found.begin()->endpoint();
    // On a strand of its own, so that stop() can close it while the loop runs.
    auto strand = asio::make_strand(*m.loops[0]);
    auto l = std::make_unique<Impl::Listener>(Impl::Listener{tcp::acceptor(strand), routes, asio::steady_timer(strand)});
    // SO_REUSEADDR only: with SO_REUSEPORT a second server could share a port that is in use.
    l->acceptor.open(at.protocol(), ec);
    if (!ec) l->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) l->acceptor.bind(at, ec);
    if (!ec) l->acceptor.listen(std::max(1, m.options.backlog), ec);
    if (ec) {
        if (error) *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        return -1;
    }
    const int bound = l->acceptor.local_endpoint(ec).port();
    m.listeners.push_back(std::move(l));
    return ec ? -1 : bound;
}

void HttpServer::start() {
    auto& m = *impl_;
    if (!m.threads.empty() || m.stopped) return;
    for (auto& l : m.listeners) m.accept(*l);
    for (auto& loop : m.loops) {
        m.keepRunning.emplace_back(loop->get_executor());
        m.threads.emplace_back([&loop = *loop] { loop.run(); });
        // Named for top and perf, which otherwise show every thread under the program's name.
        pthread_setname_np(m.threads.back().native_handle(), "http-io");
    }
}

void HttpServer::stop() {
    auto& m = *impl_;
    if (m.stopped) return;
    m.stopped = true;
    auto& st = m.stopState;
    st.stopping = true;
    if (!m.threads.empty()) {
        // Accept nothing more; the connections already open are served on.
        for (auto& l : m.listeners) {
            std::promise<void> closed;
            asio::post(l->acceptor.get_executor(), [&] {
                beast::error_code ec;
                l->pause.cancel();
                l->acceptor.close(ec);
                closed.set_value();
            });
            closed.get_future().wait();
        }
        using clock = std::chrono::steady_clock;
        auto waitWhile = [](auto busy, clock::time_point until) {
            while (busy() && clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        };
        waitWhile([&] { return st.inFlight > 0; }, clock::now() + m.options.stopDrain);
        if (st.inFlight > 0) {
            // Past the deadline what has not started is refused; what runs is waited for.
            m.workers.refuseQueued();
            waitWhile([&] { return m.workers.busy(); }, clock::time_point::max());
            waitWhile([&] { return st.inFlight > 0; }, clock::now() + kLastWrites);
        }
    }
    m.keepRunning.clear();
    for (auto& loop : m.loops) loop->stop();
    for (auto& t : m.threads) t.join();
    m.threads.clear();
    m.workers.join();
    beast::error_code ec;
    for (auto& l : m.listeners) l->acceptor.close(ec);
}

} // namespace srv
