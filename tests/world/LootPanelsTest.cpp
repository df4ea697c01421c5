/*
 * Checks the Equip and Double buttons on an opened chest's panel: when each is offered, and what
 * pressing it changes. Each test sets the static equipment and tutorial state first, then opens a
 * chest, since the panel is judged right after the opening frame. Opening already grants the
 * amount once, so Double is measured as a second grant on top. Buttons are tapped by name, so a
 * chest is removed before the next one opens.
 */
#include <gtest/gtest.h>

#include "tests/world/LootFixture.h"

namespace {

using loot::LootItems;
using loot_testing::LootTest;
using SA = Abilities::AllSpecialAttacks;
using EL = Elixirs::AllElixir;
using BU = Bullets::AllBullets;

// None means that the panel offers neither button. The two are never expected together.
enum class Button { None, Equip, Double };

// The button expected once the tutorial is over, for an item that is not equipped and for one that
// is. During the tutorial the test turns an expected Equip into no button.
struct ButtonCase {
    LootItems kind;
    Button notEquipped;
    Button equipped;
};

// What each kind offers: Double for Chings and for what is equipped already (not the divine or Ki elixir, the
// paralytic bomb, the gun or a loaded bullet), Equip for what is not.
const ButtonCase kButtons[] = {
    {LootItems::Chings, Button::Double, Button::Double},
    {LootItems::SilverBullet, Button::Equip, Button::None},
    {LootItems::CommonBullet, Button::Equip, Button::None},
    {LootItems::Gun, Button::Equip, Button::None},
    {LootItems::Shuriken, Button::Equip, Button::Double},
    {LootItems::ExpandingShuriken, Button::Equip, Button::Double},
    {LootItems::ParalyticBomb, Button::Equip, Button::None},
    {LootItems::LifeElixir, Button::Equip, Button::Double},
    {LootItems::WaterElixir, Button::Equip, Button::Double},
    {LootItems::DivineElixir, Button::Equip, Button::None},
    {LootItems::KiElixir, Button::Equip, Button::None},
    {LootItems::GreenMoti, Button::None, Button::None},
    {LootItems::Sword1Lvl1, Button::None, Button::None},
    {LootItems::CommonRewardCrate, Button::None, Button::None},
};

// Makes the kind the equipped one of its family, or empties the family's slots.
void Equip(LootItems kind, bool equipped) {
    // All three families are emptied whatever the kind, so nothing equipped for an earlier case
    // can affect the next one.
    Abilities::EquippedSpecialAttacks = {SA::None, SA::None};
    Elixirs::EquippedElixirs = {EL::None, EL::None};
    Bullets::currentBullet = BU::None;
    if (!equipped) return;
    const loot::LootItemInfo& info = loot::Info(kind);
    // The kind's grant type picks the family, and its member number is cast to that family's own
    // enum.
    switch (info.grant) {
        case loot::Grant::Bullet: Bullets::currentBullet = BU(info.member); break;
        // The second slot is used here and for elixirs, which shows that an item counts as
        // equipped there too, not only in the first slot.
        case loot::Grant::SpecialAttack: Abilities::EquippedSpecialAttacks[1] = SA(info.member); break;
        case loot::Grant::Elixir: Elixirs::EquippedElixirs[1] = EL(info.member); break;
        case loot::Grant::Flag:
            // The gun is granted as a flag yet takes a special attack slot, so it is named
            // outright. Other flags have nothing to equip.
            if (kind == LootItems::Gun) Abilities::EquippedSpecialAttacks[0] = SA::Gun;
            break;
        // Chings, motis, swords and crates end up here with all slots empty, so their two equipped
        // passes run under the same conditions and expect the same button.
        default: break;
    }
}

class LootPanelsTest : public LootTest {
protected:
    // Fills only the first slot and runs the one frame in which the chest opens, grants and builds
    // its panel. Equipment and tutorial flags must therefore be set before the call. The reference
    // must not be used once the chest has been destroyed and a frame has run.
    LootSystem& Open(LootItems kind, int quantity) {
        LootSystem& chest = Chest();
        Preset(chest, {kind, LootItems::None, LootItems::None}, {quantity, 0, 0});
        chest.GiveDirectly = true;
        Frames(1);
        return chest;
    }
};

TEST_F(LootPanelsTest, EachKindOffersItsButtonByWhatIsEquippedAndTheTutorial) {
    StartLevel();
    TutorialScript::FaithTreeGivenToPlayer = false;
    // 14 kinds, each equipped or not and during or after the tutorial, make 56 chests.
    for (const ButtonCase& c : kButtons) {
        for (bool equipped : {false, true}) {
            for (bool tutorialShown : {false, true}) {
                SCOPED_TRACE(engine::Str(loot::Name(c.kind), equipped ? ", equipped" : ", not equipped",
                                         tutorialShown ? ", after the tutorial" : ", during the tutorial"));
                TutorialScript::TutorialShowed = tutorialShown;
                Equip(c.kind, equipped);
                LootSystem& chest = Open(c.kind, 2);
                const Button expected = equipped ? c.equipped : c.notEquipped;
                // The tutorial shows no Equip button; Double shows whatever the tutorial.
                EXPECT_EQ(EquipShown(chest, 0), expected == Button::Equip && tutorialShown);
                EXPECT_EQ(DoubleShown(chest, 0), expected == Button::Double);
                EXPECT_FLOAT_EQ(EquipButton(chest, 0).transform().localScale().x, 1.2f);
                EXPECT_FLOAT_EQ(chest.OkayButton->transform().localScale().x, 0.6f);
                // Removal needs a frame to take effect; without it the next chest would open
                // beside this one.
                chest.DestroyMe();
                Frames(1);
            }
        }
    }
}

TEST_F(LootPanelsTest, EquipPutsTheItemInTheCurrentSlotAndSpendsTheButton) {
    StartLevel();
    // Empties the elixir and bullet slots as well, so this one call prepares all three parts of
    // the test and each item goes into a first slot.
    Equip(LootItems::Shuriken, false);
    LootSystem& shuriken = Open(LootItems::Shuriken, 1);
    ASSERT_TRUE(Tap("EquipButton"));
    EXPECT_EQ(Abilities::EquippedSpecialAttacks[0], SA::Shuriken);
    // The choice is also stored, as the enum's number, besides being held in the static slot.
    EXPECT_EQ(Key("AbilityAIndex"), int(SA::Shuriken));
    EXPECT_FALSE(EquipButton(shuriken, 0).interactable);
    shuriken.DestroyMe();
    Frames(1);

    LootSystem& elixir = Open(LootItems::ManaElixir, 1);
    ASSERT_TRUE(Tap("EquipButton"));
    EXPECT_EQ(Elixirs::EquippedElixirs[0], EL::ManaElixir);
    EXPECT_EQ(Key("ElixirAIndex"), int(EL::ManaElixir));
    elixir.DestroyMe();
    Frames(1);

    Open(LootItems::BeastBullet, 1);
    ASSERT_TRUE(Tap("EquipButton"));
    EXPECT_EQ(Bullets::currentBullet, BU::BeastBullet);
    EXPECT_EQ(Key("CurrentBullet"), int(BU::BeastBullet));
}

// With an ad the amount is granted once more and toasted; the button is spent either way.
TEST_F(LootPanelsTest, DoubleGrantsTheAmountAgainAfterTheAd) {
    StartLevel();
    struct Case {
        LootItems kind;
        const char* key;
        std::string_view toast;
    };
    // Clears every slot, then the next two lines equip the smoke bomb and the life elixir, because
    // Double is offered for those kinds only while they are equipped. Chings need no such step.
    Equip(LootItems::None, false);
    Abilities::EquippedSpecialAttacks[0] = SA::SmokeBomb;
    Elixirs::EquippedElixirs[0] = EL::LifeElixir;
    engine::Prefs::SetInt("SatchelCapacity", 20);
    for (const Case& c : {Case{LootItems::Chings, "Chings", LootSystem::kChingsDoubled},
                          Case{LootItems::SmokeBomb, "SmokeBombQuantity", LootSystem::kSpecialAttackDoubled},
                          Case{LootItems::LifeElixir, "LifeElixirQuantity", LootSystem::kElixirDoubled}}) {
        SCOPED_TRACE(loot::Name(c.kind));
        const int before = Key(c.key);
        LootSystem& chest = Open(c.kind, 3);
        // Pins the first grant, so that the later rise to 6 can only come from 3 at the opening
        // and 3 from the ad.
        ASSERT_EQ(Key(c.key), before + 3);
        ASSERT_TRUE(Tap("DoubleButton"));
        // Checked before time moves on: the button is spent by the press itself, not by the reward
        // that follows.
        EXPECT_FALSE(DoubleButton(chest, 0).interactable);
        RunSeconds(0.5);
        EXPECT_EQ(Key(c.key), before + 6);
        EXPECT_EQ(Toasts(c.toast), 1);
        chest.DestroyMe();
        RunSeconds(4);
    }
}

TEST_F(LootPanelsTest, DoubleWithoutAnAdGrantsNothingAndLeavesTheButtonSpent) {
    StartLevel("LegacyDungeon", false);
    // Counted before the chest exists. A handler left behind by the claim would make the final
    // count one higher.
    const std::size_t handlers = RewardAdsManagerScript::OnAdNotAvailable.Count();
    const int chings = Key("Chings");
    LootSystem& chest = Open(LootItems::Chings, 25);
    ASSERT_TRUE(Tap("DoubleButton"));
    RunSeconds(1);
    // The 25 come from the opening alone; a paid ad would have made it 50.
    EXPECT_EQ(Key("Chings"), chings + 25);
    EXPECT_FALSE(DoubleButton(chest, 0).interactable);
    EXPECT_EQ(Toasts(RewardAdsManagerScript::kAdNotAvailable), 1);
    EXPECT_EQ(RewardAdsManagerScript::OnAdNotAvailable.Count(), handlers) << "the claim's handler removed itself";
}

// An ad that pays after its chest is gone (removed, or a scene change during the ad) grants nothing.
TEST_F(LootPanelsTest, AnAdThatPaysAfterTheChestIsGoneGrantsNothing) {
    StartLevel();
    const int chings = Key("Chings");
    LootSystem& chest = Open(LootItems::Chings, 40);
    ASSERT_TRUE(Tap("DoubleButton"));
    // Removed after the press but before any time passes, so the reward arrives for a chest that
    // is already gone. The total stays at the 40 from the opening instead of reaching 80.
    chest.DestroyMe();
    RunSeconds(1);
    EXPECT_EQ(Key("Chings"), chings + 40);
    EXPECT_EQ(Toasts(LootSystem::kChingsDoubled), 0);
}

}  // namespace
