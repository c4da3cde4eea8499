#include "engine/native/StandInOverlay.h"

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/native/StandIns.h"

namespace eng {

StandInOverlay::StandInOverlay(ExtensionHost& host, double stageWidth, double stageHeight, LabelFactory labels)
    : host_(host), w_(stageWidth), h_(stageHeight), labels_(std::move(labels)) {
    setName("standInOverlay");
    addEventListener(events::AddedToStage, [this](Event&) {
        if (Stage* s = stage()) s->setNativeView(this);
    });
    addEventListener(events::EnterFrame, [this](Event&) { refresh(); });
}

void StandInOverlay::refresh() {
    const auto views = standInViews(host_);
    // Video progress is left out on purpose: it changes while playing and would force a rebuild
    // each time, replacing a button in the middle of a touch.
    std::string sig = std::to_string(currentBannerHeight()) + ";";
    for (const auto& v : views) sig += v.extension + "/" + v.kind + "/" + v.label + "/" + v.halign + v.valign + ";";
    if (sig != signature_) {
        signature_ = sig;
        rebuild(views);
    }
    // Only the bar's width follows the progress: on a stage 640 wide, 0.5 gives 560 * 0.5 = 280.
    // It never goes below 1.
    for (const auto& v : views)
        if (v.kind == "video" && progress_) progress_->setSize(std::max(1.0, (w_ - 80) * v.progress), 12);
}

double StandInOverlay::currentBannerHeight() const {
    const double h = bannerHeightOf ? bannerHeightOf() : bannerHeight;
    // A hook that answers zero or less falls back to the fixed height.
    return h > 0 ? h : bannerHeight;
}

Quad* StandInOverlay::button(const std::string& name, double x, double y, double w, double h, uint32_t color,
                             const std::string& extension, std::string action, const std::string& text) {
    auto* q = addChild(std::make_unique<Quad>(w, h, color));
    q->setName("standIn_" + name);
    q->setPosition(x, y);
    // The listener owns copies of extension and action, because the views they come from are gone
    // by the time of a tap.
    q->addEventListener(events::Touch, [this, q, w, h, extension, action = std::move(action)](Event& e) {
        auto* t = dynamic_cast<TouchEvent*>(&e);
        if (!t || t->phase() != TouchPhase::Ended) return;
        const Point p = t->getLocation(q);
        // The button acts on release, and only if the finger is still inside it, so sliding off
        // cancels the tap. The point is in the button's own coordinates, hence 0 to w and 0 to h.
        if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return;
        if (auto ctx = host_.context(extension)) ctx->act(action);
    });
    buttons_.emplace_back(name, q);
    if (labels_ && !text.empty())
        if (auto l = labels_(text, {w, h, 20, 0xFFFFFF, true})) {
            l->setPosition(x, y);
            // Without this the text would take the tap meant for the button beneath it.
            l->setTouchable(false);
            addChild(std::move(l));
        }
    return q;
}

void StandInOverlay::rebuild(const std::vector<StandInView>& views) {
    removeChildren(true);
    // The old children are gone, so the plain pointers to them must be dropped as well.
    buttons_.clear();
    progress_ = nullptr;
    auto label = [&](const std::string& text, double x, double y, double w, double h, double size) {
        if (!labels_) return;
        if (auto l = labels_(text, {w, h, size, 0xFFFFFF, true})) {
            l->setPosition(x, y);
            l->setTouchable(false);
            addChild(std::move(l));
        }
    };
    for (const auto& v : views) {
        if (v.kind == "banner") {
            const double bh = currentBannerHeight();
            // Any valign other than "top" puts the band at the bottom: a height of 960 with a band
            // of 64 gives y = 896.
            const double y = v.valign == "top" ? 0 : h_ - bh;
            auto* q = addChild(std::make_unique<Quad>(w_, bh, 0x2A2F3A));
            q->setName("standInBanner");
            q->setPosition(0, y);
            q->setTouchable(false);   // the game's own band lies under it and takes the touches
            label(v.label, 0, y, w_, bh, 18);
        } else if (v.kind == "toast") {
            // A short notice near the bottom that never takes touches; the newest lies on top.
            const double w = w_ - 80, h = 56, y = h_ - 176;
            auto* q = addChild(std::make_unique<Quad>(w, h, 0x202020));
            q->setName("standInToast");
            q->setPosition(40, y);
            q->setAlpha(0.85);
            q->setTouchable(false);
            label(v.label, 40, y, w, h, 16);
        } else if (v.kind == "medium") {
            auto* q = addChild(std::make_unique<Quad>(300, 250, 0x38507A));
            q->setPosition((w_ - 300) / 2, (h_ - 250) / 2);
            q->setTouchable(false);
            label(v.label, q->x(), q->y(), 300, 250, 20);
        } else {
            // Full-screen pages take every touch.
            addChild(std::make_unique<Quad>(w_, h_, v.kind == "offerwall" ? 0x1E4D3A : 0x151A22));
            // Every kind not matched above gets this page, so an unknown kind still shows its
            // label and covers the stage.
            label(v.label, 0, h_ / 2 - 40, w_, 40, 26);
            if (v.kind == "video") {
                auto* track = addChild(std::make_unique<Quad>(w_ - 80, 12, 0x444A55));
                track->setPosition(40, h_ / 2 + 20);
                // Starts 1 wide; refresh() gives it the real width right after this rebuild.
                progress_ = addChild(std::make_unique<Quad>(1, 12, 0xF0C030));
                progress_->setPosition(40, h_ / 2 + 20);
                progress_->setTouchable(false);
            }
            if (v.kind == "offerwall")
                button("offer", (w_ - 240) / 2, h_ / 2 + 40, 240, 64, 0x2E9E5B, v.extension,
                       "complete:" + std::to_string(offerRubies), "+" + std::to_string(offerRubies));
            // Added after the page's background, so it lies on top and gets the tap. Its x leaves
            // a margin of 16 at the right edge (72 - 56).
            if (v.closable) button("close", w_ - 72, 16, 56, 56, 0x808890, v.extension, "close", "X");
        }
    }
}

std::optional<Point> StandInOverlay::buttonCentre(const std::string& name) const {
    // If two pages have a button of this name, the one built first is found. None means that no
    // such button is shown.
    for (const auto& [n, obj] : buttons_)
        if (n == name) {
            const Rect b = obj->getBounds(nullptr);
            return Point{b.x + b.width / 2, b.y + b.height / 2};
        }
    return std::nullopt;
}

} // namespace eng
