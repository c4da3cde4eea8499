/*
 * Runs HTTP requests on a libcurl multi handle without blocking the caller. send turns a request
 * into a Transfer in active; poll advances the transfers, and finish moves each completed one to
 * ready, from where poll hands it to its callback. Requests that fail before they start go
 * straight to ready, so callers get failures the same way as replies. Callbacks run only inside
 * poll, and cancelled requests are removed from both maps.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::once_flag g_curlInit;

bool schemeAllowed(const std::string& url) {
    auto starts = [&](std::string_view p) {
        if (url.size() < p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

HttpError mapCurl(CURLcode c) {
    switch (c) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::Refused;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return HttpError::BadUrl;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return HttpError::Tls;
    default: return HttpError::Other;
    }
}

// Four random 32-bit values give 32 hex digits. With the 18-character prefix and the terminator
// that is 51 bytes, which fits in buf.
std::string boundaryText() {
    std::random_device rd;
    char buf[64];
    std::snprintf(buf, sizeof buf, "----vnFormBoundary%08x%08x%08x%08x", rd(), rd(), rd(), rd());
    return buf;
}
} // namespace

struct HttpClient::Impl {
    struct Transfer {
        RequestId id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::vector<uint8_t> body;   // request body, kept alive for the transfer
        HttpResponse response;
        uint64_t cap = 0;
        bool tooLarge = false;
        Callback done;
        LifetimeRef owner;
        // Whether the owner was alive when send was called. Only then does a dead owner at
        // delivery time mean that the callback must be dropped.
        bool hasOwner = false;

        // The easy handle goes first because it still points to the header list. A handle that was
        // added to multi must be removed from it before the Transfer is destroyed.
        ~Transfer() {
            if (easy) curl_easy_cleanup(easy);
            if (headers) curl_slist_free_all(headers);
        }
    };
    struct Finished {
        HttpResponse response;
        Callback done;
        LifetimeRef owner;
        bool hasOwner = false;
    };

    HttpLimits limits;
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::map<RequestId, std::unique_ptr<Transfer>> active;
    // Keyed by id, so of the requests waiting here the one sent first is delivered first.
    std::map<RequestId, Finished> ready;   // finished, waiting for poll to deliver

    static size_t onWrite(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t len = size * n;
        // Checked before the bytes are added, so the stored body never passes the cap. With a cap
        // of 100 and 90 bytes held, a block of 16 aborts the transfer and nothing of it is kept.
        if (t->response.body.size() + len > t->cap) {
            t->tooLarge = true;
            return 0;   // aborts the transfer
        }
        t->response.body.insert(t->response.body.end(), data, data + len);
        return len;
    }

    // Queues the failure instead of calling done, so send never runs a callback before it has
    // returned the id to its caller.
    void fail(RequestId id, HttpError e, std::string msg, Callback done, LifetimeRef owner, bool hasOwner) {
        Finished f;
        f.response.error = e;
        f.response.message = std::move(msg);
        f.done = std::move(done);
        f.owner = std::move(owner);
        f.hasOwner = hasOwner;
        ready.emplace(id, std::move(f));
    }

    void finish(CURLMsg* msg) {
        CURL* easy = msg->easy_handle;
        auto it = std::find_if(active.begin(), active.end(), [&](const auto& p) { return p.second->easy == easy; });
        curl_multi_remove_handle(multi, easy);
        if (it == active.end()) return;
        Transfer& t = *it->second;
        HttpResponse r = std::move(t.response);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        const CURLcode code = msg->data.result;
        // An abort from onWrite reaches here as a write error, which mapCurl would turn into
        // Other. tooLarge is therefore tested before the general case.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = HttpError::TooLarge;
        } else if (code != CURLE_OK) {
            r.error = mapCurl(code);
            r.message = curl_easy_strerror(code);
        } else if (status < 200 || status > 299) {
            r.error = HttpError::HttpStatus;
            r.message = "status " + std::to_string(status);
        }
        r.ok = r.error == HttpError::None;
        // The body stays with a failed response, so a callback can still read the text that came
        // with, say, a 404.
        if (!r.ok) r.body.shrink_to_fit();
        Finished f{std::move(r), std::move(t.done), std::move(t.owner), t.hasOwner};
        // t refers into active, so its id has to be read before the erase below, which destroys
        // the Transfer and its handle.
        ready.emplace(t.id, std::move(f));
        active.erase(it);
    }
};

HttpClient::HttpClient(HttpLimits limits) : impl_(std::make_unique<Impl>()) {
    // libcurl's global setup has to run once per process, however many clients are created.
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->limits = limits;
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Detaches and frees the transfers before the multi handle goes. Callbacks still pending are
    // discarded without being run.
    cancelAll();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

const HttpLimits& HttpClient::limits() const { return impl_->limits; }
// Affects later requests only, as send has already applied the limits of those under way.
void HttpClient::setLimits(const HttpLimits& l) { impl_->limits = l; }

HttpClient::RequestId HttpClient::send(HttpRequest req, Callback done, LifetimeRef owner) {
    const bool hasOwner = owner.alive();
    const RequestId id = impl_->nextId++;
    if (!schemeAllowed(req.url)) {
        impl_->fail(id, HttpError::BadUrl, "only http and https", std::move(done), std::move(owner), hasOwner);
        return id;
    }
    // Limits given with a request replace the client's as a whole; fields left at their defaults
    // are not filled in from the client.
    const HttpLimits lim = req.limits.value_or(impl_->limits);
    auto t = std::make_unique<Impl::Transfer>();
    t->id = id;
    t->easy = curl_easy_init();
    t->cap = lim.maxBodyBytes;
    t->done = std::move(done);
    t->owner = std::move(owner);
    t->hasOwner = hasOwner;
    // libcurl does not copy the data given as CURLOPT_POSTFIELDS, so the body must live in the
    // Transfer. The URL string is copied by libcurl and may go away with req.
    t->body = std::move(req.body);
    if (!t->easy) {
        impl_->fail(id, HttpError::Other, "no handle", std::move(t->done), std::move(t->owner), hasOwner);
        return id;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // schemeAllowed sees only the first URL; this holds redirects to the same two schemes.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Together with FRESH_CONNECT this gives each request a new connection that is closed
    // afterwards.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, lim.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, lim.totalTimeoutMs);
    // With the default limits, a transfer below 16 bytes a second for 30 seconds ends as Timeout.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, lim.lowSpeedBytesPerSecond);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, lim.lowSpeedSeconds);
    // Lets libcurl refuse a reply by its announced length; onWrite covers replies that announce
    // none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(lim.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, lim.verifyPeer ? 1L : 0L);
    // The value 2 requires the certificate to match the host name.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, lim.verifyPeer ? 2L : 0L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onWrite);
    // The raw pointer stays valid when t moves into active, since only the unique_ptr moves and
    // not the Transfer.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (req.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
        // The explicit size lets a body contain zero bytes, which would otherwise end it early.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    } else if (req.method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, req.method.c_str());
        if (!t->body.empty()) {
            // Setting POSTFIELDS alone would make this a POST; CUSTOMREQUEST keeps the caller's
            // method name on the request line.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        }
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    if (!req.contentType.empty())
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + req.contentType).c_str());
    for (const auto& [k, v] : req.headers) {
        // A line break would start another header line, and a colon would end the name early. Such
        // a header is left out and the request still goes.
        if (k.find_first_of("\r\n:") != std::string::npos || v.find_first_of("\r\n") != std::string::npos) continue;
        t->headers = curl_slist_append(t->headers, (k + ": " + v).c_str());
    }
    // libcurl keeps only the pointer, so the list is freed with the Transfer and not here.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        impl_->fail(id, HttpError::Other, "not started", std::move(t->done), std::move(t->owner), hasOwner);
        return id;
    }
    impl_->active.emplace(id, std::move(t));
    return id;
}

HttpClient::RequestId HttpClient::get(const std::string& url, Callback done, LifetimeRef owner) {
    HttpRequest r;
    r.url = url;
    return send(std::move(r), std::move(done), std::move(owner));
}

HttpClient::RequestId HttpClient::postForm(const std::string& url, const std::string& field, const std::string& value,
                                           Callback done, LifetimeRef owner) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.contentType = "application/x-www-form-urlencoded";
    const std::string body = formEncode({{field, value}});
    r.body.assign(body.begin(), body.end());
    return send(std::move(r), std::move(done), std::move(owner));
}

HttpClient::RequestId HttpClient::postMultipart(const std::string& url, const std::vector<FormField>& fields,
                                                const std::optional<FilePart>& file, Callback done,
                                                LifetimeRef owner) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    // The same boundary has to appear in the Content-Type and in the body, or the server cannot
    // split the parts.
    const std::string boundary = boundaryText();
    r.contentType = "multipart/form-data; boundary=" + boundary;
    r.body = multipartBody(boundary, fields, file);
    return send(std::move(r), std::move(done), std::move(owner));
}

// A request may be running or waiting for delivery, so both maps are checked. An unknown or
// already delivered id does nothing.
void HttpClient::cancel(RequestId id) {
    auto it = impl_->active.find(id);
    if (it != impl_->active.end()) {
        curl_multi_remove_handle(impl_->multi, it->second->easy);
        impl_->active.erase(it);
    }
    impl_->ready.erase(id);
}

void HttpClient::cancelAll() {
    for (auto& [id, t] : impl_->active) curl_multi_remove_handle(impl_->multi, t->easy);
    impl_->active.clear();
    impl_->ready.clear();
}

void HttpClient::poll() {
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left))
        if (m->msg == CURLMSG_DONE) impl_->finish(m);
    // Deliver one at a time: a callback may send, cancel or destroy requests.
    while (!impl_->ready.empty()) {
        // Extracting the node first keeps f valid even if the callback calls cancelAll, and the
        // loop looks up the first entry afresh each time.
        auto node = impl_->ready.extract(impl_->ready.begin());
        Impl::Finished& f = node.mapped();
        if (f.hasOwner && !f.owner.alive()) continue;
        if (f.done) f.done(f.response);
    }
}

void HttpClient::wait(int maxMs) {
    // Returns at once when a result already waits for poll or when no transfer could cause
    // activity.
    if (!impl_->ready.empty() || impl_->active.empty()) return;
    int n = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, maxMs, &n);
}

// Finished requests count until poll takes them out for delivery.
size_t HttpClient::inFlight() const { return impl_->active.size() + impl_->ready.size(); }

} // namespace eng
