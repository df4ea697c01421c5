/*
 * Plays two things in a running level: the special strong attack chosen for a weapon class, and
 * the sprint. Each half has its own fixture whose EnterWith puts a weapon in hand and fetches the
 * component under test. The choices live in stored settings as well as in static members, so a
 * test that wants a certain stored choice writes it before EnterWith and checks afterwards what
 * was loaded. From there the tests press buttons, let frames or seconds pass, and read the result
 * from the motor, the animator, the camera and the HUD.
 */
#include <gtest/gtest.h>

#include "app/DisableOnLowEndDevices.h"
#include "platform/ui/Graphic.h"
#include "player/AutoSprint.h"
#include "player/HUDController.h"
#include "player/SprintingCameraShake.h"
#include "player/SwordSpecialAttacks.h"
#include "player/CombatFixture.h"

using combat_testing::Fight;
using combat_testing::Name;
using combat_testing::Type;
using engine::Vector3;
using Special = SwordSpecialAttacks;

namespace {

// The special pointer stays null until EnterWith has run, because the level is not entered in the
// fixture's set-up. That gap is what lets a test store settings first; the test of the tables
// never enters a level and may touch nothing but static members.
class SpecialAttacks : public Fight {
protected:
    Special* special = nullptr;
    void EnterWith(Type inHand) {
        Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, inHand);
        special = player->GetComponent<Special>();
    }
    // The price is read from the melee weapon of the model in hand, so it follows both the choice
    // and a weapon switch. A weapon must be in hand, since CurrentWeapon is used without a check.
    float StrongCost() {
        return WeaponManager::CurrentWeapon->GetComponentInChildren<engine::MeleeWeapon>(true)->strongAttackStaminaCost;
    }
    // EquipAbility takes the class and one choice for each of the three classes; with the great
    // sword named as the class, the other two are passed as None.
    void EquipGreatSword(Special::GreatSwordSpecialAttack choice) {
        special->EquipAbility(Type::GreatSword, Special::SwordSpecialAttack::None, Special::DualSwordSpecialAttack::None,
                              choice);
    }
};

}  // namespace

// The price in stamina is 30 points for each block in GreatSwordSpecialAttackManaCost.
// DragonBreath has index 2, the table gives 3 blocks there, and 3 x 30 = 90.
TEST_F(SpecialAttacks, DragonBreathOnTheGreatSwordCostsThreeBlocks) {
    EnterWith(Type::Sword);
    EquipGreatSword(Special::GreatSwordSpecialAttack::DragonBreath);
    EXPECT_EQ(engine::Prefs::GetInt(Special::kGreatSwordSpecialAttackIndex), 2);
    // The choice was made with the sword in hand. Only after the switch can the animator parameter
    // and the price of the great sword be read.
    Tap("WeaponSwitch");
    ASSERT_EQ(WeaponManager::weaponType, Type::GreatSword);
    EXPECT_EQ(animator->GetInteger("StrongAttackType"), 2);
    EXPECT_FLOAT_EQ(StrongCost(), 90);
    EXPECT_TRUE(Special::CheckIfAbilityIsEquipped());

    RunSeconds(0.6);  // drawn
    // A bar of 120 can pay the 90 and has 30 left, which tells a full payment from a partial one.
    motor->currentStamina = motor->maxStamina = 120;
    Tap("StrongAttack");
    EXPECT_FLOAT_EQ(motor->currentStamina, 30);
    EXPECT_TRUE(HUDController::instance->ManaBarGlow->activeSelf());
    RunSeconds(0.55);
    // The pop-up counts in blocks, so it shows 3 and not the 90 points taken from the stamina.
    EXPECT_EQ(special->ManaBarDecreasePopUpText->text, "-3");
    RunSeconds(2);
    EXPECT_FALSE(HUDController::instance->ManaBarGlow->activeSelf());
}

// None is index 0 of the cost table, with 100 blocks: 100 x 30 = 3000, more than the bar ever
// holds here. FierySlices, index 3, costs 2 blocks, so 60. Checking 60 first shows that the second
// call really changes the price.
TEST_F(SpecialAttacks, UnequippingLeavesNoStrongAttackAndAPriceNoBarPays) {
    EnterWith(Type::GreatSword);
    EquipGreatSword(Special::GreatSwordSpecialAttack::FierySlices);
    EXPECT_FLOAT_EQ(StrongCost(), 60);
    EquipGreatSword(Special::GreatSwordSpecialAttack::None);
    EXPECT_EQ(animator->GetInteger("StrongAttackType"), 0);
    EXPECT_FLOAT_EQ(StrongCost(), 3000);
    EXPECT_FALSE(Special::CheckIfAbilityIsEquipped());
    // The press is made without a choice, so no attack is expected from it but a way to make one.
    Tap("StrongAttack");
    EXPECT_TRUE(HUDController::instance->PauseMenuPanel->activeSelf()) << "the HUD opens the pause menu on the special attacks";
}

TEST_F(SpecialAttacks, TheButtonShowsTheChoiceOfTheClassInHand) {
    EnterWith(Type::Sword);
    special->EquipAbility(Type::Sword, Special::SwordSpecialAttack::DimensionSlash, Special::DualSwordSpecialAttack::None,
                          Special::GreatSwordSpecialAttack::None);
    // A frame has to pass between the choice and the check, as the picture on the button is
    // compared only after the HUD has had its update.
    Frames(1);
    EXPECT_EQ(HUDController::instance->AbiliyImage->sprite->name, "SwordDimensionSlash");
    special->EquipAbility(Type::Sword, Special::SwordSpecialAttack::None, Special::DualSwordSpecialAttack::None,
                          Special::GreatSwordSpecialAttack::None);
    Frames(1);
    EXPECT_EQ(HUDController::instance->AbiliyImage->sprite->name, "None");
    // The glow flashes and fades in real time.
    EXPECT_TRUE(HUDController::instance->AbilityGlowImage->gameObject().activeSelf());
    RunSeconds(0.3);
    EXPECT_FALSE(HUDController::instance->AbilityGlowImage->gameObject().activeSelf());
}

// The conditions are fulfilled one after the other and the indicator is checked in between, so a
// failure tells which one is no longer asked for. At the end only the stamina is taken away again.
TEST_F(SpecialAttacks, TheIndicatorNeedsAChoiceALockAnEnemyThatSeesAndTheMana) {
    EnterWith(Type::Sword);
    special->EquipAbility(Type::Sword, Special::SwordSpecialAttack::ThrustAttack, Special::DualSwordSpecialAttack::None,
                          Special::GreatSwordSpecialAttack::None);
    engine::GameObject& indicator = *HUDController::instance->AbilityAvailableObject;
    motor->maxStamina = 60;
    motor->currentStamina = 60;
    Frames(2);
    EXPECT_FALSE(indicator.activeSelf());  // not locked on
    // A dummy two metres ahead is close enough for the automatic lock, which gets four frames to
    // take it. The strafing flag is the sign that the lock holds.
    engine::GameObject& dummy = Dummy({0, 0, 2});
    Frames(4);
    ASSERT_TRUE(motor->isStrafing);
    EXPECT_FALSE(indicator.activeSelf());  // nobody has seen the player
    // Detection is reported by hand, since the dummy does not notice the player by itself in these
    // frames.
    player->GetComponent<PlayerDetectSystem>()->PlayerDetected(dummy, true);
    Frames(2);
    EXPECT_TRUE(indicator.activeSelf());
    // One point less than a block of 30, so the bar cannot pay even the cheapest attack.
    motor->currentStamina = 29;
    Frames(2);
    EXPECT_FALSE(indicator.activeSelf());
}

// The settings are stored before EnterWith, because they are read while the level starts. Of the
// three non-zero choices only the sword's goes back to 0; the stored 3 and 1 come out as
// FierySlices and ThrustAttack.
TEST_F(SpecialAttacks, BeforeTheTutorialOnlyTheSwordsChoiceIsReset) {
    engine::Prefs::SetInt(Special::kSwordSpecialAttackIndex, 2);
    engine::Prefs::SetInt(Special::kGreatSwordSpecialAttackIndex, 3);
    engine::Prefs::SetInt(Special::kTwinSwordsSpecialAttackIndex, 1);
    engine::Prefs::SetInt("TutorialShowed", 0);
    EnterWith(Type::Sword);
    EXPECT_EQ(engine::Prefs::GetInt(Special::kSwordSpecialAttackIndex), 0);
    EXPECT_EQ(Special::swordSpecialAttack, Special::SwordSpecialAttack::None);
    EXPECT_EQ(Special::greatSwordSpecialAttack, Special::GreatSwordSpecialAttack::FierySlices);
    EXPECT_EQ(Special::dualSwordSpecialAttack, Special::DualSwordSpecialAttack::ThrustAttack);
}

// The tables have four entries, so valid choices run from 0 to 3. A 7 is out of range and a text
// is no number; both load as None, with the price of 3000 that belongs to it. The stored 7 must
// survive the load.
TEST_F(SpecialAttacks, AStoredChoiceOutsideTheTablesCountsAsNoneAndIsKept) {
    engine::Prefs::SetInt(Special::kGreatSwordSpecialAttackIndex, 7);
    engine::Prefs::SetString(Special::kTwinSwordsSpecialAttackIndex, "two");
    // The capture has to exist before the level is entered, as the warning is logged during
    // loading.
    engine::LogCapture log;
    EnterWith(Type::GreatSword);
    EXPECT_EQ(Special::greatSwordSpecialAttack, Special::GreatSwordSpecialAttack::None);
    EXPECT_EQ(Special::dualSwordSpecialAttack, Special::DualSwordSpecialAttack::None);
    EXPECT_EQ(engine::Prefs::GetInt(Special::kGreatSwordSpecialAttackIndex), 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GreatSwordSpecialAttackIndex"));
    EXPECT_FLOAT_EQ(StrongCost(), 3000);
}

// The index into each table is the number of the choice, with None at 0. DragonBreath, number 2,
// needs level 20 and costs 3 blocks; FierySlices, number 3, needs level 14 and costs 2. Reordering
// an enum without its tables would shift these pairs.
TEST_F(SpecialAttacks, TheTablesAsThePauseMenuReadsThem) {
    EXPECT_EQ(Special::SwordSpecialAttackLevelRequirement, (Special::Table{0, 10, 18, 13}));
    EXPECT_EQ(Special::GreatSwordSpecialAttackLevelRequirement, (Special::Table{0, 11, 20, 14}));
    EXPECT_EQ(Special::DualSwordSpecialAttackLevelRequirement, (Special::Table{0, 12, 16, 14}));
    EXPECT_EQ(Special::GreatSwordSpecialAttackManaCost, (Special::Table{100, 1, 3, 2}));
}

// ---- sprint --------------------------------------------------------------------------------------------------------

namespace {

// EnterWith also pushes the vertical axis forward, so the player is moving when a test presses the
// sprint button.
class Sprints : public Fight {
protected:
    AutoSprint* sprint = nullptr;
    void EnterWith(Type inHand) {
        Enter({Name::Sword1Lvl3, Name::GreatSword1Lvl1}, inHand);
        sprint = player->GetComponent<AutoSprint>();
        engine::Input::SetAxis("Vertical", 1);
    }
    // Runs before the base fixture is destroyed and lets the axis go. The check covers a fixture
    // that has no engine.
    ~Sprints() override {
        if (engine) engine::Input::SetAxis("Vertical", 0);
    }
    // During a cross-fade the state just begun is still the next one and not the current one.
    // Looking at both makes a state count as playing from the start of its fade.
    bool Playing(std::string_view state) {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state) || animator->GetNextAnimatorStateInfo(0).IsName(state);
    }
    // Objects already marked for destruction are left out, because they can still be listed until
    // the engine removes them.
    int Count(std::string_view name) {
        int n = 0;
        engine->ForEachObject([&](engine::GameObject& o) { n += o.name() == name && !o.IsDestroyRequested(); });
        return n;
    }
};

}  // namespace

TEST_F(Sprints, ASprintShowsItsCameraAndRunsAndOnlyALongOneStops) {
    EnterWith(Type::Sword);
    // Sprinting effects are expected below, so the device must not count as a weak one.
    DisableOnLowEndDevices::isLowEndDevice = false;
    Press("Sprint");
    Frames(2);
    ASSERT_TRUE(motor->isSprinting);
    EXPECT_TRUE(camera->IsState("Sprint"));
    EXPECT_TRUE(Playing("RunStart"));
    EXPECT_EQ(Count("SprintingEffects(Clone)"), 1);
    EXPECT_EQ(player->GetComponent<engine::Footsteps>()->surface, "Sprint");
    // This sprint of about 1.5 s ends without RunStop, while the one of 2.1 s further down plays
    // it. The two lengths enclose the limit.
    RunSeconds(1.5);
    Release("Sprint");
    Frames(2);
    EXPECT_FALSE(motor->isSprinting);
    EXPECT_TRUE(camera->IsState("Default"));
    EXPECT_FALSE(Playing("RunStop"));
    EXPECT_EQ(player->GetComponent<engine::Footsteps>()->surface, "Default");

    Press("Sprint");
    RunSeconds(2.1);
    Release("Sprint");
    Frames(2);
    EXPECT_TRUE(Playing("RunStop"));
    // The flag that asks for the stop animation is already cleared once the animation plays, so it
    // cannot start a second one.
    EXPECT_FALSE(sprint->playSprintStopAnimation);
}

TEST_F(Sprints, WithAGreatSwordNeitherRunStartNorRunStop) {
    EnterWith(Type::GreatSword);
    Press("Sprint");
    // Longer than the 2.1 s that give RunStop with a sword, so its absence comes from the weapon
    // and not from a short sprint.
    RunSeconds(2.2);
    EXPECT_FALSE(Playing("RunStart"));
    Release("Sprint");
    Frames(2);
    EXPECT_FALSE(Playing("RunStop"));
}

TEST_F(Sprints, ASprintTowardALockedEnemyChangesNeitherCameraNorEffects) {
    EnterWith(Type::Sword);
    // With the flag cleared, the missing effects can only come from the lock.
    DisableOnLowEndDevices::isLowEndDevice = false;
    Dummy({0, 0, 2});
    Frames(4);
    ASSERT_TRUE(AutoLockOn::currentEnemy);
    Press("Sprint");
    Frames(2);
    // The sprint itself must start, or the two checks below would pass without showing anything.
    ASSERT_TRUE(motor->isSprinting);
    EXPECT_FALSE(camera->IsState("Sprint"));
    EXPECT_EQ(Count("SprintingEffects(Clone)"), 0);
}

// The fill after n counted frames is 1.1 x (n / 60) / 0.3. The frame of the press adds nothing, so
// 16 frames count as 15 and give about 0.917. Two more make 17, which would be 1.039 and is held
// at 1.
TEST_F(Sprints, TheHoldImageFillsInAboutAQuarterSecond) {
    EnterWith(Type::Sword);
    engine::Image* image = HUDController::instance->sprintButtonHoldDownImage.get();
    ASSERT_NE(image, nullptr);
    Press("Sprint");
    Frames(16);  // 0.27 s from the press
    EXPECT_LT(image->fillAmount(), 1);
    EXPECT_NEAR(image->fillAmount(), 1.1f * (15.0f / 60) / 0.3f, 0.01f);
    Frames(2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    Release("Sprint");
    Frames(1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    // Walking only, the sprint input is off and the image stays empty.
    hub->WalkOnly(true);
    Press("Sprint");
    Frames(5);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

TEST_F(Sprints, TheFifthSprintingFootstepShakesTheCameraAndWalkOnlyNever) {
    EnterWith(Type::Sword);
    auto* shake = player->GetComponent<SprintingCameraShake>();
    auto* steps = player->GetComponent<engine::Footsteps>();
    EXPECT_FALSE(shake->enabled());
    // Four steps without sprinting must leave no trace, or the steps counted later would reach
    // five too early.
    for (int i = 0; i < 4; ++i) steps->Footstep();
    EXPECT_EQ(shake->FootStepCounter, 0);  // not sprinting: nothing counts
    Press("Sprint");
    Frames(2);
    ASSERT_TRUE(motor->isSprinting);
    for (int i = 0; i < 4; ++i) steps->Footstep();
    EXPECT_FALSE(shake->enabled());
    // The fifth sprinting step switches the component on; being enabled is what marks a running
    // shake, and the component switches itself off at its end.
    steps->Footstep();
    EXPECT_TRUE(shake->enabled());
    engine::Transform& cam = camera->transform();
    const engine::Quaternion before = cam.rotation();
    Frames(10);
    EXPECT_TRUE(shake->enabled());
    EXPECT_GT(engine::Quaternion::Angle(before, cam.rotation()), 0);
    RunSeconds(2.2);
    EXPECT_FALSE(shake->enabled());

    // Standing still while sprinting resets the count (the hub, every fourth frame).
    engine::Input::SetAxis("Vertical", 0);
    // The flag is set by hand while the axis is at zero, which gives the hub the state it looks
    // for. Four frames are sure to include the one in which it checks.
    motor->isSprinting = true;
    Frames(4);
    EXPECT_EQ(shake->FootStepCounter, 0);

    shake->DontShake = true;
    // Six calls are one more than the five that start a shake, so the flag alone holds it back.
    for (int i = 0; i < 6; ++i) shake->PlayShake();
    EXPECT_FALSE(shake->enabled());
}
