#include "app/SliderOnPointerUpEvent.h"

// Every release of a press that began on the slider counts, wherever the finger lifts: a drag that overshoots the
// slider's end has still brought the slider to its end and let go of it.
void SliderOnPointerUpEvent::OnPointerUp(engine::PointerEventData&) { OnSliderPointerUp.Raise(); }
