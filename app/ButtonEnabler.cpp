/*
 * Switches the one button on before the list goes off, so a button named in both ends up off.
 */
#include "app/ButtonEnabler.h"

void ButtonEnabler::ProcessButtons() {
    if (buttonToEnable) buttonToEnable->gameObject().SetActive(true);
    for (auto& button : buttonsToDisable) {
        if (!button) continue;
        engine::Log::Info("ButtonDisable", button->gameObject().name());
        button->gameObject().SetActive(false);
    }
}
