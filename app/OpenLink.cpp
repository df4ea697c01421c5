/*
 * Looks up one link in the service configuration and opens it on the device; an empty value is
 * logged and nothing opens.
 */
#include "app/OpenLink.h"

#include "app/GameServices.h"
#include "platform/device/Device.h"
#include "platform/services/ServiceConfig.h"

void OpenLink::OpenTheLink() {
    std::string url = GameServices().Config().Get(engine::service_keys::kMoreGamesLink);
    if (url.empty()) {
        engine::Log::Warning("OpenLink: no store page is configured under ", engine::service_keys::kMoreGamesLink, ".");
        return;
    }
    engine::Device::OpenURL(url);
}
