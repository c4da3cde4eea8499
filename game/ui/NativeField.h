#pragma once
// The game's native text-input fields: on the stage's text-input router, their text drawn as
// text fields, and put on or taken off the overlay above the whole stage.
#include <cstddef>
#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/native/TextInputField.h"

namespace vn {

// The engine's router when the executable handed one over; else the run's own.
eng::TextInputRouter& textInputRouter();

class NativeField {
public:
    NativeField(double width, double height, eng::LabelStyle style, size_t maxChars);
    ~NativeField();
    NativeField(const NativeField&) = delete;
    NativeField& operator=(const NativeField&) = delete;

    eng::TextInputField* field() const { return field_; }
    eng::TextInputModel& model() { return field_->model(); }
    const std::string& text() const { return field_->model().text(); }

    // Puts the field on the overlay (the stage's top) at a stage point; no-op when there.
    void place(eng::DisplayObject& onStage, double x, double y);
    // Takes it off again (blurring it); the text stays.
    void remove();
    bool placed() const { return !owned_ && alive(); }
    void focus();

private:
    bool alive() const { return alive_.alive(); }

    std::unique_ptr<eng::TextInputField> owned_;
    eng::TextInputField* field_ = nullptr;
    eng::LifetimeRef alive_;
};

} // namespace vn
