/*
 * Copies the connected health into the slider in each late update, writing only values that
 * differ, once both references are set.
 */
#include "platform/controller/ControllerHud.h"

#include "platform/controller/Health.h"
#include "platform/ui/Selectable.h"

namespace engine {

void ControllerHud::LateUpdate() {
    Health* h = m_health.get();
    Slider* slider = healthSlider.get();
    if (!h || !slider) return;
    if (slider->maxValue() != float(h->maxHealth())) slider->SetMaxValue(float(h->maxHealth()));
    if (slider->value() != h->currentHealth()) slider->SetValue(h->currentHealth());
}

}  // namespace engine
