#pragma once
// Wires the device services to the application shell: window focus, the back key and the
// frame clock feed Device; Device's keep-awake and quit reach the window. Both must outlive
// the connection (call it once, after Application::start).
namespace eng {

class Application;
class Device;

void connectDevice(Application& app, Device& device);

} // namespace eng
