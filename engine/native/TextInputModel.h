#pragma once
// The text of a native input field over the stage: focus in and out, a limit in code points,
// typed and IME-committed text, and the IME's uncommitted composition. The window layer feeds
// keys and text in; the field's view draws text() and composition().
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class TextInputModel {
public:
    // 0 means no limit.
    void setMaxChars(size_t codePoints);
    size_t maxChars() const { return maxChars_; }

    const std::string& text() const { return text_; }
    // Replaces the text, cut to the limit; does not count as typing (no change callback).
    void setText(std::string_view utf8);
    // Typed or committed text at the end; invalid UTF-8 and control characters are dropped,
    // and what passes the limit is cut off. Returns true when the text changed.
    bool insert(std::string_view utf8);
    bool backspace();
    void setComposition(std::string_view utf8) { composition_ = std::string(utf8); }
    const std::string& composition() const { return composition_; }

    bool focused() const { return focused_; }
    void focusIn();
    void focusOut();

    std::function<void()> onFocusIn, onFocusOut, onChange;

    // Code points of valid UTF-8 text (invalid bytes count one each).
    static size_t codePoints(std::string_view utf8);

private:
    std::string text_, composition_;
    size_t maxChars_ = 0;
    bool focused_ = false;
};

} // namespace eng
