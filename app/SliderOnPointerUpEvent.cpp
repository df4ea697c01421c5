#include "app/SliderOnPointerUpEvent.h"

#include "platform/ui/RectTransform.h"

void SliderOnPointerUpEvent::OnPointerUp(engine::PointerEventData& data) {
    // A release that slid off the slider is no release over it.
    auto rect = engine::RectOnScreen(gameObject());
    if (rect && !rect->Contains(data.position)) return;
    OnSliderPointerUp.Raise();
}
