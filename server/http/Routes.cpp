/*
 * Ties the URL paths of two hosts to their handlers. A flag page decodes the request with the
 * decoder picked for its path, stamps it with the clock and has dispatchFlag answer from one
 * registry; send then writes that answer as JSON. Content and picture folders go through
 * StaticFolder and touch neither the store nor the clock. The flag, credit and page handlers keep
 * a reference to the RouteContext, so it must outlive the routes, and its pointers and clock must
 * be set before requests arrive.
 */
#include "server/http/Routes.h"

#include <fstream>
#include <sstream>

#include "server/http/FormText.h"
#include "server/http/RequestDecoder.h"
#include "server/http/StaticFolder.h"
#include "server/util/JsonGet.h"
#include "server/util/Text.h"

namespace srv {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

void send(HttpResponse& res, const HttpAnswer& a) {
    res.status = a.status;
    res.set(a.body, kJson);
}

using Decoder = std::optional<FlagRequest> (*)(const HttpRequest&, std::string*);

// A page that answers flags of one registry, decoded by one of the three forms.
// The HTTP layer refuses bodies over maxBody before the handler runs.
void flagPage(HttpRoutes& http, const RouteContext& ctx, const char* path, const FlagRegistry& registry,
              Decoder decode, size_t maxBody) {
    // The reference captures bind to the caller's context and registry, not to this function's
    // parameters, so they stay valid after it returns for as long as those objects live. The
    // decoder is a plain function pointer and is copied.
    http.post(path, maxBody, [&ctx, &registry, decode](const HttpRequest& req, HttpResponse& res) {
        std::string flag;
        auto decoded = decode(req, &flag);
        // The flag read before the failure goes into the answer; it is empty when the decoder got
        // none.
        if (!decoded) return send(res, invalidRequestAnswer(flag));
        decoded->now = ctx.clock();
        send(res, dispatchFlag(*ctx.store, registry, *decoded));
    });
}

bool readFile(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    // Inserting the buffer sets a failure state on ss, not on in, so an empty file still counts as
    // read and gives an empty body.
    return static_cast<bool>(in) || in.eof();
}

// fallback (may be empty): a second root for the names the first one lacks.
void staticFolder(HttpRoutes& http, const std::string& prefix, const std::filesystem::path& root,
                  const std::filesystem::path& fallback = {}) {
    // Both folders are locals, so the handler below captures copies of them.
    const StaticFolder folder(prefix, root);
    const std::optional<StaticFolder> second =
        fallback.empty() ? std::nullopt : std::optional<StaticFolder>(StaticFolder(prefix, fallback));
    // Any path under the prefix reaches the handler; the raw target decides what is served.
    http.getPrefix(prefix, [folder, second](const HttpRequest& req, HttpResponse& res) {
        auto r = folder.resolve(req.target);
        // Only Missing moves on to the second root. A name refused by the first is answered 400
        // without a second look, and without a fallback Missing stays 404.
        if (r.outcome == StaticFolder::Outcome::Missing && second) r = second->resolve(req.target);
        if (r.outcome == StaticFolder::Outcome::Refused) {
            res.status = 400;
            return;
        }
        std::string body;
        // A file that was resolved but can no longer be opened is answered 404 as well.
        if (r.outcome == StaticFolder::Outcome::Missing || !readFile(r.file, body)) {
            res.status = 404;
            return;
        }
        res.set(std::move(body), StaticFolder::contentType(r.file));
    });
}

// rfind with position 0 tests for a prefix only. The test is case-sensitive, and a URL with
// another scheme makes the page show the title without a link.
bool checkedLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("market://", 0) == 0;
}

std::string moreGamesPage(Store& store, const std::string& lang) {
    std::string rows;
    store.transact(TxMode::Read, [&](Tx& tx) {
        // The id breaks ties between equal sort values, so the order is the same on each call.
        auto r = tx.query("SELECT row_json FROM new_games ORDER BY sort, id");
        if (!r) return false;
        for (const auto& row : r->rows) {
            // With exceptions switched off, a row that does not parse comes back as discarded and
            // is skipped, so one bad row does not cost the whole page.
            auto j = nlohmann::json::parse(row.text(0), nullptr, false);
            if (j.is_discarded()) continue;
            const std::string title = jsonText(j, lang == "ko" ? "title" : "title_e");
            const std::string url = jsonText(j, "url");
            rows += "<li>";
            if (checkedLink(url)) rows += "<a href=\"" + htmlEscape(url) + "\">" + htmlEscape(title) + "</a>";
            else rows += htmlEscape(title);
            rows += "</li>\n";
        }
        return true;
    });
    // An empty table and a failed query both end here, and the page is still served with a single
    // dash.
    if (rows.empty()) rows = "<li>-</li>\n";
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>More games</title></head><body>\n<ul>\n" +
           rows + "</ul>\n</body></html>\n";
}

} // namespace

void mountGameHost(HttpRoutes& http, const RouteContext& ctx) {
    const size_t maxBody = ctx.settings->maxBodyBytes();
    flagPage(http, ctx, kActionPath, ctx.pages->action, decodeFlat, maxBody);
    // The extra 16384 bytes leave room for the text parts and part boundaries around a picture of
    // the largest size.
    flagPage(http, ctx, kUploadPath, ctx.pages->upload, decodeMultipart, ctx.settings->maxUploadBytes() + 16384);

    // Server to server: the shared key is the only credential, so the network may call from any
    // address (through the operator's proxy). Without a key the entry does not exist.
    const std::string key = ctx.settings->text("server", "offerwall_credit_key");
    if (!key.empty()) {
        http.post(kCreditPath, maxBody, [&ctx, key](const HttpRequest& req, HttpResponse& res) {
            // The key is compared before the body is decoded, so a caller without it learns
            // nothing about the form of the request.
            if (!constantTimeEquals(req.header("X-Credit-Key"), key)) {
                Reply r = Reply::error(code::kForbidden);
                res.status = 403;
                res.set(envelopeText("offerwall_credit", r), kJson);
                return;
            }
            std::string flag;
            auto decoded = decodeFlat(req, &flag);
            if (!decoded) return send(res, invalidRequestAnswer(flag));
            decoded->now = ctx.clock();
            send(res, dispatchFlag(*ctx.store, ctx.pages->credit, *decoded));
        });
    }

    staticFolder(http, kContentPrefix, ctx.contentDir);
    staticFolder(http, kUserPicturePrefix, ctx.uploadDir);
}

void mountPortalHost(HttpRoutes& http, const RouteContext& ctx) {
    const size_t maxBody = ctx.settings->maxBodyBytes();
    flagPage(http, ctx, kVersionPathAndroid, ctx.pages->version, decodeEnveloped, maxBody);
    flagPage(http, ctx, kVersionPathIos, ctx.pages->version, decodeEnveloped, maxBody);
    flagPage(http, ctx, kPartnerLogPath, ctx.pages->partnerLog, decodeEnveloped, maxBody);

    http.get(kHouseLogPath, [&ctx](const HttpRequest& req, HttpResponse& res) {
        // decodeQuery returns a plain FlagRequest, so there is no failed decode to answer here.
        FlagRequest decoded = decodeQuery(req, "house_icon_log");
        decoded.now = ctx.clock();
        send(res, dispatchFlag(*ctx.store, ctx.pages->houseLog, decoded));
    });

    // The more-games page: the portal's root with "?LANG=".
    http.get("/", [&ctx](const HttpRequest& req, HttpResponse& res) {
        const std::string lang = formValue(parseForm(req.query), "LANG").value_or("en");
        res.set(moreGamesPage(*ctx.store, lang), "text/html; charset=utf-8");
    });

    // The pictures of the default settings come from the generated folder until the portal's own
    // folder holds a file of that name.
    const auto& gen = ctx.generatedPortalDir;
    const auto picture = [&](const char* prefix, const char* folder) {
        // An empty gen must stay empty: joined with "icon" it would become the relative path
        // "icon", and staticFolder would take that as a real fallback.
        staticFolder(http, prefix, ctx.portalDir / folder, gen.empty() ? gen : gen / folder);
    };
    picture("/minigame/housead/", "housead");
    picture("/minigame/vedevo/", "vedevo");
    picture("/minigame/icon/", "icon");
    picture("/upload/notice/", "notice");
    picture("/upload/ad_ulo/", "ad_ulo");
    picture("/upload/ad_premium/", "ad_premium");
}

} // namespace srv
