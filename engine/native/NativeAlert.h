#pragma once
// Native alerts as the game asks for them: a title, a message and one or two buttons bound by
// meaning. The alert on screen is drawn in-stage by a modal (AlertModal) and can be answered by
// its buttons, by the headless script or by tests; the answer reaches the caller from poll().
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Lifetime.h"

namespace eng {

enum class AlertRole { Confirm, Cancel };

struct AlertButton {
    std::string label;
    AlertRole role = AlertRole::Confirm;
};

struct Alert {
    uint64_t id = 0;
    std::string title;
    std::string message;
    std::vector<AlertButton> buttons;   // one or two
};

class AlertService {
public:
    using Done = std::function<void(AlertRole)>;

    // Queues an alert; alerts show one at a time in the order asked. No buttons gives one "OK".
    uint64_t show(std::string title, std::string message, std::vector<AlertButton> buttons, Done done = {},
                  LifetimeRef owner = {});
    // The alert on screen, or null.
    const Alert* current() const;
    // Presses the current alert's button with that meaning (or index); false when there is none.
    bool answer(AlertRole role);
    bool answerIndex(size_t index);
    // Delivers answers to their callers (dropped when the owner died).
    void poll();
    size_t queued() const { return alerts_.size(); }
    // Runs whenever the alert on screen changes (the modal rebuilds itself).
    void setChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }

private:
    struct Entry {
        Alert alert;
        Done done;
        LifetimeRef owner;
        bool hasOwner;
    };
    std::deque<Entry> alerts_;
    std::vector<std::pair<Entry, AlertRole>> answered_;
    std::function<void()> changed_;
    uint64_t nextId_ = 1;
};

} // namespace eng
