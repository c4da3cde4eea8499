#include "server/http/Routes.h"

#include <fstream>
#include <sstream>

#include "server/http/RequestDecoder.h"
#include "server/http/StaticFolder.h"
#include "server/util/JsonGet.h"
#include "server/util/Text.h"

namespace srv {

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

void send(httplib::Response& res, const HttpAnswer& a) {
    res.status = a.status;
    res.set_content(a.body, kJson);
}

using Decoder = std::optional<FlagRequest> (*)(const httplib::Request&, std::string*);

// A page that answers flags of one registry, decoded by one of the three forms.
void flagPage(httplib::Server& http, const RouteContext& ctx, const char* path, const FlagRegistry& registry,
              Decoder decode, size_t maxBody) {
    http.Post(path, [&ctx, &registry, decode, maxBody](const httplib::Request& req, httplib::Response& res) {
        if (req.body.size() > maxBody) {
            res.status = 413;
            return;
        }
        std::string flag;
        auto decoded = decode(req, &flag);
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
    return static_cast<bool>(in) || in.eof();
}

void staticFolder(httplib::Server& http, const std::string& prefix, const std::filesystem::path& root) {
    const StaticFolder folder(prefix, root);
    // Any path under the prefix reaches the handler; the raw target decides what is served.
    http.Get(prefix + "(.*)", [folder](const httplib::Request& req, httplib::Response& res) {
        const auto r = folder.resolve(req.target);
        if (r.outcome == StaticFolder::Outcome::Refused) {
            res.status = 400;
            return;
        }
        std::string body;
        if (r.outcome == StaticFolder::Outcome::Missing || !readFile(r.file, body)) {
            res.status = 404;
            return;
        }
        res.set_content(std::move(body), StaticFolder::contentType(r.file).c_str());
    });
}

bool checkedLink(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 || url.rfind("market://", 0) == 0;
}

std::string moreGamesPage(Store& store, const std::string& lang) {
    std::string rows;
    store.transact(TxMode::Read, [&](Tx& tx) {
        auto r = tx.query("SELECT row_json FROM new_games ORDER BY sort, id");
        if (!r) return false;
        for (const auto& row : r->rows) {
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
    if (rows.empty()) rows = "<li>-</li>\n";
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>More games</title></head><body>\n<ul>\n" +
           rows + "</ul>\n</body></html>\n";
}

} // namespace

void mountGameHost(httplib::Server& http, const RouteContext& ctx) {
    const size_t maxBody = ctx.settings->maxBodyBytes();
    flagPage(http, ctx, kActionPath, ctx.pages->action, decodeFlat, maxBody);
    flagPage(http, ctx, kUploadPath, ctx.pages->upload, decodeMultipart, ctx.settings->maxUploadBytes() + 16384);

    // Server to server: the shared key is the only credential, so the network may call from any
    // address (through the operator's proxy). Without a key the entry does not exist.
    const std::string key = ctx.settings->text("server", "offerwall_credit_key");
    if (!key.empty()) {
        http.Post(kCreditPath, [&ctx, key, maxBody](const httplib::Request& req, httplib::Response& res) {
            if (!constantTimeEquals(req.get_header_value("X-Credit-Key"), key)) {
                Reply r = Reply::error(code::kForbidden);
                res.status = 403;
                res.set_content(envelopeText("offerwall_credit", r), kJson);
                return;
            }
            if (req.body.size() > maxBody) {
                res.status = 413;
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

void mountPortalHost(httplib::Server& http, const RouteContext& ctx) {
    const size_t maxBody = ctx.settings->maxBodyBytes();
    flagPage(http, ctx, kVersionPathAndroid, ctx.pages->version, decodeEnveloped, maxBody);
    flagPage(http, ctx, kVersionPathIos, ctx.pages->version, decodeEnveloped, maxBody);
    flagPage(http, ctx, kPartnerLogPath, ctx.pages->partnerLog, decodeEnveloped, maxBody);

    http.Get(kHouseLogPath, [&ctx](const httplib::Request& req, httplib::Response& res) {
        FlagRequest decoded = decodeQuery(req, "house_icon_log");
        decoded.now = ctx.clock();
        send(res, dispatchFlag(*ctx.store, ctx.pages->houseLog, decoded));
    });

    // The more-games page: the portal's root with "?LANG=".
    http.Get("/", [&ctx](const httplib::Request& req, httplib::Response& res) {
        const std::string lang = req.has_param("LANG") ? req.get_param_value("LANG") : "en";
        res.set_content(moreGamesPage(*ctx.store, lang), "text/html; charset=utf-8");
    });

    staticFolder(http, "/minigame/housead/", ctx.portalDir / "housead");
    staticFolder(http, "/minigame/vedevo/", ctx.portalDir / "vedevo");
    staticFolder(http, "/minigame/icon/", ctx.portalDir / "icon");
    staticFolder(http, "/upload/notice/", ctx.portalDir / "notice");
}

} // namespace srv
