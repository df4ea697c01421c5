/*
 * Tests the things a player meets in a scene: breakable objects, a ladder, the follow camera and
 * the HUD. Each fixture builds a small scene by hand and then drives it through direct calls, held
 * input and engine frames. Outcomes are read from events, from the objects that remain, and from
 * the log of what the attached game was told or asked. Waits given to RunUntilTime are absolute
 * engine times, so a relative wait adds the current clock.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/controller/Breakable.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/ControllerHud.h"
#include "platform/controller/Ladder.h"
#include "platform/ui/Selectable.h"

using namespace engine;
using controller_test::Arena;

namespace {

struct Breakables : Arena {
    GameObject* crate = nullptr;
    Breakable* breakable = nullptr;
    GameObject* pieces = nullptr;
    int broken = 0;
    void SetUp() override {
        AttachGame();
        // Creation hooks run only after this whole function has returned, so the breakable first
        // wakes with its broken object assigned and the pieces already hidden.
        engine->Build([&] {
            crate = &Object("Crate");
            crate->transform().SetPosition({0, 0, 3});
            crate->AddComponent<BoxCollider>()->center = {0, 0.5f, 0};
            crate->AddComponent<Rigidbody>()->isKinematic = true;
            breakable = crate->AddComponent<Breakable>();
            pieces = &Object("Broken", &crate->transform());
            for (int i = 0; i < 2; ++i) {
                GameObject& piece = Object(Str("Piece", i), &pieces->transform());
                // The two pieces stand at x = -0.2 and x = 0.2. With gravity off, only a push from
                // the break can move them.
                piece.transform().SetLocalPosition({i * 0.4f - 0.2f, 0.5f, 0});
                piece.AddComponent<Rigidbody>()->useGravity = false;
            }
            Object("Splinters", &pieces->transform());  // a piece without a body
            pieces->SetActive(false);
            breakable->brokenObject = pieces;
        });
        breakable->onBroken.Add(std::function<void()>([this] { ++broken; }));
    }
};

TEST_F(Breakables, BreakingShowsThePiecesOnceAndRemovesTheObject) {
    Frames(1);
    breakable->BreakObject();
    // The crate still exists until the frame ends, so a second break can reach it. It must change
    // nothing: one event, one report.
    breakable->BreakObjectWithForce({0, 0, 0});
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(log, std::vector<std::string>{"break reported"});
    EXPECT_TRUE(pieces->activeInHierarchy());
    // The pieces were children of the crate and would be destroyed along with it. Detaching them
    // is what lets them outlive it in the next frame.
    EXPECT_EQ(pieces->transform().parent(), nullptr);
    Frames(1);
    EXPECT_EQ(engine->Find("Crate"), nullptr);
    EXPECT_NE(engine->Find("Broken"), nullptr);
}

TEST_F(Breakables, AForcePushesThePiecesAwayWithoutAReport) {
    Frames(1);
    // The force starts midway between the two pieces, so each is driven outward along x, from 0.2
    // to beyond 0.25 on its own side.
    breakable->BreakObjectWithForce({0, 0.5f, 3});
    Frames(3);
    EXPECT_LT(pieces->transform().GetChild(0)->position().x, -0.25f);
    EXPECT_GT(pieces->transform().GetChild(1)->position().x, 0.25f);
    EXPECT_TRUE(log.empty());
}

// Under this rule the crate itself stays but loses its body, and the two pieces that have bodies
// are removed. Of three children, only the splinters are left.
TEST_F(Breakables, TheLowEndRuleDropsEveryBody) {
    game->lowEnd = true;
    Frames(2);
    EXPECT_EQ(crate->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(pieces->transform().childCount(), 1);  // only the piece without a body stays
}

TEST_F(Breakables, ASprintingCharacterBreaksItOnContactByDefault) {
    // Takes away the game attached in SetUp, so that the default contact rule decides.
    SetControllerHooks(nullptr);
    breakable->breakOnSprintContact = true;
    BuildPlayer(false);
    player->AddComponent<Rigidbody>();
    Frames(1);
    Input::SetAxis(InputNames::Vertical, 1);
    RunUntilTime(1.5);  // walking into it breaks nothing
    EXPECT_EQ(broken, 0);
    // Back to the start for a second run of the same length, from 1.5 s to 3 s. The forward axis
    // is still held, so sprinting is the only difference.
    player->transform().SetPosition({0, 0, 0});
    Input::SetVirtualButton(InputNames::Sprint, true);
    RunUntilTime(3);
    EXPECT_EQ(broken, 1);
}

// ---- ladder, camera, HUD ---------------------------------------------------------------------------------------------

struct Ladders : Arena {
    LadderAction* action = nullptr;
    Ladder* ladder = nullptr;
    int entered = 0;
    void SetUp() override {
        AttachGame();
        BuildPlayer(false);
        action = player->AddComponent<LadderAction>();
        action->onEnterLadder.Add(player, std::function<void()>([this] { ++entered; }));
        GameObject& l = Object("Ladder");
        l.AddComponent<BoxCollider>()->isTrigger = true;
        ladder = l.AddComponent<Ladder>();
        ladder->enterLadderBottomState = ladder->exitLadderTopState = "";  // the test animator has no ladder states
        // Gives the player time to register contact with the ladder's trigger before a test
        // presses Interact.
        Frames(2);
    }
};

TEST_F(Ladders, EnteringRaisesTheEventAndTheBottomExitAsksTheGame) {
    Tap(InputNames::Interact);
    ASSERT_TRUE(action->isUsingLadder());
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(motor->isUsingLadder());
    // The game is asked about a bottom exit by the name of its exit state, and refuses this one,
    // so the player stays on the ladder however long down is held.
    ladder->exitLadderBottomState = "ExitLadderBottomcreekenter";
    Input::SetAxis(InputNames::Vertical, -1);
    Frames(3);
    EXPECT_TRUE(action->isUsingLadder());
    ladder->exitLadderBottomState = "";
    // Down is still held, so the exit is asked for again without a new press. The game accepts the
    // empty name, and one frame is enough to leave.
    Frames(1);
    EXPECT_FALSE(action->isUsingLadder());
    EXPECT_EQ(log.back(), "ladder exit ");
    EXPECT_EQ(log.front(), "ladder exit ExitLadderBottomcreekenter");
}

TEST_F(Ladders, ClimbingToTheTopLeavesOverIt) {
    float leftAt = -1;
    // The height is recorded inside the event, before later movement can change it. It has to
    // equal the ladder's height exactly, not overshoot it by part of a frame's climb.
    action->onExitLadder.Add(player, std::function<void()>([&] { leftAt = player->transform().position().y; }));
    Tap(InputNames::Interact);
    Input::SetAxis(InputNames::Vertical, 1);
    // The climb takes height divided by speed. For a height of 4 at speed 2 that is 2 s, and the
    // checks fall at 1.9 s and 2.1 s.
    RunUntilTime(engine->clocks().time + ladder->height / action->climbSpeed - 0.1);
    EXPECT_TRUE(action->isUsingLadder());
    RunUntilTime(engine->clocks().time + 0.2);
    EXPECT_FALSE(action->isUsingLadder());
    EXPECT_FLOAT_EQ(leftAt, ladder->height);
}

struct CameraStates : Arena {
    ControllerCamera* camera = nullptr;
    void SetUp() override {
        BuildPlayer(false);
        GameObject& c = Object("Camera");
        camera = c.AddComponent<ControllerCamera>();
        camera->states = {{"Default", 3, 1.6f}, {"Strafing", 2, 1.5f}, {"Crouch", 2, 1}, {"Sprint", 4, 1.6f}};
        // The player's input is what asks for camera states, so it has to be given the camera.
        input->tpCamera = camera;
        Frames(2);
    }
};

TEST_F(CameraStates, TheTemplateAsksForItsStatesUntilTheGameAsksForOne) {
    EXPECT_EQ(camera->currentStateName(), "Default");
    motor->locomotionType = LocomotionType::OnlyStrafe;
    Frames(1);
    EXPECT_EQ(camera->currentStateName(), "Strafing");
    input->ChangeCameraState("Sprint", false);
    Frames(1);
    EXPECT_EQ(camera->currentStateName(), "Sprint");
    EXPECT_FLOAT_EQ(camera->current().distance, 4);
    // A state the game asked for outranks the one that follows from locomotion. The change to free
    // movement shows only after ResetCameraState.
    motor->locomotionType = LocomotionType::OnlyFree;
    Frames(1);
    EXPECT_EQ(camera->currentStateName(), "Sprint");
    input->ResetCameraState();
    Frames(1);
    EXPECT_EQ(camera->currentStateName(), "Default");
    LogCapture capture;
    // A name that is not in the list leaves the default state in place. Three frames pass, but the
    // warning must come once and not on each of them.
    input->ChangeCameraState("Unknown", true);
    Frames(3);
    EXPECT_EQ(camera->currentStateName(), "Default");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(CameraStates, ALockedCameraIgnoresTheCameraInput) {
    camera->lockCamera = true;
    // The axis stays held through both halves of the test, so the yaw starts to change only
    // because the lock is lifted.
    Input::SetAxis(InputNames::CameraX, 1);
    Frames(5);
    EXPECT_FLOAT_EQ(camera->yaw(), 0);
    camera->lockCamera = false;
    Frames(5);
    EXPECT_GT(camera->yaw(), 0);
}

using Hud = Arena;

TEST_F(Hud, ThePlayersFirstFrameMeetsTheHudItKeepsTheHealthSlider) {
    AttachGame();
    BuildPlayer(false);
    // The HUD is built after the player, in the same frame, as the scene set-up does.
    GameObject& hudObject = Object("HUD");
    auto* hud = hudObject.AddComponent<ControllerHud>();
    hud->healthSlider = Object("HealthSlider", &hudObject.transform()).AddComponent<Slider>();
    // The player looks for its HUD during its first frame and not at creation, so a HUD built
    // after it is still found.
    Frames(1);
    EXPECT_EQ(input->hud.get(), &hudObject);
    EXPECT_EQ(log, std::vector<std::string>{"hud HUD"});
    motor->TakeDamage(DamageRecord(30));
    // The slider follows the health on the next frame: 100 less the damage of 30 leaves 70.
    Frames(1);
    EXPECT_FLOAT_EQ(hud->healthSlider->maxValue(), 100);
    EXPECT_FLOAT_EQ(hud->healthSlider->value(), 70);
}

// An enemy's overhead bar, made before the player's HUD, is the enemy's own: the player keeps looking for its HUD.
TEST_F(Hud, AnOverheadBarOfACharacterIsNotThePlayersHud) {
    AttachGame();
    GameObject& enemy = Object("Enemy");
    // The enemy's bar hangs under an object with health, while the player's HUD stands on its own.
    enemy.AddComponent<Health>();
    GameObject& overhead = Object("EnemyHUD", &enemy.transform());
    overhead.AddComponent<ControllerHud>();
    BuildPlayer(false);
    GameObject& hudObject = Object("HUD");
    hudObject.AddComponent<ControllerHud>();
    Frames(1);
    EXPECT_EQ(input->hud.get(), &hudObject);
}

}  // namespace
