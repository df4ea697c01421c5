/*
 * Picks one elixir at random and shows its kind through the colour the tree glows in, at full
 * intensity when the tree is whole. The draw sets item, quantity and colour together, so the glow
 * always matches the reward. A break hides the whole tree and its leaves; a restore lights the
 * glow first and brings the leaves back after a delay, and only then does the tree count as
 * unbroken.
 */
#include "world/ElixirTree.h"

#include "app/StoredValues.h"
#include "platform/core/Random.h"
#include "platform/device/Device.h"
#include "player/SetPlayerStates.h"

namespace {

using loot::LootItems;

}  // namespace

bool ElixirTree::LeavesAtStart() const { return engine::Device::systemMemorySize() <= kLeastMemoryMB; }

void ElixirTree::GlowAtStart() {
    SetRandomItemForReward();
    Glow(Scaled(defaultColor, MaxEmissionIntensity));
}

// It dims as it is hit.
float ElixirTree::HitGlowFactor(float f) const {
    // Runs in a straight line from MinEmissionIntensity at f = 0 to MaxEmissionIntensity at f = 1.
    return MinEmissionIntensity + f * (MaxEmissionIntensity - MinEmissionIntensity);
}

// Hiding is skipped once the tree is broken, so the broken parts stay in view.
void ElixirTree::ShowParts(bool shown) {
    if (!BrokenTree) return;
    if (shown) BrokenTree->SetActive(true);
    else if (!isBroken) BrokenTree->SetActive(false);
}

void ElixirTree::OnBreak() {
    if (FullTree) FullTree->SetActive(false);
    if (Leaves) Leaves->SetActive(false);
}

void ElixirTree::SetRandomItemForReward() {
    struct Reward {
        LootItems item;
        int min, max;
        engine::Color color;
    };
    const int r = engine::Random::Default().Range(0, 9);
    Reward reward{};
    switch (r) {
        case 0: reward = {LootItems::LifeElixir, 4, 6, LifeElixirColor}; break;
        case 1: reward = {LootItems::KiElixir, 1, 2, kiElixirColor}; break;
        case 2: reward = {LootItems::ManaElixir, 1, 3, EnerElixirColor}; break;
        case 3: reward = {LootItems::AnaesthesiaElixir, 1, 2, opiumElixirColor}; break;
        case 5: reward = {LootItems::BlackPoisonElixir, 1, 2, engine::Color::Black()}; break;
        case 6: {
            // The divine elixir is rare; a miss is the cursed one, as r = 4 gives.
            const int chance = stored_values::Int("ElixirTree", SetPlayerStates::kRareItemsLootChances, 0);
            // With a stored chance of 10, draws 1 to 9 give the divine elixir; with the fallback
            // of 0 no draw does.
            reward = engine::Random::Default().Range(1, 101) < chance
                         ? Reward{LootItems::DivineElixir, 1, 1, divineElixirColor}
                         : Reward{LootItems::CursedPowerElixir, 1, 1, tatariElixirColor};
            break;
        }
        case 7: reward = {LootItems::InvisibleElixir, 1, 2, mienaiElixirColor}; break;
        case 8: reward = {LootItems::WaterElixir, 1, 1, kiElixirColor}; break;
        default: reward = {LootItems::CursedPowerElixir, 1, 1, tatariElixirColor}; break;  // r = 4
    }
    RewardItem = reward.item;
    RewardItemQuantity = loot::DrawQuantity(reward.min, reward.max);
    defaultColor = reward.color;
}

// Until EnableLeaves runs 1.3 s later, isBroken and ResetButtonClicked keep their values.
void ElixirTree::PlayResetBoxAnimation() {
    HittableRewardObject::PlayResetBoxAnimation();
    Glow(Scaled(defaultColor, MaxEmissionIntensity));
    Invoke("EnableLeaves", kLeavesDelay);
}

void ElixirTree::EnableLeaves() {
    RestartOpenVfx();
    if (FullTree) FullTree->SetActive(true);
    if (Leaves) Leaves->SetActive(true);
    isBroken = false;
    ResetButtonClicked = false;
}
