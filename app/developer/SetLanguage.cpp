/*
 * Flips the immortality flag on the Motor that a fresh scene search finds at each tap, so no
 * reference is held from one scene to the next.
 */
#include "app/developer/SetLanguage.h"

#include "platform/controller/Motor.h"

void SetLanguage::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void SetLanguage::OnClickBtn() {
    engine::Motor* controller = engine::FindObjectOfType<engine::Motor>();
    if (!controller) {
        engine::Log::Warning("SetLanguage: no character controller in the scene.");
        return;
    }
    controller->isImmortal = !controller->isImmortal;
    engine::Log::Info("SetLanguage: ", controller->name(), controller->isImmortal ? " is immortal" : " is mortal");
}
