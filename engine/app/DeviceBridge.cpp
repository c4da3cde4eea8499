/*
 * Installs callbacks that hold both objects by reference, replacing any activate, deactivate and
 * back handlers set before.
 */
#include "engine/app/DeviceBridge.h"

#include "engine/app/Application.h"
#include "engine/device/Device.h"

namespace eng {

void connectDevice(Application& app, Device& device) {
    device.setScreenSize(app.screenWidth(), app.screenHeight());
    app.setActivateHandler([&device] { device.notifyActivate(); });
    app.setDeactivateHandler([&device] { device.notifyDeactivate(); });
    app.setBackHandler([&device] { return device.notifyBack(); });
    app.addFrameHook([&device](double dt) { device.poll(dt); });
    device.setKeepAwakeHook([&app](bool on) { app.setKeepAwake(on); });
    device.setQuitHook([&app] { app.requestQuit(0); });
    // Applied last because start() switched keep-awake on regardless of the device's setting.
    app.setKeepAwake(device.keepAwake());
}

} // namespace eng
