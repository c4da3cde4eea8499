/*
 * Free helpers that create display objects, add them to a given parent and return borrowed
 * pointers, since the parent owns what addChild takes. makeButton puts a clipped face over a base
 * picture, and setClipTop later moves that clip to show a cooldown. onPress and unlisten form a
 * pair around one listener id.
 */
#include "contest/ContestHud.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Assets.h"
#include "engine/anim/Juggler.h"
#include "engine/anim/Tweens.h"
#include "engine/input/TouchEvent.h"
#include "util/RunSettings.h"

namespace vn::contesthud {

int langIndex() {
    const std::string& lang = RunSettings::current().lang;
    // An unknown language counts as English.
    return lang == "ko" ? 0 : lang == "ja" ? 2 : 1;
}

std::string frameName(const std::string& stem, int n) {
    std::string d = std::to_string(n);
    // frameName("powerBtn", 3) gives "powerBtn0003". The min keeps the unsigned subtraction from
    // wrapping when n has more than four digits, and such a number is written whole.
    return stem + std::string(4 - std::min<size_t>(4, d.size()), '0') + d;
}

eng::Image* addPicture(eng::Sprite& to, eng::TextureAtlas& atlas, const std::string& name, double x, double y) {
    auto* img = to.addChild(std::make_unique<eng::Image>(atlas.texture(name)));
    img->setPosition(x, y);
    img->setTouchable(false);
    return img;
}

NumObj* addCounter(eng::Sprite& to, int digits, NumObj::Style style, bool zeros, double x, double y, int align) {
    auto* n = to.addChild(std::make_unique<NumObj>(digits, style, zeros, align));
    n->setPosition(x, y);
    n->setTouchable(false);
    n->init();
    return n;
}

eng::Button* makeButton(eng::Sprite& to, eng::TextureAtlas& atlas, const std::string& stem, double x, double y,
                        eng::Sprite** clip) {
    const int lang = langIndex();
    auto* b = to.addChild(std::make_unique<eng::Button>(atlas.texture(frameName(stem, lang * 2 + 1))));
    b->setPosition(x, y);
    auto holder = std::make_unique<eng::Sprite>();
    // The face lies over the button, so it must not take the touches meant for it.
    holder->setTouchable(false);
    holder->addChild(std::make_unique<eng::Image>(atlas.texture(frameName(stem, lang * 2))));
    *clip = b->addChild(std::move(holder));
    (*clip)->setClipRect(eng::Rect{0, 0, b->face()->width(), b->face()->height()});
    b->setScaleWhenDown(0.95);
    return b;
}

eng::DisplayObject::ListenerId onPress(eng::Button& b, std::function<void()> fn) {
    return b.addEventListener(eng::events::Touch, [fn = std::move(fn)](eng::Event& e) {
        auto* t = dynamic_cast<eng::TouchEvent*>(&e);
        if (t && t->phase() == eng::TouchPhase::Began) fn();
    });
}

void unlisten(eng::Button* b, eng::DisplayObject::ListenerId& id) {
    if (b && id) b->removeEventListener(eng::events::Touch, id);
    // With the id cleared, a second call does nothing.
    id = 0;
}

void setClipTop(eng::Sprite* clip, const eng::Button* b, double top) {
    if (!clip || !b) return;
    const double w = b->face()->width(), h = b->face()->height();
    // With a height of 80, a top of 30 leaves a strip 50 high at the bottom; a top beyond the
    // height gives an empty clip, not a negative one.
    clip->setClipRect(eng::Rect{0, top, w, std::max(0.0, h - top)});
}

double clipTop(const eng::Sprite* clip) { return clip && clip->clipRect() ? clip->clipRect()->y : 0; }

NumObj* addPowerCount(eng::Button& b, NumObj::Style style) {
    // Two digits suffice because setPowerNum clamps the count to 99.
    auto num = std::make_unique<NumObj>(2, style, false, NumObj::CENTER);
    // Centred on its slot of the button's face.
    num->setPosition(33 - num->step(), 67 - num->height() / 2);
    num->setTouchable(false);
    return b.addChild(std::move(num));
}

void countTo(NumObj* counter, int64_t shown) {
    if (!counter) return;
    // The tween reads and writes this shared double, not the counter, which keeps whole numbers
    // only: 437.8 shows as 437 but the fraction stays for the next step.
    auto value = std::make_shared<double>(static_cast<double>(counter->num()));
    eng::Tweens::value(
        counter, "num", 0.3, [value] { return *value; },
        [value, counter](double v) {
            *value = v;
            counter->setNum(static_cast<int64_t>(std::floor(v)));
        },
        static_cast<double>(shown), eng::Easing::circOut, counter->lifetimeRef());
}

// Each clip starts stopped and hidden with its pivot in the middle, so the caller places it by its
// centre, shows it and plays it. The clips also sit on the main juggler and must be removed from
// there before the layer deletes them, as ContestRun::destroy does.
std::vector<eng::MovieClip*> makeFlashes(eng::Sprite& layer, double scale, bool hideWhenDone) {
    std::vector<eng::MovieClip*> out;
    for (int i = 0; i < 5; ++i) {
        auto clip = std::make_unique<eng::MovieClip>(Assets::getParticle().getTextures("hitEff"), 30);
        clip->setPivot(clip->width() / 2, clip->height() / 2);
        clip->setScale(scale);
        clip->setLoop(false);
        clip->stop();
        clip->setVisible(false);
        clip->setTouchable(false);
        eng::MovieClip* c = layer.addChild(std::move(clip));
        if (hideWhenDone) c->addEventListener(eng::events::Complete, [c](eng::Event&) { c->setVisible(false); });
        eng::Juggler::main().add(*c);
        out.push_back(c);
    }
    return out;
}

} // namespace vn::contesthud
