#include "server/http/RequestDecoder.h"

namespace srv {

namespace {

std::optional<nlohmann::json> myObject(const httplib::Request& http) {
    // Only the body's form member counts; the "?ran=" style query parameters are ignored.
    if (http.get_header_value("Content-Type").find("application/x-www-form-urlencoded") == std::string::npos)
        return std::nullopt;
    httplib::Params form;
    httplib::detail::parse_query_text(http.body, form);
    auto it = form.find("myObject");
    if (it == form.end()) return std::nullopt;
    auto j = nlohmann::json::parse(it->second, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

} // namespace

std::optional<FlagRequest> decodeFlat(const httplib::Request& http, std::string* flag) {
    auto j = myObject(http);
    if (!j) return std::nullopt;
    auto f = j->find("flag");
    if (f == j->end() || !f->is_string()) return std::nullopt;
    *flag = f->get<std::string>();
    FlagRequest req;
    req.flag = *flag;
    req.fields = Fields(std::move(*j));
    req.remoteAddr = http.remote_addr;
    return req;
}

std::optional<FlagRequest> decodeEnveloped(const httplib::Request& http, std::string* flag) {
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
        if (!value->is_object()) return std::nullopt;
        req.value = Fields(*value);
    }
    req.fields = Fields(*info);
    req.remoteAddr = http.remote_addr;
    return req;
}

std::optional<FlagRequest> decodeMultipart(const httplib::Request& http, std::string* flag) {
    if (!http.is_multipart_form_data()) return std::nullopt;
    nlohmann::json obj = nlohmann::json::object();
    FlagRequest req;
    for (const auto& [name, part] : http.files) {
        if (name == "img" && !part.filename.empty()) {
            if (req.img) return std::nullopt;  // one picture at most
            req.img = UploadedFile{part.filename, part.content_type, part.content};
        } else if (part.filename.empty()) {
            if (obj.contains(name)) return std::nullopt;  // a repeated field is ambiguous
            obj[name] = part.content;
        } else {
            return std::nullopt;  // no other file parts
        }
    }
    auto f = obj.find("flag");
    if (f == obj.end()) return std::nullopt;
    *flag = f->get<std::string>();
    req.flag = *flag;
    req.fields = Fields(std::move(obj), true);
    req.remoteAddr = http.remote_addr;
    return req;
}

FlagRequest decodeQuery(const httplib::Request& http, const std::string& flag) {
    nlohmann::json obj = nlohmann::json::object();
    for (const auto& [k, v] : http.params)
        if (!obj.contains(k)) obj[k] = v;
    FlagRequest req;
    req.flag = flag;
    req.fields = Fields(std::move(obj), true);
    req.remoteAddr = http.remote_addr;
    return req;
}

} // namespace srv
