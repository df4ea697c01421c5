/*
 * Drives the trigger volumes that change how the player moves, calling their OnTriggerEnter,
 * OnTriggerStay and OnTriggerExit by hand with a collider instead of letting physics find the
 * overlap. The effect is read back straight after the call from the player's motor, input, camera
 * and components. For the balance beam the facing is an input as well, so FacingZ has to come
 * before the trigger call that judges it. Balancing outlives a trigger call, and the weapon flags
 * are static, so the loops that reuse one beam release the player and set the flags again on each
 * pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerCamera.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/Motor.h"
#include "platform/physics/Collider.h"
#include "player/AutoLockOn.h"
#include "player/WeaponSocketSystem.h"
#include "tests/world/QuestFixture.h"
#include "world/BalanceMovement.h"
#include "world/IncreaseSlopeLimit.h"
#include "world/PassingBridgeturn.h"
#include "world/ResetSlopeLimit.h"
#include "world/RunningJump.h"

namespace {

using quest_testing::QuestTest;
using quest_testing::Vector3;

class Zones : public QuestTest {
protected:
    engine::Collider& Body() const { return *player->GetComponent<engine::CapsuleCollider>(); }
    // The collider goes on before T, so T already finds it when it is created. Size and layer are
    // left alone here; tests that expect them are checking what T leaves on the object.
    template <class T>
    T& Volume(const char* name, Vector3 at = {0, 0, 5}) {
        auto& object = engine->CreateGameObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>()->isTrigger = true;
        return *object.AddComponent<T>();
    }
    // The player turned so that the z part of his forward direction is `fz`.
    void FacingZ(float fz) {
        // Picks x so that the direction has length 1: fz = -0.5 gives x = 0.866. The max keeps a
        // rounding error near |fz| = 1 from putting a negative number under the root, which would
        // make the rotation NaN.
        const float x = std::sqrt(std::max(0.f, 1 - fz * fz));
        player->transform().SetRotation(engine::Quaternion::LookRotation({x, 0, fz}));
    }
    bool Balancing() const { return player->GetComponent<engine::MeleeManager>()->isBalancing; }
};

// Both effects last exactly as long as the stay: leaving takes back what entering set, unlike the
// slope limits below.
TEST_F(Zones, OnABridgeThePlayerWalksAndTheEnemiesForgetHim) {
    auto& bridge = Volume<PassingBridgeturn>("Bridge");
    auto* hub = player->GetComponent<PlayerEvents>();
    bridge.OnTriggerEnter(Body());
    EXPECT_TRUE(hub->PleaseForgetPlayer);
    EXPECT_TRUE(motor->freeSpeed.walkByDefault);
    bridge.OnTriggerExit(Body());
    EXPECT_FALSE(hub->PleaseForgetPlayer);
    EXPECT_FALSE(motor->freeSpeed.walkByDefault);
}

// The exits are called to show that they change nothing: 0 survives leaving the first volume and
// 80 survives leaving the second. A level therefore needs a second volume to undo the first.
TEST_F(Zones, ASlopeLimitStaysAfterThePlayerLeavesUntilTheOtherKindChangesIt) {
    auto& flat = Volume<IncreaseSlopeLimit>("Steep");
    auto& reset = Volume<ResetSlopeLimit>("Reset", {0, 0, 9});
    flat.OnTriggerEnter(Body());
    EXPECT_EQ(motor->slopeLimit, 0);
    flat.OnTriggerExit(Body());
    EXPECT_EQ(motor->slopeLimit, 0);
    reset.OnTriggerEnter(Body());
    EXPECT_EQ(motor->slopeLimit, 80);
    reset.OnTriggerExit(Body());
    EXPECT_EQ(motor->slopeLimit, 80);
}

// The same spot is entered twice with no exit between, so the input at the moment of entering is
// the one thing that differs.
TEST_F(Zones, ARunningJumpSpotIsAUnitTriggerThatJumpsOnlyAMovingPlayer) {
    auto& spot = Volume<RunningJump>("Jump");
    const auto* box = spot.GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size, Vector3::One());
    EXPECT_EQ(spot.gameObject().layer(), engine::Layers::TriggerVolume);
    spot.OnTriggerEnter(Body());
    EXPECT_FALSE(motor->isJumping) << "standing still";
    motor->input = {0, 1};
    spot.OnTriggerEnter(Body());
    EXPECT_TRUE(motor->isJumping);
}

// One facing tried in both directions. The beam keeps its default rotation, so bz is 1 and a
// difference of 1.5 means fz = -0.5.
struct BeamCase {
    float difference;  // |fz - bz|
    bool engages;      // on entering
    bool releases;     // on leaving, once engaged
};

// The two thresholds leave a gap: 0.4 engages but 0.5 does not, and 1.5 releases but 1.4 does not.
// Between them entering does not engage and leaving does not release, so a player who turns
// sideways on the beam stays balancing.
TEST_F(Zones, ABalanceBeamEngagesAlongItsFacingAndReleasesAgainstIt) {
    const BeamCase cases[] = {
        {0.4f, true, false}, {0.5f, false, false}, {1.0f, false, false}, {1.4f, false, false}, {1.5f, false, true},
    };
    auto& beam = Volume<BalanceMovement>("Beam", {3, 0, 5});
    EXPECT_TRUE(beam.GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_EQ(beam.gameObject().layer(), engine::Layers::TriggerVolume);
    auto* autoLockOn = player->GetComponent<AutoLockOn>();
    engine::ControllerCamera* camera = input->tpCamera.get();
    for (const BeamCase& c : cases) {
        SCOPED_TRACE(c.difference);
        FacingZ(1 - c.difference);
        beam.OnTriggerEnter(Body());
        EXPECT_EQ(Balancing(), c.engages) << "entering";
        if (c.engages) {
            EXPECT_FLOAT_EQ(motor->freeSpeed.walkSpeed, 1);
            EXPECT_TRUE(motor->walkForwardOnly);
            EXPECT_TRUE(motor->lockRotation);
            EXPECT_FALSE(input->horizontalInput.enabled);
            EXPECT_FALSE(autoLockOn->enabled());
            EXPECT_TRUE(camera->lockCamera);
            beam.OnTriggerExit(Body());
        }
        // Leaving, engaged, with this difference.
        FacingZ(0.6f);
        beam.OnTriggerEnter(Body());
        ASSERT_TRUE(Balancing());
        FacingZ(1 - c.difference);
        beam.OnTriggerExit(Body());
        EXPECT_EQ(Balancing(), !c.releases) << "leaving";
        if (c.releases) {
            EXPECT_FLOAT_EQ(motor->freeSpeed.walkSpeed, 2);
            EXPECT_FALSE(motor->walkForwardOnly);
            EXPECT_FALSE(motor->lockRotation);
            EXPECT_TRUE(input->horizontalInput.enabled);
            EXPECT_TRUE(autoLockOn->enabled());
            EXPECT_FALSE(camera->lockCamera);
        }
        // Straight against the beam the difference is 2, which releases. Without this, the cases
        // that do not release would start the next pass already balancing and spoil its check on
        // entering.
        FacingZ(-1);
        beam.OnTriggerExit(Body());
        ASSERT_FALSE(Balancing());
    }
}

// The sideways hold and the turn are separate: x goes from 2.4 to the beam's 3 both times, but
// only the facing of 0.8, which is 0.2 off, is straightened. A facing of 0.2 is 0.8 off and stays.
TEST_F(Zones, OnTheBeamThePlayerIsHeldOnItsLineAndTurnedOnlyAlongIt) {
    auto& beam = Volume<BalanceMovement>("Beam", {3, 0, 5});
    PutPlayer({2.4f, 0, 4});
    FacingZ(0.8f);
    beam.OnTriggerStay(Body());
    EXPECT_FLOAT_EQ(player->transform().position().x, 3);
    EXPECT_NEAR(player->transform().forward().z, 1, 1e-5) << "turned along the beam";
    PutPlayer({2.4f, 0, 4});
    FacingZ(0.2f);
    beam.OnTriggerStay(Body());
    EXPECT_FLOAT_EQ(player->transform().position().x, 3);
    EXPECT_NEAR(player->transform().forward().z, 0.2f, 1e-5) << "a facing 0.5 off is left alone";
}

TEST_F(Zones, AnEmptyHandedPlayerTakesTheBalancingPoseAnArmedOnePutsHisWeaponAway) {
    auto& beam = Volume<BalanceMovement>("Beam");
    for (bool emptyHanded : {true, false}) {
        SCOPED_TRACE(emptyHanded);
        WeaponSocketSystem::IsEmptyHanded = emptyHanded;
        WeaponSocketSystem::IsEquiping = false;
        auto* animator = player->GetComponent<engine::Animator>();
        // Starts from a value other than 4, so that finding 4 afterwards proves the entry wrote
        // it.
        animator->SetFloat("CurrentWeaponIdleSet", 1);
        FacingZ(1);
        beam.OnTriggerEnter(Body());
        if (emptyHanded) EXPECT_FLOAT_EQ(animator->GetFloat("CurrentWeaponIdleSet"), 4);
        else EXPECT_TRUE(WeaponSocketSystem::IsEquiping) << "sheathing";
        FacingZ(-1);
        beam.OnTriggerExit(Body());
    }
}

// Only the player's own object is let go: an enemy walking out of the far end releases nothing.
TEST_F(Zones, ABeamReleasesOnlyThePlayer) {
    auto& beam = Volume<BalanceMovement>("Beam");
    FacingZ(1);
    beam.OnTriggerEnter(Body());
    ASSERT_TRUE(Balancing());
    auto& enemy = engine->CreateGameObject("Enemy");
    // The enemy faces against the beam, a difference of 2 that would release the player. Only
    // whose collider it is can therefore keep the balance.
    enemy.transform().SetRotation(engine::Quaternion::LookRotation({0, 0, -1}));
    enemy.AddComponent<engine::Motor>();
    beam.OnTriggerExit(*enemy.AddComponent<engine::CapsuleCollider>());
    EXPECT_TRUE(Balancing());
    EXPECT_FALSE(player->GetComponent<AutoLockOn>()->enabled());
}

}  // namespace
