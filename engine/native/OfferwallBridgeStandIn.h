#pragma once
// Stand-in for the offerwall extension "com.ulo.TnkANE". Its offer list is a placeholder page;
// completing an offer (act("complete:N")) credits N rubies to the customer number through the
// credit hook, which the application points at the game server's offerwall-credit entry.
#include <cstdint>
#include <functional>

#include "engine/native/StandIn.h"

namespace eng {

class OfferwallBridgeStandIn : public StandIn {
public:
    static constexpr std::string_view kId = "com.ulo.TnkANE";
    using Credit = std::function<void(const std::string& custno, int64_t rubies)>;

    explicit OfferwallBridgeStandIn(StandInSettings settings = {});

    std::string wifi = "Y";                          // answer of "is_wifi"
    std::string keyboard = "com.vuvidu.ime/.Ime";    // answer of "is_keyboard" ("package/class")
    Credit credit;
    // Turns the customer number into the id the service keeps (see StandInConfig::deriveUser).
    std::function<std::string(const std::string&)> deriveUser;

    // "complete:N" credits N rubies and closes the list; "close" closes it.
    bool act(std::string_view action) override;
    std::vector<StandInView> views() const override;

    // The id the service knows the player by (derived from the customer number it was given).
    const std::string& custno() const { return custno_; }
    bool listOpen() const { return listOpen_; }
    const std::string& listTitle() const { return title_; }

private:
    std::string custno_;
    bool listOpen_ = false;
    std::string title_;
};

} // namespace eng
