#pragma once
// The top of the display tree: a logical area (480 x 800 points by default) stretched to the window
// keeping its aspect (letterboxed), a content scale (1 or 2), the enter-frame broadcast, touch entry
// points and the software layer drawn above it.
#include "engine/display/Container.h"
#include "engine/display/SoftwareLayer.h"
#include "engine/input/TouchEvent.h"

#include <map>
#include <utility>
#include <vector>
#include <optional>

namespace eng {

class Renderer;

class Stage : public Container {
public:
    explicit Stage(double width = 480, double height = 800);
    ~Stage() override;

    double stageWidth() const { return stageW_; }
    double stageHeight() const { return stageH_; }
    void setStageSize(double w, double h);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) { color_ = rgb & 0xFFFFFFu; }
    int contentScale() const { return contentScale_; }
    void setContentScale(int s) { contentScale_ = s < 2 ? 1 : 2; }

    // The game's root object: added at the bottom, then "rootCreated" is dispatched on the stage.
    template <class T>
    T* createRoot(std::unique_ptr<T> root) {
        T* raw = addChildAt(std::move(root), 0);
        root_ = raw;
        rootAlive_ = raw->lifetimeRef();
        dispatchEventWith(events::RootCreated);
        return raw;
    }
    // Null once the root is disposed or taken off the stage.
    DisplayObject* rootObject() const { return rootAlive_.alive() && root_->parent() == this ? root_ : nullptr; }

    // Rendering on/off (the app keeps showing the last frame while stopped).
    void start() { rendering_ = true; }
    void stop() { rendering_ = false; }
    bool isRendering() const { return rendering_; }

    // Window pixels <-> stage points.
    void setViewport(int windowW, int windowH);
    int viewportWidth() const { return viewW_; }
    int viewportHeight() const { return viewH_; }
    double viewScale() const { return viewScale_; }   // device pixels per stage point
    Point windowToStage(Point windowPx) const;
    Point stageToWindow(Point stagePt) const;
    Matrix stageToWindowMatrix() const;
    // Moves the stage's picture (and its touch area) right by this many window pixels, on top of
    // the centring: a phone's view port that starts right of the screen's left edge.
    void setViewportShift(double px);
    double viewportShift() const { return shiftX_; }

    // Broadcasts "enterFrame" to every object on the stage listening for it, then destroys the
    // objects disposed during the frame.
    void advanceTime(double dt);
    // Draws the stage and the software layer and presents (skipped while not rendering).
    void render(Renderer& r);
    // Draws the stage (without the layer, and without the children that are native views) into
    // an offscreen picture; region in stage points (whole stage when empty), scale = pixels per point.
    std::optional<Bitmap> capture(Renderer& r, std::optional<Rect> region = std::nullopt, double scale = 1.0);
    // A child that stands for a native view over the stage (a phone's banner, ad pages, toasts):
    // on the screen, never in the stage's own pictures.
    void setNativeView(DisplayObject* child, bool on = true);
    bool isNativeView(const DisplayObject* child) const;
    int lastDrawCalls() const { return lastDrawCalls_; }

    // Touches in stage points; the software layer sees them first.
    void handleTouch(int id, TouchPhase phase, double stageX, double stageY);
    // Touches in window pixels.
    void handleWindowTouch(int id, TouchPhase phase, double windowX, double windowY);
    // Topmost touchable object under a stage point (null when none).
    DisplayObject* hitTestStage(Point stagePt);
    void cancelTouches();

    SoftwareLayer* overlay() { return &overlay_; }

    Rect getBounds(const DisplayObject* space) const override;
    DisplayObject* hitTest(Point local) override;

private:
    void dispatchTouch(int id, TouchPhase phase, double sx, double sy);
    // nativeViews: when given, only the children that are (true) or are not (false) native views.
    void drawTree(RenderSupport& support, std::optional<bool> nativeViews = std::nullopt);

    struct TouchState {
        DisplayObject* target = nullptr;
        LifetimeRef alive;
        double lastX = 0, lastY = 0;
    };
    double stageW_, stageH_;
    uint32_t color_ = 0x000000;
    int contentScale_ = 1;
    bool rendering_ = true;
    int viewW_ = 480, viewH_ = 800;
    double viewScale_ = 1, offX_ = 0, offY_ = 0, shiftX_ = 0;
    DisplayObject* root_ = nullptr;
    LifetimeRef rootAlive_;
    std::map<int, TouchState> touches_;
    SoftwareLayer overlay_;
    int lastDrawCalls_ = 0;
    std::vector<std::pair<DisplayObject*, LifetimeRef>> nativeViews_;
};

} // namespace eng
