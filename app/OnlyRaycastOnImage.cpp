/*
 * Sets the alpha hit-test threshold on the object's Image at Start; without an Image it only
 * warns.
 */
#include "app/OnlyRaycastOnImage.h"

#include "platform/ui/Graphic.h"

void OnlyRaycastOnImage::Start() {
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Warning("OnlyRaycastOnImage: Image is missing on ", name(), ".");
        return;
    }
    image->alphaHitTestMinimumThreshold = kAlphaHitThreshold;
}
