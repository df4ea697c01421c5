#pragma once

#include "world/HittableRewardObject.h"

// The elixir tree: holds one random elixir, dims as it is hit, and grows its leaves back after a restore. It is
// left out on devices with 1536 MB of memory or less.
class ElixirTree : public HittableRewardObject {
    KIRUE_ENTRY_POINTS(ElixirTree, engine::Component)
public:
    static constexpr int kLeastMemoryMB = 1536;
    static constexpr double kLeavesDelay = 1.3;

    engine::Ref<engine::GameObject> FullTree;
    engine::Ref<engine::GameObject> BrokenTree;
    engine::Ref<engine::GameObject> Leaves;
    engine::Color EnerElixirColor{1, 1, 1, 1};
    engine::Color divineElixirColor{1.2f, 0.7f, 0, 1};
    engine::Color mienaiElixirColor{0, 0.24f, 1.1f, 1};
    engine::Color opiumElixirColor{0.36f, 0.2f, 1.1f, 1};
    engine::Color tatariElixirColor{1.3f, 0, 0, 1};
    engine::Color LifeElixirColor{0, 1.2f, 0, 1};
    engine::Color kiElixirColor{0, 1, 1, 1};

    void SetRandomItemForReward() override;
    void PlayResetBoxAnimation() override;
    void EnableLeaves();

protected:
    bool LeavesAtStart() const override;
    void GlowAtStart() override;
    float HitGlowFactor(float f) const override;
    bool GlowsOnAllMaterials() const override { return true; }
    void ShowParts(bool shown) override;
    void OnBreak() override;
};

KIRUE_ENTRIES(ElixirTree, KIRUE_ENTRY(ElixirTree, SetRandomItemForReward), KIRUE_ENTRY(ElixirTree, GiveLootToPlayer),
              KIRUE_ENTRY(ElixirTree, ShowAd), KIRUE_ENTRY(ElixirTree, OnInteractButtonClick),
              KIRUE_ENTRY(ElixirTree, OnInteractButtonClickWithNoAd), KIRUE_ENTRY(ElixirTree, ResetBox),
              KIRUE_ENTRY(ElixirTree, PlayResetBoxAnimation), KIRUE_ENTRY(ElixirTree, EnableLeaves))
