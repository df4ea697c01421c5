/*
 * Checks how elixirs are equipped, switched, counted, drunk and timed, through the HUD, the saved
 * keys and the player's components. A test stores its keys and slots first and then enters,
 * because the start picks the current slot and the shown count from them. Drinking has two halves:
 * the press takes the unit, and an event in the clip gives the effect later, so time has to run in
 * between. Timed effects are probed just before and just after their end.
 */
#include <gtest/gtest.h>

#include "app/GameDifficulty.h"
#include "enemies/FightPracticeManager.h"
#include "menus/TutorialScript.h"
#include "player/ItemsFixture.h"
#include "player/PlayerDetectSystem.h"

using namespace items_testing;

namespace {

// The 5 s stored here are behind checks such as 4.9 s and 5.1 s below. A test that needs another
// duration stores it again before entering: 3 for the countdown, 8 for the lengthened divine
// elixir.
class ElixirsTest : public Items {
protected:
    ElixirsTest() { Store("ElixirDuration", 5); }

    // Slots and quantities are set before the entry because the start reads them. A quantity given
    // with Elixir::None is ignored, since units are carried under the elixir's name and not per
    // slot.
    void EnterCarrying(Elixir a, int quantityA, Elixir b = Elixir::None, int quantityB = 0) {
        Slots(a, b);
        if (a != Elixir::None) Carry(Elixirs::Name(a), quantityA);
        if (b != Elixir::None) Carry(Elixirs::Name(b), quantityB);
        EnterWithItems();
    }
    bool CountdownShown() const { return hud->ElixirDurationObject->activeSelf(); }
};

// ---- the start ------------------------------------------------------------------------------------------------

struct BeginCase {
    // The flags and divineStored are written before the load; divineAfter and slotAAfter are
    // expected a frame after it. Slot A holds a life elixir in each case, so None means that the
    // start emptied it.
    const char* name;
    int tutorialShowed, surdoiMi;
    int divineStored;
    int divineAfter;
    Elixir slotAAfter;
};

// Before the first level's course the player carries a divine elixir and no elixir in slot A; the gun, the
// item slots, the loaded bullet and the silver bullets are cleared on every start until the course is over.
TEST_F(ElixirsTest, TheStartBeforeTheCourseClearsTheSlotsAndGivesOneDivineElixir) {
    // The gift tops up to one and does not add: 0 becomes 1, but 3 stays 3. The third row parts
    // the two flags: with SurdoiMiTutorial set the elixirs are left alone, while TutorialShowed at
    // 0 still clears the gun, the items and the bullets.
    const BeginCase cases[] = {
        {"fresh game", 0, 0, 0, 1, Elixir::None},
        {"fresh game holding divine elixirs", 0, 0, 3, 3, Elixir::None},
        {"the boss fight of the course done", 0, 1, 0, 0, Elixir::LifeElixir},
        {"after the course", 1, 0, 0, 0, Elixir::LifeElixir},
    };
    for (const BeginCase& c : cases) {
        SCOPED_TRACE(c.name);
        Store("TutorialShowed", c.tutorialShowed);
        Store("SurdoiMiTutorial", c.surdoiMi);
        Store("DivineElixirQuantity", c.divineStored);
        Slots(Elixir::LifeElixir, Elixir::None);
        Slots(Item::Gun, Item::SmokeBomb);
        Store("GunQuantity", 1);
        Store("CurrentBullet", int(Bullet::SilverBullet));
        Store("SilverBulletQuantity", 4);
        Load("BlackEyeFortress");
        Frames(1);
        EXPECT_EQ(Key("DivineElixirQuantity"), c.divineAfter);
        EXPECT_EQ(Elixirs::EquippedElixirs[0], c.slotAAfter);
        EXPECT_EQ(Key("ElixirAIndex"), int(c.slotAAfter));
        const bool cleared = c.tutorialShowed == 0;
        EXPECT_EQ(Key("AbilityAIndex"), cleared ? 0 : int(Item::Gun));
        EXPECT_EQ(Key("AbilityBIndex"), cleared ? 0 : int(Item::SmokeBomb));
        EXPECT_EQ(Key("GunQuantity"), cleared ? 0 : 1);
        EXPECT_EQ(Bullets::currentBullet, cleared ? Bullet::None : Bullet::SilverBullet);
        EXPECT_EQ(Key("SilverBulletQuantity"), cleared ? 0 : 4);
    }
}

TEST_F(ElixirsTest, TheCurrentSlotIsTheFirstFilledOneAndTheButtonShowsIt) {
    // The stored index points at slot A, which is empty, so the start moves to slot B and writes 1
    // back to the key.
    Store("LastEquippedElixir", 0);
    EnterCarrying(Elixir::None, 0, Elixir::ManaElixir, 3);
    EXPECT_EQ(elixirs->LastEquippedElixirSlotIndex, 1);
    EXPECT_EQ(Key("LastEquippedElixir"), 1);
    EXPECT_EQ(elixirs->currentElixir, Elixir::ManaElixir);
    EXPECT_EQ(hud->ElixirImage->sprite->name, "ManaElixir");
    EXPECT_EQ(ElixirCount(), "3");
    EXPECT_TRUE(hud->ElixirQuantityText->transform().parent()->gameObject().activeSelf());
    EXPECT_FALSE(hud->ElixirGlowImage->gameObject().activeSelf()) << "the glow has faded out";
    // The switch button waits for slot A to hold an elixir, and for the faith tree.
    EXPECT_FALSE(hud->ElixirSwitchButton->activeSelf());
    elixirs->EquipElixir(Elixir::LifeElixir, 0);
    EXPECT_TRUE(hud->ElixirSwitchButton->activeSelf());
}

TEST_F(ElixirsTest, EquippingFillsTheSlotAndSwitchingWrapsOverTheTwo) {
    EnterCarrying(Elixir::LifeElixir, 2, Elixir::KiElixir, 1);
    const int equips = Plays("OnEquipSound"), unequips = Plays("OnUnequipSound"), switches = Plays("ItemsSwitchVFX");
    elixirs->EquipElixir(Elixir::WaterElixir, 1);
    EXPECT_EQ(Key("ElixirBIndex"), int(Elixir::WaterElixir));
    EXPECT_EQ(Plays("OnEquipSound"), equips + 1);
    elixirs->EquipElixir(Elixir::InvisibleElixir, 2);  // no such slot
    EXPECT_EQ(Elixirs::EquippedElixirs[0], Elixir::LifeElixir);
    EXPECT_EQ(Elixirs::EquippedElixirs[1], Elixir::WaterElixir);

    // The index starts at slot 0; each tap steps on by one, wraps after 1 and is saved.
    for (int expected : {1, 0, 1}) {
        Tap("ElixirSwitch");
        EXPECT_EQ(elixirs->LastEquippedElixirSlotIndex, expected);
        EXPECT_EQ(Key("LastEquippedElixir"), expected);
    }
    EXPECT_EQ(Plays("ItemsSwitchVFX"), switches + 3);
    // The taps ended on slot 1, so one more switch lands on slot 0 and its life elixir.
    elixirs->SwitchElixir(false);
    EXPECT_EQ(elixirs->currentElixir, Elixir::LifeElixir);

    // Emptying the current slot moves on to the other one.
    elixirs->EquipElixir(Elixir::None, 0);
    EXPECT_EQ(elixirs->currentElixir, Elixir::WaterElixir);
    EXPECT_EQ(Plays("OnUnequipSound"), unequips + 1);
}

struct BadStoredCase {
    const char* key;
    int value;
};

// A stored slot or kind the arrays cannot hold reads as slot 0 or no kind, with a warning; the key stays.
TEST_F(ElixirsTest, BadStoredSlotsAndKindsReadAsTheDefaults) {
    const BadStoredCase cases[] = {{"ElixirAIndex", 10}, {"ElixirBIndex", -3},  {"AbilityAIndex", 9},
                                   {"AbilityBIndex", 42}, {"CurrentBullet", 4}};
    for (const BadStoredCase& c : cases) Store(c.key, c.value);
    // Opened before the entry, because the warnings are written while the start reads the keys.
    engine::LogCapture log;
    EnterWithItems();
    for (const BadStoredCase& c : cases) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.key)) << c.key;
        EXPECT_EQ(Key(c.key), c.value) << c.key;
    }
    EXPECT_EQ(Elixirs::EquippedElixirs[0], Elixir::None);
    EXPECT_EQ(Elixirs::EquippedElixirs[1], Elixir::None);
    EXPECT_EQ(Abilities::EquippedSpecialAttacks[0], Item::None);
    EXPECT_EQ(Abilities::EquippedSpecialAttacks[1], Item::None);
    EXPECT_EQ(Bullets::currentBullet, Bullet::None);
    EXPECT_EQ(elixirs->LastEquippedElixirSlotIndex, 0);
    EXPECT_EQ(abilities->currentSlotIndex, 0);
}

// With slot A filled the start moves no slot, so a bad stored slot index stays as it was stored.
TEST_F(ElixirsTest, ABadStoredSlotIndexOverAFilledSlotAIsReadAsSlotAAndKept) {
    // The two slots hold different things, so a fall back to slot B instead of A would show.
    Slots(Elixir::LifeElixir, Elixir::KiElixir);
    Slots(Item::SmokeBomb, Item::Shuriken);
    Store("LastEquippedElixir", 5);
    Store("LastEquippedAbility", -1);
    engine::LogCapture log;
    EnterWithItems();
    EXPECT_EQ(elixirs->currentElixir, Elixir::LifeElixir);
    EXPECT_EQ(abilities->currentAbility, Item::SmokeBomb);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LastEquippedElixir"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "LastEquippedAbility"));
    EXPECT_EQ(Key("LastEquippedElixir"), 5);
    EXPECT_EQ(Key("LastEquippedAbility"), -1);
}

// The three families add and refill through the satchel, and the buttons show the new counts.
TEST_F(ElixirsTest, AddsAndRestsRefreshTheCounts) {
    Store("SatchelCapacity", 5);
    EnterCarrying(Elixir::LifeElixir, 4);
    // 4 carried plus 3 makes 7; the capacity of 5 caps what is carried and the other 2 go to
    // storage.
    elixirs->IncreaseElixir(Elixir::LifeElixir, 3);
    EXPECT_EQ(Carried("LifeElixir"), 5);
    EXPECT_EQ(Stored("LifeElixir"), 2);
    EXPECT_EQ(ElixirCount(), "5");
    // Carry sets the count and does not add to it: 1 carried and 2 stored give 3 after the refill.
    // That is under the capacity, so the storage ends at 0.
    Carry("LifeElixir", 1);
    player->SendMessage("RestoreElixirQuantityFromStorage");
    EXPECT_EQ(Carried("LifeElixir"), 3);
    EXPECT_EQ(Stored("LifeElixir"), 0);
    EXPECT_EQ(ElixirCount(), "3");
}

// ---- drinking -------------------------------------------------------------------------------------------------

TEST_F(ElixirsTest, DrinkingTakesAUnitPlaysTheClipAndTheLastUnitMovesOnToTheOtherSlot) {
    EnterCarrying(Elixir::ManaElixir, 1, Elixir::KiElixir, 4);
    Press("Elixir");
    Frames(1);
    Release("Elixir");
    // The unit is gone a frame after the press, though the effect is still to come. lastAteElixir
    // remembers mana for the clip's event, because the current elixir has already moved on to ki.
    EXPECT_EQ(Carried("ManaElixir"), 0);
    EXPECT_TRUE(Playing("EatElixir"));
    EXPECT_EQ(elixirs->lastAteElixir, Elixir::ManaElixir);
    EXPECT_EQ(Elixirs::EquippedElixirs[0], Elixir::None);
    EXPECT_EQ(Key("ElixirAIndex"), 0);
    EXPECT_EQ(elixirs->currentElixir, Elixir::KiElixir);
    EXPECT_EQ(ElixirCount(), "4");
    // Emptied only after the press, so the full bar below must come from something later in the
    // clip.
    motor->currentStamina = 0;
    for (int frame = 0; frame < 120 && elixirs->lastAteElixir != Elixir::None; ++frame) Frames(1);
    EXPECT_FLOAT_EQ(motor->currentStamina, motor->maxStamina) << "the clip's event gave the mana elixir's effect";
    EXPECT_EQ(elixirs->lastAteElixir, Elixir::None);
}

TEST_F(ElixirsTest, TheLifeElixirHealsHalfTheMaximumUpToItAndGuardsTheDrinker) {
    EnterCarrying(Elixir::LifeElixir, 3);
    const int maximum = motor->maxHealth();
    // The first start hits the cap and the second does not: with a maximum of 100, 90 would become
    // 100 and 30 would become 80.
    for (float before : {float(maximum) * 0.9f, float(maximum) * 0.3f}) {
        motor->ChangeHealth(before);
        Tap("Elixir");
        EXPECT_TRUE(motor->isImmortal) << "safe while the clip plays";
        RunSeconds(0.67);
        const float healed = std::min(float(maximum), before + float(maximum / 2));
        EXPECT_FLOAT_EQ(motor->currentHealth(), healed);
        EXPECT_EQ(Key("CurrentHealth"), int(healed)) << "the next scene keeps the heal";
        // 0.67 s and 1.4 s make 2.07 s, just past the 2 s of protection, so the second pass starts
        // with a mortal player.
        RunSeconds(1.4);
        EXPECT_FALSE(motor->isImmortal);
    }
}

TEST_F(ElixirsTest, TheKiElixirGivesSixtyKi) {
    Store("Ki", 20);
    EnterCarrying(Elixir::KiElixir, 1);
    Drink();
    RunSeconds(3);
    EXPECT_EQ(Key("Ki"), 80);
}

TEST_F(ElixirsTest, TheAnaesthesiaElixirKeepsHitsFromInterruptingForItsDurationFromTheLastDrink) {
    EnterCarrying(Elixir::AnaesthesiaElixir, 2);
    Drink();
    EXPECT_TRUE(motor->DontGetInterrupt);
    RunSeconds(3);
    Drink();
    // The first drink's end would fall here; the second drink's countdown goes on.
    RunSeconds(3);
    EXPECT_TRUE(motor->DontGetInterrupt);
    EXPECT_TRUE(CountdownShown());
    // Now 5.1 s have passed since the second drink, just over its 5 s.
    RunSeconds(2.1);
    EXPECT_FALSE(motor->DontGetInterrupt);
}

TEST_F(ElixirsTest, TheCursedPowerElixirCostsHalfTheHealthAndTriplesTheDamageForItsDuration) {
    struct Case {
        float health, after;
    };
    // The cost is half, rounded down: 9 loses 4 and ends at 5, while 1 loses nothing, so a drinker
    // at 1 health survives.
    for (const Case& c : {Case{9, 5}, Case{1, 1}}) {
        SCOPED_TRACE(c.health);
        EnterCarrying(Elixir::CursedPowerElixir, 2);
        motor->ChangeHealth(c.health);
        Drink();
        EXPECT_FLOAT_EQ(motor->currentHealth(), c.after);
        EXPECT_EQ(manager->customDamageMultiplier, 3);
        EXPECT_TRUE(hud->AttackPowerIncreasedImage->activeSelf());
        // The cost's hit slows the game for a moment: the effect is timed in the game's seconds.
        RunUntilTime(engine::Time::time() + 3);
        // Drunk while the first effect still runs. It restarts the 5 s but does not multiply
        // again: the multiplier stays 3 and does not become 9.
        Drink();
        const double second = engine::Time::time();
        RunUntilTime(second + 4.9);
        EXPECT_EQ(manager->customDamageMultiplier, 3) << "the second drink restarted the effect";
        RunUntilTime(second + 5.1);
        EXPECT_EQ(manager->customDamageMultiplier, 1);
        EXPECT_FALSE(hud->AttackPowerIncreasedImage->activeSelf());
    }
}

TEST_F(ElixirsTest, TheBlackPoisonKills08SecondsAfterTheDrink) {
    EnterCarrying(Elixir::BlackPoisonElixir, 1);
    Drink();
    // 0.78 s and then 0.04 s more bracket the 0.8 s delay: alive just before it, dead at 0.82 s.
    RunSeconds(0.78);
    EXPECT_FALSE(motor->isDead());
    RunSeconds(0.04);
    EXPECT_TRUE(motor->isDead());
}

TEST_F(ElixirsTest, TheInvisibilityAndWaterElixirsLastTheirDurationFromTheLastDrink) {
    EnterCarrying(Elixir::InvisibleElixir, 2, Elixir::WaterElixir, 2);
    auto* detection = player->GetComponent<PlayerDetectSystem>();
    Drink();
    EXPECT_TRUE(detection->DontDetectMe);
    EXPECT_TRUE(motor->freeSpeed.walkByDefault);
    RunSeconds(3);
    Drink();
    // 3 s plus 4.9 s is well past the first drink's 5 s, so the invisibility that remains belongs
    // to the second drink.
    RunSeconds(4.9);
    EXPECT_TRUE(detection->DontDetectMe);
    RunSeconds(0.2);
    EXPECT_FALSE(detection->DontDetectMe);
    EXPECT_FALSE(motor->freeSpeed.walkByDefault) << "walk-only mode goes with the invisibility";

    // Two drinks used up slot A's two units. The rest drinks from slot B, so the test stops here
    // if the current slot did not move.
    ASSERT_EQ(elixirs->currentElixir, Elixir::WaterElixir) << "the emptied slot moved on";
    Drink();
    EXPECT_TRUE(PlayerEvents::isMizuElixirInEffect);
    RunSeconds(3);
    Drink();
    RunSeconds(4.9);
    EXPECT_TRUE(PlayerEvents::isMizuElixirInEffect);
    RunSeconds(0.2);
    EXPECT_FALSE(PlayerEvents::isMizuElixirInEffect);
}

TEST_F(ElixirsTest, TheCountdownShowsTheSecondsLeftOverTheChestAndHidesAtZero) {
    // Replaces the constructor's 5 s. No elixir is drunk here: the timer is started by itself, so
    // no clip gets in the way of the count.
    Store("ElixirDuration", 3);
    EnterWithItems();
    elixirs->StartElixirDurationTimer();
    EXPECT_TRUE(CountdownShown());
    Frames(1);
    EXPECT_EQ(hud->ElixirDurationText->text, "2.98");
    // With the frame before, just under 3 s have passed; the next 0.05 s go past the end. The text
    // then rests at 0.00 instead of turning negative.
    RunSeconds(2.95);
    EXPECT_TRUE(CountdownShown());
    RunSeconds(0.05);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(hud->ElixirDurationText->text, "0.00");

    elixirs->StartElixirDurationTimer();
    player->SendMessage("StopElixirDurationTimer");
    Frames(1);
    EXPECT_FALSE(CountdownShown());
}

TEST_F(ElixirsTest, NothingIsDrunkWhileRollingDeadOrInACustomAction) {
    EnterCarrying(Elixir::LifeElixir, 3);
    motor->Roll();
    RunSeconds(0.2);
    // The tap must fall inside the roll to prove anything, so the test stops if the roll has not
    // started.
    ASSERT_TRUE(motor->isRolling());
    Tap("Elixir");
    EXPECT_EQ(Carried("LifeElixir"), 3);
    // Lets the roll end, so that the next refusal comes from the custom action alone.
    RunSeconds(1);

    animator->Play("LootItem");
    Frames(2);
    ASSERT_TRUE(motor->customAction);
    Tap("Elixir");
    EXPECT_EQ(Carried("LifeElixir"), 3);
    RunSeconds(2);

    motor->ChangeHealth(0);
    Tap("Elixir");
    EXPECT_EQ(Carried("LifeElixir"), 3);
}

TEST_F(ElixirsTest, AnEmptySlotOpensTheElixirListAfterTheCourseAndErrsDuringIt) {
    EnterCarrying(Elixir::None, 0);
    TutorialScript::TutorialShowed = false;
    const int errors = Plays("ErrorSFX");
    Tap("Elixir");
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_FALSE(PauseMenuOpen());

    TutorialScript::TutorialShowed = true;
    engine::LogCapture log;
    Tap("Elixir");
    EXPECT_TRUE(PauseMenuOpen());
    EXPECT_NE(engine->Find("EquipmentElixirListPanel"), nullptr) << "the pause menu opens on its list";
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
}

TEST_F(ElixirsTest, InAPracticeFightDrinkingIsFreeButWorks) {
    EnterCarrying(Elixir::LifeElixir, 1);
    FightPracticeManager::isTrainingMode = true;
    motor->ChangeHealth(10);
    Drink();
    // Outside practice this last unit would be gone and the slot emptied.
    EXPECT_EQ(Carried("LifeElixir"), 1);
    EXPECT_EQ(elixirs->currentElixir, Elixir::LifeElixir) << "the slot keeps its elixir";
    EXPECT_GT(motor->currentHealth(), 10);
}

// ---- the divine elixir ----------------------------------------------------------------------------------------

TEST_F(ElixirsTest, TheDivineElixirMakesThePlayerImmortalAndASecondDrinkLengthensIt) {
    Store("ElixirDuration", 8);
    EnterCarrying(Elixir::DivineElixir, 2);
    Drink();
    const double first = engine::Time::time();
    EXPECT_TRUE(CountdownShown());
    EXPECT_FALSE(events->divineModeActive) << "the transformation starts 0.2 s after the event";
    RunSeconds(0.25);
    EXPECT_TRUE(events->divineModeActive);
    EXPECT_TRUE(motor->isImmortal);
    // Drunk again once the transformation's clip is over.
    RunUntilTime(first + 3);
    Drink();
    const double second = engine::Time::time();
    // The first immortality would end at 8.2 s: 0.2 s until the transformation, then 8 s. The
    // second drink has to come before that, or it would start a new effect instead of lengthening
    // one.
    ASSERT_LT(second, first + 8.2);
    // The first drink's mortal mode would come 8 s after its transformation.
    RunUntilTime(first + 8.3);
    EXPECT_TRUE(motor->isImmortal);
    // The new end is 8 s after the second drink itself. No 0.2 s is added this time, as the player
    // is transformed already.
    RunUntilTime(second + 7.95);
    EXPECT_TRUE(motor->isImmortal);
    RunUntilTime(second + 8.05);
    EXPECT_FALSE(motor->isImmortal);
    EXPECT_FALSE(events->divineModeActive);
}

// The life elixir has already made the player immortal, and the divine elixir must not take that
// for its own effect and skip the transformation.
TEST_F(ElixirsTest, ADivineElixirDrunkInsideTheLifeElixirsWindowStillTransforms) {
    EnterCarrying(Elixir::LifeElixir, 1, Elixir::DivineElixir, 1);
    Tap("Elixir");
    ASSERT_TRUE(motor->isImmortal);
    RunSeconds(0.8);
    Drink();
    ASSERT_TRUE(motor->isImmortal) << "still inside the life elixir's 2 s";
    RunSeconds(0.3);
    EXPECT_TRUE(events->divineModeActive);
}

TEST_F(ElixirsTest, OnHardTheDivineElixirCostsAQuarterOfTheHealthAndTellsWhyOncePerSave) {
    GameDifficulty::currentDifficultyMode = GameDifficulty::DifficultyMode::Hard;
    EnterCarrying(Elixir::DivineElixir, 3);
    motor->ChangeHealth(90);
    Drink();
    RunSeconds(0.3);
    // A quarter of the current health goes, rounded down: 90 loses 22 and leaves 68. The second
    // drink takes 17 of those 68 and leaves 51.
    EXPECT_FLOAT_EQ(motor->currentHealth(), 68);
    EXPECT_FALSE(motor->isImmortal);
    EXPECT_FALSE(CountdownShown());
    EXPECT_EQ(Key("DivineElixirDoesn'tWorkInHardModeMessageGiven"), 1);
    // The hit's slow motion stretches the 0.5 s before the notice.
    for (int frame = 0; frame < 120 && !Spawned("DivineElixirNotWorkingPanel(Clone)"); ++frame) Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the notice holds the game";
    Frames(1);
    ASSERT_TRUE(Click("DivineElixirNotWorkingPanelCloseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Frames(1);
    EXPECT_FALSE(Spawned("DivineElixirNotWorkingPanel(Clone)"));

    RunSeconds(2);
    Drink();
    // A full second of game time outlasts the 0.5 s wait, so a second notice would have stopped
    // the game by now.
    RunUntilTime(engine::Time::time() + 1);
    EXPECT_FLOAT_EQ(motor->currentHealth(), 51);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "told once";
}

}  // namespace
