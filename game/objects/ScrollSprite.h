#pragma once
// A list of rows along one axis, seen through a viewport, dragged by a finger, gliding on with a
// decaying speed and pulled back when dragged past an end. Speeds are points per frame and all
// motion is stepped by the stage's enter-frame, so a run of N frames always ends the same.
//
// The row list belongs to the owner and is read through a pointer, so rows the owner appends later
// are picked up by update(). A row joins the content container the first time it is laid out: it
// may sit anywhere in the display tree before (it is moved), or be handed over with adopt().
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/Sprite.h"

namespace vn {

class ScrollSprite : public eng::Sprite {
public:
    static constexpr int ROW = 0;   // rows side by side, the content moves along x
    static constexpr int COL = 1;   // rows stacked, the content moves along y

    using Rows = std::vector<eng::DisplayObject*>;

    ScrollSprite();
    ~ScrollSprite() override;

    // Keeps an unparented row until it is laid out (or the list dies); returns it for the owner's Rows.
    template <class T>
    T* adopt(std::unique_ptr<T> row) {
        return held_->addChild(std::move(row));
    }

    // Lays the rows out and resets the list. The rows of a previous call leave the content
    // undisposed and are kept aside (adopted) so the owner may list them again.
    void initData(Rows* data, std::optional<eng::Rect> rect, int direction = ROW, double dist = -1,
                  bool clip = true, std::optional<eng::Rect> realVisible = std::nullopt);
    // Starts touch handling and the per-frame step (never twice).
    void init(bool resetPos = true);
    // Stops both; rows and position stay.
    void destroy();
    void update(bool resetPos = true, bool relayout = false, std::optional<eng::Rect> newRect = std::nullopt);
    // Disposes of every row (and every row kept aside) and forgets the list; nothing happens without rows.
    void disposeData();
    // Hands back the rows a later initData left out, for an owner that wants to keep them.
    std::vector<std::unique_ptr<eng::DisplayObject>> takeReleased();
    // Rows overlapping the visibility rectangle are opaque, the others fully transparent.
    void chkRealVisible();

    bool drag() const { return _drag; }
    // Between init() and destroy(): touches and the per-frame step are handled.
    bool live() const { return touchId_ != 0; }

    // For tests and owners that read the scroll state.
    eng::Sprite* content() const { return _sp; }
    double position() const;
    double speed() const { return _dragSpeed; }
    double dragMin() const { return _dragMin; }
    double dragMax() const { return _dragMax; }
    int direction() const { return _direction; }

private:
    void dragHandler(eng::Event& e);
    void enterHandler();
    void setScroll(double p);
    void layout();
    void attachRow(eng::DisplayObject* row);
    void computeRange();
    void cull() {
        if (_realVisible) chkRealVisible();
    }

    eng::Sprite* _sp = nullptr;
    std::unique_ptr<eng::Sprite> held_;   // rows waiting to be laid out, outside the display tree
    Rows* _data = nullptr;
    size_t _dataLen = 0;
    int _direction = ROW;
    double _dist = -1;
    std::optional<eng::Rect> _rect;
    bool _clipFlag = true;
    std::optional<eng::Rect> _realVisible;
    bool _drag = false;
    double _dragSpeed = 0;
    double _dragBack = 0;
    double _dragMin = 0, _dragMax = 0;
    ListenerId touchId_ = 0, frameId_ = 0;
};

} // namespace vn
