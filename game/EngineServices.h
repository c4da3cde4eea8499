#pragma once
// The engine services the game's managers and widgets reach, owned by the application shell (or a
// test) and handed in here before the managers are used. A missing service is null, and each user
// says what it does without it.
#include <string>

#include "GameContext.h"

namespace eng {
class AlertService;
class ExtensionHost;
class ExternalFolders;
class HttpClient;
class PhotoLibrary;
class Random;
class Renderer;
class Services;
class SocialShare;
class Stage;
} // namespace eng

namespace vn {

struct EngineServices {
    eng::Stage* stage = nullptr;
    eng::Renderer* renderer = nullptr;
    eng::HttpClient* http = nullptr;
    eng::ExtensionHost* extensions = nullptr;
    eng::ExternalFolders* externalFolders = nullptr;
    eng::AlertService* alerts = nullptr;
    eng::PhotoLibrary* photos = nullptr;
    eng::SocialShare* social = nullptr;
    eng::Random* random = nullptr;   // null: eng::Random::global()

    static EngineServices& get() { return GameContext::current().get<EngineServices>(); }
    // Takes the HTTP client, extension host, external folders, alerts and photo album of the
    // engine's service set; the stage, renderer, social sheets and random source stay as they are.
    void attach(eng::Services& services);
};

} // namespace vn
