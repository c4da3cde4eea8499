/*
 * Wraps a text input field whose ownership moves between this object and the stage. While off the
 * overlay, the field is held by the owning pointer; placing it hands that pointer to the stage,
 * and removing it takes the pointer back. A raw pointer stays for access in both states, with a
 * lifetime reference to tell whether the field still exists.
 */
#include "ui/NativeField.h"

#include "AppLinks.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"

namespace vn {

// The handed-over router is looked up on each call. The fallback is created the first time it is
// needed and then shared, so fields built on it have one common router.
eng::TextInputRouter& textInputRouter() {
    if (eng::TextInputRouter* r = AppLinks::getInstance().textInput) return *r;
    static eng::TextInputRouter own;
    return own;
}

namespace {
// Passed to each field as the builder of its visible text; the style's size is cut to a whole
// number.
std::unique_ptr<eng::DisplayObject> fieldLabel(const std::string& text, const eng::LabelStyle& st) {
    auto t = std::make_unique<eng::TextField>(st.width, st.height, text, st.font, static_cast<int>(st.size),
                                              st.color, st.bold);
    t->setHAlign(st.alignLeft ? eng::HAlign::Left : eng::HAlign::Center);
    t->setVAlign(eng::VAlign::Center);
    return t;
}
} // namespace

NativeField::NativeField(double width, double height, eng::LabelStyle style, size_t maxChars)
    : owned_(std::make_unique<eng::TextInputField>(textInputRouter(), width, height, std::move(style), fieldLabel)) {
    // Taken while the field is still owned here, since the owning pointer is empty once the field
    // is placed.
    field_ = owned_.get();
    alive_ = field_->lifetimeRef();
    field_->model().setMaxChars(maxChars);
}

NativeField::~NativeField() {
    // On the overlay the stage owns it: take it off, and no focus event reaches a gone owner.
    if (alive()) {
        field_->model().onFocusIn = nullptr;
        field_->model().onFocusOut = nullptr;
    }
    // Removing brings ownership back, so the next line can dispose of the field. A field already
    // destroyed with the stage is skipped by the alive checks.
    if (placed()) remove();
    if (owned_) owned_->dispose();
}

void NativeField::place(eng::DisplayObject& onStage, double x, double y) {
    if (!owned_) return;
    // An object not on a stage falls back to the shared one. With neither, the field stays owned
    // here and unplaced.
    eng::Stage* stage = onStage.stage();
    if (!stage) stage = AppLinks::getInstance().stage;
    if (!stage) return;
    field_->setPosition(x, y);
    stage->addChild(std::move(owned_));
}

void NativeField::remove() {
    if (owned_ || !alive()) return;
    eng::Container* parent = field_->parent();
    if (!parent) return;
    // The false asks for the field back undestroyed. The cast fits because the child passed in is
    // the input field itself.
    std::unique_ptr<eng::DisplayObject> back = parent->removeChild(field_, false);
    if (back) owned_.reset(static_cast<eng::TextInputField*>(back.release()));
}

void NativeField::focus() {
    if (alive()) textInputRouter().focus(field_);
}

} // namespace vn
