#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bosses/BossKit.h"
#include "bosses/HunterBoss.h"
#include "enemies/EnemyRules.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "world/LootItems.h"

namespace engine {
class AnimationEventReceiver;
class Animator;
class CapsuleCollider;
class Health;
class HitBox;
class NavMeshAgent;
class Rigidbody;
class Slider;
class Text;
class TrailRenderer;
struct DamageRecord;
}  // namespace engine
class EnemyPreferences;
class HUDController;
class ManaBall;

// The base of every boss but the first hunter: start-up with the scaling by the hunters still to come, the
// companion mode of a boss called to the player's side, detection, facing, the frame-counted knock-back, hit
// reactions with their orbs and blood, the finisher prompt at critical health, the stagger bar and its stun, the
// escape from continuous hits, the attack and interruption flags of the animation events, the perfect-dodge
// window, and the defeat: Urami, loot, the main quest's step, the ministers' records, the dead canvas and the
// rate-us pop-up. Subclasses override the virtual slots and add their attack choice in their frame step, which
// calls `BossStep` first.
class BaseBossAI : public engine::Component, public HunterBoss {
    KIRUE_ENTRY_POINTS(BaseBossAI, engine::Component)
public:
    static constexpr float kLookFactor = 12;
    static constexpr double kContinuousHitsSeconds = 2;
    static constexpr float kStaggerPerHit = 10;
    static constexpr float kStaggerDrainPerFrame = 0.1f;
    static constexpr float kStaggerMaximum = 100;
    static constexpr double kStunDelay = 0.83;
    static constexpr double kStunSeconds = 3;
    static constexpr float kHalfHealthFraction = 0.7f;
    static constexpr float kCompanionHealthFraction = 0.3f;
    static constexpr int kCompanionDetectRange = 30;
    static constexpr int kDeathSlideFrames = 15;
    static constexpr double kPaymentDelay = 2;
    static constexpr double kFinisherUramiDelay = 1;
    static constexpr double kFinisherLootDelay = 8;
    static constexpr double kDeadCanvasDelay = 2;
    static constexpr float kLootHeight = 0.3f;
    static constexpr std::string_view kMainQuestUpdated = "Quests/Main Quest Updated";

    // ---- scene values ------------------------------------------------------------------------------------
    std::string OpponentTag;
    int DetectRange = 10;
    int DamageValue = 15;
    int uninterruptedAttackDamageValue = 30;
    int ContinuousGettingHitLimit = 4;
    engine::Ref<engine::GameObject> WeaponDamageCollider;
    engine::Ref<engine::TrailRenderer> WeaponTrail;
    engine::Ref<engine::Transform> ChestTransform;
    bool DetectOpponent = false;
    engine::Ref<engine::GameObject> HealthBar;
    engine::Ref<engine::Text> EnemyName;
    engine::Ref<engine::Text> CurrentHealth;
    engine::Ref<engine::Text> MaximumHealth;
    engine::Ref<engine::GameObject> UnInterruptedImage;
    engine::Ref<engine::GameObject> FinisherMoveImage;
    engine::Ref<engine::Slider> staggeredBar;
    engine::Ref<engine::GameObject> StunObject;
    engine::Template LootItemPrefab;
    engine::Template AudioSourcePrefab;
    engine::Template ManaBallPrefab;
    engine::Template LightCameraShake;
    engine::Template LeftBloodSlashVFX;
    engine::Template RightBloodSlashVFX;
    engine::Template MiddleBloodSlashVFX;
    engine::Template GreatSwordSABloodDamageVFX;
    engine::Template MiddleGushBloodSlashVFX;
    engine::Template HitEffect;
    engine::Template BigHitEffects;
    engine::Template BossDeadCanvas;
    float CriticalHealth = 0.15f;
    int UramiAmount = 1020;

    // ---- found at start --------------------------------------------------------------------------------------
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Health> HealthController;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::CapsuleCollider> capsule;
    engine::Ref<EnemyPreferences> enemyPreferences;
    engine::Ref<engine::AnimationEventReceiver> receiver;
    engine::Ref<engine::HitBox> WeaponDamageComponent;

    // ---- state -----------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> Opponent;
    engine::Ref<engine::GameObject> Player;
    bool isDead = false;
    bool isStaggered = false;
    bool isDodging = false;
    bool isFollowing = false;
    bool isAttacking = false;
    bool DontGetInterrupt = false;
    bool isGettingDamage = false;
    bool AttackAnimationTriggered = false;
    bool dontLookAtOpponent = false;
    bool FightStarted = false;
    bool isOpponentDead = false;
    bool healthIsHalf = false;
    bool dontTakeBackwardForce = false;
    // GiveBackwardForce, its counter, ForceDuration (4), ForceDirection and giveDirection.
    enemy_rules::KnockBack knockBack;
    int hitCount = 0;
    float hitCountTimer = 0;
    int randomContinuousGettingHitLimit = 4;
    engine::Ref<::ManaBall> ManaBall;
    // Raised whenever an attack's hit box is switched on; opponents that dodge listen.
    engine::Event<> OnAttack;

    // ---- engine hooks ------------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- the virtual slots, in order ---------------------------------------------------------------------------
    // The frame step (`Update`, above) is the first slot: the base's runs `BossStep` alone, and a subclass's
    // runs it first and then its own choice.
    void OnOpponentFound() override;
    virtual void OnRecieveDamage(const engine::DamageRecord& damage);
    virtual void OnRecieveDamageListener() {}
    virtual void onDead(engine::GameObject& self);
    virtual void OnOpponentRevived();
    virtual void OnOpponentAttack() {}
    virtual void OnGettingContinuousDamage() {}
    virtual void SetAttackBool(bool active);
    virtual void SetInterruptionBool(bool active);
    virtual void Smoked();
    virtual void Paralyzed();
    virtual void SetisDodgingBool(bool active);
    virtual void SetAttackAnimationTriggeredBool(bool active);

    // ---- the fighter the arena sees ------------------------------------------------------------------------------
    void SetOpponent(engine::GameObject& opponent) override { Opponent = &opponent; }
    engine::GameObject* CurrentOpponent() const override { return Opponent.get(); }
    bool IsDead() const override { return isDead; }

    // ---- operations ---------------------------------------------------------------------------------------------
    void SetDontLookAtOpponentBool(bool active) { dontLookAtOpponent = active; }
    void SetisGettingDamageBool(bool active) { isGettingDamage = active; }
    void OnOpponentDead(engine::GameObject& opponent);
    void SetIsOpponentDeadBoolFalse() { isOpponentDead = false; }
    void DisableUnInterruptedImage();
    void EnablePerfectDodgeDuration(float duration);
    void DisablePerfectDodgeDuration();
    void SpawnLightCamShake();
    void PlayAudio(const engine::AudioClipRef& clip, float volume);
    void OnStaggeredBarValueChanged(float value);
    // A cross-fade of the boss's animator in fixed time, 0.25 s by default.
    void CrossFade(std::string_view state, float seconds = 0.25f);
    void Staggered();
    void Stunned();
    void DisableStaggered();

    // The defeat's steps, reached by delayed calls and the finisher animation.
    void GiveUramiToPlayer();
    void GiveLootToPlayer();
    void SpawnBossDeadCanvas();
    void ShowRateUsPopup();
    void EnableRigidbodyCollision();

    // ---- utilities ------------------------------------------------------------------------------------------------
    // Planar distance to the opponent; 0 without one.
    float CheckDistance() const;
    bool CheckIfOpponentIsOnTheSamePlane() const;
    void LookAtOpponent();
    void QuickLookAtOpponent();
    bool CheckForWallBehind() const;
    bool OpponentIsPlayer() const;
    // The stored "randomizedTotalLevel1BossesListCount" gives the start's bonus in percent: 30 with none left,
    // 4 less per hunter still to come.
    static int ScalingBonus(int huntersLeft);
    // The loot's first slot, row 0 to 12, and the sword of a class and tier.
    static loot::LootItems LootRow(int row, int& minimum, int& maximumExclusive);
    static loot::LootItems LootSword(int weaponClass, int tier);

protected:
    // The base's frame step: knock-back, detection, continuous hits, the stagger drain and facing. False when
    // the subclass's choice has nothing to do this frame (dead, the opponent dead, or the fight not started).
    bool BossStep();
    // Binds receiver entries 0 to 12; subclasses bind theirs from 13 after calling it.
    virtual void BindAnimationEvents();
    // Binds one receiver entry to an argument-less handler; a missing entry is logged.
    void BindEvent(int index, std::string_view name, std::function<void()> handler);
    // Creates the template at the boss's transform, then moves it to world space; or as a child of the boss.
    engine::GameObject* SpawnDetached(const engine::Template& effect);
    engine::GameObject* SpawnAsChild(const engine::Template& effect);
    void SetAnimatorBool(std::string_view name, bool value);
    void SetAnimatorTrigger(std::string_view name);
    engine::Transform& ChestPoint() const;
    // Whether the start-up (after the companion road) has run, for subclasses' enable hooks.
    bool started() const { return m_started; }
    // The boss was started as a called companion: no scaling, the fight at once.
    bool IsCompanion() const;

private:
    void SetUp();
    void ScaleByHuntersLeft();
    void StartAsCompanion();
    void DrawContinuousHitLimit();
    void LinkOpponent(engine::GameObject& opponent);
    void React(const engine::DamageRecord& damage);
    void StartKnockBack(const engine::DamageRecord& damage);
    void Stagger(std::string_view state, bool showStunObject);
    void StopAfterDeath();
    void LetGoOfPlayer();
    void AdvanceMainQuest();
    void RecordMinister();
    static HUDController* Hud();

    boss_kit::Subscriptions m_opponentLinks;
    bool m_started = false;
    bool m_paid = false;
};

KIRUE_ENTRIES(BaseBossAI, KIRUE_ENTRY(BaseBossAI, OnOpponentFound), KIRUE_ENTRY(BaseBossAI, OnOpponentRevived),
              KIRUE_ENTRY(BaseBossAI, OnOpponentAttack), KIRUE_ENTRY(BaseBossAI, OnGettingContinuousDamage),
              KIRUE_ENTRY(BaseBossAI, SetAttackBool), KIRUE_ENTRY(BaseBossAI, SetInterruptionBool),
              KIRUE_ENTRY(BaseBossAI, Smoked), KIRUE_ENTRY(BaseBossAI, Paralyzed),
              KIRUE_ENTRY(BaseBossAI, SetisDodgingBool), KIRUE_ENTRY(BaseBossAI, SetAttackAnimationTriggeredBool),
              KIRUE_ENTRY(BaseBossAI, SetDontLookAtOpponentBool), KIRUE_ENTRY(BaseBossAI, SetisGettingDamageBool),
              KIRUE_ENTRY(BaseBossAI, SetIsOpponentDeadBoolFalse), KIRUE_ENTRY(BaseBossAI, DisableUnInterruptedImage),
              KIRUE_ENTRY(BaseBossAI, EnablePerfectDodgeDuration), KIRUE_ENTRY(BaseBossAI, DisablePerfectDodgeDuration),
              KIRUE_ENTRY(BaseBossAI, SpawnLightCamShake), KIRUE_ENTRY(BaseBossAI, QuickLookAtOpponent),
              KIRUE_ENTRY(BaseBossAI, Staggered), KIRUE_ENTRY(BaseBossAI, Stunned),
              KIRUE_ENTRY(BaseBossAI, DisableStaggered), KIRUE_ENTRY(BaseBossAI, GiveUramiToPlayer),
              KIRUE_ENTRY(BaseBossAI, GiveLootToPlayer), KIRUE_ENTRY(BaseBossAI, SpawnBossDeadCanvas),
              KIRUE_ENTRY(BaseBossAI, ShowRateUsPopup), KIRUE_ENTRY(BaseBossAI, EnableRigidbodyCollision))
