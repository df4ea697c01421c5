#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/EnemyRules.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace engine {
class AnimationEventReceiver;
class Animator;
class Health;
class HitBox;
class NavMeshAgent;
class ParticleSystem;
struct DamageRecord;
}  // namespace engine
class AnimationEvents;
class EnemyPreferences;
class ManaBall;
class PlayerEvents;

// What every ordinary enemy kind shares, each rule written once: the opponent (found, switched, forgotten, with
// its subscriptions), distances, facing and steering, rest, patrol and the walk home, companion mode after
// befriending, the detection poll, the frame-counted knock-back, stagger and the player's perfect-dodge window,
// mana orbs, blood and hit effects, and the death road with its rewards. A kind sets its `rules` in its
// constructor, binds its animation events, adds its own set-up, frame step and hit handling, and overrides the
// few operations whose effect is its own. Kinds are siblings: code that must tell them apart asks for the class.
class EnemyBase : public engine::Component {
    KIRUE_ENTRY_POINTS(EnemyBase, engine::Component)
public:
    static constexpr std::string_view kPlayerTag = "Player";
    static constexpr std::string_view kEnemyTag = "Enemy";
    static constexpr std::string_view kCompanionTag = "CompanionAI";
    static constexpr int kCompanionLayer = 10;
    static constexpr double kCompanionLifetime = 120;
    // Polls of the detection, in scaled seconds.
    static constexpr double kPollSeconds = 0.5;
    static constexpr double kLowEndPollSeconds = 1;

    // ---- how one kind differs ----------------------------------------------------------------------------------
    struct DetectionRules {
        // The view angle and the count of polls with the player close behind (the humanoids).
        bool viewAngle = true;
        // The height limit from the head bone (0.5 m above it); else from the position plus the up direction.
        bool heightFromHeadBone = true;
        // The melee enemy's: a player line ending on layer 18 ends the poll (every kind but the `Assassin`).
        bool wallLayerException = false;
        // The player's DontDetectMeDemon refuses every candidate, not only the player (plant, wolf).
        bool demonFlagRefusesEveryone = false;
    };
    struct Rules {
        DetectionRules detection;
        // `CheckDistance` without an opponent.
        float distanceWithoutOpponent = 20;
        // Spherical turning factors per second: toward the opponent and toward the agent's steering point.
        float lookFactor = 10;
        float steerFactor = 5;
        enemy_rules::KnockBackMotion knockBack;
        // Frames of the ordinary death's slide; 0 for none.
        int deathSlideFrames = 15;
        // The found and resting flags live on `EnemyPreferences` (else on this component only).
        bool flagsOnPreferences = true;
        // The animator bool of walking after someone, of the companion's following and of the walk home.
        std::string_view followBool = "Follow";
        // `FollowOpponent` resumes and stops the agent (else the chase's movement is the animation's).
        bool followMovesAgent = true;
        bool goBackClearsPath = false;
        // Snaps toward the player when companion following starts (every kind faces it when it stops).
        bool companionFacesOnStart = true;
        // The opponent's attack moment is listened to (`TriggerDodge`).
        bool listensToOpponentAttacks = false;
        // Befriending, smoke and paralysis reach the behaviour.
        bool befriendable = true;
        bool smokeAndParalysis = true;
        // Companions die 120 s after befriending.
        bool companionDiesLater = true;
        // Befriending counts for the games service's achievement (the humanoids).
        bool befriendAchievement = true;
        // Rooted where it grew: resting never puts it back on its relax pose (the plant).
        bool rooted = false;
        // The animator's root motion moves the enemy only while its agent stands (the wolf runs by its clip and
        // walks by its agent, never both at once).
        bool rootMotionOnlyWhileAgentStopped = false;
        // Metres within which the detection sound is heard; 0 keeps the sound player's own.
        float detectSoundHearing = 0;
        // An ordinary death switches the ragdoll on, a finisher death after the weapon's delay.
        bool hasRagdoll = true;
        // Staggers (silver bullets) and so ends a stagger when smoked, befriended or dead.
        bool staggers = true;
        // `ForgetOpponent` says when there is nothing to forget or no player (else it forgets quietly).
        bool forgetSaysWhatIsMissing = true;
        // What `QuickLookAtOpponent` says without an opponent; empty for nothing.
        std::string_view noOpponentToFaceLine;
    };
    Rules rules;

    // ---- scene values --------------------------------------------------------------------------------------------
    bool debugStates = false;
    bool RunAfterOpponent = false;
    bool MustSpawnLootItem = false;
    bool Patrol = false;
    bool Turn180 = false;
    int PatrolScoutingDuration = 2;
    engine::Vector3 PatrolPosition;
    std::vector<engine::AudioClipRef> DetectSound;
    engine::Template AudioSourcePrefab;
    engine::Ref<engine::ParticleSystem> OpponentDetectedVFX;
    engine::Template LeftBloodSlashVFX;
    engine::Template RightBloodSlashVFX;
    engine::Template MiddleBloodSlashVFX;
    engine::Template MiddleGushBloodSlashVFX;
    engine::Template GreatSwordSABloodDamageVFX;
    engine::Template HitEffect;
    engine::Template BigHitEffects;
    engine::Template LootItemPrefab;
    engine::Template ManaBallPrefab;

    // ---- copied from the preferences at start --------------------------------------------------------------------
    float DetectRange = 15;
    int DetectAngle = 180;
    float EngageRange = 4;
    float CriticalHealth = 0.15f;
    int Level = 10;

    // ---- run-time ------------------------------------------------------------------------------------------------
    engine::Ref<engine::Animator> animator;
    engine::Ref<EnemyPreferences> enemyPreferences;
    engine::Ref<engine::Health> healthController;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::AnimationEventReceiver> animationEventReceiver;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::GameObject> Opponent;
    engine::Ref<engine::Health> opponentHealthController;
    std::string OpponentTag;
    int opponentsLayers = 0;
    engine::Ref<::ManaBall> ManaBall;
    engine::Routine patrolCourotine;
    int patrolWalkCount = 0;
    int PlayerStandingBehindSeconds = 0;
    int UramiAmount = 50;

    bool OpponentFound = false;
    bool isRelaxing = false;
    bool isFollowing = false;
    bool isRunning = false;
    bool isEngaged = false;
    bool isAttacking = false;
    bool isStaggered = false;
    bool isGettingDamage = false;
    bool isDead = false;
    bool isOpponentDead = false;
    bool DontGetInterrupt = false;
    bool dontLookAtOpponent = false;
    bool StartFunctionHasExecuted = false;
    bool isFollowingPlayer = false;
    bool isCompanionAI = false;
    enemy_rules::KnockBack knockBack;

    // ---- engine hooks --------------------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // ---- the opponent ----------------------------------------------------------------------------------------------
    void OnOpponentFound(engine::GameObject& opponent);
    void ForgetOpponent();
    // Horizontal distance to the opponent; `rules.distanceWithoutOpponent` without one.
    float CheckDistance() const;
    bool HoldsPlayer() const;
    // The player's hub while the opponent is the player, else none.
    PlayerEvents* OpponentHub() const;
    // The found flag, wherever the kind keeps it.
    bool IsOpponentFound() const;
    bool IsRelaxing() const;
    bool IsGoingBack() const;
    virtual void OnOpponentDead();
    virtual void OnOpponentBefriended();
    virtual void GoBackAfterOpponentIsDead();

    // ---- detection -------------------------------------------------------------------------------------------------
    // Stops the running detection routines and starts them anew: at most one of each runs.
    void FindOpponent();
    // One poll of the sphere; the candidate taken, or none.
    engine::GameObject* PollForOpponent();

    // ---- movement --------------------------------------------------------------------------------------------------
    void FollowOpponent(bool active);
    void FollowOpponentInRun(bool active);
    void GoBack(bool active);
    virtual void EngageOpponent(bool active);
    virtual void GetActive(bool active);
    void LookAtOpponent();
    void QuickLookAtOpponent();
    void QuickLookAtPlayer();
    void ExtraRotationForNavmesh();

    // ---- side states ---------------------------------------------------------------------------------------------
    void TurnIntoCompanion();
    void Smoked();
    void Paralyzed();
    void KillMe();

    // ---- combat shared by the humanoids ---------------------------------------------------------------------------
    void Staggered();
    void DisableStaggered();
    void EnablePerfectDodgeDuration(float seconds);
    void DisablePerfectDodgeDuration();
    // Health over maximum, clamped to 0..1.
    float HealthFraction() const;

    // ---- death and rewards -------------------------------------------------------------------------------------------
    void onDead(engine::GameObject& self);
    virtual void EnableRigidbodyCollision();
    void GiveUramiToPlayer();
    void SpawnLootItem();
    void GiveManaToPlayer();
    virtual void UpdateQuest() {}
    engine::Routine WaitForRapdoll(float seconds);
    // Seconds before a finisher's corpse goes limp, by the weapon in the player's hand and the side it came from.
    static double RagdollDelay(bool fromBehind);

    // ---- hits ------------------------------------------------------------------------------------------------------
    virtual void OnRecieveDamage(const engine::DamageRecord& damage) = 0;

protected:
    // The kind's own set-up at start, after the shared one (components, copies, listeners, sides).
    virtual void SetUp() = 0;
    // Names and binds the animation-event slots at creation.
    virtual void BindAnimationEvents() {}
    // The weapon hit boxes whose target tags follow the opponent.
    virtual std::vector<engine::HitBox*> TargetedHitBoxes() { return {}; }
    // A second detection routine (the melee enemy's ally alarm), restarted with the first.
    virtual void RestartSecondDetection() {}
    // Taking an opponent: after the shared steps (the melee enemy's breakables).
    virtual void OnOpponentTaken() {}
    // The opponent's attack moment (the melee enemy dodges).
    virtual void TriggerDodge() {}
    // Stops the chase and the engagement (the melee enemy also stops strafing).
    virtual void StopChase();
    // Attack hit boxes off, for smoke, paralysis, befriending and death.
    virtual void SwitchOffAttacks() {}
    // Enabling a started, living enemy again puts it back to rest.
    virtual void OnReEnabled();
    // After the stagger's shared steps: the melee enemy's own (the tutorial's stagger without end).
    virtual bool StaggerEndsByItself() const { return true; }
    virtual void OnStaggeredBegins() {}
    // After the window has opened (the melee enemy's finisher-lesson hook).
    virtual void OnPerfectDodgeWindowOpened() {}
    // The death's first step (the melee enemy closes the player's window).
    virtual void OnDeathBegins() {}
    // The body: constraints freed, the capsule off, the ragdoll at once or after the finisher's delay, and the
    // loot roll and the finisher's orbs timed by the death.
    virtual void OnDeathBody(bool finisher);
    // The companion's following distances: start beyond, stop within.
    virtual float CompanionStartDistance() const { return EngageRange; }
    virtual float CompanionStopDistance() const { return EngageRange - 1; }
    // The companion's cross-fade and kind steps when befriended.
    virtual void OnBefriendedSteps() {}
    // What shows that it changed sides: the cross-fade to "Befriended".
    virtual void PlayBefriended();
    // The level the Urami of a kill is reckoned from.
    virtual float UramiLevel(bool finisher) const;

    // ---- shared frame steps, called by each kind's frame step in its own order --------------------------------------
    void StepKnockBack();
    void StepCompanionFollowing();
    // Destination = the opponent while the chase moves the agent, then the turn toward the steering point.
    void SteerTowardsOpponent();
    // Arrival and interruption of the walk home.
    void StepGoingBack();
    // Stop, walk home and forget.
    void ReturnHome();

    // ---- shared hit steps -----------------------------------------------------------------------------------------
    // A sender other than the held opponent that carries a health component becomes the opponent. Only an enemy
    // that holds one switches, unless `evenWithoutOpponent`.
    void SwitchOpponentToSender(const engine::DamageRecord& damage, bool evenWithoutOpponent);
    // Outside a practice fight: at or below critical health the finisher is offered (and its lesson starts).
    void OfferFinisherAtCriticalHealth();
    // The hit's orbs, while an opponent is held, from `at`.
    void ThrowHitOrbs(std::string_view damageType, const engine::Vector3& at);
    void ThrowOrbs(const std::vector<enemy_rules::OrbThrow>& orbs, const engine::Vector3& at);
    void PlayHitReaction(const enemy_rules::HitReaction& reaction);
    void KnockBackFor(const engine::DamageRecord& damage, const enemy_rules::KnockBackTable& table);
    // Blood by damage type and the hit flash, as children of `parent`.
    void SpawnBloodEffects(std::string_view damageType, engine::Transform& parent);
    void SpawnHitEffect(const engine::DamageRecord& damage, engine::Transform& parent);
    // The chest and spine bones (the object itself without them).
    engine::Transform& ChestBone() const;
    engine::Transform& SpineBone() const;
    engine::Transform& HeadBone() const;

    // Creates an effect at the enemy and leaves it in the world where it was made.
    void SpawnDetached(const engine::Template& effect);
    // Names animation-event slot `slot` and binds it to an action of this enemy.
    void BindEvent(int slot, std::string_view event, std::function<void()> action);
    // Stops or resumes the agent (when it has one), with the root motion the kind lets it have.
    void SetAgentStopped(bool stopped);
    // Moves in a straight line from `from` to `to` in `seconds`: each frame the fraction grows by frame time over
    // the seconds, and the routine ends on the frame after it reached the end.
    engine::Routine MoveToPoint(engine::Vector3 from, engine::Vector3 to, float seconds);
    // The blood of a damage type; a kind without that type's own blood bleeds the middle one.
    const engine::Template& BloodFor(std::string_view damageType) const;
    // The same effects at a point of the world, unrotated and not attached.
    void SpawnBloodEffectsAt(std::string_view damageType, const engine::Vector3& at);
    void SpawnHitEffectAt(const engine::DamageRecord& damage, const engine::Vector3& at);

    // The two target tags of a hit aimed at an opponent of that tag: the opponent's side first, then its ally
    // (the enemies' side has none); none for a tag of neither side.
    static std::optional<std::array<std::string, 2>> TargetTagsFor(std::string_view opponentTag);
    // A thrown hit box (spit, bomb) sent by this enemy and aimed by the held opponent's tag; an opponent of
    // neither side leaves its template's tags.
    void AimAtOpponent(engine::HitBox& box);

    // Shows or hides a scene object when it is set.
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
        if (object) object->SetActive(shown);
    }
    void SetOpponentFoundFlag(bool found);
    void SetRelaxingFlag(bool relaxing);
    void DebugState(std::string_view line) const;
    bool OpponentIsDead() const;
    // A detection candidate's first three tests: a live health component, not too high, and the first thing on
    // the line of sight. `lineHit` receives the object the line met.
    bool CandidateVisible(engine::GameObject& candidate, int lineMask, engine::GameObject** lineHit) const;
    void PlaceAtRelaxPose();
    double PollSeconds() const;

private:
    struct OpponentLinks {
        engine::Ref<engine::Health> death;
        engine::Ref<EnemyPreferences> preferences;
        engine::Ref<AnimationEvents> playerAttacks;
        bool reportedDetection = false;
    };
    engine::Routine KeepCheckingForOpponent();
    engine::Routine PatrolRoutine();
    void LinkOpponent(engine::GameObject& opponent);
    void UnlinkOpponent();
    void HandleOpponentDeath(engine::GameObject& opponent);
    void HandleOpponentBefriended();
    void HandleOpponentAttack();
    void HandleOwnDamage(const engine::DamageRecord& damage);
    void TakeSides();
    void PlayDetectSound();
    void TurnToward(const engine::Vector3& point, float factor);
    void FaceAtOnce(const engine::Vector3& point);

    OpponentLinks m_links;
    // The opponent's hub when the opponent is the player: asked every frame, looked up once.
    engine::Ref<PlayerEvents> m_opponentHub;
    engine::Routine m_detection;
};

KIRUE_ENTRIES(EnemyBase, KIRUE_ENTRY(EnemyBase, GetActive), KIRUE_ENTRY(EnemyBase, KillMe),
              KIRUE_ENTRY(EnemyBase, GoBackAfterOpponentIsDead), KIRUE_ENTRY(EnemyBase, Staggered),
              KIRUE_ENTRY(EnemyBase, DisableStaggered), KIRUE_ENTRY(EnemyBase, EnablePerfectDodgeDuration),
              KIRUE_ENTRY(EnemyBase, DisablePerfectDodgeDuration), KIRUE_ENTRY(EnemyBase, EnableRigidbodyCollision),
              KIRUE_ENTRY(EnemyBase, GiveUramiToPlayer), KIRUE_ENTRY(EnemyBase, SpawnLootItem),
              KIRUE_ENTRY(EnemyBase, GiveManaToPlayer), KIRUE_ENTRY(EnemyBase, UpdateQuest),
              KIRUE_ENTRY(EnemyBase, FindOpponent), KIRUE_ENTRY(EnemyBase, TurnIntoCompanion),
              KIRUE_ENTRY(EnemyBase, Smoked), KIRUE_ENTRY(EnemyBase, Paralyzed))
