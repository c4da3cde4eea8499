/*
 * Draws the alert at the front of an AlertService and turns a touch released on a button into an
 * answer. The constructor hooks into the service, and the hook rebuilds the whole view when the
 * front alert changes, so nothing carries over between alerts. A button only passes on its index;
 * the caller's callback runs later, from AlertService::poll().
 */
#include "engine/native/AlertModal.h"

#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"

namespace eng {

namespace {
constexpr double kPanelW = 400, kPanelH = 260, kButtonW = 160, kButtonH = 56;
}

AlertModal::AlertModal(AlertService& alerts, double stageWidth, double stageHeight, LabelFactory labels)
    : alerts_(alerts), w_(stageWidth), h_(stageHeight), labels_(std::move(labels)) {
    setName("alertModal");
    alerts_.setChangedHook([this, alive = lifetimeRef()] {
        if (alive.alive()) rebuild();
    });
    // An alert may already be up at this point, and the hook only reports later changes.
    rebuild();
}

// The hook checks the modal's lifetime, so the service may outlive the modal or die before it.
AlertModal::~AlertModal() = default;

void AlertModal::rebuild() {
    removeChildren(true);
    // These are raw pointers to the children just removed, so both are emptied together.
    buttons_.clear();
    const Alert* a = alerts_.current();
    setVisible(a != nullptr);
    if (!a) return;

    auto* dim = addChild(std::make_unique<Quad>(w_, h_, 0x000000));
    dim->setAlpha(0.55);
    const double px = (w_ - kPanelW) / 2, py = (h_ - kPanelH) / 2;
    auto* panel = addChild(std::make_unique<Quad>(kPanelW, kPanelH, 0xF4F4F4));
    panel->setPosition(px, py);
    auto label = [&](const std::string& text, double x, double y, LabelStyle st) {
        if (!labels_ || text.empty()) return;
        if (auto l = labels_(text, st)) {
            l->setPosition(x, y);
            // A touch on a button's text must reach the quad beneath, which carries the listener.
            l->setTouchable(false);
            addChild(std::move(l));
        }
    };
    label(a->title, px + 20, py + 16, {kPanelW - 40, 36, 22, 0x202020, true});
    label(a->message, px + 20, py + 60, {kPanelW - 40, 100, 18, 0x404040, false});

    const size_t n = a->buttons.size();
    // Centres the row: two buttons take 2 * 160 + 24 = 344, so on a stage 800 wide they start at x
    // 228 and 412; a single one starts at 320.
    const double gap = 24, total = n * kButtonW + (n - 1) * gap;
    for (size_t i = 0; i < n; ++i) {
        const auto& b = a->buttons[i];
        auto* q = addChild(std::make_unique<Quad>(kButtonW, kButtonH, b.role == AlertRole::Confirm ? 0x3C8CE7 : 0x9AA3AD));
        q->setName("alertButton" + std::to_string(i));
        q->setPosition((w_ - total) / 2 + i * (kButtonW + gap), py + kPanelH - kButtonH - 20);
        q->addEventListener(events::Touch, [this, q, i](Event& e) {
            auto* t = dynamic_cast<TouchEvent*>(&e);
            if (!t || t->phase() != TouchPhase::Ended) return;
            // Tested in the button's own space, so sliding off before release cancels the press.
            const Point p = t->getLocation(q);
            if (p.x >= 0 && p.y >= 0 && p.x < kButtonW && p.y < kButtonH) alerts_.answerIndex(i);
        });
        buttons_.push_back(q);
        label(b.label, q->x(), q->y() + 14, {kButtonW, 28, 20, 0xFFFFFF, true});
    }
}

std::optional<Point> AlertModal::buttonCentre(size_t index) const {
    if (index >= buttons_.size()) return std::nullopt;
    return buttons_[index]->localToGlobal({kButtonW / 2, kButtonH / 2});
}

} // namespace eng
