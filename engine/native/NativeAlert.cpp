/*
 * Keeps a first-in, first-out queue whose front is the alert on screen. Answering moves the front
 * entry to answered_ and brings up the next; poll() runs the callbacks later, never inside the
 * answering call.
 */
#include "engine/native/NativeAlert.h"

namespace eng {

uint64_t AlertService::show(std::string title, std::string message, std::vector<AlertButton> buttons, Done done,
                            LifetimeRef owner) {
    if (buttons.empty()) buttons.push_back({"OK", AlertRole::Confirm});
    if (buttons.size() > 2) buttons.resize(2);
    // Noted now, since in poll() a dead owner and a missing one would both read as not alive.
    const bool hasOwner = owner.alive();
    const uint64_t id = nextId_++;
    alerts_.push_back({Alert{id, std::move(title), std::move(message), std::move(buttons)}, std::move(done),
                       std::move(owner), hasOwner});
    if (alerts_.size() == 1 && changed_) changed_();
    return id;
}

const Alert* AlertService::current() const { return alerts_.empty() ? nullptr : &alerts_.front().alert; }

bool AlertService::answerIndex(size_t index) {
    if (alerts_.empty() || index >= alerts_.front().alert.buttons.size()) return false;
    // Read before the entry is moved away along with its buttons.
    const AlertRole role = alerts_.front().alert.buttons[index].role;
    answered_.emplace_back(std::move(alerts_.front()), role);
    alerts_.pop_front();
    if (changed_) changed_();
    return true;
}

bool AlertService::answer(AlertRole role) {
    if (alerts_.empty()) return false;
    const auto& b = alerts_.front().alert.buttons;
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].role == role) return answerIndex(i);
    return false;
}

void AlertService::poll() {
    // Taken out first, so a callback may answer further alerts; those answers wait for the next
    // poll.
    auto done = std::move(answered_);
    answered_.clear();
    for (auto& [e, role] : done)
        if (e.done && (!e.hasOwner || e.owner.alive())) e.done(role);
}

} // namespace eng
