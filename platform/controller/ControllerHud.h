#pragma once

#include "platform/core/Component.h"

namespace engine {

class Health;
class Slider;

// The template's part of the player's HUD: it keeps the health slider's maximum and value on the player's
// health, every frame after the player's melee input has connected it.
class ControllerHud : public Component {
public:
    Ref<Slider> healthSlider;

    void Connect(Health& health) { m_health = &health; }
    Health* health() const { return m_health.get(); }

    void LateUpdate() override;

private:
    Ref<Health> m_health;
};

}  // namespace engine
