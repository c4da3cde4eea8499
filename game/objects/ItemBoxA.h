#pragma once
// Stand-in for the contest entry's animal box: it knows which helper animal it shows (species code
// and star grade as one key) and takes a downloaded picture only for that animal.
#include <string>

#include "engine/core/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace vn {

class ItemBoxA : public eng::Sprite {
public:
    // The key of the helper animal now shown; empty for none.
    void showHelper(std::string key);
    const std::string& helperKey() const { return key_; }
    // Shows the picture as the animal's picture when the box still shows that key.
    void setHelperImg(const std::string& key, const eng::Bitmap& picture);
    eng::Image* helperImage() const { return image_; }
    int picturesTaken() const { return taken_; }

private:
    std::string key_;
    eng::Image* image_ = nullptr;
    int taken_ = 0;
};

} // namespace vn
