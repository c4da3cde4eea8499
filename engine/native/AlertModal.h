#pragma once
// The in-stage view of the alert on screen: a dim layer that takes every touch, a panel with the
// title and message, and one or two buttons that answer the alert by their meaning.
// Add it as the stage's top child; it shows itself while an alert is up.
#include "engine/display/Container.h"
#include "engine/native/LabelFactory.h"
#include "engine/native/NativeAlert.h"

namespace eng {

class AlertModal : public Container {
public:
    AlertModal(AlertService& alerts, double stageWidth, double stageHeight, LabelFactory labels = {});
    ~AlertModal() override;

    // Stage-space centre of button i of the alert on screen (for scripts and tests).
    std::optional<Point> buttonCentre(size_t index) const;

private:
    void rebuild();

    AlertService& alerts_;
    double w_, h_;
    LabelFactory labels_;
    std::vector<DisplayObject*> buttons_;
};

} // namespace eng
