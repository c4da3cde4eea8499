#pragma once
// The exit confirmation of the Android build on the software-drawn layer above the GPU stage: a
// dim layer, the background, the exit medium rectangle in the middle, four icons of the maker's
// other games drawn from up to eight, OK (quits) and Cancel. The back key toggles it; while it is
// open no touch reaches the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Bitmap.h"
#include "engine/core/Geometry.h"
#include "engine/core/Lifetime.h"
#include "engine/json/Json.h"

namespace eng {
class SoftwareLayer;
}

namespace vn {

class Main;

class PopExit {
public:
    static constexpr int MAX_ICONS = 8;
    static constexpr int SHOWN_ICONS = 4;
    static constexpr int MAX_RETRIES = 5;
    static constexpr double RETRY_SECONDS = 3;
    static constexpr double ICON_SCALE = 0.9;
    static constexpr double ICON_SIZE = 100;   // points of an icon picture not yet loaded
    // Frames of the background (portrait, landscape) and of the buttons (Korean, other languages),
    // counted from 1.
    static constexpr int BG_PORTRAIT = 5, BG_LANDSCAPE = 6;
    static constexpr int BTN_KO = 1, BTN_OTHER = 2;
    // Frame sizes of the embedded pictures, in points.
    static constexpr double BG_W = 460, BG_H = 740, BG_LAND_W = 880, BG_LAND_H = 480;
    static constexpr double BTN_W = 150, BTN_H = 70;

    static PopExit& getInstance();
    ~PopExit();

    void setMain(Main* main);
    // The popup's centre on the layer (device pixels).
    void setPosition(int x, int y) {
        x_ = x;
        y_ = y;
    }
    // The version check's exit icons: up to eight entries {code, thumbnail, url}.
    void loadIcon(const eng::Json& list);
    // Opens the popup, or closes it when it is open (the back key).
    void init();
    void exitFunc();

    bool isOpen() const { return open_; }
    // For checks: the slots kept, which of them show (in shown order) and their pictures' state.
    size_t slotCount() const { return slots_.size(); }
    std::vector<std::string> shownCodes() const;
    bool slotLoaded(size_t i) const { return i < slots_.size() && slots_[i].loaded; }
    int slotRetries(size_t i) const { return i < slots_.size() ? slots_[i].retries : 0; }
    // Centres of OK, Cancel and shown icon k on the layer (device pixels), while open.
    eng::Point okCentre() const { return centreOf(okId_); }
    eng::Point cancelCentre() const { return centreOf(cancelId_); }
    eng::Point iconCentre(size_t k) const;
    bool portrait() const { return portrait_; }
    double scale() const { return scale_; }

private:
    friend class GameContext;
    PopExit() = default;

    struct Slot {
        uint64_t item = 0;
        std::string thumbnail, code, link;
        int retries = 0;
        bool loaded = false;
        double width = ICON_SIZE, height = ICON_SIZE;   // the picture's own size
        int place = -1;                                 // 0..3 while shown, else -1
    };

    eng::SoftwareLayer* layer() const;
    void build();
    void open();
    void close();
    void loadSlot(size_t i);
    // Shows slot i at icon place k at 0.9 of its picture's own size.
    void placeIcon(size_t i, int k);
    void clickIcon(size_t i);
    eng::Rect place(double cx, double cy, double w, double h) const;
    eng::Point centreOf(uint64_t id) const;
    std::function<void()> guarded(std::function<void()> fn) const;

    Main* main_ = nullptr;
    bool built_ = false;
    bool open_ = false;
    bool portrait_ = true;
    double scale_ = 1;
    int x_ = 0, y_ = 0;
    uint64_t dimId_ = 0, bgId_ = 0, okId_ = 0, cancelId_ = 0;
    std::vector<Slot> slots_;
    std::vector<size_t> order_;   // slot indices in shown order
    std::shared_ptr<const eng::Bitmap> emptyIcon_;
    eng::Lifetime lifetime_;   // picture loads and their retries
    eng::Lifetime alive_;      // the layer's taps
};

} // namespace vn
