/*
 * Checks how a title card fades in, holds, fades out and removes itself, by reading its canvas
 * group's alpha at chosen times. Make sets both fade lengths before any frame runs, since the card
 * starts its fade from them. Alpha looks the card up by name and needs it to be there, which Up
 * tells.
 */
#include <gtest/gtest.h>

#include "app/GameFixture.h"
#include "app/TitleCanvas.h"
#include "platform/ui/Canvas.h"
#include "scenes/Templates.h"

using game_testing::GameTest;

namespace {

struct TitleCard : GameTest {
    TitleCanvas* card = nullptr;
    void Make(float fadeIn, float fadeOut) {
        engine::GameObject* root = engine::Instantiate(templates::TitleCanvas());
        card = root->GetComponent<TitleCanvas>();
        card->FadeIn = fadeIn;
        card->FadeOut = fadeOut;
        card->SetTitle("Mangle Woods");
    }
    bool Up() { return engine->Find("TitleCanvas(Clone)") != nullptr; }
    float Alpha() { return engine->Find("TitleCanvas(Clone)")->GetComponent<engine::CanvasGroup>()->alpha(); }
};

}  // namespace

TEST_F(TitleCard, FadesInHoldsAndFadesOutOverAboutFiveSeconds) {
    Make(1, 1);
    EXPECT_EQ(card->titleText->text, "Mangle Woods");
    RunUntilTime(0.5);
    EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
    RunUntilTime(2.5);
    EXPECT_NEAR(Alpha(), 1, 1e-4);  // held
    RunUntilTime(4.5);
    // One second in and about three held put the start of the fade-out near 4 s, so 4.5 s is
    // halfway.
    EXPECT_NEAR(Alpha(), 0.5f, 0.06f);
    RunUntilTime(4.95);
    EXPECT_TRUE(Up());
    RunUntilTime(5.1);
    EXPECT_FALSE(Up());
}

TEST_F(TitleCard, StandsStillWhileTheTimeScaleIsZero) {
    Make(1, 1);
    RunUntilTime(0.5);
    const float alpha = Alpha();
    engine->SetTimeScale(0);
    engine->RunSeconds(10);
    EXPECT_FLOAT_EQ(Alpha(), alpha);
    engine->SetTimeScale(1);
    // 0.5 s ran before the pause, so this reaches 4.9 s of scaled time, just short of the end; the
    // next 0.3 s passes it.
    engine->RunSeconds(4.4);
    EXPECT_TRUE(Up());
    engine->RunSeconds(0.3);
    EXPECT_FALSE(Up());
}

// A fade of no length would divide by it for ever; it is instant instead, and the title shows through the hold.
TEST_F(TitleCard, AFadeOfZeroOrLessIsInstant) {
    for (float fade : {0.f, -1.f}) {
        Make(fade, fade);
        Frames(2);
        EXPECT_FLOAT_EQ(Alpha(), 1) << fade;
        // With no fades only the hold of about three seconds is left. The first card must be gone
        // before the second pass, because Alpha finds its card by name.
        engine->RunSeconds(3.05);
        EXPECT_FALSE(Up()) << fade;
    }
}
