/*
 * Posts offerwall credits to the configured address and reports whether each was accepted.
 * offerwallCredit builds one hook per network and returns a dispatcher that picks the hook by
 * name; each hook then sends its own form-encoded request. The HTTP client is held by reference
 * and has to outlive the hooks.
 */
#include "net/OfferwallCredit.h"

#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"

namespace vn {

std::function<void(const std::string&, int64_t)> offerwallCreditHook(eng::HttpClient& http,
                                                                      OfferwallCreditSettings settings,
                                                                      std::string network,
                                                                      std::function<void(bool)> done) {
    return [&http, settings = std::move(settings), network = std::move(network), done = std::move(done)](
               const std::string& uid, int64_t rubies) {
        if (settings.url.empty()) {
            eng::logInfo("offerwall: credit not sent (no credit address set)");
            if (done) done(false);
            return;
        }
        std::random_device rd;
        char tx[40];
        // Four values of eight hex digits make 32 characters, which with the terminator fit the 40
        // bytes.
        std::snprintf(tx, sizeof tx, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
        const eng::Json body{{"flag", "offerwall_credit"}, {"uid", uid}, {"ruby", rubies}, {"tx_id", tx},
                             {"network", network}};
        eng::HttpRequest req;
        req.method = "POST";
        req.url = settings.url;
        req.contentType = "application/x-www-form-urlencoded";
        const std::string form = eng::formEncode({{"myObject", eng::dumpJson(body)}});
        req.body.assign(form.begin(), form.end());
        if (!settings.key.empty()) req.headers.emplace_back("X-Credit-Key", settings.key);
        http.send(std::move(req), [done](const eng::HttpResponse& r) {
            // Stays false unless the request succeeded, the body parsed and info has errcode
            // "TRUE"; a successful response with another errcode still counts as refused.
            bool ok = false;
            if (r.ok)
                if (auto j = eng::parseJson(r.text()))
                    if (const eng::Json* info = eng::member(*j, "info")) ok = eng::getText(*info, "errcode") == "TRUE";
            if (!ok) eng::logWarn("offerwall: the server did not take a credit");
            if (done) done(ok);
        });
    };
}

std::function<eng::StandInConfig::Credit(eng::HttpClient&)> offerwallCredit(OfferwallCreditSettings settings) {
    // Without an address the result is an empty std::function, which must be tested before it is
    // called.
    if (settings.url.empty()) return {};
    return [settings = std::move(settings)](eng::HttpClient& http) -> eng::StandInConfig::Credit {
        // Shared, so copies of the returned function use one map. A network name not in it is
        // ignored.
        auto hooks = std::make_shared<std::map<std::string, std::function<void(const std::string&, int64_t)>>>();
        for (const char* network : {"tnk", "adpop", "nas"}) (*hooks)[network] = offerwallCreditHook(http, settings, network);
        return [hooks](const std::string& network, const std::string& user, int64_t rubies) {
            if (auto it = hooks->find(network); it != hooks->end()) it->second(user, rubies);
        };
    };
}

} // namespace vn
