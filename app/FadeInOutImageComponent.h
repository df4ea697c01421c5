#pragma once

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// Fades its image's alpha in or out once, then removes itself, its object or its whole hierarchy. The scene
// change and the loading screen set it up before its first frame.
class FadeInOutImageComponent : public engine::Component {
public:
    bool FadeOut = false;
    float startDelay = 0;  // seconds
    float FadeTime = 1;    // seconds
    bool ScaledTime = true;
    bool DestroyAfter = false;
    bool DestroyRootParent = false;
    engine::Ref<engine::Image> imageToFade;  // its own image

    void Awake() override;
    void Start() override;

    engine::Routine Fade();

private:
    float DeltaTime() const;
    void SetAlpha(float alpha);
};
