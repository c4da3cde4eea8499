#pragma once
// A touch delivered to the object it began on, bubbling to its ancestors as "touch".
#include "engine/core/Geometry.h"
#include "engine/display/Event.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    double globalX = 0, globalY = 0;                  // stage points
    double previousGlobalX = 0, previousGlobalY = 0;  // the previous event of this touch (= global at Began)
    DisplayObject* target = nullptr;                  // fixed when the touch began
};

struct TouchEvent : Event {
    explicit TouchEvent(const Touch& t) : Event(events::Touch, true), touch(t) {}
    Touch touch;
    TouchPhase phase() const { return touch.phase; }
    // Position in the space of an object (nullptr = stage).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // Movement since the previous event of this touch, in the space of an object (nullptr = stage).
    Point getMovement(const DisplayObject* space) const;
};

} // namespace eng
