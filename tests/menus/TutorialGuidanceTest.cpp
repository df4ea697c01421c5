/*
 * Drives the pause menu of a freshly started tutorial course by taps and direct handler calls,
 * then reads back where the tutorial's hints stand. A parameterised test puts one lesson in the
 * pending state and follows its route through equipment block, list row and equip button, checking
 * the hints after every tap. Further tests repeat taps to see which click handlers survive their
 * first run. The last one closes the menu under different lesson states and checks which HUD hint
 * lights up. The level must have been entered before a helper is used, since they read the HUD
 * that entering provides.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/Abilities.h"
#include "player/WeaponManager.h"
#include "world/LootSystem.h"

using engine::Prefs;
using tutorial_testing::TutorialTest;

namespace {

class Guidance : public TutorialTest {
protected:
    engine::GameObject& Hint() { return *hud->PauseMenuTutorialImage; }
    // The walking hint is one object moved from parent to parent, so its parent's name tells which
    // panel it has reached. An inactive hint gives the same marker as one without a parent, and
    // the walk tables use that marker as an expected carrier.
    std::string HintParent() {
        engine::Transform* parent = Hint().transform().parent();
        return Hint().activeSelf() && parent ? parent->gameObject().name() : "<hidden>";
    }
    // Offset of the hint from the target in the plane of the screen, with depth dropped. A hint at
    // (300, 480) over a block at (300, 400) gives (0, 80), which a step with 80 in its last field
    // accepts.
    engine::Vector2 HintAbove(std::string_view target) {
        const engine::Vector3 d = Hint().transform().position() - Find(target).transform().position();
        return {d.x, d.y};
    }
    bool ListHint() { return hud->PauseMenuContentFirstBlockTutorialImage->activeSelf(); }
};

// The three walks, tap by tap: where the walking hint stands (its carrier and its offset over the element it
// points at), and the list hint between the block and the list's first row.
struct Step {
    // The tap comes first; the other fields describe the hints once it has been handled.
    const char* tap;
    const char* carrier;  // "<hidden>": the list hint shows instead
    const char* over;
    float above;
};
enum class Pending { DivineElixir, GreatKatana, GunAndBullet };
struct Walk {
    const char* name;
    Pending pending;
    // Order matters: a tap can reach only what the taps before it have opened.
    std::vector<Step> steps;
};
// The expectation after an equip tap, shared by the walks. They copy its carrier, target and
// offset but not its tap, because there the tapped element is the equip button.
const Step kBack{"PauseMenuBackButton", "HUD", "PauseMenuBackButton", 60};

class Walks : public Guidance, public ::testing::WithParamInterface<Walk> {
protected:
    void MakePending(Pending pending) {
        switch (pending) {
            // The lesson starts at exactly 40% of the boss's health. A boss at a full 1000 takes
            // 600 damage here, leaving 400.
            case Pending::DivineElixir: HitBossTo(0.4f); break;
            case Pending::GreatKatana:
                // The earlier lesson is marked done and the loot item is gone a frame before the
                // weapon-equip lesson starts. The added sword supplies the row that the walk taps
                // later.
                director->DivineElixirTutorialDone = true;
                engine::Destroy(&director->SurdoiLootItem->gameObject());
                Frames(1);
                director->StartWeaponEquipTutorial();
                SwordStorageSystem::instance->AddSword(WeaponManager::AllWeaponNames::GreatSword1Lvl1);
                break;
            case Pending::GunAndBullet:
                director->DivineElixirTutorialDone = true;
                director->WeaponEquipTutorialDone = true;
                // Both quantities are stored before the lesson starts, as its walk equips the gun
                // first and then goes back for the bullets.
                Prefs::SetInt("GunQuantity", 1);
                Prefs::SetInt("SilverBulletQuantity", 3);
                director->StartGunAndBulletTutorial();
                break;
        }
    }
};

TEST_P(Walks, TheHintWalksThroughThePauseMenu) {
    const Walk& walk = GetParam();
    EnterFresh();
    MakePending(walk.pending);
    for (const Step& step : walk.steps) {
        SCOPED_TRACE(step.tap);
        // A refused tap ends the test at once, since the following steps depend on the panel it
        // should have opened.
        ASSERT_TRUE(Tapped(step.tap));
        EXPECT_EQ(HintParent(), step.carrier);
        // The two hints take turns: the list hint is expected exactly when the walking hint is
        // hidden.
        EXPECT_EQ(ListHint(), std::string(step.carrier) == "<hidden>");
        if (*step.over) {
            const engine::Vector2 above = HintAbove(step.over);
            EXPECT_NEAR(above.x, 0, 0.01f);
            EXPECT_NEAR(above.y, step.above, 0.01f);
        }
    }
    EXPECT_FALSE(hud->PauseButtonTutorialImage->activeSelf());
}

// The walk's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, Walks,
    ::testing::Values(
        Walk{"DivineElixir",
             Pending::DivineElixir,
             {{"PauseMenuButton", "EquipmentTabPanel", "EquipmentElixirABlock", 80},
              {"EquipmentElixirABlock", "<hidden>", "", 0},
              {"ElixirRowDivineElixir", "ElixirInfoPanel", "ElixirInfoPanelEquipButton", 80},
              {"ElixirInfoPanelEquipButton", kBack.carrier, kBack.over, kBack.above}}},
        Walk{"GreatKatana",
             Pending::GreatKatana,
             {{"PauseMenuButton", "EquipmentTabPanel", "EquipmentGreatKatanaBlock", 80},
              {"EquipmentGreatKatanaBlock", "<hidden>", "", 0},
              {"SwordRow2", "SwordInfoPanel", "SwordInfoPanelEquipButton", 80},
              {"SwordInfoPanelEquipButton", kBack.carrier, kBack.over, kBack.above}}},
        Walk{"GunAndSilverBullet",
             Pending::GunAndBullet,
             {{"PauseMenuButton", "EquipmentTabPanel", "EquipmentSpecialAttackBlock1", 80},
              {"EquipmentSpecialAttackBlock1", "<hidden>", "", 0},
              {"SpecialAttackRowGun", "SpecialAttacksInfoPanel", "SpecialAttacksInfoPanelEquipButton", 80},
              {"SpecialAttacksInfoPanelEquipButton", kBack.carrier, kBack.over, kBack.above},
              {"PauseMenuBackButton", "EquipmentTabPanel", "EquipmentBulletBlock1", 80},
              {"EquipmentBulletBlock1", "<hidden>", "", 0},
              {"BulletRowSilverBullet", "BulletsInfoPanel", "BulletsInfoPanelEquipButton", 80},
              {"BulletsInfoPanelEquipButton", kBack.carrier, kBack.over, kBack.above}}}),
    [](const ::testing::TestParamInfo<Walk>& walk) { return std::string(walk.param.name); });

// The equip buttons' handlers run once; the block's stays and attaches its list's first row again.
TEST_F(Guidance, EquipHandlersRunOnceBlockHandlersStay) {
    EnterFresh();
    HitBossTo(0.4f);
    for (const char* tap : {"PauseMenuButton", "EquipmentElixirABlock", "ElixirRowDivineElixir", "ElixirInfoPanelEquipButton"})
        ASSERT_TRUE(Tapped(tap));
    EXPECT_EQ(HintParent(), "HUD");
    // Hiding the hint makes a second run of the handler visible, because moving the hint to the
    // HUD again would show it.
    Hint().SetActive(false);
    // Raised directly instead of tapped, so the result does not depend on whether the button can
    // be reached at this point.
    Find("ElixirInfoPanelEquipButton").GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_EQ(HintParent(), "<hidden>");
    ASSERT_TRUE(Tapped("PauseMenuBackButton"));
    // The block's handler has to show the list hint again and hook the row again, or the next row
    // tap would not bring the walking hint back to the info panel.
    ASSERT_TRUE(Tapped("EquipmentElixirABlock"));
    EXPECT_TRUE(ListHint());
    ASSERT_TRUE(Tapped("ElixirRowDivineElixir"));
    EXPECT_EQ(HintParent(), "ElixirInfoPanel");
}

// Tapping special-attack slot A again once the gun is in it, during the gun lesson, leaves the hint where it is.
TEST_F(Guidance, SlotATappedAgainAfterTheGunLeavesTheHint) {
    EnterFresh();
    director->WeaponEquipTutorialDone = true;
    Prefs::SetInt("GunQuantity", 1);
    director->StartGunAndBulletTutorial();
    for (const char* tap : {"PauseMenuButton", "EquipmentSpecialAttackBlock1", "SpecialAttackRowGun",
                            "SpecialAttacksInfoPanelEquipButton", "PauseMenuBackButton"})
        ASSERT_TRUE(Tapped(tap));
    // Precondition of the second tap: without the gun in the slot, the checks below would describe
    // the ordinary first visit.
    ASSERT_EQ(PlayerEvents::Player->GetComponent<Abilities>()->currentAbility, Abilities::AllSpecialAttacks::Gun);
    ASSERT_TRUE(Tapped("EquipmentSpecialAttackBlock1"));
    EXPECT_FALSE(ListHint());
    // After the gun is equipped and the back button tapped, the hint already stands in this tab,
    // pointing at the bullet block.
    EXPECT_EQ(HintParent(), "EquipmentTabPanel");
}

// Each tap on the katana ability block moves the list hint 110 further right.
TEST_F(Guidance, EachKatanaAbilityTapMovesTheListHintFurther) {
    EnterFresh();
    auto* rect = hud->PauseMenuContentFirstBlockTutorialImage->GetComponent<engine::RectTransform>();
    const float start = rect->anchoredPosition().x;
    for (int tap = 1; tap <= 3; ++tap) {
        director->OnKatanaAbilityPanelButtonClick();
        // The shift adds up from the position before the first call and is not reset between
        // calls, so three calls leave the hint 330 to the right of its start.
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, start + 110.f * float(tap));
    }
}

// The menu's close points at the HUD button of what was just equipped, by the first row that matches.
TEST_F(Guidance, TheCloseOfThePauseMenuByTheLessonPending) {
    struct Case {
        const char* name;
        // Run only after the level has been entered for the case, so the lambda acts on that
        // case's director.
        std::function<void()> state;
        // A pointer to member rather than to the object, because every case loads the level again
        // and gets a new HUD.
        engine::Ref<engine::GameObject> HUDController::*pulsing;
    };
    const Case cases[] = {
        {"divine elixir", [this] { director->DivineElixirTutorialStarted = true; },
         &HUDController::ElixirButtonTutorialImage},
        {"weapon equip",
         [this] {
             engine::Destroy(&director->SurdoiLootItem->gameObject());
             Frames(1);
             // Leaves the lesson's start waiting on a one-second timer; closing the menu has to
             // recognise this pending call and cancel it.
             director->Invoke("StartWeaponEquipTutorial", 1);
         },
         &HUDController::WeaponSwitchButtonTutorialImage},
        {"gun",
         [this] {
             director->WeaponEquipTutorialDone = true;
             director->SilverBulletTutorialStarted = true;
         },
         &HUDController::SpecialAttacksButtonTutorialImage},
        {"sword special attack",
         [this] {
             director->WeaponEquipTutorialDone = true;
             TutorialScript::SilverBulletTutorialDone = true;
             director->Invoke("StartSwordSpecialAttackTutorial", 13);
         },
         &HUDController::SwordSpecialAttacksButtonTutorialImage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so flags and stored keys set by one would otherwise decide the
        // next one's outcome.
        game_testing::ResetGameStatics();
        Prefs::DeleteAll();
        EnterFresh();
        c.state();
        // Set to true first, so that finding it false afterwards proves the close turned it off.
        hud->PauseMenuButton->interactable = true;
        TutorialScript::OnPauseMenuClose();
        EXPECT_TRUE((hud->*c.pulsing)->activeSelf());
        EXPECT_FALSE(hud->PauseMenuButton->interactable);
        // A pending start of the weapon-equip lesson or of the sword special attack is cancelled.
        EXPECT_FALSE(director->IsInvoking("StartWeaponEquipTutorial"));
        EXPECT_FALSE(director->IsInvoking("StartSwordSpecialAttackTutorial"));
    }
    // These read the state left by the last case, the sword special attack, where the strong
    // attack stays available while the weak attack and weapon switch are off.
    EXPECT_FALSE(input->weaponSwitchInput.enabled);
    EXPECT_FALSE(input->weakAttackInput.enabled);
    EXPECT_TRUE(input->strongAttackInput.enabled);

    // Anything else: nothing.
    director->WeaponEquipTutorialDone = true;
    // With this flag set, the sword special attack row no longer matches either, and the button
    // keeps the value given to it just before the close.
    TutorialScript::specialAttackTutorialDone = true;
    hud->PauseMenuButton->interactable = true;
    TutorialScript::OnPauseMenuClose();
    EXPECT_TRUE(hud->PauseMenuButton->interactable);
}

}  // namespace
