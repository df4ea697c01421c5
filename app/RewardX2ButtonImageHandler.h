#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

// Tints the advertisement icon of a double-reward button while it is pressed or cannot be pressed.
class RewardX2ButtonImageHandler : public engine::Component,
                                   public engine::IPointerDownHandler,
                                   public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Image> ADImage;
    engine::Color normalColor = engine::Color::White();
    engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    engine::Ref<engine::Button> button;  // its own button

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    void Tint(const engine::Color& color);
};
