/*
 * Tries small interface components one at a time, each on objects made inside its own test. Input
 * is fed in through virtual buttons, queued taps or direct calls, then frames run so that the
 * components react, and the resulting scale, colour, active state or click count is checked.
 */
#include <gtest/gtest.h>

#include "app/AnimateColorsLoop.h"
#include "app/ButtonEnabler.h"
#include "app/GameFixture.h"
#include "app/OnlyRaycastOnImage.h"
#include "app/ScaleDownUpButtonOnClick.h"
#include "app/ShowExtraRewardButtonOnClick.h"
#include "app/SceneEssentials.h"
#include "app/SliderOnPointerUpEvent.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/UISystem.h"
#include "scenes/UiBuild.h"

using engine::Prefs;
using game_testing::GameTest;

namespace {
struct UiHelpers : GameTest {};
}  // namespace

TEST_F(UiHelpers, ControlButtonShrinksWhileHeldAndAQuickTapEndsAtItsSize) {
    auto& object = engine->CreateGameObject("AttackButton");
    // A starting size other than 1 shows that the button returns to its own size and not to a
    // fixed one.
    object.transform().SetLocalScale({1.2f, 1.2f, 1.2f});
    object.AddComponent<engine::OnScreenButton>()->buttonName = "Attack";
    object.AddComponent<ScaleDownUpButtonOnClick>();
    Frames(1);

    engine::Input::SetVirtualButton("Attack", true);
    engine->RunSeconds(0.3);
    // Held, the button is divided by 1.5: 1.2 becomes 0.8.
    EXPECT_NEAR(object.transform().localScale().x, 1.2f / 1.5f, 1e-5);
    engine::Input::SetVirtualButton("Attack", false);
    engine->RunSeconds(0.3);
    EXPECT_NEAR(object.transform().localScale().x, 1.2f, 1e-5);

    engine::Input::SetVirtualButton("Attack", true);
    Frames(3);  // released within 0.1 s: both routines overlap, the grow ends last
    engine::Input::SetVirtualButton("Attack", false);
    engine->RunSeconds(0.3);
    EXPECT_NEAR(object.transform().localScale().x, 1.2f, 1e-5);
}

TEST_F(UiHelpers, ColourLoopKeepsCyclingWhilePaused) {
    auto& object = engine->CreateGameObject("Glow");
    auto* image = object.AddComponent<engine::Image>();
    object.AddComponent<AnimateColorsLoop>();
    // At time scale 0 scaled time adds nothing, so a change of colour below can only come from
    // unscaled time.
    engine->SetTimeScale(0);
    Frames(1);
    const engine::Color first = image->color;
    engine->RunSeconds(0.5);
    EXPECT_NE(image->color, first);
    engine->RunSeconds(0.5);  // a whole second in: the full blue
    EXPECT_NEAR(image->color.r, 0, 0.05);
    EXPECT_NEAR(image->color.b, 1, 0.05);
}

TEST_F(UiHelpers, ExtraRewardButtonOnlyAfterTheTutorial) {
    auto& reward = engine->CreateGameObject("RewardButton");
    reward.SetActive(false);
    auto* helper = engine->CreateGameObject("Claim").AddComponent<ShowExtraRewardButtonOnClick>();
    helper->RewardButton = reward;
    // The first click comes with the tutorial key unset and must leave the button hidden; the same
    // call shows it once the key is 1.
    helper->OnClick();
    EXPECT_FALSE(reward.activeSelf());
    Prefs::SetInt(SceneEssentials::kTutorialDone, 1);
    helper->OnClick();
    EXPECT_TRUE(reward.activeSelf());
}

TEST_F(UiHelpers, SeeThroughPartsOfAnImageLetTapsThrough) {
    auto& canvas = ui_build::CanvasObject("Canvas", 0);
    // Made before the cover and of the same place and size, so the cover lies on top and takes a
    // tap unless it lets it through.
    auto* under = ui_build::AddButton("UnderButton", canvas.transform(), {0, 0}, {400, 400}, "");
    int clicks = 0;
    under->onClick.Add([&clicks] { ++clicks; });
    auto& cover = ui_build::RectObject("Cover", canvas.transform(), {0, 0}, {400, 400});
    auto* image = ui_build::AddImage(cover, engine::Color::White());
    // Opaque on the left half only.
    image->sprite = engine::MakeSprite("HalfMoon", [](engine::Vector2 uv) { return uv.x < 0.5f ? 1.f : 0.f; });
    cover.AddComponent<OnlyRaycastOnImage>();
    // The canvas gets two frames before the cover's place on screen is read; the taps are aimed
    // from that rectangle.
    Frames(2);
    const engine::Rect rect = *engine::RectOnScreen(cover);
    // Three quarters across, uv.x is 0.75 and the sprite's coverage 0, so the tap goes on to the
    // button below.
    engine::QueueTap({rect.x + rect.width * 0.75f, rect.y + rect.height / 2});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // A quarter across, the coverage is 1: the cover keeps the tap and the count stays at 1.
    engine::QueueTap({rect.x + rect.width * 0.25f, rect.y + rect.height / 2});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiHelpers, ButtonEnablerSwitchesOneOnAndTheOthersOff) {
    auto& canvas = ui_build::CanvasObject("Canvas", 0);
    auto* on = ui_build::AddButton("Next", canvas.transform(), {0, 0}, {100, 100}, "");
    auto* off = ui_build::AddButton("Back", canvas.transform(), {200, 0}, {100, 100}, "");
    // Switched off first, so that finding it active later proves the enabler did it.
    on->gameObject().SetActive(false);
    auto* enabler = canvas.AddComponent<ButtonEnabler>();
    enabler->buttonToEnable = on;
    enabler->buttonsToDisable = {off};
    engine::LogCapture log;
    enabler->ProcessButtons();
    EXPECT_TRUE(on->gameObject().activeSelf());
    EXPECT_FALSE(off->gameObject().activeSelf());
    // The log line is "ButtonDisable" with the name of the switched-off button, here "Back",
    // joined on.
    EXPECT_TRUE(log.Contains("ButtonDisableBack"));
}
