/*
 * Keeps the text of an input field as valid UTF-8 and edits it by whole code points. Typed and
 * replaced text both pass through insert, the one place that filters bytes and applies the limit,
 * and seqLen decides there what is valid. The optional callbacks run after the state has been
 * updated.
 */
#include "engine/native/TextInputModel.h"

namespace eng {

namespace {
// Length of the UTF-8 sequence at s[i], or 0 when it is not valid.
size_t seqLen(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    // The mask keeps the payload bits of the first byte. For C3 A9, n is 2, C3 & 1F gives 3, and
    // (3 << 6) | 29 gives E9.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // Overlong forms, surrogates and out-of-range values are not text.
    static const uint32_t minOf[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minOf[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
} // namespace

size_t TextInputModel::codePoints(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++n) {
        const size_t l = seqLen(s, i);
        i += l ? l : 1;
    }
    return n;
}

void TextInputModel::setMaxChars(size_t n) {
    maxChars_ = n;
    // The copy is needed because setText clears text_ before it reads its argument.
    setText(std::string(text_));
}

void TextInputModel::setText(std::string_view utf8) {
    text_.clear();
    const auto saved = onChange;
    onChange = nullptr;
    insert(utf8);
    onChange = saved;
}

bool TextInputModel::insert(std::string_view s) {
    size_t count = codePoints(text_);
    bool changed = false;
    for (size_t i = 0; i < s.size();) {
        const size_t l = seqLen(s, i);
        if (l == 0) {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(s[i]);
        const bool control = l == 1 && (c < 0x20 || c == 0x7F);
        if (!control) {
            // Stops between code points: with a limit of 3 and "ab" held, "cd" adds only "c".
            if (maxChars_ && count >= maxChars_) break;
            text_.append(s.substr(i, l));
            ++count;
            changed = true;
        }
        i += l;
    }
    if (changed && onChange) onChange();
    return changed;
}

bool TextInputModel::backspace() {
    if (text_.empty()) return false;
    // Steps back over continuation bytes to the lead byte, so one whole code point goes.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    if (onChange) onChange();
    return true;
}

void TextInputModel::focusIn() {
    if (focused_) return;
    focused_ = true;
    if (onFocusIn) onFocusIn();
}

void TextInputModel::focusOut() {
    if (!focused_) return;
    focused_ = false;
    // Uncommitted IME text is dropped, not inserted, before onFocusOut runs.
    composition_.clear();
    if (onFocusOut) onFocusOut();
}

} // namespace eng
