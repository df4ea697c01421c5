/*
 * Runs the shared part of a boss fight: finding the opponent, taking hits, being stunned and
 * reacting to animation events, with the choice of attack left to subclasses. Awake binds the
 * animation events and Start caches components and hooks the health, preference and stagger-bar
 * listeners; the boss then stays immortal until OnOpponentFound opens the fight. BossStep advances
 * it each frame and tells the caller whether to choose a move. Damage arrives through
 * OnRecieveDamage, which may switch the opponent, count hits, play a reaction, push the boss back
 * and fill the stagger bar. The flags isStaggered, isDodging, DontGetInterrupt and isOpponentDead
 * link these paths, so changing when one is set affects the others.
 */
#include "bosses/BaseBossAI.h"

#include <algorithm>

#include "app/StoredValues.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/AnimationEventReceiver.h"
#include "platform/controller/Health.h"
#include "platform/core/Random.h"
#include "platform/controller/HitBox.h"
#include "platform/effects/Effects.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/AnimationEvents.h"
#include "player/AutoLockOn.h"
#include "player/PlayerDetectSystem.h"
#include "player/ManaBall.h"
#include "player/PlayerEvents.h"

namespace {

constexpr std::string_view kOwner = "BaseBossAI";
// The height test is one-sided. For a boss at y = 2, an opponent at 3 passes and one at 3.5 does
// not, while one far below still passes.
constexpr float kSamePlaneHeight = 1;

}  // namespace

// ---- creation and start ---------------------------------------------------------------------------------------------

void BaseBossAI::Awake() {
    // The receiver has to be fetched before the binding, because BindEvent reads this field and
    // only logs a warning when it is empty.
    receiver = GetComponent<engine::AnimationEventReceiver>();
    BindAnimationEvents();
}

// Ties one receiver entry to a handler without arguments. A missing receiver or a refused entry
// costs a warning and that one event; the remaining bindings still go ahead.
void BaseBossAI::BindEvent(int index, std::string_view name, std::function<void()> handler) {
    engine::AnimationEventReceiver* events = receiver.get();
    if (!events) {
        engine::Log::Warning(kOwner, ": ", this->name(), " has no animation-event receiver for \"", name, "\".");
        return;
    }
    // The receiver hands over a string that these handlers do not need, so a wrapper drops it. The
    // handler is captured by value because the binding outlives this call.
    if (!events->Bind(index, name, this, std::function<void(const std::string&)>([handler](const std::string&) {
            handler();
        })))
        engine::Log::Warning(kOwner, ": ", this->name(), " has no receiver entry ", index, " for \"", name, "\".");
}

// Index and name are passed together to address an entry, so reordering the receiver's entries
// means changing the numbers here too. Most events come in pairs that switch one flag on and off;
// if a clip is cut before its second event, the flag stays set until something else clears it.
void BaseBossAI::BindAnimationEvents() {
    BindEvent(0, "AttackTrue", [this] { SetAttackBool(true); });
    BindEvent(1, "AttackFalse", [this] { SetAttackBool(false); });
    BindEvent(2, "NonInterruptibleTrue", [this] { SetInterruptionBool(true); });
    BindEvent(3, "NonInterruptibleFalse", [this] { SetInterruptionBool(false); });
    BindEvent(4, "dontLookAtOpponentTrue", [this] { SetDontLookAtOpponentBool(true); });
    BindEvent(5, "dontLookAtOpponentFalse", [this] { SetDontLookAtOpponentBool(false); });
    BindEvent(6, "isGettingDamageTrue", [this] { SetisGettingDamageBool(true); });
    BindEvent(7, "isGettingDamageFalse", [this] { SetisGettingDamageBool(false); });
    BindEvent(8, "QuickLookAtOpponent", [this] { QuickLookAtOpponent(); });
    BindEvent(9, "SpawnLightCamShake", [this] { SpawnLightCamShake(); });
    BindEvent(10, "SetDodgeBoolFalse", [this] { SetisDodgingBool(false); });
    BindEvent(11, "IsInAttackAnimationFalse", [this] { SetAttackAnimationTriggeredBool(false); });
    BindEvent(12, "IsInAttackAnimationTrue", [this] { SetAttackAnimationTriggeredBool(true); });
}

void BaseBossAI::Start() { SetUp(); }

void BaseBossAI::SetUp() {
    Player = PlayerEvents::Player;
    // An opponent assigned beforehand is kept, which lets a boss start against someone other than
    // the player.
    if (!Opponent) Opponent = Player;
    animator = GetComponent<engine::Animator>();
    agent = GetComponent<engine::NavMeshAgent>();
    HealthController = GetComponent<engine::Health>();
    body = GetComponent<engine::Rigidbody>();
    capsule = GetComponent<engine::CapsuleCollider>();
    enemyPreferences = GetComponent<EnemyPreferences>();

    CriticalHealth = boss_kit::CriticalHealthFraction();

    // The weapon starts switched off and is turned on only for the span of a swing, by
    // SetAttackBool. Its hit box is cached here because the tags and damage are changed later
    // through it.
    if (engine::GameObject* weapon = WeaponDamageCollider.get()) {
        weapon->SetActive(false);
        WeaponDamageComponent = weapon->GetComponent<engine::HitBox>();
    }
    // A chest point set beforehand wins over the spine bone. If there is no animator either, the
    // field stays null and ChestPoint falls back to the boss's own transform.
    if (!ChestTransform) {
        engine::Animator* a = animator.get();
        ChestTransform = a ? a->GetBoneTransform(engine::HumanBodyBones::Spine) : nullptr;
    }

    // Every listener reaches the virtual slots, so a subclass's override receives it.
    if (EnemyPreferences* preferences = enemyPreferences.get()) {
        preferences->OnSmoked.Add(this, std::function<void()>([this] { Smoked(); }));
        preferences->OnParalyzed.Add(this, std::function<void()>([this] { Paralyzed(); }));
    }
    // Without health the setup ends here, so the steps below, including the scaling and m_started,
    // are skipped.
    engine::Health* health = HealthController.get();
    if (!health) {
        engine::Log::Warning(kOwner, ": ", name(), " has no health component.");
        return;
    }
    health->onReceiveDamage.Add(this, &BaseBossAI::OnRecieveDamage);
    health->onDead.Add(this, &BaseBossAI::onDead);
    if (engine::Slider* bar = staggeredBar.get()) bar->onValueChanged.Add(this, &BaseBossAI::OnStaggeredBarValueChanged);

    if (engine::GameObject* bar = HealthBar.get()) bar->SetActive(false);
    // No damage until the fight starts.
    health->isImmortal = true;
    // These texts show the unscaled maximum; StartAsCompanion and ScaleByHuntersLeft write them
    // again once they have changed it.
    boss_kit::HealthTexts{EnemyName, CurrentHealth, MaximumHealth}.ShowFull(name(), health->maxHealth());
    if (engine::Slider* bar = staggeredBar.get()) {
        bar->SetMaxValue(kStaggerMaximum);
        bar->SetValue(0);
    }
    // Ready but invisible.
    if (engine::TrailRenderer* trail = WeaponTrail.get()) {
        trail->SetEmitting(true);
        trail->StopSmoothly(1);
    }
    if (engine::NavMeshAgent* a = agent.get()) a->isStopped = true;

    DrawContinuousHitLimit();
    if (OpponentTag != boss_kit::kPlayerTag) DetectRange = kCompanionDetectRange;

    // A companion goes straight into the fight and takes its health from its opponent. The
    // hunters-left bonus applies in the other cases, so the two adjustments do not stack.
    if (IsCompanion() && !FightStarted) {
        StartAsCompanion();
    } else {
        ScaleByHuntersLeft();
    }
    m_started = true;
}

bool BaseBossAI::IsCompanion() const { return CompareTag(boss_kit::kCompanionTag); }

// Sets the companion's health to a fixed fraction of its opponent's maximum, with the decimals cut
// off by the int conversion. OnOpponentFound comes last and lifts the immortality, so the new
// health is in place before damage counts.
void BaseBossAI::StartAsCompanion() {
    gameObject().SetLayer(engine::Layers::CompanionAI);
    engine::Health* health = HealthController.get();
    engine::GameObject* opponent = Opponent.get();
    const engine::Health* opponentHealth = opponent ? opponent->GetComponent<engine::Health>() : nullptr;
    if (health && opponentHealth) {
        health->SetMaxHealth(int(kCompanionHealthFraction * float(opponentHealth->maxHealth())));
        health->ResetHealth();
        boss_kit::HealthTexts{EnemyName, CurrentHealth, MaximumHealth}.ShowFull(name(), health->maxHealth());
    } else {
        engine::Log::Warning(kOwner, ": the companion ", name(), " has no opponent with health.");
    }
    OnOpponentFound();
}

// Gives a percentage that falls by 4 for each hunter left: 30 with none left, 18 with three, 6
// with six.
int BaseBossAI::ScalingBonus(int huntersLeft) { return 30 - 4 * huntersLeft; }

// Raises health and both damage values by the same percentage. With three hunters left the bonus
// is 18, so a maximum of 200 becomes 236 and a damage of 50 becomes 59. The multiplication must
// come before the division, since bonus / 100 alone is zero in integer arithmetic. A second call
// would compound the bonus.
void BaseBossAI::ScaleByHuntersLeft() {
    const int left = stored_values::IntInRange(kOwner, boss_kit::kRandomizedCount, 0, 0, 6);
    const int bonus = ScalingBonus(left);
    if (engine::Health* health = HealthController.get()) {
        health->SetMaxHealth(health->maxHealth() + bonus * health->maxHealth() / 100);
        health->ResetHealth();
        boss_kit::HealthTexts{EnemyName, CurrentHealth, MaximumHealth}.ShowFull(name(), health->maxHealth());
    }
    DamageValue += DamageValue * bonus / 100;
    uninterruptedAttackDamageValue += uninterruptedAttackDamageValue * bonus / 100;
}

// Varies how many hits the boss takes before it breaks out, so the player cannot count on a fixed
// number. A configured limit of 5 asks for a value in the range given by 4 and 8. BossStep draws
// again after each breakout.
void BaseBossAI::DrawContinuousHitLimit() {
    randomContinuousGettingHitLimit =
        engine::Random::Default().Range(ContinuousGettingHitLimit - 1, ContinuousGettingHitLimit + 3);
}

// Disabling a dead boss removes its object for good, while a living one can be disabled and
// enabled again.
void BaseBossAI::OnDisable() {
    if (isDead) engine::Destroy(&gameObject());
}

// The links point from the opponent's events back to this boss, so they have to go with it.
void BaseBossAI::OnDestroy() { m_opponentLinks.Clear(); }

// ---- the frame step ---------------------------------------------------------------------------------------------

void BaseBossAI::Update() { BossStep(); }

// Returns true only when a move may be chosen this frame. The knock-back is stepped before the
// early exits, so a boss killed by a blow still finishes its slide.
bool BaseBossAI::BossStep() {
    enemy_rules::StepKnockBack(transform(), knockBack, boss_kit::kBaseKnockBackMotion);
    if (isDead || isOpponentDead || !Opponent) return false;

    // CheckDistance ignores height, so the plane test is needed to keep an opponent on a floor
    // above from starting the fight.
    if (DetectOpponent && !FightStarted && CheckDistance() < float(DetectRange) && CheckIfOpponentIsOnTheSamePlane()) {
        OnOpponentFound();
        DetectOpponent = false;
    }
    if (!FightStarted) return false;

    // The timer starts with the first counted hit and later hits do not restart it, so the limit
    // must be reached within one window of kContinuousHitsSeconds. With a limit of 5, four hits in
    // the window are forgotten when it ends. During an uninterruptible move the breakout waits,
    // and is lost if the window runs out first.
    if (hitCount > 0) {
        hitCountTimer += engine::Time::deltaTime();
        if (hitCountTimer >= kContinuousHitsSeconds) {
            hitCount = 0;
            hitCountTimer = 0;
        } else if (hitCount >= randomContinuousGettingHitLimit && !DontGetInterrupt) {
            OnGettingContinuousDamage();
            hitCount = 0;
            hitCountTimer = 0;
            DrawContinuousHitLimit();
        }
    }
    if (engine::Slider* bar = staggeredBar.get(); bar && bar->value() > 0)
        bar->SetValue(bar->value() - kStaggerDrainPerFrame);
    if (!dontLookAtOpponent) LookAtOpponent();
    // The step may have ended the fight (a continuous-hit escape that killed nothing cannot, but a subclass's
    // slot may have): the choice runs only for a boss still fighting.
    return !isDead && !isOpponentDead;
}

// ---- the fight ---------------------------------------------------------------------------------------------------

void BaseBossAI::OnOpponentFound() {
    // Opens the fight, and is also called again whenever the opponent changes, so each step here
    // must bear repeating.
    engine::GameObject* opponent = Opponent.get();
    if (!opponent) {
        engine::Log::Warning("Opponent is not assigned.");
        return;
    }
    FightStarted = true;
    if (engine::Health* health = HealthController.get()) health->isImmortal = false;
    // Points the weapon at the current opponent by replacing its first tag, which means the tag
    // list must already hold at least one entry.
    if (engine::HitBox* weapon = WeaponDamageComponent.get()) weapon->tags[0] = opponent->tag();
    if (CompareTag(boss_kit::kEnemyTag))
        if (engine::GameObject* bar = HealthBar.get()) bar->SetActive(true);
    // Done last, once the fight is marked as started, since linking also notifies the player's own
    // components.
    LinkOpponent(*opponent);
}

// The opponent's listeners are made here only, once per opponent: a switch drops the old ones first.
void BaseBossAI::LinkOpponent(engine::GameObject& opponent) {
    m_opponentLinks.Clear();
    // A player is told that this boss has detected him and is also watched for revival. Any other
    // opponent is watched only for attacks and death.
    if (opponent.CompareTag(boss_kit::kPlayerTag)) {
        if (auto* detection = opponent.GetComponent<PlayerDetectSystem>()) detection->PlayerDetected(gameObject(), true);
        if (auto* lockOn = opponent.GetComponent<AutoLockOn>()) lockOn->IncreaseLockOnRange();
        if (auto* events = opponent.GetComponent<AnimationEvents>())
            m_opponentLinks.Listen(this, *events, &AnimationEvents::OnAttack,
                                   std::function<void()>([this] { OnOpponentAttack(); }));
        if (auto* health = opponent.GetComponent<engine::Health>()) {
            m_opponentLinks.Listen(this, *health, &engine::Health::onDead,
                                   std::function<void(engine::GameObject&)>(
                                       [this](engine::GameObject& dead) { OnOpponentDead(dead); }));
            m_opponentLinks.Listen(this, *health, &engine::Health::onRevived,
                                   std::function<void()>([this] { OnOpponentRevived(); }));
        }
        return;
    }
    // A rival boss raises OnAttack from its SetAttackBool(true), so both kinds of opponent end up
    // in the same OnOpponentAttack slot.
    if (auto* boss = opponent.GetComponent<BaseBossAI>())
        m_opponentLinks.Listen(this, *boss, &BaseBossAI::OnAttack, std::function<void()>([this] { OnOpponentAttack(); }));
    if (auto* health = opponent.GetComponent<engine::Health>())
        m_opponentLinks.Listen(this, *health, &engine::Health::onDead,
                               std::function<void(engine::GameObject&)>(
                                   [this](engine::GameObject& dead) { OnOpponentDead(dead); }));
}

// Has three outcomes: a companion ends its own fight, a boss that outlived a non-player opponent
// turns on the player, and a boss whose opponent was the player stops acting.
void BaseBossAI::OnOpponentDead(engine::GameObject& opponent) {
    if (IsCompanion()) {
        // A friend dies with the hunter it was called against.
        isOpponentDead = true;
        if (engine::Health* health = HealthController.get()) health->ChangeHealth(0);
        return;
    }
    if (!opponent.CompareTag(boss_kit::kPlayerTag)) {
        if (!Player) return;
        // The new opponent must be stored before OnOpponentFound, which reads it for the weapon's
        // tag and the listeners.
        Opponent = Player;
        OnOpponentFound();
        return;
    }
    // BossStep returns early while this is set, so the boss stands idle until the flag is cleared
    // after a revival.
    isOpponentDead = true;
}

// The one-second delay keeps the boss idle for a moment after the opponent is back. The call is
// named by a string, so a rename has to be made here as well.
void BaseBossAI::OnOpponentRevived() { Invoke("SetIsOpponentDeadBoolFalse", 1); }

// ---- hits ------------------------------------------------------------------------------------------------------------

void BaseBossAI::OnRecieveDamage(const engine::DamageRecord& damage) {
    // An immortal boss ignores the hit entirely. That covers the time before the fight as well as
    // dodges, because SetisDodgingBool also switches immortality.
    engine::Health* health = HealthController.get();
    if (!health || health->isImmortal) return;
    // The hook runs before the flags and counter below are updated, so an override sees
    // healthIsHalf and hitCount as they were before this hit.
    OnRecieveDamageListener();
    if (health->currentHealth() < kHalfHealthFraction * float(health->maxHealth())) healthIsHalf = true;

    // A dodge attack against an uninterruptible move switches the weapon off, though the move
    // itself plays on. Hits during such a move or a stagger do not count towards the breakout.
    if (DontGetInterrupt && damage.damageType == "DodgeAttack") SetAttackBool(false);
    if (!DontGetInterrupt && !isStaggered) ++hitCount;

    engine::GameObject* attacker = damage.Attacker();
    // Whoever lands a hit and has health of its own becomes the new opponent. The player must be
    // told he is no longer targeted before Opponent is overwritten, because that check reads the
    // old value.
    if (attacker && attacker != Opponent.get() && attacker->GetComponent<engine::Health>()) {
        if (OpponentIsPlayer())
            if (auto* detection = Opponent->GetComponent<PlayerDetectSystem>())
                detection->PlayerDetected(gameObject(), false);
        Opponent = attacker;
        OnOpponentFound();
    }
    if (isDodging || isDead) return;

    // A maximum of zero gives a fraction of 0 instead of a division by zero.
    const float fraction = health->maxHealth() > 0 ? std::clamp(health->currentHealth() / float(health->maxHealth()), 0.f, 1.f) : 0;
    // The name is searched for the text anywhere in it, so a boss whose name merely contains it
    // gets no finisher either.
    if (fraction <= CriticalHealth && name().find("Yasuna") == std::string::npos) {
        if (engine::GameObject* prompt = FinisherMoveImage.get()) prompt->SetActive(true);
        if (EnemyPreferences* preferences = enemyPreferences.get()) preferences->FinisherAvailable = true;
    }
    if (DontGetInterrupt) QuickLookAtOpponent();
    if (engine::GameObject* bar = HealthBar.get())
        if (auto* barAnimator = bar->GetComponent<engine::Animator>()) barAnimator->Play("HealthBarDamageAnim");
    boss_kit::HealthTexts{EnemyName, CurrentHealth, MaximumHealth}.ShowCurrent(health->currentHealth());

    // ManaBall changes only when an orb was thrown; a hit that throws none leaves the earlier one
    // in place.
    if (engine::GameObject* opponent = Opponent.get())
        if (::ManaBall* orb = boss_kit::ThrowOrbs(ManaBallPrefab, damage.damageType, opponent->transform(),
                                                 ChestPoint().position(), transform()))
            ManaBall = orb;

    // React may set isStaggered itself, so its order against the stagger-bar step below matters: a
    // silver bullet starts its stagger here and then adds nothing to the bar.
    if (!isStaggered) React(damage);
    StartKnockBack(damage);
    boss_kit::SpawnHitEffects({LeftBloodSlashVFX, RightBloodSlashVFX, MiddleBloodSlashVFX, MiddleGushBloodSlashVFX,
                               GreatSwordSABloodDamageVFX},
                              HitEffect, BigHitEffects, damage, ChestPoint());
    // Reaching the maximum here triggers the stun through OnStaggeredBarValueChanged.
    if (!isStaggered && !DontGetInterrupt)
        if (engine::Slider* bar = staggeredBar.get()) bar->SetValue(bar->value() + kStaggerPerHit);
}

void BaseBossAI::React(const engine::DamageRecord& damage) {
    // The flag is set at once although the stagger follows only after kStunDelay, so hits landing
    // in between cannot start another reaction or a second stun.
    if (damage.damageType == "SilverGunAttack") {
        isStaggered = true;
        Invoke("Staggered", kStunDelay);
    }
    const auto& reaction =
        boss_kit::BaseReactions().Choose(damage.damageType, damage.reactionID, boss_kit::FromPlayer(damage));
    // The choice depends on whether the current move may be interrupted. An empty state means the
    // running animation is left alone.
    const std::string_view state = enemy_rules::PickReaction(reaction, DontGetInterrupt);
    if (!state.empty())
        if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime(state, 0);
}

void BaseBossAI::StartKnockBack(const engine::DamageRecord& damage) {
    // A push already under way is neither restarted nor lengthened by further hits. The frames
    // started here are played out by BossStep.
    if (knockBack.running() || dontTakeBackwardForce) return;
    const enemy_rules::KnockBackRow row =
        boss_kit::BaseKnockBack().Choose(damage.damageType, damage.reactionID, boss_kit::FromPlayer(damage));
    knockBack.Start(row.frames);
}

// ---- stagger and stun ----------------------------------------------------------------------------------------------

void BaseBossAI::OnStaggeredBarValueChanged(float value) {
    engine::Slider* bar = staggeredBar.get();
    // Only an exactly full bar counts, so the per-frame drain and the reset to zero pass through
    // without effect. The isStaggered test keeps a second stun from being queued.
    if (!bar || value != bar->maxValue() || isStaggered) return;
    isStaggered = true;
    if (auto* fill = bar->GetComponentInChildren<engine::Animator>()) fill->Play("SprintOnClickGlowAnimation");
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime("Big Hit Reaction", 0);
    // The delay leaves time for the big hit reaction before the stunned state takes over.
    Invoke("Stunned", kStunDelay);
}

void BaseBossAI::Stunned() { Stagger("Stunned", false); }

void BaseBossAI::Staggered() { Stagger("Staggered", true); }

// The stun of a full bar and the stagger of a silver bullet: the same 3 s, told apart by state and effect.
void BaseBossAI::Stagger(std::string_view state, bool showStunObject) {
    // Emptying the bar makes the next stun need a full new series of hits.
    if (engine::Slider* bar = staggeredBar.get()) bar->SetValue(0);
    isStaggered = true;
    // The cross-fade below may cut a swing before its AttackFalse event, which would leave the
    // weapon switched on.
    SetAttackBool(false);
    SetAnimatorBool("isStaggered", true);
    CrossFade(state);
    if (showStunObject)
        if (engine::GameObject* stun = StunObject.get()) stun->SetActive(true);
    Invoke("DisableStaggered", kStunSeconds);
}

void BaseBossAI::DisableStaggered() {
    isStaggered = false;
    if (engine::GameObject* stun = StunObject.get()) stun->SetActive(false);
    SetAnimatorBool("isStaggered", false);
}

// ---- the animation events' flags -------------------------------------------------------------------------------------

void BaseBossAI::SetAttackBool(bool active) {
    // Events from a clip still playing after death must not switch the weapon back on.
    if (isDead) return;
    isAttacking = active;
    if (engine::GameObject* weapon = WeaponDamageCollider.get()) weapon->SetActive(active);
    engine::TrailRenderer* trail = WeaponTrail.get();
    if (active) {
        if (trail) trail->SetEmitting(true);
        // Raised after the weapon is live, so a listening boss can answer the swing, for example
        // with a dodge.
        OnAttack.Raise();
    } else if (trail) {
        trail->StopSmoothly(0.1f);
    }
}

// Swaps the weapon between its normal and uninterruptible damage along with the flag. Both events
// of the pair are needed, or the weapon keeps the wrong number for later swings.
void BaseBossAI::SetInterruptionBool(bool active) {
    DontGetInterrupt = active;
    if (engine::HitBox* weapon = WeaponDamageComponent.get()) {
        boss_kit::MarkUninterrupted(weapon->damage, active);
        weapon->damage.damageValue = float(active ? uninterruptedAttackDamageValue : DamageValue);
    }
    if (active) boss_kit::ShowUninterruptedWarning(*this, UnInterruptedImage.get());
}

void BaseBossAI::DisableUnInterruptedImage() {
    if (engine::GameObject* image = UnInterruptedImage.get()) image->SetActive(false);
}

void BaseBossAI::SetisDodgingBool(bool active) {
    isDodging = active;
    // Immortality follows the dodge in both directions, so the closing event also makes the boss
    // vulnerable again.
    if (engine::Health* health = HealthController.get()) health->isImmortal = active;
}

void BaseBossAI::SetAttackAnimationTriggeredBool(bool active) { AttackAnimationTriggered = active; }

void BaseBossAI::Smoked() { CrossFade("Smoked"); }

void BaseBossAI::Paralyzed() { CrossFade("Smoked"); }

void BaseBossAI::EnablePerfectDodgeDuration(float duration) {
    // The perfect dodge belongs to the player, so a boss fighting someone else must not open the
    // window, nor may a staggered one.
    if ((Opponent && !OpponentIsPlayer()) || isStaggered) return;
    boss_kit::OpenPerfectDodgeWindow(*this, duration);
}

void BaseBossAI::DisablePerfectDodgeDuration() { PlayerEvents::PerfectDodgeDuration = false; }

// ---- effects --------------------------------------------------------------------------------------------------------

engine::GameObject* BaseBossAI::SpawnAsChild(const engine::Template& effect) {
    if (!effect) return nullptr;
    return engine::Instantiate(effect, &transform());
}

engine::GameObject* BaseBossAI::SpawnDetached(const engine::Template& effect) {
    engine::GameObject* spawned = SpawnAsChild(effect);
    // Starting as a child places the effect relative to the boss; detaching it afterwards stops it
    // from following his movement.
    if (spawned) spawned->transform().SetParent(nullptr, true);
    return spawned;
}

void BaseBossAI::SpawnLightCamShake() { SpawnDetached(LightCameraShake); }

// The source is spawned as a separate object at the boss's position, not as a child, so the sound
// does not depend on the boss staying alive.
void BaseBossAI::PlayAudio(const engine::AudioClipRef& clip, float volume) {
    if (!AudioSourcePrefab) return;
    engine::GameObject* player =
        engine::Instantiate(AudioSourcePrefab, transform().position(), engine::Quaternion::Identity());
    if (auto* source = player ? player->GetComponent<engine::AudioSource>() : nullptr) {
        source->clip = clip;
        source->SetVolume(volume);
        source->Play();
    }
}

void BaseBossAI::CrossFade(std::string_view state, float seconds) {
    if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime(state, seconds);
}

void BaseBossAI::SetAnimatorBool(std::string_view name, bool value) {
    if (engine::Animator* a = animator.get()) a->SetBool(name, value);
}

void BaseBossAI::SetAnimatorTrigger(std::string_view name) {
    if (engine::Animator* a = animator.get()) a->SetTrigger(name);
}

engine::Transform& BaseBossAI::ChestPoint() const {
    if (engine::Transform* chest = ChestTransform.get()) return *chest;
    return transform();
}

// ---- utilities -------------------------------------------------------------------------------------------------------

float BaseBossAI::CheckDistance() const {
    const engine::GameObject* opponent = Opponent.get();
    // Zero also reads as being very close, so callers should make sure there is an opponent first,
    // as BossStep does.
    if (!opponent) return 0;
    return engine::Vector3::PlanarDistance(transform().position(), opponent->transform().position());
}

bool BaseBossAI::CheckIfOpponentIsOnTheSamePlane() const {
    const engine::GameObject* opponent = Opponent.get();
    return opponent && opponent->transform().position().y <= transform().position().y + kSamePlaneHeight;
}

// Turns part of the way on each call, for smooth tracking from BossStep, whereas
// QuickLookAtOpponent snaps round in one go.
void BaseBossAI::LookAtOpponent() {
    if (engine::GameObject* opponent = Opponent.get())
        boss_kit::TurnTowards(transform(), opponent->transform().position(), kLookFactor);
}

void BaseBossAI::QuickLookAtOpponent() {
    if (engine::GameObject* opponent = Opponent.get()) boss_kit::FaceAtOnce(transform(), opponent->transform().position());
}

bool BaseBossAI::CheckForWallBehind() const { return enemy_rules::CheckForWallBehind(transform()); }

// Goes by the opponent's tag rather than comparing with Player, and is false when there is no
// opponent.
bool BaseBossAI::OpponentIsPlayer() const {
    const engine::GameObject* opponent = Opponent.get();
    return opponent && opponent->CompareTag(boss_kit::kPlayerTag);
}
