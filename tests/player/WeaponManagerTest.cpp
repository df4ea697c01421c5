/*
 * Follows the weapon in the player's hand through equipping, unequipping, switching and wear. Each
 * of the three classes remembers one inventory slot, with 0 for none, and the hand shows one class
 * at a time. A test stores an inventory, starts the level, which loads it and draws the weapon,
 * and then checks that models, HUD, animator and stored settings all tell the same. Much of this
 * state is static in WeaponManager, so it is read through the class and not through an object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "player/PlayerFixture.h"
#include "player/WeaponSocketSystem.h"

using engine::Prefs;
using Name = WeaponManager::AllWeaponNames;
using Type = WeaponManager::WeaponType;

namespace {

class Weapons : public player_testing::PlayerTest {
protected:
    // The level starts with the weapon in hand being drawn; these tests look at the hand once it is out.
    void StartLevel() {
        // The base version is called by its full name, as a plain call would call this function
        // again without end.
        PlayerTest::StartLevel();
        RunSeconds(kDrawn);
    }
    // Long enough for a draw to finish. It is also waited for after a change that brings another
    // weapon to hand, before the melee manager or the animator is looked at.
    static constexpr double kDrawn = 0.5;
    // A save whose tutorial was shown, holding these weapons at full durability.
    static void StoreInventory(const std::vector<Name>& names) {
        TutorialShown();
        // Fills the table of full durabilities that the loop below reads. No level is running yet,
        // so the call has to come first.
        SwordStorageSystem::SetWeaponsDurability();
        Prefs::SetInt("InventorySwordsCount", int(names.size()));
        Prefs::SetInt("WeaponsDurabilityCount", int(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) {
            Prefs::SetInt(engine::Str("InventorySwords_", i), int(names[i]));
            Prefs::SetInt(engine::Str("WeaponsDurability_", i),
                          SwordStorageSystem::WeaponsMaximumDurability[std::size_t(names[i])]);
        }
    }
    std::string InHand() const { return WeaponManager::CurrentWeapon ? WeaponManager::CurrentWeapon->name() : "none"; }
    bool SwitchButtonShown() const { return hud->WeaponSwitchButton->activeSelf(); }
    // The models of the right hand that are active.
    std::vector<std::string> ActiveModels() const {
        // All active models are collected and not just the first, so a model left on after a
        // switch makes the comparison fail.
        std::vector<std::string> active;
        for (const auto& model : weapons->AllWeapons)
            if (model->activeSelf()) active.push_back(model->name());
        return active;
    }
};

}  // namespace

TEST_F(Weapons, AFreshGameHoldsTheStartingSword) {
    StartLevel();
    EXPECT_EQ(WeaponManager::EquippedKatanaStorageIndex, 1);
    EXPECT_EQ(WeaponManager::EquippedGreatKatanaStorageIndex, 0);
    EXPECT_EQ(WeaponManager::EquippedDualKatanaStorageIndex, 0);
    EXPECT_EQ(Key("EquippedSwordStorageIndex"), 1);
    // The sword class has the number 0, so the fallback of -1 is needed to see that the key was
    // written at all.
    EXPECT_EQ(Key("LastEquippedWeaponType", -1), 0);
    EXPECT_EQ(InHand(), "DefaultSword");
    EXPECT_EQ(ActiveModels(), std::vector<std::string>{"DefaultSword"});
    EXPECT_EQ(WeaponManager::weaponType, Type::Sword);
    EXPECT_EQ(WeaponManager::currentEquippedStorageIndex, 1);
    EXPECT_EQ(manager->rightWeapon()->gameObject().name(), "DefaultSword");
    EXPECT_FLOAT_EQ(manager->rightWeapon()->damage.damageValue, 10);
    EXPECT_EQ(manager->leftWeapon(), nullptr);
    EXPECT_FLOAT_EQ(animator->GetFloat("CurrentWeaponIdleSet"), 1);
    EXPECT_FALSE(SwitchButtonShown());
    EXPECT_EQ(hud->AttackImage->sprite->name, "Sword");
    EXPECT_TRUE(hud->DurabilityBar->gameObject().activeSelf());
    // A full bar has a fill of 0.2, not 1; the other checks of the bar multiply by the same
    // factor.
    EXPECT_FLOAT_EQ(hud->DurabilityBar->fillAmount(), 0.2f);
    EXPECT_FALSE(hud->CrackedScreen->activeSelf());
}

TEST_F(Weapons, UnequippingTheClassInHandMovesTheHandOnOrEmptiesIt) {
    StoreInventory({Name::None, Name::DefaultSword, Name::TwinSword2Lvl1});
    Prefs::SetInt("EquippedDualSwordStorageIndex", 2);
    StartLevel();
    ASSERT_EQ(InHand(), "DefaultSword");
    ASSERT_TRUE(SwitchButtonShown());

    // Slot 0 unequips the class. As the sword was in hand, the hand moves on to the twin swords,
    // which are class 2 and the ones here that fill the left hand too.
    weapons->EquipWeaponFromInventory(Type::Sword, 0, true);
    RunSeconds(kDrawn);
    EXPECT_EQ(InHand(), "TwinSword2Lvl1");
    EXPECT_EQ(WeaponManager::weaponType, Type::TwinSwords);
    EXPECT_EQ(Key("LastEquippedWeaponType"), 2);
    EXPECT_EQ(Key("EquippedSwordStorageIndex", -1), 0);
    EXPECT_EQ(WeaponManager::CurrentLeftWeapon->name(), "TwinSword2Lvl1Left");
    EXPECT_EQ(manager->leftWeapon()->gameObject().name(), "TwinSword2Lvl1Left");
    EXPECT_FALSE(SwitchButtonShown());
    // The last argument of the call asks for the sound. The next call passes false, so it empties
    // the hand in silence.
    EXPECT_EQ(Plays("OnUnequipSound"), 1);

    // With no class holding a weapon the hand stays on the unequipped class, empty.
    weapons->EquipWeaponFromInventory(Type::TwinSwords, 0, false);
    EXPECT_EQ(InHand(), "none");
    EXPECT_EQ(WeaponManager::weaponType, Type::None);
    EXPECT_TRUE(ActiveModels().empty());
    EXPECT_FALSE(WeaponManager::CurrentLeftWeapon);
    EXPECT_FALSE(hud->DurabilityBar->gameObject().activeSelf());
    EXPECT_EQ(hud->AttackImage->sprite->name, "None");

    // Equipping again with the sound.
    weapons->EquipWeaponFromInventory(Type::Sword, 1, true);
    EXPECT_EQ(InHand(), "DefaultSword");
    EXPECT_EQ(Plays("OnEquipSound"), 1);
}

TEST_F(Weapons, TheSwitchAlternatesBetweenTwoClassesAndSkipsTheEmptyOne) {
    // The great sword is owned but not equipped, so at first only one class counts for the switch.
    StoreInventory({Name::None, Name::DefaultSword, Name::GreatSword4Lvl3});
    StartLevel();
    EXPECT_FALSE(SwitchButtonShown());
    // With one class the switch lands on the same weapon.
    PressSwitch();
    EXPECT_EQ(InHand(), "DefaultSword");

    // Equipping a class that is not in hand leaves the hand as it is. That is why the first press
    // below brings the great sword and the second the sword again.
    weapons->EquipWeaponFromInventory(Type::GreatSword, 2, false);
    EXPECT_TRUE(SwitchButtonShown()) << "shown as soon as two classes hold a weapon";
    const std::vector<std::string> expected{"GreatSword4Lvl3", "DefaultSword", "GreatSword4Lvl3"};
    for (const std::string& weapon : expected) {
        PressSwitch();
        EXPECT_EQ(InHand(), weapon);
    }
    // Three presses end on the great sword, which is class 1 and lies in slot 2.
    EXPECT_EQ(Key("LastEquippedWeaponType"), 1);
    EXPECT_EQ(WeaponManager::currentEquippedStorageIndex, 2);
    RunSeconds(kDrawn);
    EXPECT_FLOAT_EQ(animator->GetFloat("CurrentWeaponIdleSet"), 2);
    EXPECT_FLOAT_EQ(manager->rightWeapon()->damage.damageValue, 100);
    EXPECT_EQ(hud->AttackImage->sprite->name, "GreatSword");

    // Back goes the same way round.
    weapons->SwitchWeapon(false);
    EXPECT_EQ(InHand(), "DefaultSword");
    weapons->SwitchWeapon(false);
    EXPECT_EQ(InHand(), "GreatSword4Lvl3");

    weapons->EquipWeaponFromInventory(Type::Sword, 0, false);
    EXPECT_FALSE(SwitchButtonShown()) << "hidden again when fewer than two classes hold one";
}

TEST_F(Weapons, ASwitchInTheMiddleOfACustomActionOrRollIsRefusedWithTheErrorSound) {
    StoreInventory({Name::None, Name::DefaultSword, Name::GreatSword1Lvl1});
    Prefs::SetInt("EquippedGreatSwordStorageIndex", 2);
    StartLevel();
    struct Case {
        const char* name;
        std::function<void(bool on)> set;
    };
    // The states are of different kinds: a static flag, a flag of the manager, animator states and
    // the motor's health. Each entry can both set and clear its state, so all can run in one
    // level.
    const Case cases[] = {
        {"a draw", [](bool on) { WeaponSocketSystem::IsEquiping = on; }},
        {"a balancing walk", [this](bool on) { manager->isBalancing = on; }},
        {"a custom action", [this](bool on) { animator->Play(on ? "LootItem" : "Idle"); }},
        {"a roll", [this](bool on) { animator->Play(on ? "Roll" : "Idle"); }},
        {"the entry swing", [this](bool on) { animator->Play(on ? "Attack1" : "Idle"); }},
        {"death",
         [this](bool on) {
             if (on) motor->ChangeHealth(0);
             else motor->ResetHealth();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        // The animator and the motor need a moment to take over the state before the press.
        Frames(2);
        // Sounds add up over the whole test, so the count before the press is the base for the
        // comparison.
        const int errors = Plays("ErrorSFX");
        PressSwitch();
        EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
        EXPECT_EQ(InHand(), "DefaultSword");
        EXPECT_EQ(Key("LastEquippedWeaponType"), 0);
        c.set(false);
        Frames(2);
    }
    // Free again: the press switches.
    PressSwitch();
    // The same press now works, which shows that the refusals came from the states and not from a
    // switch that was impossible anyway.
    EXPECT_EQ(InHand(), "GreatSword1Lvl1");
}

TEST_F(Weapons, ASwitchWithNoWeaponAnywhereOnlyPlaysTheErrorSound) {
    StartLevel();
    weapons->EquipWeaponFromInventory(Type::Sword, 0, false);
    const int errors = Plays("ErrorSFX");
    weapons->SwitchWeapon(true);
    // The stored class must also stay as it was, so a failed switch leaves nothing behind for the
    // next start.
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_EQ(Key("LastEquippedWeaponType"), 0);
    EXPECT_EQ(InHand(), "none");
}

TEST_F(Weapons, TheDurabilityBarTurnsYellowAndCracksBelowFortyPercentAndRedBelowTwenty) {
    struct Case {
        int durability;
        engine::Color colour;
        bool cracked;
    };
    const engine::Color white(1, 1, 1, 1), yellow(1, 0.92156863f, 0.015686275f, 1), red(1, 0, 0, 1);
    // The full durability is 40. 16 points are exactly 40 % and stay white, 15 are 37.5 % and turn
    // yellow, 8 are exactly 20 % and still yellow, 7 are 17.5 % and red. Both limits belong to the
    // better colour.
    for (const Case& c : {Case{16, white, false}, Case{15, yellow, true}, Case{8, yellow, true}, Case{7, red, true}}) {
        SCOPED_TRACE(c.durability);
        StartLevel();
        swords->WeaponsDurability[1] = c.durability;
        // The list was changed directly, past the code that wears a weapon, so the bar has to be
        // refreshed by hand.
        weapons->SetWeaponsDurabilityBar();
        EXPECT_FLOAT_EQ(hud->DurabilityBar->fillAmount(), float(c.durability) / 40.f * 0.2f);
        EXPECT_EQ(hud->DurabilityBar->color, c.colour);
        EXPECT_EQ(hud->CrackedScreen->activeSelf(), c.cracked);
    }
}

// 0.4 has no exact form as a floating-point number, so a comparison could turn out differently
// from one maximum to the next. That is why the limit is tried with each weapon it can be hit on,
// and not only with the 40 of the starting sword.
TEST_F(Weapons, AtExactlyFortyPercentEveryWeaponStaysWhite) {
    StartLevel();
    SwordStorageSystem::SetWeaponsDurability();
    // Starts at 1 because 0 is the name for no weapon.
    for (int i = 1; i < WeaponManager::kWeaponNameCount; ++i) {
        const int maximum = SwordStorageSystem::WeaponsMaximumDurability[std::size_t(i)];
        // A maximum of 40 gives 80, which 5 divides, so the limit is 16. A maximum of 58 gives 116
        // and is skipped.
        if (maximum * 2 % 5 != 0) continue;  // 40 % of it is not a whole durability
        const Name name = Name(i);
        SCOPED_TRACE(WeaponManager::NameOf(name));
        swords->InventorySwords[1] = name;
        // The slot is about to hold another weapon, perhaps of another class, so the sword class
        // lets go of it first. The weapon is then equipped through its own class, and the
        // assertion makes sure that it is the one the bar shows.
        weapons->EquipWeaponFromInventory(Type::Sword, 0, false);
        weapons->EquipWeaponFromInventory(WeaponManager::GetWeaponType(name), 1, false);
        ASSERT_EQ(weapons->equippedWeaponName, name);
        swords->WeaponsDurability[1] = maximum * 2 / 5;
        weapons->SetWeaponsDurabilityBar();
        EXPECT_EQ(hud->DurabilityBar->color, engine::Color(1, 1, 1, 1));
        EXPECT_FALSE(hud->CrackedScreen->activeSelf());
        // One point below the limit must crack the screen, which shows that the limit itself was
        // really reached before.
        swords->WeaponsDurability[1] = maximum * 2 / 5 - 1;
        weapons->SetWeaponsDurabilityBar();
        EXPECT_TRUE(hud->CrackedScreen->activeSelf());
        // Empties the class again, so that the next weapon comes to an empty hand.
        weapons->EquipWeaponFromInventory(WeaponManager::GetWeaponType(name), 0, false);
    }
}

TEST_F(Weapons, ACustomActionHidesTheWeaponUntilItEnds) {
    StartLevel();
    // The renderer of the blade is watched, since the weapon is hidden by switching off its
    // drawing while it stays the current weapon.
    auto* blade = WeaponManager::CurrentWeapon->transform().Find("Components/Blade")->gameObject().GetComponent<engine::Renderer>();
    animator->Play("LootItem");
    Frames(2);
    ASSERT_TRUE(motor->customAction);
    EXPECT_FALSE(blade->enabled());
    EXPECT_FALSE(weapons->weaponsAreVisible);
    RunSeconds(2);  // the pick-up ends
    ASSERT_FALSE(motor->customAction);
    EXPECT_TRUE(blade->enabled());
}

// The inventory here has no slot 9, and a text is no class number. Each value gives a warning and
// is read as its default: no great sword, and the sword class in hand.
TEST_F(Weapons, StoredSlotsOutsideTheInventoryReadAsTheEmptySlot) {
    TutorialShown();
    Prefs::SetInt("EquippedGreatSwordStorageIndex", 9);
    Prefs::SetString("LastEquippedWeaponType", "GreatSword");
    // Created before the level starts, because both warnings come while the settings are loaded.
    engine::LogCapture log;
    StartLevel();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"EquippedGreatSwordStorageIndex\" 9"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"LastEquippedWeaponType\" GreatSword"));
    EXPECT_EQ(WeaponManager::EquippedGreatKatanaStorageIndex, 0);
    EXPECT_EQ(InHand(), "DefaultSword");
}
