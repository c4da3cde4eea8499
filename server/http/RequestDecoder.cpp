/*
 * Turns an HttpRequest into a FlagRequest, from JSON in a form member, from multipart parts or
 * from the query string. decodeFlat and decodeEnveloped both get their object from myObject and
 * differ in where the flag and fields sit in it. The decoders that return an optional give nullopt
 * for input they cannot accept, and write *flag once they have found it.
 */
#include "server/http/RequestDecoder.h"

#include "common/JsonDepth.h"
#include "server/http/FormText.h"
#include "server/http/MultipartReader.h"

namespace srv {

namespace {

std::optional<nlohmann::json> myObject(const HttpRequest& http) {
    // Only the body's form member counts; the "?ran=" style query parameters are ignored.
    if (http.header("Content-Type").find("application/x-www-form-urlencoded") == std::string::npos) return std::nullopt;
    const auto text = formValue(parseForm(http.body), "myObject");
    if (!text || !vn::wire::nestingWithin(*text)) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
    // line.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

} // namespace

std::optional<FlagRequest> decodeFlat(const HttpRequest& http, std::string* flag) {
    auto j = myObject(http);
    if (!j) return std::nullopt;
    auto f = j->find("flag");
    if (f == j->end() || !f->is_string()) return std::nullopt;
    *flag = f->get<std::string>();
    FlagRequest req;
    req.flag = *flag;
    // f points into *j, so the flag is copied out before the object is moved. The fields still
    // include "flag" itself.
    req.fields = Fields(std::move(*j));
    req.remoteAddr = http.remoteAddr;
    return req;
}

std::optional<FlagRequest> decodeEnveloped(const HttpRequest& http, std::string* flag) {
    auto j = myObject(http);
    if (!j) return std::nullopt;
    auto info = j->find("info");
    if (info == j->end() || !info->is_object()) return std::nullopt;
    auto f = info->find("flag");
    if (f == info->end() || !f->is_string()) return std::nullopt;
    *flag = f->get<std::string>();
    FlagRequest req;
    req.flag = *flag;
    auto value = j->find("value");
    if (value != j->end()) {
        // *flag is already set at this point, so the caller can know the flag even though the
        // request is refused. An absent value is accepted and leaves req.value as constructed.
        if (!value->is_object()) return std::nullopt;
        req.value = Fields(*value);
    }
    req.fields = Fields(*info);
    req.remoteAddr = http.remoteAddr;
    return req;
}

std::optional<FlagRequest> decodeMultipart(const HttpRequest& http, std::string* flag) {
    auto parts = readMultipart(http.header("Content-Type"), http.body);
    if (!parts) return std::nullopt;
    nlohmann::json obj = nlohmann::json::object();
    FlagRequest req;
    for (auto& part : *parts) {
        // An "img" part without a filename falls through and is kept as a text field.
        if (part.name == "img" && !part.filename.empty()) {
            if (req.img) return std::nullopt;  // one picture at most
            req.img = UploadedFile{std::move(part.filename), std::move(part.contentType), std::move(part.content)};
        } else if (part.filename.empty()) {
            if (obj.contains(part.name)) return std::nullopt;  // a repeated field is ambiguous
            obj[part.name] = std::move(part.content);
        } else {
            return std::nullopt;  // no other file parts
        }
    }
    auto f = obj.find("flag");
    // No type check is needed as in the JSON decoders: each member of obj was stored from a
    // string.
    if (f == obj.end()) return std::nullopt;
    *flag = f->get<std::string>();
    req.flag = *flag;
    req.fields = Fields(std::move(obj), true);
    req.remoteAddr = http.remoteAddr;
    return req;
}

FlagRequest decodeQuery(const HttpRequest& http, const std::string& flag) {
    nlohmann::json obj = nlohmann::json::object();
    // The first of a repeated key wins here, whereas decodeMultipart refuses the request. A "flag"
    // in the query stays an ordinary field; req.flag comes from the argument.
    for (auto& [k, v] : parseForm(http.query))
        if (!obj.contains(k)) obj[k] = std::move(v);
    FlagRequest req;
    req.flag = flag;
    req.fields = Fields(std::move(obj), true);
    req.remoteAddr = http.remoteAddr;
    return req;
}

} // namespace srv
