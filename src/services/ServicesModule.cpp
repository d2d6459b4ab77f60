// The entry of the services module, which the game opens after its first window is painted.
#include "services/MediaService.h"
#include "services/NetworkServices.h"

extern "C" __attribute__((visibility("default"))) qingwu::Services* qingwu_services() {
    // Qt Multimedia's FFmpeg backend is the only one that plays WMA; it is chosen before the
    // first media object exists.
    qingwu::MediaService::prepareEnvironment();
    return &qingwu::moduleServices();
}
