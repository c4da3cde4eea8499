#pragma once
// Events dispatched through the display tree. Listeners belong to the object they are added to.
#include <string>

namespace eng {

class DisplayObject;

// Standard event types.
namespace events {
inline constexpr const char* Added = "added";
inline constexpr const char* Removed = "removed";
inline constexpr const char* AddedToStage = "addedToStage";
inline constexpr const char* RemovedFromStage = "removedFromStage";
inline constexpr const char* EnterFrame = "enterFrame";
inline constexpr const char* Touch = "touch";
inline constexpr const char* Triggered = "triggered";
inline constexpr const char* Complete = "complete";
inline constexpr const char* RootCreated = "rootCreated";
} // namespace events

struct Event {
    Event() = default;
    explicit Event(std::string t, bool bubble = false) : type(std::move(t)), bubbles(bubble) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    DisplayObject* target = nullptr;          // where the event was dispatched
    DisplayObject* currentTarget = nullptr;   // whose listener runs now
    bool stopped = false;
    void stopPropagation() { stopped = true; }
};

struct EnterFrameEvent : Event {
    explicit EnterFrameEvent(double dt) : Event(events::EnterFrame), passedTime(dt) {}
    double passedTime = 0;
};

} // namespace eng
