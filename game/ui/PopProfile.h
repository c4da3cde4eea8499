#pragma once
// Stand-in for the new player's form on the title screen: a panel whose tap creates the account
// under a default nickname, without a photo.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"

namespace vn {

class Main;

class PopProfile : public eng::Sprite {
public:
    static inline const std::string FILE_NAME = "img";

    PopProfile();

    void setMain(Main* main) { _main = main; }
    void init();
    void destroy();

    // Where confirm goes (tests record it); unset: newUserDataDB of the game-server client.
    using Submit = std::function<void(const std::string& nick, const std::string& fileName,
                                      std::optional<std::vector<uint8_t>> png)>;
    void setSubmit(Submit submit) { submit_ = std::move(submit); }
    void confirm();

    bool isDrawn() const { return drawn_; }
    Main* main() const { return _main; }

private:
    void drawScreen();

    Main* _main = nullptr;
    bool drawn_ = false;
    Submit submit_;
};

} // namespace vn
