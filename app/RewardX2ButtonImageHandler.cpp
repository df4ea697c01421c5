/*
 * Enabling and pointer events set the icon's tint at once, and a check each frame holds the
 * pressed colour for as long as the button cannot be used, whatever those events set before.
 */
#include "app/RewardX2ButtonImageHandler.h"

void RewardX2ButtonImageHandler::Awake() {
    if (!button) button = GetComponent<engine::Button>();
}

void RewardX2ButtonImageHandler::Tint(const engine::Color& color) {
    if (ADImage) ADImage->color = color;
}

void RewardX2ButtonImageHandler::OnEnable() { Tint(normalColor); }

void RewardX2ButtonImageHandler::Update() {
    if (button && !button->IsInteractable()) Tint(pressedColor);
}

void RewardX2ButtonImageHandler::OnPointerDown(engine::PointerEventData&) { Tint(pressedColor); }

void RewardX2ButtonImageHandler::OnPointerUp(engine::PointerEventData&) { Tint(normalColor); }
