/*
 * Feeds button and axis input into a player built in a test arena, runs the engine frame by frame,
 * and checks what the character does in answer. Each fixture's SetUp builds the scene and runs one
 * frame, so a test starts with the first-frame work already done. Results are read from event
 * counters, from the motor and animator state, and from the log of questions put to the attached
 * game. Frames last 1/60 s, so a frame count in a test stands for a time: 60 frames are one
 * second. Input set by a test stays in force until the test clears it.
 */
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"

using namespace engine;
using controller_test::Arena;

namespace {

// The counters are raised by the player's own events, so they count actions that really began and
// not button presses. No game is attached here: a test that needs the game's answers calls
// AttachGame itself, and one that doesn't sees the default rules.
struct Inputs : Arena {
    int weakAttacks = 0, strongAttacks = 0, rolls = 0;
    void SetUp() override {
        BuildPlayer();
        BuildDummy({0, 0, 3});
        input->onWeakAttackTriggered.Add(player, std::function<void()>([this] { ++weakAttacks; }));
        input->onStrongAttackTriggered.Add(player, std::function<void()>([this] { ++strongAttacks; }));
        motor->onRoll.Add(player, std::function<void()>([this] { ++rolls; }));
        Frames(1);
    }
};

TEST_F(Inputs, AWeakPressStartsNothingUntilRelease) {
    AttachGame();
    Hold(InputNames::WeakAttack, true);
    // Twenty frames of holding are well short of the one second that completes a weak hold, so
    // this is still an ordinary press. The game has not even been asked yet, which is why its log
    // is empty.
    Frames(20);
    EXPECT_EQ(weakAttacks, 0);
    EXPECT_TRUE(log.empty());
    Hold(InputNames::WeakAttack, false);
    Frames(1);
    EXPECT_EQ(weakAttacks, 1);
    EXPECT_EQ(log, std::vector<std::string>{"weak gate"});
    // The attack event comes on the release frame, but the motor gets two more frames before it
    // must report the attacking state.
    Frames(2);
    EXPECT_TRUE(motor->isAttacking());
}

TEST_F(Inputs, WeakGateOutcomes) {
    AttachGame();
    // With a cost of 50 the cases sit on both sides of the limit: exactly 50 is enough, 49 is not.
    sword->staminaCost = 50;
    struct Case {
        WeakAttackGate gate;
        float stamina;
        bool blocked;
        int attacks;
    } cases[] = {
        {WeakAttackGate::Armed, 50, false, 1},   {WeakAttackGate::Armed, 49, false, 0},
        {WeakAttackGate::Unarmed, 0, false, 1},  // the unarmed attack needs no stamina
        {WeakAttackGate::None, 100, false, 0},   {WeakAttackGate::Armed, 100, true, 0},
        {WeakAttackGate::Unarmed, 100, true, 0},
    };
    for (const Case& c : cases) {
        game->weak = c.gate;
        motor->currentStamina = c.stamina;
        input->DontTriggerWeakAttack = c.blocked;
        weakAttacks = 0;
        Tap(InputNames::WeakAttack);
        EXPECT_EQ(weakAttacks, c.attacks) << int(c.gate) << " " << c.stamina << " " << c.blocked;
        // Clears what this case left behind, both the pending triggers and the attack animation,
        // so that the next case starts from idle and its count depends on its own row alone.
        input->ResetAttackTriggers();
        animator->Play("Idle");
        Frames(1);
    }
}

// With no game to name a gate, the default rule has to choose. An empty right hand gives the
// unarmed attack, and the stamina of 0 shows that this choice costs nothing.
TEST_F(Inputs, WithoutAGameAnEmptyHandAttacksUnarmed) {
    manager->SetRightWeapon(static_cast<MeleeWeapon*>(nullptr));
    motor->currentStamina = 0;
    Tap(InputNames::WeakAttack);
    EXPECT_EQ(weakAttacks, 1);
}

TEST_F(Inputs, StrongAttackOnPressSpendsItsCostOrIsRefused) {
    AttachGame();
    motor->currentStamina = 40;
    // The strong attack starts on the press, unlike the weak one. It costs 30 here, so 40 goes
    // down to 10 while the button is still held.
    Hold(InputNames::StrongAttack, true);
    Frames(1);
    EXPECT_EQ(strongAttacks, 1);
    EXPECT_FLOAT_EQ(motor->currentStamina, 10);
    Hold(InputNames::StrongAttack, false);
    Frames(70);
    // The remaining stamina no longer pays for a second attack, and this refusal is reported to
    // the game.
    Tap(InputNames::StrongAttack);
    EXPECT_EQ(strongAttacks, 1);
    EXPECT_EQ(log, std::vector<std::string>{"strong refused"});
    // A weapon that forbids strong attacks refuses even at full stamina, and does so silently: the
    // log keeps its single entry from the refusal above.
    sword->forbidStrongAttack = true;
    motor->currentStamina = 100;
    Tap(InputNames::StrongAttack);
    EXPECT_EQ(strongAttacks, 1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Inputs, HoldTimesOnBothSidesOfTheirBoundaries) {
    LockOnDummy();  // the dodge button is live only against a locked target
    struct Case {
        const char* button;
        std::function<bool(const MeleeInput&)> test;
        // Held time counts from the frame after the button goes down. For 17, the checks fall at
        // 17/60 = 0.283 s and 19/60 = 0.317 s, on either side of 0.3 s. For 59 they fall at 0.983
        // s and 1.017 s, on either side of 1 s.
        int framesBefore;  // held frames at which the test is still false
    } cases[] = {
        {InputNames::Roll, [](const MeleeInput& i) { return i.DodgeHeld(); }, 17},
        {InputNames::Sprint, [](const MeleeInput& i) { return i.SprintHeld(); }, 17},
        {InputNames::WeakAttack, [](const MeleeInput& i) { return i.WeakHoldCompleted(); }, 59},
    };
    for (const Case& c : cases) {
        Hold(c.button, true);
        Frames(1);  // the button goes down
        Frames(c.framesBefore);
        EXPECT_FALSE(c.test(*input)) << c.button;
        Frames(2);
        bool after = c.test(*input);
        if (std::string(c.button) == InputNames::WeakAttack) {
            // Completed once, on the frame that reached 1 s.
            EXPECT_FALSE(after);
            // The completed flag must not come back while the button stays down, although the held
            // time goes on growing past 1 s.
            Frames(5);
            EXPECT_FALSE(c.test(*input));
            EXPECT_GT(input->weakHeldTime(), 1.0);
        } else {
            EXPECT_TRUE(after) << c.button;
        }
        Hold(c.button, false);
        // More than a second of rest, so that an action started by this button or its release does
        // not run into the next case.
        Frames(80);
    }
    Hold(InputNames::WeakAttack, true);
    // One frame for the button to go down and 60 held frames make exactly 1 s. This is the single
    // frame on which the completed hold can be seen, so one frame more or less would fail.
    Frames(61);
    EXPECT_TRUE(input->WeakHoldCompleted());
    Hold(InputNames::WeakAttack, false);
    Frames(1);
}

TEST_F(Inputs, ARollCrossFadeReadsFrontRollingAndIsRollingAtTheRollEvent) {
    AttachGame();
    LockOnDummy();
    bool frontRolling = false, isRolling = false, inTransition = false;
    // The states are read inside the handler because they matter at the moment of the event, when
    // the animator is still blending. Reading them after the tap would not show what a listener
    // sees.
    motor->onRoll.Add(player, std::function<void()>([&] {
                          frontRolling = motor->InTaggedState("FrontRolling");
                          isRolling = motor->InTaggedState("IsRolling");
                          inTransition = animator->IsInTransition(0);
                      }));
    Tap(InputNames::Roll);
    EXPECT_EQ(rolls, 1);
    EXPECT_TRUE(frontRolling);
    EXPECT_TRUE(isRolling);
    EXPECT_TRUE(inTransition);
    EXPECT_EQ(log, std::vector<std::string>{"choose roll"});
    Frames(13);  // 0.233 s into the 0.25 s cross-fade
    EXPECT_TRUE(animator->IsInTransition(0));
    // These frames carry the blend past 0.25 s, after which the roll is the current state and no
    // longer only the target of a transition.
    Frames(3);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name(), "RollFrontSwordFullBody");
}

TEST_F(Inputs, AReleasedDodgeWithoutALockTargetDoesNothing) {
    AttachGame();
    LogCapture capture;
    // Strafing alone is not enough to make the dodge live. Without a locked target the input stays
    // disabled, so the release neither asks the game for a roll nor writes the roll message.
    motor->locomotionType = LocomotionType::OnlyStrafe;
    Tap(InputNames::Roll);
    EXPECT_EQ(rolls, 0);
    EXPECT_FALSE(input->rollInput.enabled);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(capture.Contains("rolling RollInput"));
}

TEST_F(Inputs, TheRollSwitchFollowsStrafingAndTheTarget) {
    LockOnDummy();
    EXPECT_TRUE(input->rollInput.enabled);
    // The switch needs both conditions. First the target stays locked while strafing is taken
    // away, then strafing returns while the target is released, and each time the input must be
    // off after one frame.
    motor->locomotionType = LocomotionType::OnlyFree;
    Frames(1);
    EXPECT_FALSE(input->rollInput.enabled);
    motor->locomotionType = LocomotionType::OnlyStrafe;
    lockOn->UnlockAndUpdate();
    Frames(1);
    EXPECT_FALSE(input->rollInput.enabled);
}

TEST_F(Inputs, AnAttackIsCancelledIntoARollButALockedStateRefusesIt) {
    LockOnDummy();
    LogCapture capture;
    animator->Play("Attack1");
    Frames(5);
    Tap(InputNames::Roll);
    EXPECT_EQ(rolls, 1);
    EXPECT_TRUE(capture.Contains("rolling RollInput roll"));
    EXPECT_TRUE(capture.Contains("Player Is Rolling"));
    Frames(60);
    animator->Play("Stunned");
    Frames(1);
    // Drops the messages of the successful roll, so that the one found below can only come from
    // the refused tap.
    capture.Clear();
    Tap(InputNames::Roll);
    EXPECT_EQ(rolls, 1);
    EXPECT_TRUE(capture.Contains("rolling RollInput return"));
}

TEST_F(Inputs, DisabledInputsDoNothing) {
    // Each case switches an input off, performs the action that would use it, and then asks
    // whether anything came of it.
    struct Case {
        const char* name;
        std::function<void()> disable;
        std::function<void()> act;
        std::function<bool()> happened;
    };
    // Full stamina rules out a lack of it as the reason why no attack starts.
    motor->currentStamina = 100;
    Vector3 start = player->transform().position();
    Case cases[] = {
        {"weak", [&] { input->weakAttackInput.enabled = false; }, [&] { Tap(InputNames::WeakAttack); },
         [&] { return weakAttacks > 0; }},
        {"strong", [&] { input->strongAttackInput.enabled = false; }, [&] { Tap(InputNames::StrongAttack); },
         [&] { return strongAttacks > 0; }},
        {"movement",
         [&] {
             input->horizontalInput.enabled = false;
             input->verticalInput.enabled = false;
         },
         [&] {
             Input::SetAxis(InputNames::Vertical, 1);
             Input::SetAxis(InputNames::Horizontal, 1);
             Frames(30);
             Input::SetAxis(InputNames::Vertical, 0);
             Input::SetAxis(InputNames::Horizontal, 0);
         },
         [&] { return Vector3::Distance(player->transform().position(), start) > 0.01f; }},
        {"sprint", [&] { input->sprintInput.enabled = false; },
         [&] {
             Input::SetAxis(InputNames::Vertical, 1);
             Hold(InputNames::Sprint, true);
             Frames(5);
             Hold(InputNames::Sprint, false);
         },
         [&] { return motor->isSprinting; }},
    };
    for (Case& c : cases) {
        c.disable();
        c.act();
        EXPECT_FALSE(c.happened()) << c.name;
    }
}

TEST_F(Inputs, SprintStartsAndFinishesWithItsEvents) {
    int starts = 0, finishes = 0;
    motor->onStartSprinting.Add(player, std::function<void()>([&] { ++starts; }));
    motor->onFinishSprinting.Add(player, std::function<void()>([&] { ++finishes; }));
    Input::SetAxis(InputNames::Vertical, 1);
    Hold(InputNames::Sprint, true);
    // Ten frames let the sprint begin before the distance is measured. The next 60 frames are one
    // second, so the distance covered equals the sprint speed in number, within 0.2.
    Frames(10);
    EXPECT_TRUE(motor->isSprinting);
    Vector3 at = player->transform().position();
    Frames(60);
    EXPECT_NEAR(Vector3::Distance(at, player->transform().position()), motor->freeSpeed.sprintSpeed, 0.2f);
    Hold(InputNames::Sprint, false);
    Frames(2);
    EXPECT_FALSE(motor->isSprinting);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(Inputs, WalkForwardOnlyKeepsWalkingForward) {
    motor->walkForwardOnly = true;
    motor->freeSpeed.walkByDefault = true;
    Vector3 at = player->transform().position();
    // No axis is set: the walk comes from the motor's own setting. One second of walking should
    // cover about walkSpeed, with a looser lower bound for the start. At a speed of 2 the accepted
    // range is 1.5 to 2.1.
    Frames(60);
    float walked = player->transform().position().z - at.z;
    EXPECT_GT(walked, 0.8f * motor->freeSpeed.walkSpeed - 0.1f);
    EXPECT_LT(walked, motor->freeSpeed.walkSpeed + 0.1f);
}

}  // namespace

namespace {

struct Movement : Arena {
    void SetUp() override {
        AttachGame();
        BuildPlayer(false);
        Frames(1);
    }
    // Makes a box centred on the given point, with the tag also used as its name. As a trigger it
    // reports overlap without blocking the player. The returned reference lets a test destroy the
    // volume later.
    GameObject& Volume(const char* tag, Vector3 at, Vector3 size) {
        GameObject& v = Object(tag);
        v.SetTag(tag);
        v.transform().SetPosition(at);
        auto* box = v.AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = size;
        return v;
    }
};

TEST_F(Movement, AutoCrouchFollowsTheGamesGateEveryFrame) {
    game->detected = true;
    GameObject& volume = Volume("AutoCrouch", {0, 1, 0}, {4, 4, 4});
    Frames(5);
    EXPECT_FALSE(motor->isCrouching);  // entered while seen: no crouch
    game->detected = false;
    Frames(3);
    EXPECT_TRUE(motor->isCrouching);
    EXPECT_TRUE(motor->inCrouchArea());
    game->detected = true;
    Frames(1);
    EXPECT_FALSE(motor->isCrouching);  // seen: the crouch ends at once
    game->detected = false;
    Frames(3);
    ASSERT_TRUE(motor->isCrouching);
    // Removing the volume takes the player out of the area without moving it, so only the loss of
    // the overlap can end the crouch.
    engine->Destroy(volume);
    Frames(3);
    EXPECT_FALSE(motor->isCrouching);  // out of the area with room to stand
}

TEST_F(Movement, ACrouchingPlayerStopsSprinting) {
    Input::SetAxis(InputNames::Vertical, 1);
    Hold(InputNames::Sprint, true);
    Frames(3);
    ASSERT_TRUE(motor->isSprinting);
    // The player has already run forward, so the volume is placed around its present position.
    // Raised by 1 and 4 high, it spans from 1 below that position to 3 above.
    Volume("AutoCrouch", player->transform().position() + Vector3{0, 1, 0}, {4, 4, 4});
    Frames(3);
    EXPECT_TRUE(motor->isCrouching);
    EXPECT_FALSE(motor->isSprinting);
}

TEST_F(Movement, RunningJumpNeedsMovementInput) {
    int jumps = 0;
    motor->onJump.Add(player, std::function<void()>([&] { ++jumps; }));
    motor->input = {0.3f, 0.1f};  // squared length 0.1: not enough
    // Called before another frame runs, so the jump is judged by the input written directly above.
    motor->RunningJump();
    EXPECT_EQ(jumps, 0);
    Input::SetAxis(InputNames::Vertical, 0.4f);
    // The frame carries the axis value into the motor. 0.4 squared is 0.16, above the 0.1 that was
    // refused.
    Frames(1);
    motor->RunningJump();
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(motor->isJumping);
    Frames(10);
    EXPECT_GT(player->transform().position().y, 0.5f);
    Frames(60);
    EXPECT_FALSE(motor->isJumping);
    EXPECT_TRUE(motor->isGrounded);
    EXPECT_NEAR(player->transform().position().y, 0, 0.01f);
}

TEST_F(Movement, SlopeLimitZeroStopsTheWalkUpARamp) {
    GameObject& ramp = Object("Ramp");
    ramp.transform().SetPosition({0, 0, 2.5f});
    ramp.transform().SetRotation(Quaternion::Euler(-30, 0, 0));
    // The box is tilted about its centre at ground level, so its near half lies below the ground.
    // Its upper face comes out at about z = 2.3, which is where the climb begins.
    ramp.AddComponent<BoxCollider>()->size = {4, 0.2f, 4};
    struct Case {
        float limit;
        bool climbs;
    } cases[] = {{80, true}, {0, false}};  // the ramp rises at 30 degrees
    for (const Case& c : cases) {
        // Both cases start from the same place, so only the slope limit differs. A limit of 80
        // admits the 30 degree ramp; a limit of 0 must leave the player at its foot, still on the
        // ground.
        player->transform().SetPosition({0, 0, 0});
        motor->slopeLimit = c.limit;
        Input::SetAxis(InputNames::Vertical, 1);
        Frames(60);
        Input::SetAxis(InputNames::Vertical, 0);
        if (c.climbs) {
            EXPECT_GT(player->transform().position().y, 0.5f);
        } else {
            EXPECT_LT(player->transform().position().z, 2.5f);
            EXPECT_NEAR(player->transform().position().y, 0, 0.01f);
        }
    }
}

}  // namespace
