#pragma once
// A picture from an address shown in place of a placeholder texture, stretched to the
// placeholder's size. A failed load changes nothing; a picture that arrives after dispose is
// dropped; a new load replaces one still under way.
#include <string>

#include "engine/display/Image.h"
#include "engine/net/HttpClient.h"
#include "engine/picture/PictureCodec.h"

namespace vn {

class LoadImage : public eng::Image {
public:
    // http null: the client of AppLinks.
    explicit LoadImage(eng::Texture placeholder, eng::HttpClient* http = nullptr);
    ~LoadImage() override;

    void load(const std::string& url);
    // Drops a load under way and shows the placeholder again.
    void showPlaceholder();
    void dispose() override;

    bool loading() const { return _loader != 0; }
    bool showsPlaceholder() const { return !loaded_; }

private:
    void onLoaded(const eng::HttpResponse& r);

    eng::Texture placeholder_;
    eng::HttpClient* http_;
    eng::HttpClient::RequestId _loader = 0;
    bool loaded_ = false;
    eng::DecodeLimits limits_;
};

} // namespace vn
