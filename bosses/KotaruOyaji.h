#pragma once

#include "bosses/MeleeHunter.h"

// "Kotaro Oyaji", the great-sword hunter: an opening scene over a dead gopher the first time the player meets
// it, a run when far, a leap, long attacks between 8 and 10 m and an attack after a heavy hit.
class KotaruOyaji : public MeleeHunter {
    KIRUE_ENTRY_POINTS(KotaruOyaji, MeleeHunter)
public:
    static constexpr std::string_view kOpeningScenarioKey = "KotaruOyajiOpeningScenario";
    static constexpr double kLeapSeconds = 0.9;
    static constexpr float kLeapShortOf = 3;

    engine::AudioClipRef OpponentDetectedSFX;
    engine::Template EarthImpactEffects;
    engine::Template FierySlashesEffects;
    engine::Template SparkEffects;
    engine::Template UninterruptedSlashEffects;
    engine::Template DodgeDustEffects;
    engine::Ref<engine::GameObject> DeadGopher;
    engine::Ref<engine::GameObject> BloodEffects;
    engine::Ref<engine::GameObject> WalkOnlyArea;
    bool OpeningScenarioDone = false;
    bool StartFunctionExecuted = false;

    KotaruOyaji();

    void OnOpponentFound() override;

    // ---- clip entry points ---------------------------------------------------------------------------------
    void LeapTowardsOpponentForStealth();
    void SpawnGreatSwordFierySlices();
    void InstantiateEarthImpactEffects() { SpawnDetached(EarthImpactEffects); }
    void SpawnSparkEffects() { SpawnDetached(SparkEffects); }
    void SpawnDodgeDust() { SpawnDetached(DodgeDustEffects); }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnGettingContinuousDamage() override;

protected:
    void BindAnimationEvents() override;
    bool OwnBusy() const override { return !OpeningScenarioDone; }

private:
    void LongRangeAttack();
    void OnHeavyHit(const engine::DamageRecord& damage);
    static bool OpeningSeen();
    engine::Routine Leap(engine::Vector3 from, engine::Vector3 to);
};

KIRUE_ENTRIES(KotaruOyaji, KIRUE_ENTRY(KotaruOyaji, LeapTowardsOpponentForStealth),
              KIRUE_ENTRY(KotaruOyaji, SpawnGreatSwordFierySlices),
              KIRUE_ENTRY(KotaruOyaji, InstantiateEarthImpactEffects), KIRUE_ENTRY(KotaruOyaji, SpawnSparkEffects),
              KIRUE_ENTRY(KotaruOyaji, SpawnDodgeDust))
