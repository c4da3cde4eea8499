#pragma once
// Draws the toasts the device-services stand-in is showing: the newest one in a dark band near the
// bottom of the stage, above everything the overlay is stacked under. Never takes touches.
#include "engine/display/Sprite.h"

namespace eng {

class ExtensionHost;
class Quad;
class TextField;

class ToastOverlay : public Sprite {
public:
    explicit ToastOverlay(const ExtensionHost& host, double stageWidth = 480, double stageHeight = 800);

    // The toast drawn now ("" when none); refreshed every frame.
    const std::string& shown() const { return shown_; }
    void refresh();

private:
    const ExtensionHost& host_;
    Quad* band_ = nullptr;
    TextField* text_ = nullptr;
    std::string shown_;
};

} // namespace eng
