#pragma once
// A native-style text-input field over the stage. A tap on it takes the focus (focus in); a tap
// elsewhere on the stage, or Enter, gives it up (focus out). The window layer (or the headless
// script) sends typed and IME text to the focused field through the router.
#include <functional>

#include "engine/display/Container.h"
#include "engine/native/LabelFactory.h"
#include "engine/native/TextInputModel.h"

namespace eng {

class TextInputField;

class TextInputRouter {
public:
    TextInputField* focused() const { return focused_; }
    void focus(TextInputField* field);
    void blur();
    // Input from the window layer or the script, for the focused field; false when none has focus.
    bool typeText(std::string_view utf8);
    bool setComposition(std::string_view utf8);
    bool backspace();
    bool enter();
    // Tells the window layer to start or stop text input (and where the field is, in stage points).
    std::function<void(bool active, Rect area)> onTextInputActive;

private:
    friend class TextInputField;
    void forget(TextInputField* f) {
        if (focused_ == f) focused_ = nullptr;
    }
    TextInputField* focused_ = nullptr;
};

class TextInputField : public Container {
public:
    TextInputField(TextInputRouter& router, double width, double height, LabelStyle style, LabelFactory labels = {});
    ~TextInputField() override;

    TextInputModel& model() { return model_; }
    const TextInputModel& model() const { return model_; }
    void dispose() override;
    // Redraws the text (also run after every change).
    void refresh();

private:
    TextInputRouter& router_;
    double w_, h_;
    LabelStyle style_;
    LabelFactory labels_;
    TextInputModel model_;
    DisplayObject* label_ = nullptr;
    DisplayObject* caret_ = nullptr;
    DisplayObject* listenedStage_ = nullptr;
    ListenerId stageListener_ = 0;
};

} // namespace eng
