#pragma once

#include <string>
#include <vector>

#include "bosses/BossKit.h"
#include "bosses/HunterBoss.h"
#include "enemies/EnemyRules.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace engine {
class AnimationEventReceiver;
class Animator;
class Health;
class HitBox;
class Motor;
class Text;
class TrailRenderer;
struct DamageRecord;
}  // namespace engine
class EnemyPreferences;
class ManaBall;

// The first hunter, "Surdoi Mi Lv. 1": the boss of the first level's tutorial fight, and a hunter or a called
// friend in the arena. It stands outside the boss base with a smaller boss logic of its own: no navigation agent
// (the animation carries it while it follows), a fight that starts within 15 m without a sight test, no stagger
// bar, stun or finisher prompt, an uninterruptible attack only once something makes it available (then every
// 10 s at most), an escape after 4 hits within 2 s, and the tutorial's perfect-dodge and uninterrupted-attack
// lessons. Every step it shares with the base comes from the boss kit.
class SurdoiMi : public engine::Component, public HunterBoss {
    KIRUE_ENTRY_POINTS(SurdoiMi, engine::Component)
public:
    static constexpr std::string_view kObjectName = "Surdoi Mi Lv. 1";
    static constexpr float kAttackRange = 2;
    static constexpr float kFightStartDistance = 15;
    static constexpr float kLookFactor = 3;
    static constexpr float kContinueAttackDistance = 4;
    static constexpr double kContinuousHitsSeconds = 2;
    static constexpr int kEscapeHits = 3;  // more than this within the series
    static constexpr double kUninterruptedCooldown = 10;
    static constexpr double kStartFightSoundDelay = 1;
    static constexpr double kSilverBulletStagger = 3;
    static constexpr float kCompanionHealthFraction = 0.4f;
    static constexpr float kDodgeIgnoredBelow = 0.4f;

    // ---- scene values ------------------------------------------------------------------------------------
    std::string OpponentTag;
    engine::Ref<engine::GameObject> WeaponDamageCollider;
    engine::Ref<engine::TrailRenderer> WeaponTrail;
    int UramiAmount = 50;
    engine::Ref<engine::GameObject> HealthBar;
    engine::Ref<engine::Text> EnemyName;
    engine::Ref<engine::Text> CurrentHealth;
    engine::Ref<engine::Text> MaximumHealth;
    engine::Ref<engine::GameObject> UnInterruptedImage;
    engine::AudioClipRef StartFightSound;
    engine::Template LeftBloodSlashVFX;
    engine::Template RightBloodSlashVFX;
    engine::Template MiddleBloodSlashVFX;
    engine::Template GreatSwordSABloodDamageVFX;
    engine::Template HitEffect;
    engine::Template BigHitEffects;
    std::vector<engine::Template> CameraShakes;
    engine::Template ManaBallPrefab;
    engine::Template EarthImpactEffects;

    // ---- found at start ----------------------------------------------------------------------------------
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Health> HealthController;
    engine::Ref<engine::AnimationEventReceiver> receiver;
    engine::Ref<EnemyPreferences> enemyPreferences;
    engine::Ref<engine::Health> playerHealthController;
    float CriticalHealth = 0.15f;

    // ---- state -------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Opponent;
    bool isDead = false;
    bool isStaggered = false;
    bool isDodging = false;
    bool isFollowing = false;
    bool isAttacking = false;
    bool isInAttackAnimation = false;
    bool DontGetInterrupt = false;
    bool FightStarted = false;
    bool UnInterruptedAttackAvailable = false;
    enemy_rules::KnockBack knockBack;
    int hitCount = 0;
    float hitCountTimer = 0;
    engine::Ref<::ManaBall> ManaBall;

    // ---- the fighter the arena sees ------------------------------------------------------------------------
    void OnOpponentFound() override;
    void SetOpponent(engine::GameObject& opponent) override { Opponent = &opponent; }
    engine::GameObject* CurrentOpponent() const override { return Opponent.get(); }
    bool IsDead() const override { return isDead; }

    // ---- the animation events ------------------------------------------------------------------------------
    void SetAttackBoolTrue();
    void SetAttackBoolFalse();
    void SetInterruptionBool();
    void SetDodgeBool();
    void SetIsInAttackAnimationBoolFalse() { isInAttackAnimation = false; }

    // ---- clip entry points and delayed calls -------------------------------------------------------------------
    void EnablePerfectDodgeDuration(float seconds);
    void DisablePerfectDodgeDuration();
    void EnableCameraShake(int index);
    void InstantiateEarthImpactEffects();
    void GiveUramiToPlayer();
    void EnableUnInterruptedAttackAvailability() { UnInterruptedAttackAvailable = true; }
    void DisableUnInterruptedImage();
    void PlayStartFightSound();
    void DisableStaggered() { isStaggered = false; }

    // ---- listeners ----------------------------------------------------------------------------------------------
    void OnRecieveDamage(const engine::DamageRecord& damage);
    void onDead(engine::GameObject& self);
    void OnOpponentDead(engine::GameObject& opponent);
    void OnPlayerDodge();
    void Dodge();

    float CheckDistance() const;
    void FollowOpponent(bool active);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LinkOpponent(engine::GameObject& opponent);
    void React(const engine::DamageRecord& damage);
    void LookAtOpponent();
    void QuickLookAtOpponent();
    bool OpponentIsPlayer() const;
    void BindEvent(int index, const char* name, void (SurdoiMi::*handler)());

    boss_kit::Subscriptions m_opponentLinks;
};

KIRUE_ENTRIES(SurdoiMi, KIRUE_ENTRY(SurdoiMi, OnOpponentFound), KIRUE_ENTRY(SurdoiMi, SetAttackBoolTrue),
              KIRUE_ENTRY(SurdoiMi, SetAttackBoolFalse), KIRUE_ENTRY(SurdoiMi, SetInterruptionBool),
              KIRUE_ENTRY(SurdoiMi, SetDodgeBool), KIRUE_ENTRY(SurdoiMi, SetIsInAttackAnimationBoolFalse),
              KIRUE_ENTRY(SurdoiMi, EnablePerfectDodgeDuration), KIRUE_ENTRY(SurdoiMi, DisablePerfectDodgeDuration),
              KIRUE_ENTRY(SurdoiMi, EnableCameraShake), KIRUE_ENTRY(SurdoiMi, InstantiateEarthImpactEffects),
              KIRUE_ENTRY(SurdoiMi, GiveUramiToPlayer), KIRUE_ENTRY(SurdoiMi, EnableUnInterruptedAttackAvailability),
              KIRUE_ENTRY(SurdoiMi, DisableUnInterruptedImage), KIRUE_ENTRY(SurdoiMi, PlayStartFightSound),
              KIRUE_ENTRY(SurdoiMi, DisableStaggered), KIRUE_ENTRY(SurdoiMi, OnPlayerDodge),
              KIRUE_ENTRY(SurdoiMi, Dodge))
