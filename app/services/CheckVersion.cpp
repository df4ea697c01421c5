#include "app/services/CheckVersion.h"

#include "app/RemoteConfigInitial.h"

void CheckVersion::Update() {
    // Without the start-up there is no switch to mirror: it reads as off.
    const bool switchOn = RemoteConfigInitial::instance && RemoteConfigInitial::instance->showVersionPopup;
    if (switchOn) {
        if (versionPopup && !versionPopup->activeInHierarchy()) versionPopup->SetActive(true);
        return;
    }
    if (done) return;
    if (versionPopup) versionPopup->SetActive(false);
    done = true;
}
