/*
 * Builds labels as TextField objects that scale to fit the style's box, with the font size rounded
 * to a whole number.
 */
#include "engine/native/TextLabels.h"

#include <cmath>

#include "engine/text/TextField.h"

namespace eng {

LabelFactory textFieldLabels() {
    return [](const std::string& text, const LabelStyle& st) -> std::unique_ptr<DisplayObject> {
        auto f = std::make_unique<TextField>(st.width, st.height, text, st.font, static_cast<int>(std::lround(st.size)),
                                             st.color, st.bold);
        f->setHAlign(st.alignLeft ? HAlign::Left : HAlign::Center);
        f->setVAlign(VAlign::Center);
        // Only centred labels wrap; left-aligned ones rely on scaling alone.
        f->setWordWrap(!st.alignLeft);
        f->setAutoScale(true);
        return f;
    };
}

} // namespace eng
