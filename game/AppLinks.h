#pragma once
// The engine services the game runs on, handed in by the executable (or a test) before start-up.
// Any of them may be missing in a test; every user checks.
#include <string>

namespace eng {
class Application;
class Device;
class SoundSystem;
class Stage;
class Storage;
class UrlOpener;
class AlertService;
class ExtensionHost;
class ExternalFolders;
class HttpClient;
class PhotoLibrary;
class Random;
class Renderer;
class Services;
class SocialShare;
class TextInputRouter;
} // namespace eng

namespace vn {

class AppLinks {
public:
    static AppLinks& getInstance();

    eng::Application* app = nullptr;
    eng::Stage* stage = nullptr;
    eng::Device* device = nullptr;
    eng::Storage* storage = nullptr;
    eng::SoundSystem* sound = nullptr;
    eng::UrlOpener* urls = nullptr;
    eng::AlertService* alerts = nullptr;
    // Folder of the generated assets (embeds.json and what it names); empty: the build's own.
    std::string assetDir;
    eng::Renderer* renderer = nullptr;          // stage captures
    eng::HttpClient* http = nullptr;            // URL pictures and the game-server client
    eng::ExtensionHost* extensions = nullptr;   // the native extensions (ContactMgr)
    eng::ExternalFolders* externalFolders = nullptr;
    eng::PhotoLibrary* photos = nullptr;
    eng::SocialShare* social = nullptr;         // the iOS share sheets
    eng::Random* random = nullptr;              // null: eng::Random::global()
    eng::TextInputRouter* textInput = nullptr;  // the native text fields

    // Takes the HTTP client, extension host, external folders, alerts, photo album, text input,
    // storage, device and URL opener of the engine's service set.
    void attach(eng::Services& services);

private:
    friend class GameContext;
    AppLinks() = default;
};

} // namespace vn
