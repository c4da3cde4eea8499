/*
 * Finds the current context's AppLinks and fills its service fields with plain pointers, which are
 * good only while the engine's services live.
 */
#include "AppLinks.h"

#include "GameContext.h"
#include "engine/services/Services.h"

namespace vn {

AppLinks& AppLinks::getInstance() { return GameContext::current().get<AppLinks>(); }

void AppLinks::attach(eng::Services& services) {
    device = &services.device();
    storage = &services.storage();
    // Already a pointer, unlike the others, so it may be null.
    sound = services.sound();
    urls = &services.urls();
    alerts = &services.alerts();
    http = &services.http();
    extensions = &services.extensions();
    externalFolders = &services.external();
    photos = &services.photos();
    textInput = &services.textInput();
}

} // namespace vn
