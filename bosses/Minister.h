#pragma once

#include <string_view>

#include "bosses/BaseBossAI.h"

// What the three ministers share on the boss base: a minister guards its own place, fights from where it stands
// (the base step only turns it to face its opponent) with a close attack near it and two long attacks taken in
// turn from afar, holds still after an area attack below 70 % health, and never returns once defeated: at
// creation it removes itself and its place's gate trigger when its defeat is stored. How the three differ (the
// close range, the intro, their clips' effects) is each one's `Kind` and its own receiver entries.
class Minister : public BaseBossAI {
    KIRUE_ENTRY_POINTS(Minister, BaseBossAI)
public:
    static constexpr float kCrossFade = 0.25f;
    static constexpr float kIntroOffset = 0.7f;
    static constexpr double kHoldAfterAreaAttack = 6;

    struct Kind {
        float closeRange = 4;
        // Plays "Intro" when the fight starts.
        bool intro = false;
    };

    engine::Ref<engine::GameObject> CloseGateTrigger;
    float CloseRange = 4;
    int LongRangeAttackIndex = 0;
    bool doNothing = false;

    void OnOpponentFound() override;
    void OnGettingContinuousDamage() override;

    void DisableDoNothing() { doNothing = false; }

    void Awake() override;
    void Update() override;

protected:
    explicit Minister(Kind kind) : CloseRange(kind.closeRange), m_kind(kind) {}
    // An effect of the clips that the ministers make only below 70 % health.
    void SpawnDetachedBelowHalfHealth(const engine::Template& effect);
    // "SpawnAreaAttackHalfHealth": below 70 % health the second area attack, and the minister holds still 6 s.
    void SpawnAreaAttackHalfHealth(const engine::Template& areaAttack);

private:
    void StartAttack(std::string_view state);
    Kind m_kind;
};

KIRUE_ENTRIES(Minister, KIRUE_ENTRY(Minister, DisableDoNothing))
