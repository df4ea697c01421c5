/*
 * Declares a hittable box that overrides the base class's start, glow, reward and reset hooks,
 * while hitting, giving loot and showing ads stay with the base. The colours here are inputs to
 * the reward draw, which copies one into the box's glow colour.
 */
#pragma once

#include "world/HittableRewardObject.h"

// The tree treasure box: holds one random item of thirteen and glows brighter as it is hit. It exists only
// after the first level's tutorial.
class TreeTreasureBox : public HittableRewardObject {
    KIRUE_ENTRY_POINTS(TreeTreasureBox, engine::Component)
public:
    // Components above 1 are brighter than plain white. Some items share a colour: the beast
    // bullet takes this one, and the silver bullet takes blueMotiColor.
    engine::Color flyingBombColor{2.996078f, 0.8784314f, 0.5019608f, 1};
    engine::Color shurikenColor{0.6981132f, 1.22239f, 4, 1};
    engine::Color flyingBefrienderColor{1.895636f, 1.066669f, 5.515458f, 1};
    engine::Color paralyticBombColor{7.36357f, 1.146216f, 1.188226f, 1};
    engine::Color chingsColor{7.41958f, 5.691186f, 1.087687f, 1};
    engine::Color greenMotiColor{1.095395f, 6.634964f, 1.599079f, 1};
    engine::Color blueMotiColor{1.133557f, 4.911601f, 5.340313f, 1};

    void SetRandomItemForReward() override;
    void PlayResetBoxAnimation() override;

protected:
    bool LeavesAtStart() const override;
    void GlowAtStart() override;
    float HitGlowFactor(float f) const override;
    bool GlowsOnAllMaterials() const override { return false; }
};

// Entries this class doesn't declare, such as ResetBox, come from the base and are listed again
// under this type.
KIRUE_ENTRIES(TreeTreasureBox, KIRUE_ENTRY(TreeTreasureBox, SetRandomItemForReward),
              KIRUE_ENTRY(TreeTreasureBox, GiveLootToPlayer), KIRUE_ENTRY(TreeTreasureBox, ShowAd),
              KIRUE_ENTRY(TreeTreasureBox, OnInteractButtonClick),
              KIRUE_ENTRY(TreeTreasureBox, OnInteractButtonClickWithNoAd), KIRUE_ENTRY(TreeTreasureBox, ResetBox),
              KIRUE_ENTRY(TreeTreasureBox, PlayResetBoxAnimation))
