/*
 * Sends one HTTP request at a time over a TCP connection that is kept between calls. The public
 * methods build a request and end in Impl::send, which connects when there is no stream, writes,
 * reads the response, and turns a transport error into a reply with status 0. Each network step
 * after name lookup is asynchronous but run to its end on a private io_context, so the caller
 * simply blocks. Stream and buffer are shared by all calls without a lock, so a client belongs to
 * one thread at a time.
 */
#include "server/http/BlockingHttpClient.h"

#include <optional>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server/http/FormText.h"

namespace srv {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = beast::http;
using tcp = asio::ip::tcp;

// An empty stream means "not connected". It is declared after io so that it is destroyed first,
// since its socket depends on that context.
struct BlockingHttpClient::Impl {
    asio::io_context io;
    std::optional<beast::tcp_stream> stream;
    beast::flat_buffer buffer;
    std::string host, port;
    std::chrono::milliseconds timeout;

    // Runs one asynchronous step to its end, so that the stream's deadline applies.
    template <class Start>
    beast::error_code step(Start start) {
        // Stays an error unless the completion handler runs, so a step that never finished cannot
        // pass for a success.
        beast::error_code result = asio::error::would_block;
        start([&result](beast::error_code ec, auto&&...) { result = ec; });
        // run() leaves the context stopped once its work is done; without restart() the next step
        // would return at once with would_block.
        io.restart();
        io.run();
        return result;
    }

    bool connect() {
        tcp::resolver resolver(io);
        beast::error_code ec;
        const auto found = resolver.resolve(host, port, ec);
        if (ec) return false;
        stream.emplace(io);
        // Bytes left over from the old connection would otherwise be parsed as the start of the
        // new one's first response.
        buffer.clear();
        stream->expires_after(timeout);
        ec = step([&](auto done) { stream->async_connect(found, [done](beast::error_code e, const tcp::endpoint&) { done(e); }); });
        if (ec) {
            stream.reset();
            return false;
        }
        // A failure to set this option is ignored, as the connection works without it.
        stream->socket().set_option(tcp::no_delay(true), ec);
        return true;
    }

    ClientReply send(bhttp::request<bhttp::string_body>& req) {
        req.set(bhttp::field::host, host + ":" + port);
        req.keep_alive(true);
        // Sets Content-Length from the body, so the body must be complete by now.
        req.prepare_payload();
        // The second round is reached only when a reused connection turned out to be closed; a
        // failure on a fresh connection is final.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const bool reused = stream.has_value();
            if (!stream && !connect()) return {};
            stream->expires_after(timeout);
            auto ec = step([&](auto done) { bhttp::async_write(*stream, req, done); });
            bhttp::response_parser<bhttp::string_body> parser;
            // Allows bodies up to 1 GiB, since the parser's default limit for responses is far
            // smaller.
            parser.body_limit(std::uint64_t{1} << 30);
            // After a failed write the read is skipped and ec keeps the write's error for the test
            // below.
            if (!ec) ec = step([&](auto done) { bhttp::async_read(*stream, buffer, parser, done); });
            if (ec) {
                stream.reset();
                // A kept-alive connection the server had closed: once more on a fresh one.
                if (reused && (ec == bhttp::error::end_of_stream || ec == asio::error::connection_reset ||
                               ec == asio::error::broken_pipe))
                    continue;
                return {};
            }
            auto res = parser.release();
            ClientReply out;
            out.status = static_cast<int>(res.result_int());
            out.contentType = std::string(res[bhttp::field::content_type]);
            out.body = std::move(res.body());
            // When the server announces that it will close, the stream is dropped now, so the next
            // call connects afresh.
            if (!res.keep_alive()) stream.reset();
            return out;
        }
        return {};
    }
};

BlockingHttpClient::BlockingHttpClient(const std::string& base, std::chrono::milliseconds timeout)
    : impl_(std::make_unique<Impl>()) {
    std::string rest = base.rfind("http://", 0) == 0 ? base.substr(7) : base;
    rest = rest.substr(0, rest.find('/'));
    const auto colon = rest.rfind(':');
    impl_->host = colon == std::string::npos ? rest : rest.substr(0, colon);
    impl_->port = colon == std::string::npos ? "80" : rest.substr(colon + 1);
    if (impl_->host.size() > 2 && impl_->host.front() == '[') impl_->host = impl_->host.substr(1, impl_->host.size() - 2);
    impl_->timeout = timeout;
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
BlockingHttpClient::~BlockingHttpClient() = default;

ClientReply BlockingHttpClient::get(const std::string& target, const Headers& headers) {
    bhttp::request<bhttp::string_body> req{bhttp::verb::get, target, 11};
    for (const auto& [k, v] : headers) req.set(k, v);
    return impl_->send(req);
}

ClientReply BlockingHttpClient::post(const std::string& target, const std::string& body, const std::string& contentType,
                                     const Headers& headers) {
    bhttp::request<bhttp::string_body> req{bhttp::verb::post, target, 11};
    req.set(bhttp::field::content_type, contentType);
    // set() replaces, so a caller's header overrides the content type above, and of two with the
    // same name the last one wins.
    for (const auto& [k, v] : headers) req.set(k, v);
    req.body() = body;
    return impl_->send(req);
}

ClientReply BlockingHttpClient::postForm(const std::string& target, const std::string& field, const std::string& value) {
    return post(target, formEncode(field) + "=" + formEncode(value), "application/x-www-form-urlencoded");
}

ClientReply BlockingHttpClient::postMultipart(const std::string& target, const std::vector<MultipartPart>& parts) {
    // The boundary is fixed, so no part may contain it as a delimiter line.
    const std::string boundary = "----vnFormBoundary7MA4YWxkTrZu0gW";
    std::string body;
    for (const auto& p : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + p.name + "\"";
        if (!p.filename.empty()) body += "; filename=\"" + p.filename + "\"";
        body += "\r\n";
        if (!p.contentType.empty()) body += "Content-Type: " + p.contentType + "\r\n";
        // The blank line ends the part's headers; the closing CRLF belongs to the next delimiter,
        // not to the content.
        body += "\r\n" + p.content + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
    return post(target, body, "multipart/form-data; boundary=" + boundary);
}

} // namespace srv
