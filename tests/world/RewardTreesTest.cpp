/*
 * Puts two hittable reward objects, an elixir tree and a treasure box, through scripted random
 * draws, damage and elapsed time. The tests build them with the scene builders through the
 * fixture, then check the drawn item, the glow, survival of the first frame, or the cycle of
 * break, chest and restore. Random results are fixed by scripting the default generator before the
 * draw, and delays are checked by running the clock to just before and just after the expected
 * moment.
 */
#include <gtest/gtest.h>

#include "platform/controller/Health.h"
#include "platform/device/Device.h"
#include "platform/effects/Effects.h"
#include "tests/world/LootFixture.h"
#include "world/ElixirTree.h"
#include "world/TreeTreasureBox.h"

namespace {

using loot::LootItems;
using loot_testing::IntDraw;
using loot_testing::LootTest;

// Starts a level for each test and sets the rare chance to 5, the number the elixir table's two
// rows for r = 6 depend on.
class RewardTreesTest : public LootTest {
protected:
    void SetUp() override {
        StartLevel();
        engine::Prefs::SetInt("RareItemsLootChances", 5);
    }
    // The position is set before the builder runs, so whatever the builder adds starts out there.
    // The builder has to put a T on the object, because the result of the lookup is dereferenced.
    template <class T>
    T& Make(void (*build)(engine::GameObject&), const char* name, engine::Vector3 at = {0, 0, 2}) {
        engine::GameObject& object = Object(name);
        object.transform().SetPosition(at);
        build(object);
        return *object.GetComponent<T>();
    }
    ElixirTree& Tree() { return Make<ElixirTree>(loot_scenes::BuildElixirTree, "ElixirTree"); }
    TreeTreasureBox& Box() { return Make<TreeTreasureBox>(loot_scenes::BuildTreeTreasureBox, "TreeTreasureBox"); }
    // Reads the first renderer only, so the object needs at least one; tests that care about
    // further materials look at them directly.
    static engine::Color GlowOf(HittableRewardObject& object) {
        return object.renderers[0]->material().GetColor(HittableRewardObject::kEmissionColor);
    }
    // Damage goes to the Health component rather than to the reward object, so the tests also
    // cover how the object reacts to a change in its health.
    static void Hit(HittableRewardObject& object, float damage) {
        object.GetComponent<engine::Health>()->TakeDamage(engine::DamageRecord(damage));
    }
    // The chest the break made, with what it gave.
    LootSystem* ChestOf(HittableRewardObject& object) {
        // A chest is matched by place alone: within 0.001 of the point 0.3 above the object. If
        // several stand there, the first one found is returned, so tests that break objects keep
        // one object at a spot.
        for (LootSystem* chest : engine->FindObjectsOfType<LootSystem>())
            if (engine::Vector3::Distance(chest->transform().position(),
                                          object.transform().position() + engine::Vector3{0, 0.3f, 0}) < 1e-3f)
                return chest;
        return nullptr;
    }
};

// One table row: the draws to script, then the item and quantity they must lead to. The first draw
// picks the item; the others are used by that item's own branch.
struct TreeDraw {
    int r;
    std::vector<float> more;  // the draws after r
    LootItems item;
    int quantity;
};

TEST_F(RewardTreesTest, TheElixirTreeDrawsOneOfNineElixirs) {
    ElixirTree& tree = Tree();
    // IntDraw(value, low, high) scripts a draw that comes out as value, with high itself out of
    // range, so r runs from 0 to 8. Row 0 then draws 6 from 4 to 6 and expects six life elixirs. A
    // row with no further draws has a fixed quantity.
    const TreeDraw draws[] = {
        {0, {IntDraw(6, 4, 7)}, LootItems::LifeElixir, 6},
        {1, {IntDraw(1, 1, 3)}, LootItems::KiElixir, 1},
        {2, {IntDraw(3, 1, 4)}, LootItems::ManaElixir, 3},
        {3, {IntDraw(2, 1, 3)}, LootItems::AnaesthesiaElixir, 2},
        {4, {}, LootItems::CursedPowerElixir, 1},
        {5, {IntDraw(1, 1, 3)}, LootItems::BlackPoisonElixir, 1},
        {6, {IntDraw(4, 1, 101)}, LootItems::DivineElixir, 1},   // rare: a draw below 5
        {6, {IntDraw(5, 1, 101)}, LootItems::CursedPowerElixir, 1},  // not rare: as r = 4
        {7, {IntDraw(2, 1, 3)}, LootItems::InvisibleElixir, 2},
        {8, {}, LootItems::WaterElixir, 1},
    };
    for (const TreeDraw& d : draws) {
        SCOPED_TRACE(d.r);
        // The item draw must come first in the script, as the method takes the values in order.
        std::vector<float> script{IntDraw(d.r, 0, 9)};
        script.insert(script.end(), d.more.begin(), d.more.end());
        engine::Random::Default().Script(script);
        tree.SetRandomItemForReward();
        // A leftover value would mean that the method drew fewer times than the row lists.
        EXPECT_EQ(engine::Random::Default().ScriptedLeft(), 0u);
        EXPECT_EQ(tree.RewardItem, d.item);
        EXPECT_EQ(tree.RewardItemQuantity, d.quantity);
    }
    // The last row drew a water elixir, which is expected to glow in the ki elixir's colour.
    EXPECT_EQ(tree.defaultColor, tree.kiElixirColor);
    // With r = 5 the black poison elixir is drawn, and its glow is black. Only the colour is
    // checked, so the second draw is a plain 0.
    engine::Random::Default().Script({IntDraw(5, 0, 9), 0});
    tree.SetRandomItemForReward();
    EXPECT_EQ(tree.defaultColor, engine::Color::Black());
}

TEST_F(RewardTreesTest, TheTreasureBoxDrawsOneOfThirteenItems) {
    TreeTreasureBox& box = Box();
    // Here r runs from 0 to 12, and just two rows draw again: for r = 7 the second draw is the
    // quantity itself, 99 out of 50 to 99.
    const TreeDraw draws[] = {
        {0, {}, LootItems::CommonBullet, 2},      {1, {}, LootItems::SmokeBomb, 2},
        {2, {}, LootItems::FlyingBomb, 1},        {3, {}, LootItems::Shuriken, 2},
        {4, {}, LootItems::FlyingBefriender, 1},  {5, {}, LootItems::ParalyticBomb, 1},
        {6, {}, LootItems::LeapingShuriken, 2},   {7, {IntDraw(99, 50, 100)}, LootItems::Chings, 99},
        {8, {IntDraw(1, 1, 3)}, LootItems::GreenMoti, 1}, {9, {}, LootItems::BlueMoti, 1},
        {10, {}, LootItems::SilverBullet, 1},     {11, {}, LootItems::BeastBullet, 1},
        {12, {}, LootItems::ExpandingShuriken, 1},
    };
    for (const TreeDraw& d : draws) {
        SCOPED_TRACE(d.r);
        std::vector<float> script{IntDraw(d.r, 0, 13)};
        script.insert(script.end(), d.more.begin(), d.more.end());
        engine::Random::Default().Script(script);
        box.SetRandomItemForReward();
        EXPECT_EQ(engine::Random::Default().ScriptedLeft(), 0u);
        EXPECT_EQ(box.RewardItem, d.item);
        EXPECT_EQ(box.RewardItemQuantity, d.quantity);
    }
    // The last row, the expanding shuriken, leaves the box with the shuriken colour.
    EXPECT_EQ(box.defaultColor, box.shurikenColor);
}

// The tree glows full at first and dims as it is hit; the box starts dark and brightens.
TEST_F(RewardTreesTest, HitsDimTheTreeAndBrightenTheBox) {
    ElixirTree& tree = Tree();
    TreeTreasureBox& box = Box();
    Frames(1);
    EXPECT_EQ(GlowOf(tree), tree.defaultColor);
    EXPECT_EQ(GlowOf(box).r, 0);
    // The hits are fractions of each object's own maximum, so the test holds whatever health the
    // builders give.
    const float treeHealth = float(tree.GetComponent<engine::Health>()->maxHealth());
    const float boxHealth = float(box.GetComponent<engine::Health>()->maxHealth());
    Hit(tree, treeHealth / 4);
    Hit(box, boxHealth / 4);
    // After losing a quarter of its health the tree keeps 0.75 of its colour, while the box has
    // gained 0.25 of its own.
    EXPECT_NEAR(GlowOf(tree).r, tree.defaultColor.r * 0.75f, 1e-4);
    EXPECT_NEAR(GlowOf(box).r, box.defaultColor.r * 0.25f, 1e-4);
    // The tree's glow is on every material, the box's on the first.
    EXPECT_EQ(tree.renderers[0]->materials[1]->GetColor(HittableRewardObject::kEmissionColor), GlowOf(tree));
    EXPECT_EQ(box.renderers[0]->materials[1]->GetColor(HittableRewardObject::kEmissionColor).r, 0);
}

TEST_F(RewardTreesTest, TheTreeNeedsMemoryAndTheBoxTheTutorial) {
    const int memoryBefore = engine::Device::systemMemorySize();
    // The limit is exclusive: at 1536 the tree is gone after one frame, at 1537 it stays.
    for (auto [memory, stays] : {std::pair{1536, false}, std::pair{1537, true}}) {
        engine::Device::SetSystemMemorySize(memory);
        // A Ref turns false once its object is destroyed, so it can still be asked after the frame
        // that may remove the tree.
        engine::Ref<ElixirTree> tree = &Tree();
        Frames(1);
        EXPECT_EQ(bool(tree), stays) << memory;
    }
    // The memory size is set on the device, not on the tree, so it is put back before the box is
    // tested.
    engine::Device::SetSystemMemorySize(memoryBefore);
    for (bool shown : {false, true}) {
        TutorialScript::TutorialShowed = shown;
        engine::Ref<TreeTreasureBox> box = &Box();
        Frames(1);
        EXPECT_EQ(bool(box), shown);
    }
}

// Broken: a give-directly chest with the reward; one restore after an ad (0.6 s, and 1.3 s more for the tree's
// leaves) with a new reward; broken again, the second reward, and the reset button never comes back.
TEST_F(RewardTreesTest, ATreeBreaksIntoAChestAndIsRestoredOnce) {
    ElixirTree& tree = Tree();
    Frames(2);
    // The reward is copied before the break because the restore draws again into the same fields.
    const LootItems first = tree.RewardItem;
    const int firstQuantity = tree.RewardItemQuantity;
    EXPECT_TRUE(tree.HealthBar->activeSelf());
    Hit(tree, 1000);
    EXPECT_TRUE(tree.isBroken);
    EXPECT_FALSE(tree.FullTree->activeSelf());
    LootSystem* chest = ChestOf(tree);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->GiveDirectly);
    EXPECT_EQ(chest->Item1, first);
    EXPECT_EQ(chest->ItemsQuantity[0], firstQuantity);
    Frames(3);
    // The test never clicks the chest open; a give-directly chest does that by itself within these
    // frames.
    EXPECT_TRUE(chest->InteractButtonClicked);
    chest->OnOkayButtonClick();
    Frames(3);
    ASSERT_TRUE(tree.ResetButton->gameObject().activeSelf());
    EXPECT_FALSE(tree.HealthBar->activeSelf());

    tree.ShowAd();
    const double asked = engine->clocks().time;
    RunUntilTime(asked + 0.2);  // the ad has paid
    ASSERT_TRUE(tree.isReseted);
    EXPECT_FALSE(tree.ResetButton->gameObject().activeSelf());
    // The ad is taken to pay three frames after it is asked for, at asked + 0.05. The tree is then
    // due at paid + 1.9: still broken at 1.8, whole at 2.0.
    const double paid = asked + 1.0 / 60 * 3;
    RunUntilTime(paid + 0.6 + 1.3 - 0.1);
    EXPECT_TRUE(tree.isBroken);
    EXPECT_FALSE(tree.FullTree->activeSelf());
    RunUntilTime(paid + 0.6 + 1.3 + 0.1);
    EXPECT_FALSE(tree.isBroken);
    EXPECT_TRUE(tree.FullTree->activeSelf());
    EXPECT_EQ(tree.GetComponent<engine::Health>()->currentHealth(), tree.GetComponent<engine::Health>()->maxHealth());

    const LootItems second = tree.RewardItem;
    Hit(tree, 1000);
    LootSystem* again = ChestOf(tree);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Item1, second);
    Frames(3);
    again->OnOkayButtonClick();
    // A full second leaves time for the reset button to appear, so its absence is not just a
    // matter of checking too early.
    RunSeconds(1);
    EXPECT_FALSE(tree.ResetButton->gameObject().activeSelf());
}

// The box is whole again 0.6 s after the ad, at once with its marks cleared.
TEST_F(RewardTreesTest, TheBoxIsRestoredSixTenthsOfASecondAfterTheAd) {
    // Without this flag the box would be removed on its first frame.
    TutorialScript::TutorialShowed = true;
    TreeTreasureBox& box = Box();
    Frames(2);
    Hit(box, 1000);
    box.OnInteractButtonClickWithNoAd();
    const double pressed = engine->clocks().time;
    // The margin of 0.02 on each side of 0.6 is slightly more than one frame at 60 a second.
    RunUntilTime(pressed + 0.58);
    EXPECT_TRUE(box.isBroken);
    RunUntilTime(pressed + 0.62);
    EXPECT_FALSE(box.isBroken);
    // The click mark is cleared by the restore, but isReseted stays set as the record that the one
    // restore is used.
    EXPECT_FALSE(box.ResetButtonClicked);
    EXPECT_TRUE(box.isReseted);
}

}  // namespace
