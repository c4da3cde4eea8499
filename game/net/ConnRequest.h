#pragma once
// One request to the game server or the portal, and what its handler receives.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/WireVocab.h"
#include "engine/json/Json.h"
#include "engine/net/HttpTypes.h"

namespace vn {

// Where a request is posted. Version: the platform's version-check page of the portal.
enum class ConnPage { Action, Upload, Version, PartnerLog };

// Shown: the request shows the loading indicator; Caller: the caller has it up already;
// None: the indicator is not touched.
enum class Indicator { Shown, Caller, None };

struct ConnReply {
    std::string flag;                      // `flag` of `info`
    std::string errcode;                   // `errcode` of `info` (kOk on success)
    eng::Json result = eng::Json::object();// always an object; empty when the reply had none
    std::any context;                      // the request's context; dropped with the reply

    bool ok() const { return errcode == wire::code::kOk; }
};

using ConnHandler = std::function<void(ConnReply&)>;

struct ConnRequest {
    std::string flag;
    ConnPage page = ConnPage::Action;
    // Flat members or the envelope; posted as the form variable `myObject`.
    eng::Json body = eng::Json::object();
    // Upload page: the text fields in order and the optional picture part "img".
    std::vector<eng::FormField> fields;
    std::optional<eng::FilePart> img;
    Indicator indicator = Indicator::Shown;
    std::string failKey;                   // message on a network failure; empty: silent
    std::any context;                      // kept until the request ends
    ConnHandler handler;
    bool retry = false;                    // sent through the retry request, kept for resave
};

} // namespace vn
