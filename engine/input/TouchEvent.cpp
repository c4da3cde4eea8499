/*
 * Converts a touch's stage coordinates into the space of a given object.
 */
#include "engine/input/TouchEvent.h"

#include "engine/display/DisplayObject.h"

namespace eng {

Point TouchEvent::getLocation(const DisplayObject* space) const {
    const Point g{touch.globalX, touch.globalY};
    return space ? space->globalToLocal(g) : g;
}

Point TouchEvent::getPreviousLocation(const DisplayObject* space) const {
    const Point g{touch.previousGlobalX, touch.previousGlobalY};
    return space ? space->globalToLocal(g) : g;
}

Point TouchEvent::getMovement(const DisplayObject* space) const {
    // Both points are converted before subtracting, so the object's own scale counts: at scale 2,
    // a move of 10 stage points gives 5.
    const Point now = getLocation(space), before = getPreviousLocation(space);
    return {now.x - before.x, now.y - before.y};
}

} // namespace eng
