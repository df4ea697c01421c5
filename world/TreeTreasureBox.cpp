/*
 * Supplies the tree box's own steps to the shared hittable box: whether it leaves at start, how it
 * glows, and what it holds. A draw sets the item, its quantity and defaultColor together, and
 * later glows scale that colour, so the light matches the reward.
 */
#include "world/TreeTreasureBox.h"

#include "menus/TutorialScript.h"
#include "platform/core/Random.h"

namespace {

using loot::LootItems;

}  // namespace

bool TreeTreasureBox::LeavesAtStart() const { return !TutorialScript::TutorialShowed; }

// Dark at first; the reward is drawn after.
void TreeTreasureBox::GlowAtStart() {
    Glow(Scaled(defaultColor, 0));
    SetRandomItemForReward();
}

// It brightens as it is hit.
float TreeTreasureBox::HitGlowFactor(float f) const {
    // Runs from MaxEmissionIntensity at f = 0 to MinEmissionIntensity at f = 1, so the glow grows
    // as f falls.
    return MaxEmissionIntensity + f * (MinEmissionIntensity - MaxEmissionIntensity);
}

void TreeTreasureBox::SetRandomItemForReward() {
    struct Reward {
        LootItems item;
        int min, max;
        engine::Color color;
    };
    const engine::Color grey{2, 2, 2, 2};
    const Reward rewards[] = {
        {LootItems::CommonBullet, 2, 2, grey},
        {LootItems::SmokeBomb, 2, 2, grey},
        {LootItems::FlyingBomb, 1, 1, flyingBombColor},
        {LootItems::Shuriken, 2, 2, shurikenColor},
        {LootItems::FlyingBefriender, 1, 1, flyingBefrienderColor},
        {LootItems::ParalyticBomb, 1, 1, paralyticBombColor},
        {LootItems::LeapingShuriken, 2, 2, shurikenColor},
        {LootItems::Chings, 50, 99, chingsColor},
        {LootItems::GreenMoti, 1, 2, greenMotiColor},
        {LootItems::BlueMoti, 1, 1, blueMotiColor},
        {LootItems::SilverBullet, 1, 1, blueMotiColor},
        {LootItems::BeastBullet, 1, 1, flyingBombColor},
        {LootItems::ExpandingShuriken, 1, 1, shurikenColor},
    };
    // The 13 must match the number of rows above; each row's min and max then bound the quantity,
    // such as 50 and 99 for Chings.
    const Reward& reward = rewards[engine::Random::Default().Range(0, 13)];
    RewardItem = reward.item;
    RewardItemQuantity = loot::DrawQuantity(reward.min, reward.max);
    defaultColor = reward.color;
}

void TreeTreasureBox::PlayResetBoxAnimation() {
    HittableRewardObject::PlayResetBoxAnimation();
    // Uses the colour of the latest draw; no new reward is drawn here.
    Glow(Scaled(defaultColor, MinEmissionIntensity));
    isBroken = false;
    ResetButtonClicked = false;
}
