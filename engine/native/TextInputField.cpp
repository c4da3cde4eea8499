/*
 * Lets one text field at a time receive typed text. A tap focuses a field through the router,
 * which passes text, composition and backspace to that field's model and has it redrawn. Focus
 * ends on enter, on a tap elsewhere, or when the field leaves the stage or is disposed. The router
 * holds a plain pointer to the focused field, so a field must leave the router before it dies.
 */
#include "engine/native/TextInputField.h"

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

namespace eng {

void TextInputRouter::focus(TextInputField* field) {
    if (focused_ == field) return;
    // The old field is blurred first, so listeners hear "inactive" for it before "active" for the
    // new one. A null field just blurs.
    blur();
    focused_ = field;
    if (!field) return;
    field->model().focusIn();
    field->refresh();
    if (onTextInputActive) onTextInputActive(true, field->getBounds(nullptr));
}

void TextInputRouter::blur() {
    TextInputField* f = focused_;
    if (!f) return;
    // Cleared before the calls below, so code they trigger already sees no focus and a nested
    // blur() returns at once.
    focused_ = nullptr;
    f->model().focusOut();
    f->refresh();
    if (onTextInputActive) onTextInputActive(false, {});
}

bool TextInputRouter::typeText(std::string_view utf8) {
    if (!focused_) return false;
    // The unfinished composition is dropped first, or it would still be drawn behind the text that
    // replaces it.
    focused_->model().setComposition("");
    focused_->model().insert(utf8);
    focused_->refresh();
    return true;
}

bool TextInputRouter::setComposition(std::string_view utf8) {
    if (!focused_) return false;
    focused_->model().setComposition(utf8);
    focused_->refresh();
    return true;
}

bool TextInputRouter::backspace() {
    if (!focused_) return false;
    focused_->model().backspace();
    focused_->refresh();
    return true;
}

bool TextInputRouter::enter() {
    if (!focused_) return false;
    // Enter ends the input and adds no line break to the text.
    blur();
    return true;
}

TextInputField::TextInputField(TextInputRouter& router, double width, double height, LabelStyle style,
                               LabelFactory labels)
    : router_(router), w_(width), h_(height), style_(std::move(style)), labels_(std::move(labels)) {
    style_.width = width;
    style_.height = height;
    style_.alignLeft = true;
    // An invisible catcher over the whole box takes the taps.
    auto* hit = addChild(std::make_unique<Quad>(width, height, 0xFFFFFF));
    hit->setAlpha(0);
    addEventListener(events::Touch, [this](Event& e) {
        auto* t = dynamic_cast<TouchEvent*>(&e);
        if (t && t->phase() == TouchPhase::Began) router_.focus(this);
    });
    // Taps elsewhere on the stage take the focus away.
    addEventListener(events::AddedToStage, [this](Event&) {
        Stage* s = stage();
        // Guards against a second listener on the same stage.
        if (!s || listenedStage_ == s) return;
        listenedStage_ = s;
        stageListener_ = s->addEventListener(events::Touch, [this](Event& e) {
            auto* t = dynamic_cast<TouchEvent*>(&e);
            if (!t || t->phase() != TouchPhase::Began || router_.focused() != this) return;
            // A tap inside this field keeps the focus. When another field is tapped, either order
            // of listeners works: this one blurs first, or the other has already taken the focus
            // and the check above returns.
            if (!contains(t->touch.target)) router_.blur();
        });
    });
    addEventListener(events::RemovedFromStage, [this](Event&) {
        // The stage's listener captures this field, so it must not stay behind on the stage.
        if (listenedStage_) listenedStage_->removeEventListener(events::Touch, stageListener_);
        listenedStage_ = nullptr;
        if (router_.focused() == this) router_.blur();
    });
    model_.onChange = [this] { refresh(); };
    refresh();
}

TextInputField::~TextInputField() { router_.forget(this); }

void TextInputField::dispose() {
    // Blurring comes before the field is taken apart, because blur() still uses its model and
    // redraws its children.
    if (router_.focused() == this) router_.blur();
    router_.forget(this);
    if (listenedStage_) listenedStage_->removeEventListener(events::Touch, stageListener_);
    listenedStage_ = nullptr;
    Container::dispose();
}

void TextInputField::refresh() {
    // Label and caret are rebuilt from scratch each time, and the pointers are reset because
    // either may not be created again.
    if (label_) removeChild(label_, true);
    if (caret_) removeChild(caret_, true);
    label_ = caret_ = nullptr;
    // The composition is drawn after the text but is not yet part of it.
    const std::string shown = model_.text() + model_.composition();
    if (labels_ && !shown.empty())
        if (auto l = labels_(shown, style_)) {
            l->setTouchable(false);
            label_ = addChild(std::move(l));
        }
    if (model_.focused()) {
        auto c = std::make_unique<Quad>(2, h_ * 0.7, style_.color);
        double textW = 0;
        if (auto* tf = dynamic_cast<TextField*>(label_)) textW = tf->textBounds().right();
        else if (label_) textW = label_->width();
        // The caret follows the text but stays inside the box: in a width of 200, text 50 wide
        // puts it at 51, and text 250 wide at 198.
        c->setPosition(std::min(w_ - 2, textW + 1), h_ * 0.15);
        c->setTouchable(false);
        caret_ = addChild(std::move(c));
    }
}

} // namespace eng
