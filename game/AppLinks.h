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
class HttpClient;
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
    eng::HttpClient* http = nullptr;
    // Folder of the generated assets (embeds.json and what it names); empty: the build's own.
    std::string assetDir;

private:
    friend class GameContext;
    AppLinks() = default;
};

} // namespace vn
