#pragma once
// Makes a text label for the engine's own placeholder views (alert modal, stand-in overlays).
// The application passes one built on the text engine; without one the views draw no text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class DisplayObject;

struct LabelStyle {
    double width = 100, height = 20;   // box in stage points; text centred in it
    double size = 18;
    uint32_t color = 0xFFFFFF;
    bool bold = false;
    std::string font = "Verdana";      // "" means the device's own font
    bool alignLeft = false;            // text fields: left aligned instead of centred
};

using LabelFactory = std::function<std::unique_ptr<DisplayObject>(const std::string& text, const LabelStyle& style)>;

} // namespace eng
