/*
 * Turns a completed offer into one HTTP POST carrying form-encoded JSON, and reports through an
 * optional callback whether the server accepted it.
 */
#include "engine/native/OfferwallCredit.h"

#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"

namespace eng {

std::function<void(const std::string&, int64_t)> offerwallCreditHook(HttpClient& http, OfferwallCreditSettings settings,
                                                                      std::string network,
                                                                      std::function<void(bool)> done) {
    // The hook keeps only a reference to http, so the client must outlive every copy of the hook.
    // The other captures are owned by it.
    return [&http, settings = std::move(settings), network = std::move(network), done = std::move(done)](
               const std::string& custno, int64_t rubies) {
        if (settings.url.empty()) {
            logInfo("offerwall: credit not sent (no credit address set)");
            if (done) done(false);
            return;
        }
        std::random_device rd;
        char tx[40];
        // Each call draws a new id: four 32-bit values at eight hex digits each make 32
        // characters, which fit in tx with the terminator.
        std::snprintf(tx, sizeof tx, "%08x%08x%08x%08x", rd(), rd(), rd(), rd());
        const Json body{{"flag", "offerwall_credit"}, {"custno", custno}, {"ruby", rubies}, {"tx_id", tx},
                        {"network", network}};
        HttpRequest req;
        req.method = "POST";
        req.url = settings.url;
        req.contentType = "application/x-www-form-urlencoded";
        const std::string form = formEncode({{"myObject", dumpJson(body)}});
        req.body.assign(form.begin(), form.end());
        if (!settings.key.empty()) req.headers.emplace_back("X-Credit-Key", settings.key);
        // done is copied, not moved, so the hook can be called again while an earlier request is
        // still waiting. A reply counts as accepted only if the request succeeded, the body parses
        // and info.errcode reads "TRUE".
        http.send(std::move(req), [done](const HttpResponse& r) {
            bool ok = false;
            if (r.ok)
                if (auto j = parseJson(r.text()))
                    if (const Json* info = member(*j, "info")) ok = getText(*info, "errcode") == "TRUE";
            if (!ok) logWarn("offerwall: the server did not take a credit");
            if (done) done(ok);
        });
    };
}

} // namespace eng
