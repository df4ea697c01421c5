/*
 * Tests the gun, the thrown items, slot switching and the first pick-up introductions in a running
 * game. A test writes slots, counts and the loaded bullet as stored values, enters the scene,
 * presses use and lets time pass. It then compares the stored counts, the HUD, the playing clip
 * and the spawned clones. Counts drop at the press while the projectile or item appears later from
 * the clip, so many checks come in pairs around a short wait.
 */
#include <gtest/gtest.h>

#include "enemies/FightPracticeManager.h"
#include "menus/TutorialScript.h"
#include "player/ItemsFixture.h"

using namespace items_testing;

namespace {

class AbilitiesTest : public Items {
protected:
    // With Bullet::None no bullet count is stored, so bulletsCarried has no effect then.
    void EnterWithGun(Bullet loaded, int bulletsCarried) {
        Slots(Item::Gun, Item::None);
        Store("GunQuantity", 1);
        Store("CurrentBullet", int(loaded));
        if (loaded != Bullet::None) Carry(Bullets::Name(loaded), bulletsCarried);
        EnterWithItems();
    }
    // A slot left at Item::None gets no stored count, and its quantity is ignored.
    void EnterCarrying(Item a, int quantityA, Item b = Item::None, int quantityB = 0) {
        Slots(a, b);
        if (a != Item::None) Carry(Abilities::Name(a), quantityA);
        if (b != Item::None) Carry(Abilities::Name(b), quantityB);
        EnterWithItems();
    }
    // The fill image sits below the object that is shown and hidden, so visibility is read from
    // its parent.
    engine::GameObject& ReloadObject() const { return hud->GunReloadTimeImage->transform().parent()->gameObject(); }
};

// ---- the gun --------------------------------------------------------------------------------------------------

struct ShotCase {
    Bullet kind;
    const char* state;
    const char* bullet;
    float reload;
};

TEST_F(AbilitiesTest, EachBulletKindFiresFromItsOwnGunClipAndReloadsInItsTime) {
    const ShotCase cases[] = {
        {Bullet::CommonBullet, "GunAbilityCommonBullet", "CommonBulletPrefab(Clone)", 2.1f},
        {Bullet::SilverBullet, "GunAbilitySilverBullet", "SilverBulletPrefab(Clone)", 1.3333f},
        {Bullet::BeastBullet, "GunAbilityBeastBullet", "BeastBulletPrefab(Clone)", 2.1f},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.state);
        // Each round enters again with 3 bullets, so one shot must leave 2 whichever kind came
        // before.
        EnterWithGun(c.kind, 3);
        EXPECT_EQ(ItemCount(), "3") << "the gun shows the loaded bullet's count";
        EXPECT_FLOAT_EQ(bullets->CurrentBulletReloadTime, c.reload);
        EXPECT_EQ(hud->BulletImage->sprite->name, Bullets::Name(c.kind));
        Use();
        EXPECT_TRUE(Playing(c.state));
        EXPECT_EQ(Carried(Bullets::Name(c.kind)), 2);
        EXPECT_EQ(ItemCount(), "2");
        EXPECT_EQ(Key("GunQuantity"), 1) << "the gun itself is not spent";
        // lastShotBullet holds the fired kind from the press until the projectile is spawned; 0.4
        // s later it is back to None and one clone exists.
        EXPECT_EQ(Bullets::lastShotBullet, c.kind);
        EXPECT_TRUE(ReloadObject().activeSelf());
        RunSeconds(0.1);
        EXPECT_TRUE(abilities->Gun->activeSelf()) << "the clip shows the gun";
        RunSeconds(0.3);
        EXPECT_EQ(Count(c.bullet), 1);
        EXPECT_EQ(Bullets::lastShotBullet, Bullet::None);
        RunSeconds(0.6);
        EXPECT_FALSE(abilities->Gun->activeSelf());
        // The fill is only a display of the reload: it hides once the reload time has passed.
        RunSeconds(double(c.reload) - 1.05);
        // For a reload of 2.1 the waits so far are 0.1 + 0.3 + 0.6 + 1.05 = 2.05 s, just short of
        // the end; the next 0.1 s reaches 2.15 and passes it.
        EXPECT_TRUE(ReloadObject().activeSelf());
        RunSeconds(0.1);
        EXPECT_FALSE(ReloadObject().activeSelf());
    }
}

TEST_F(AbilitiesTest, LoadingNoneKeepsTheReloadTimeAndAKindByItsNumber) {
    EnterWithGun(Bullet::SilverBullet, 1);
    // Unloading stores 0 but leaves the silver bullet's reload time in place, so that time does
    // not tell whether anything is loaded.
    bullets->EquipBullet(Bullet::None);
    EXPECT_FLOAT_EQ(bullets->CurrentBulletReloadTime, 1.3333f);
    EXPECT_EQ(Key("CurrentBullet"), 0);
    // The message finds the method by its name and hands over a plain number; 3 selects
    // BeastBullet and is also the value stored.
    player->SendMessage("EquipBullet", engine::Arg(3));
    EXPECT_EQ(Bullets::currentBullet, Bullet::BeastBullet);
    EXPECT_EQ(Key("CurrentBullet"), 3);
    EXPECT_FLOAT_EQ(bullets->CurrentBulletReloadTime, 2.1f);
    EXPECT_EQ(hud->BulletImage->sprite->name, "BeastBullet");
}

TEST_F(AbilitiesTest, TheLastSilverBulletUnloadsTheGunAndTheNextPressOffersTheBulletList) {
    EnterWithGun(Bullet::SilverBullet, 1);
    // The count goes from 1 to 0 at this press, which unloads the gun at once, before the clip has
    // finished.
    Use();
    EXPECT_EQ(Bullets::currentBullet, Bullet::None);
    EXPECT_EQ(Key("CurrentBullet"), 0);
    EXPECT_EQ(Abilities::EquippedSpecialAttacks[0], Item::Gun) << "the gun stays in its slot";
    EXPECT_EQ(ItemCount(), "0");
    // Two seconds outlast the 1.3333 s reload and give the first shot's clip time to end, because
    // the last check requires that clip not to be playing.
    RunSeconds(2);
    engine::LogCapture log;
    Use();
    EXPECT_TRUE(PauseMenuOpen());
    EXPECT_NE(engine->Find("EquipmentBulletsListPanel"), nullptr) << "the pause menu opens on its list";
    EXPECT_FALSE(Playing("GunAbilitySilverBullet"));
}

TEST_F(AbilitiesTest, AnUnloadedGunErrsDuringTheCourse) {
    EnterWithGun(Bullet::None, 0);
    // A false TutorialShowed stands for the course still running: the press then gives the error
    // sound instead of opening the pause menu.
    TutorialScript::TutorialShowed = false;
    // The number of plays is a running total, so the check compares it with the value from before
    // the press.
    const int errors = Plays("ErrorSFX");
    Use();
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    EXPECT_FALSE(PauseMenuOpen());
}

// ---- the thrown items -------------------------------------------------------------------------------------------

struct UseCase {
    // The three shuriken kinds share one clip and one clone name; only lastUsedAbility and the
    // carried count tell them apart in the checks.
    Item kind;
    const char* state;
    const char* spawned;
};

TEST_F(AbilitiesTest, EachItemPlaysItsClipWhoseEventThrowsIt) {
    const UseCase cases[] = {
        {Item::FlyingBomb, "FlyingBombAbility", "FlyingBomb(Clone)"},
        {Item::FlyingBefriender, "FlyingBefrienderAbility", "FlyingBefriender(Clone)"},
        {Item::SmokeBomb, "SmokeBomb", "SmokeBomb(Clone)"},
        {Item::ParalyticBomb, "ParalyticBomb", "ParalyticExplosion(Clone)"},
        {Item::Shuriken, "Shuriken", "Shuriken(Clone)"},
        {Item::LeapingShuriken, "Shuriken", "Shuriken(Clone)"},
        {Item::ExpandingShuriken, "Shuriken", "Shuriken(Clone)"},
    };
    for (const UseCase& c : cases) {
        SCOPED_TRACE(Abilities::Name(c.kind));
        // Starting with 2 leaves 1 after the use, so the slot is not emptied and the HUD can still
        // show a count.
        EnterCarrying(c.kind, 2);
        EXPECT_EQ(hud->SpecialAttackImage->sprite->name, Abilities::Name(c.kind));
        Use();
        EXPECT_TRUE(Playing(c.state));
        EXPECT_FALSE(motor->customAction);
        EXPECT_EQ(abilities->lastUsedAbility, c.kind);
        EXPECT_EQ(Carried(Abilities::Name(c.kind)), 1);
        EXPECT_EQ(ItemCount(), "1");
        // The item is already spent here but not yet in the world; the clip's event spawns it
        // within the next half second.
        EXPECT_EQ(Count(c.spawned), 0);
        RunSeconds(0.5);
        EXPECT_EQ(Count(c.spawned), 1);
        engine::GameObject* thrown = Spawned(c.spawned);
        ASSERT_NE(thrown, nullptr);
        EXPECT_EQ(thrown->transform().parent(), nullptr) << "detached from the player";
    }
}

TEST_F(AbilitiesTest, TheLastSmokeBombEmptiesItsSlotAndTheOtherBecomesCurrent) {
    EnterCarrying(Item::SmokeBomb, 1, Item::Shuriken, 4);
    // Using the single bomb empties slot A, stored as 0, and moves the current slot to B with its
    // 4 shurikens, all at the press.
    Use();
    EXPECT_EQ(Abilities::EquippedSpecialAttacks[0], Item::None);
    EXPECT_EQ(Key("AbilityAIndex"), 0);
    EXPECT_EQ(abilities->currentSlotIndex, 1);
    EXPECT_EQ(Key("LastEquippedAbility"), 1);
    EXPECT_EQ(abilities->currentAbility, Item::Shuriken);
    EXPECT_EQ(ItemCount(), "4");
    RunSeconds(0.5);
    // By the time the clip throws, the current ability is already the shuriken, so the throw has
    // to go by the item that was used and not by the current slot.
    EXPECT_EQ(Count("SmokeBomb(Clone)"), 1) << "the last bomb is still thrown";
}

TEST_F(AbilitiesTest, NothingCarriedErrsDuringTheCourseAndOffersTheListAfterIt) {
    // The slot names the bomb while its stored count is 0, so the press finds an equipped item
    // with nothing left to throw.
    EnterCarrying(Item::FlyingBomb, 0);
    TutorialScript::TutorialShowed = false;
    const int errors = Plays("ErrorSFX");
    Use();
    EXPECT_EQ(Plays("ErrorSFX"), errors + 1);
    TutorialScript::TutorialShowed = true;
    engine::LogCapture log;
    Use();
    EXPECT_NE(engine->Find("EquipmentSpecialAttackListPanel"), nullptr) << "the pause menu opens on its list";
    EXPECT_FALSE(Playing("FlyingBombAbility"));
}

TEST_F(AbilitiesTest, InAPracticeFightItemsAndBulletsAreNotSpentButStillUsed) {
    // One piece of each is the sharpest case: outside practice a single use would empty the bomb's
    // slot and unload the gun.
    Slots(Item::SmokeBomb, Item::Gun);
    Carry("SmokeBomb", 1);
    Store("CurrentBullet", int(Bullet::CommonBullet));
    Carry("CommonBullet", 1);
    EnterWithItems();
    FightPracticeManager::isTrainingMode = true;
    Use();
    RunSeconds(0.5);
    EXPECT_EQ(Carried("SmokeBomb"), 1);
    EXPECT_EQ(Count("SmokeBomb(Clone)"), 1);
    // Moves from the smoke bomb in slot A to the gun in slot B, so the same run covers both an
    // item and a bullet.
    abilities->SwitchAbility(true);
    RunSeconds(0.5);
    Use();
    RunSeconds(0.5);
    EXPECT_EQ(Carried("CommonBullet"), 1);
    EXPECT_EQ(Bullets::currentBullet, Bullet::CommonBullet);
    EXPECT_EQ(Count("CommonBulletPrefab(Clone)"), 1);
}

TEST_F(AbilitiesTest, NoItemIsUsedDeadOrInACustomAction) {
    EnterCarrying(Item::SmokeBomb, 3);
    animator->Play("LootItem");
    Frames(2);
    // Without this check a clip that failed to start the custom action would make the refusal
    // below meaningless.
    ASSERT_TRUE(motor->customAction);
    Use();
    EXPECT_EQ(Carried("SmokeBomb"), 3);
    RunSeconds(2);
    motor->ChangeHealth(0);
    Use();
    EXPECT_EQ(Carried("SmokeBomb"), 3);
}

TEST_F(AbilitiesTest, TheSwitchButtonShowsOnceSlotAHoldsAnItemAndSwitchesWithWrap) {
    EnterCarrying(Item::SmokeBomb, 2, Item::FlyingBomb, 3);
    ASSERT_TRUE(TutorialScript::specialAttackTutorialDone);
    EXPECT_TRUE(hud->SpecialAttackSwitchButton->activeSelf());
    // Entry starts on slot 0, so the taps give 1, then wrap to 0, then 1 again; the last one
    // leaves the 3 flying bombs current.
    for (int expected : {1, 0, 1}) {
        Tap("AbilitySwitch");
        EXPECT_EQ(abilities->currentSlotIndex, expected);
        EXPECT_EQ(Key("LastEquippedAbility"), expected);
    }
    EXPECT_EQ(ItemCount(), "3");
    // Emptying slot A hides the button even though slot B still holds bombs and is the current
    // slot.
    abilities->EquipSpecialAttack(Item::None, 0);
    EXPECT_FALSE(hud->SpecialAttackSwitchButton->activeSelf());
    Tap("AbilitySwitch");
    EXPECT_EQ(abilities->currentSlotIndex, 1) << "a hidden switch button switches nothing";
}

// The glow behind a new picture fades in real time, so it also fades while the game is paused.
TEST_F(AbilitiesTest, TheButtonsGlowFadesWhileTheGameIsPaused) {
    EnterCarrying(Item::SmokeBomb, 2, Item::FlyingBomb, 3);
    // At scale 0 the game clock stands still, so only real time can end the glow: it is still
    // there 0.2 s after the switch and gone by 0.3 s.
    engine::Time::SetTimeScale(0);
    abilities->SwitchAbility(true);
    EXPECT_TRUE(hud->SpecialAttackGlowImage->gameObject().activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(hud->SpecialAttackGlowImage->gameObject().activeSelf());
    RunSeconds(0.1);
    EXPECT_FALSE(hud->SpecialAttackGlowImage->gameObject().activeSelf());
}

// ---- introductions ------------------------------------------------------------------------------------------------

TEST_F(AbilitiesTest, TheFirstPickUpOfAnItemPausesTheGameWithItsIntroduction2SecondsLater) {
    EnterWithItems();
    abilities->IncreaseSpecialAttack(Item::LeapingShuriken, 2);
    // The key is written at the pick-up itself, not when the panel appears two seconds later.
    EXPECT_EQ(Key("GotLeapingShurikenFirstTime"), 1);
    // The two waits bracket the delay: at 1.98 s the game still runs, at 2.02 s it is paused.
    RunSeconds(1.98);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    RunSeconds(0.04);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Frames(1);
    ASSERT_TRUE(Click("LeapingShurikenIntroductionPanelCloseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Frames(1);
    EXPECT_FALSE(Spawned("LeapingShurikenIntroductionPanel(Clone)"));

    // A second pick-up, and the expanding shuriken's first, show nothing.
    abilities->IncreaseSpecialAttack(Item::LeapingShuriken, 1);
    abilities->IncreaseSpecialAttack(Item::ExpandingShuriken, 1);
    // This is longer than the two-second delay, so a panel wrongly scheduled by either pick-up
    // would have paused the game by now.
    RunSeconds(2.5);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The default of -1 tells a key that was never written from one stored as 0.
    EXPECT_EQ(Key("GotExpandingShurikenFirstTime", -1), -1);
    EXPECT_EQ(Carried("LeapingShuriken"), 3);
}

}  // namespace
