#pragma once
// The bridge to the device-services extension "com.ulo.ContactMgr": the screen measure for the
// banner band, short toasts, the share sheet for a picture or a text, the gallery scan and the
// installed-app query. Each is one synchronous call by function name; without the extension's
// native half every call answers empty (0, "" or false).
#include <memory>
#include <string>

#include "GameContext.h"

namespace eng {
class ExtensionContext;
class ExtensionHost;
} // namespace eng

namespace vn {

class ContactMgr {
public:
    static constexpr const char* EXTENSION_ID = "com.ulo.ContactMgr";
    static constexpr int BANNER_SMALL = 44;   // banner band in points for a screen measure of 1..400 dp
    static constexpr int BANNER_LARGE = 64;

    static ContactMgr& getInstance() { return GameContext::current().get<ContactMgr>(); }
    ~ContactMgr();

    int getDp();
    std::string toastMsg(const std::string& msg);
    std::string shareImage(const std::string& fileurl, const std::string& popName, const std::string& subject = "",
                           const std::string& content = "");
    std::string shareTxt(const std::string& popName, const std::string& subject, const std::string& content);
    std::string mediaScan(const std::string& file);
    bool isInstalledApp(const std::string& pakage_name);

    // The banner band's height in points for a screen measure.
    static int bannerBandFor(int dp) { return dp >= 1 && dp <= 400 ? BANNER_SMALL : BANNER_LARGE; }
    int getBannerBand() { return bannerBandFor(getDp()); }

    bool hasContext() const { return context_ != nullptr; }

private:
    friend class GameContext;
    ContactMgr();

    std::shared_ptr<eng::ExtensionContext> context_;
};

} // namespace vn
