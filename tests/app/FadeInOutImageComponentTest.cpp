/*
 * Runs an image fade on the real and the scaled clock and checks the alpha and what is destroyed
 * at the end. A helper builds a root with an image child and sets the component's switches before
 * its first frame, so a test only picks options and advances time. The fade itself lasts one
 * second here.
 */
#include <gtest/gtest.h>

#include "app/FadeInOutImageComponent.h"
#include "platform/ui/Graphic.h"
#include "support/EngineFixture.h"

using testing_support::EngineTest;

namespace {

struct Fade : EngineTest {
    engine::GameObject* root = nullptr;
    engine::GameObject* imageObject = nullptr;
    engine::Image* image = nullptr;
    FadeInOutImageComponent* fade = nullptr;

    void Make(bool fadeOut, float startDelay, bool scaled, bool destroyAfter, bool destroyRoot) {
        root = &Object("Root");
        imageObject = &Object("Image", &root->transform());
        image = imageObject->AddComponent<engine::Image>();
        fade = imageObject->AddComponent<FadeInOutImageComponent>();
        fade->FadeOut = fadeOut;
        fade->startDelay = startDelay;
        fade->ScaledTime = scaled;
        fade->DestroyAfter = destroyAfter;
        fade->DestroyRootParent = destroyRoot;
    }
    bool Exists(const char* name) { return engine->Find(name) != nullptr; }
};

}  // namespace

TEST_F(Fade, RealTimeFadeEndsAfterDelayPlusFadeTimeAtTimeScaleZero) {
    Make(false, 0.5f, false, true, true);
    engine->SetTimeScale(0);
    Frames(1);  // its first frame
    // Times count from after the first frame. With a 0.5 s delay and a 1 s fade, start + 1.0 is
    // the midpoint, hence an alpha near 0.5, and the end falls at start + 1.5.
    const double start = engine->clocks().realtime;
    RunUntilRealtime(start + 0.45);
    EXPECT_FLOAT_EQ(image->alpha(), 1);  // the alpha is set only when the delay is over
    RunUntilRealtime(start + 1.0);
    EXPECT_GT(image->alpha(), 0.4f);
    EXPECT_LT(image->alpha(), 0.6f);
    RunUntilRealtime(start + 1.48);
    EXPECT_TRUE(Exists("Root"));
    RunUntilRealtime(start + 1.55);
    EXPECT_FALSE(Exists("Root"));  // the whole hierarchy goes
}

TEST_F(Fade, ScaledFadeStandsStillAtTimeScaleZero) {
    Make(true, 0, true, true, false);
    engine->SetTimeScale(0);
    Frames(300);
    EXPECT_FLOAT_EQ(image->alpha(), 1);
    engine->SetTimeScale(1);
    engine->RunSeconds(1.05);
    EXPECT_FALSE(Exists("Image"));
    EXPECT_TRUE(Exists("Root"));  // only its own object
}

TEST_F(Fade, WithoutDestroyAfterOnlyTheComponentGoesAndTheLastAlphaStays) {
    Make(false, 0, true, false, false);
    engine->RunSeconds(1.2);
    EXPECT_TRUE(Exists("Image"));
    EXPECT_EQ(imageObject->GetComponent<FadeInOutImageComponent>(), nullptr);
    // The last alpha is written on a frame that may fall just short of the full second, so a range
    // is checked and not exactly 1.
    EXPECT_GT(image->alpha(), 0.95f);
    EXPECT_LE(image->alpha(), 1.0f);
}
