/*
 * Fills the service fields with plain pointers, which are good only while the engine's services
 * live.
 */
#include "EngineServices.h"

#include "engine/services/Services.h"

namespace vn {

void EngineServices::attach(eng::Services& services) {
    http = &services.http();
    extensions = &services.extensions();
    externalFolders = &services.external();
    alerts = &services.alerts();
    photos = &services.photos();
}

} // namespace vn
