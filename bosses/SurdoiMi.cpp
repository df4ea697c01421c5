/*
 * Runs one boss's fight from three sides: the frame step, the events fired by its own clips, and
 * listeners on its health and its opponent's. Update picks distance-based moves and sets Animator
 * parameters; the clips answer through the Set...Bool methods, which switch the weapon and the
 * state flags that the next Update reads. Start must find the components first, and
 * OnOpponentFound must run before any attack is chosen. It runs again whenever the opponent
 * changes, since the weapon's target tag and the opponent listeners belong to one opponent. onDead
 * sets isDead, which stops the frame step for good.
 */
#include "bosses/SurdoiMi.h"

#include "app/StoredValues.h"
#include "bosses/BaseBossAI.h"
#include "enemies/EnemyPreferences.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/AnimationEventReceiver.h"
#include "platform/controller/Controller.h"
#include "platform/core/Random.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/AutoLockOn.h"
#include "player/ManaBall.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"

namespace {

constexpr std::string_view kOwner = "SurdoiMi";

// Falls back to the given transform when there is no animator or the rig lacks the bone, so orbs
// and blood still have a place to start from.
engine::Transform& BoneOf(const engine::Animator* animator, engine::HumanBodyBones bone, engine::Transform& fallback) {
    engine::Transform* found = animator ? animator->GetBoneTransform(bone) : nullptr;
    return found ? *found : fallback;
}

}  // namespace

// ---- creation and start ---------------------------------------------------------------------------------------------

void SurdoiMi::BindEvent(int index, const char* name, void (SurdoiMi::*handler)()) {
    // A missing receiver and a refused binding end in the same warning; the boss goes on, but
    // without that event's state change.
    engine::AnimationEventReceiver* events = receiver.get();
    // The handlers ignore the event's text.
    if (!events || !events->Bind(index, name, this, std::function<void(const std::string&)>(
                                                          [this, handler](const std::string&) { (this->*handler)(); })))
        engine::Log::Warning(kOwner, ": ", this->name(), " has no receiver entry ", index, " for \"", name, "\".");
}

// The receiver has to be fetched first because BindEvent reads it. Index and name are both handed
// over, so a change to the receiver's entries has to be repeated here.
void SurdoiMi::Awake() {
    receiver = GetComponent<engine::AnimationEventReceiver>();
    BindEvent(0, "AttackTrue", &SurdoiMi::SetAttackBoolTrue);
    BindEvent(1, "AttackFalse", &SurdoiMi::SetAttackBoolFalse);
    BindEvent(2, "NonInterruptible", &SurdoiMi::SetInterruptionBool);
    BindEvent(3, "Dodge", &SurdoiMi::SetDodgeBool);
    BindEvent(4, "IsInAttackAnimation", &SurdoiMi::SetIsInAttackAnimationBoolFalse);
}

void SurdoiMi::Start() {
    engine::GameObject* player = PlayerEvents::Player.get();
    // An opponent set before Start, for example through SetOpponent, is kept; the player is only
    // the default.
    if (!Opponent) Opponent = player;
    // This stays the player's health even when the boss fights someone else; the escape in Update
    // reads it.
    playerHealthController = player ? player->GetComponent<engine::Health>() : nullptr;
    animator = GetComponent<engine::Animator>();
    HealthController = GetComponent<engine::Health>();
    enemyPreferences = GetComponent<EnemyPreferences>();
    CriticalHealth = boss_kit::CriticalHealthFraction();

    engine::Health* health = HealthController.get();
    // Without health the method stops here, so neither the listeners nor the companion set-up
    // below are reached.
    if (!health) {
        engine::Log::Warning(kOwner, ": ", name(), " has no health component.");
        return;
    }
    boss_kit::HealthTexts{EnemyName, CurrentHealth, MaximumHealth}.ShowFull(name(), health->maxHealth());
    // Not to be locked onto before the fight.
    if (EnemyPreferences* preferences = enemyPreferences.get()) preferences->DontLockOnMe = true;
    if (engine::GameObject* weapon = WeaponDamageCollider.get()) weapon->SetActive(false);
    if (engine::GameObject* bar = HealthBar.get()) bar->SetActive(false);
    if (engine::TrailRenderer* trail = WeaponTrail.get()) {
        trail->SetEmitting(true);
        trail->SetEmitting(false);
    }
    health->onReceiveDamage.Add(this, &SurdoiMi::OnRecieveDamage);
    health->onDead.Add(this, &SurdoiMi::onDead);

    // A companion gets 40% of its opponent's maximum health, cut down to a whole number: 500 gives
    // 200, 333 gives 133. The reset has to follow the new maximum, and the texts are written again
    // because the first ShowFull used the old one.
    if (CompareTag(boss_kit::kCompanionTag)) {
        gameObject().SetLayer(engine::Layers::CompanionAI);
        engine::GameObject* opponent = Opponent.get();
        if (const engine::Health* other = opponent ? opponent->GetComponent<engine::Health>() : nullptr) {
            health->SetMaxHealth(int(kCompanionHealthFraction * float(other->maxHealth())));
            health->ResetHealth();
            boss_kit::HealthTexts{EnemyName, CurrentHealth, MaximumHealth}.ShowFull(name(), health->maxHealth());
        }
        // A companion starts fighting at once, without the distance test. Update then finds
        // FightStarted already set and skips its start step, so that step never clears
        // DontLockOnMe for a companion.
        OnOpponentFound();
    }
}

// The opponent can outlive this boss, and its listeners capture this object, so they have to go
// with it.
void SurdoiMi::OnDestroy() { m_opponentLinks.Clear(); }

// ---- the fight ---------------------------------------------------------------------------------------------------

void SurdoiMi::OnOpponentFound() {
    // Reached from Start for a companion, from Update at close distance, and again after each
    // change of opponent. Without an opponent nothing is changed and FightStarted keeps its value.
    engine::GameObject* opponent = Opponent.get();
    if (!opponent) {
        engine::Log::Warning("Opponent is not assigned.");
        return;
    }
    FightStarted = true;
    // The hit box's first tag follows the opponent, so after a switch the weapon is aimed at the
    // new opponent's tag instead of the old one's.
    if (engine::GameObject* weapon = WeaponDamageCollider.get())
        if (auto* box = weapon->GetComponent<engine::HitBox>()) box->tags[0] = opponent->tag();
    // Only a boss tagged as an enemy shows its bar; a companion fights without one.
    if (CompareTag(boss_kit::kEnemyTag))
        if (engine::GameObject* bar = HealthBar.get()) bar->SetActive(true);
    LinkOpponent(*opponent);
}

// One set of listeners per opponent: a switch drops the old ones, so no opponent is listened to twice.
void SurdoiMi::LinkOpponent(engine::GameObject& opponent) {
    m_opponentLinks.Clear();
    const std::function<void(engine::GameObject&)> died = [this](engine::GameObject& dead) { OnOpponentDead(dead); };
    // Against the player the boss listens for rolls, which can prolong its attack. Against another
    // boss, further down, it listens for attacks, which can make it dodge. The death listener is
    // the same in both cases.
    if (opponent.CompareTag(boss_kit::kPlayerTag)) {
        // Called by name after 1 s, so the string has to match the entry registered in the header.
        Invoke("PlayStartFightSound", kStartFightSoundDelay);
        if (auto* detection = opponent.GetComponent<PlayerDetectSystem>()) detection->PlayerDetected(gameObject(), true);
        if (auto* lockOn = opponent.GetComponent<AutoLockOn>()) lockOn->IncreaseLockOnRange();
        if (auto* motor = opponent.GetComponent<engine::Motor>()) {
            m_opponentLinks.Listen(this, *motor, &engine::Motor::onRoll, std::function<void()>([this] { OnPlayerDodge(); }));
            // onDead belongs to the Health base of Motor, hence the cast; the roll event above
            // belongs to Motor itself.
            m_opponentLinks.Listen(this, static_cast<engine::Health&>(*motor), &engine::Health::onDead, died);
        }
        return;
    }
    if (auto* health = opponent.GetComponent<engine::Health>())
        m_opponentLinks.Listen(this, *health, &engine::Health::onDead, died);
    if (auto* boss = opponent.GetComponent<BaseBossAI>())
        m_opponentLinks.Listen(this, *boss, &BaseBossAI::OnAttack, std::function<void()>([this] { Dodge(); }));
}

void SurdoiMi::PlayStartFightSound() {
    // The sound goes through the player's own event hub, so without a player or a hub it is
    // silently left out.
    engine::GameObject* player = PlayerEvents::Player.get();
    if (auto* hub = player ? player->GetComponent<PlayerEvents>() : nullptr) hub->PlayAudio2D(StartFightSound);
}

void SurdoiMi::OnOpponentDead(engine::GameObject& opponent) {
    // A companion's work ends with its opponent: it sets its own health to 0 instead of looking
    // for another fight.
    if (CompareTag(boss_kit::kCompanionTag)) {
        if (engine::Health* health = HealthController.get()) health->ChangeHealth(0);
        return;
    }
    // With the player dead there is nobody to turn to. After any other opponent's death the boss
    // goes back to the player, and OnOpponentFound moves the tag and the listeners over.
    if (opponent.CompareTag(boss_kit::kPlayerTag)) return;
    if (engine::GameObject* player = PlayerEvents::Player.get()) {
        Opponent = player;
        OnOpponentFound();
    }
}

// ---- the frame step ------------------------------------------------------------------------------------------------

void SurdoiMi::Update() {
    if (isDead) return;
    // The fight begins once the opponent is nearer than 15 m on the ground plane, and from that
    // moment the boss may be locked onto.
    if (!FightStarted && Opponent && CheckDistance() < kFightStartDistance) {
        if (EnemyPreferences* preferences = enemyPreferences.get()) preferences->DontLockOnMe = false;
        OnOpponentFound();
    }
    // Stepped before the fight test below, so a boss struck before its fight has begun is still
    // pushed back.
    enemy_rules::StepKnockBack(transform(), knockBack, boss_kit::kFirstHunterKnockBackMotion);
    if (!FightStarted || !Opponent) return;

    // The clock starts with the first hit of a series and later hits do not restart it. Hits at 0,
    // 0.5, 1 and 1.5 s make four, more than kEscapeHits, and start an escape. If the fourth comes
    // at 2.1 s, the series has been cleared at 2 s and that hit counts as the first of a new one.
    if (hitCount > 0) {
        hitCountTimer += engine::Time::deltaTime();
        if (hitCountTimer >= kContinuousHitsSeconds) {
            hitCount = 0;
            hitCountTimer = 0;
        } else if (hitCount > kEscapeHits && !DontGetInterrupt) {
            const engine::Health* player = playerHealthController.get();
            // The two triggers are decided separately: the dodge needs a player who is not
            // immortal, the dodge attack only a draw below 0.5. The series is cleared below even
            // if neither was set.
            if (engine::Animator* a = animator.get()) {
                if (OpponentIsPlayer() && player && !player->isImmortal) a->SetTrigger("Dodge");
                if (engine::Random::Default().Value() < 0.5f) a->SetTrigger("DodgeAttack");
            }
            hitCount = 0;
            hitCountTimer = 0;
        }
    }
    // isAttacking comes from a clip event, so the boss still turns during the wind-up and keeps
    // its direction once the weapon is live.
    if (!isAttacking) LookAtOpponent();

    const float distance = CheckDistance();
    // Runs once per chase, because isFollowing then stays set until SetAttackBoolTrue clears it.
    // Later frames pass on to the attack choice, which waits for the boss to be within 2 m.
    if (!isFollowing && !isAttacking && distance > kAttackRange) {
        FollowOpponent(true);
        return;
    }
    engine::Animator* a = animator.get();
    if (!a) return;
    if (!UnInterruptedAttackAvailable) {
        if (isInAttackAnimation || isAttacking || isDodging || distance > kAttackRange) return;
        // Set here rather than by the clip, so that the next frame does not trigger the attack
        // again. The clip's "IsInAttackAnimation" event clears it.
        isInAttackAnimation = true;
        a->SetTrigger("Attack");
        a->SetInteger("AttackType", 1);
        return;
    }
    if (isInAttackAnimation || isAttacking || distance > kAttackRange) return;
    a->CrossFadeInFixedTime("Attack 2", 0.25f);
    // One use spends the availability, and the delayed call gives it back after 10 s. Until then
    // Update takes the ordinary attack branch above.
    UnInterruptedAttackAvailable = false;
    Invoke("EnableUnInterruptedAttackAvailability", kUninterruptedCooldown);
}

void SurdoiMi::FollowOpponent(bool active) {
    // Change the flag only through this method: Update decides by the flag, the animation by the
    // Animator's bool, and the two have to agree.
    isFollowing = active;
    if (engine::Animator* a = animator.get()) a->SetBool("Follow", active);
}

float SurdoiMi::CheckDistance() const {
    const engine::GameObject* opponent = Opponent.get();
    // Height is ignored. A missing opponent gives 0, which reads as very near, so Update tests
    // Opponent before it relies on the distance.
    return opponent ? engine::Vector3::PlanarDistance(transform().position(), opponent->transform().position()) : 0;
}

void SurdoiMi::LookAtOpponent() {
    // A gradual turn for each frame, while QuickLookAtOpponent below faces the opponent at once
    // and is used when a hit lands.
    if (engine::GameObject* opponent = Opponent.get())
        boss_kit::TurnTowards(transform(), opponent->transform().position(), kLookFactor);
}

void SurdoiMi::QuickLookAtOpponent() {
    if (engine::GameObject* opponent = Opponent.get()) boss_kit::FaceAtOnce(transform(), opponent->transform().position());
}

bool SurdoiMi::OpponentIsPlayer() const {
    const engine::GameObject* opponent = Opponent.get();
    // Decided by tag, and false without an opponent; a true result therefore means that Opponent
    // could be resolved.
    return opponent && opponent->CompareTag(boss_kit::kPlayerTag);
}

// ---- the animation events ----------------------------------------------------------------------------------------------

void SurdoiMi::SetAttackBoolTrue() {
    // A clip event can still arrive after death; without this test it would switch the weapon back
    // on.
    if (isDead) return;
    isAttacking = true;
    if (engine::GameObject* weapon = WeaponDamageCollider.get()) weapon->SetActive(true);
    if (engine::TrailRenderer* trail = WeaponTrail.get()) trail->SetEmitting(true);
    // Ending the chase here lets Update start a new one if the opponent has moved out of range
    // when the swing is over.
    FollowOpponent(false);
}

void SurdoiMi::SetAttackBoolFalse() {
    // Serves as the clip's event and also as the way a hit cuts a swing short, so it has to work
    // at any moment, even with no attack running.
    if (engine::GameObject* weapon = WeaponDamageCollider.get()) weapon->SetActive(false);
    if (engine::TrailRenderer* trail = WeaponTrail.get()) trail->StopSmoothly(0.1f);
    isAttacking = false;
}

void SurdoiMi::SetInterruptionBool() {
    // Despite its name this toggles: the first event of a clip turns the protection on, the second
    // turns it off. Events therefore have to come in pairs. The weapon's damage is marked to match
    // each time.
    DontGetInterrupt = !DontGetInterrupt;
    if (engine::GameObject* weapon = WeaponDamageCollider.get())
        if (auto* box = weapon->GetComponent<engine::HitBox>()) boss_kit::MarkUninterrupted(box->damage, DontGetInterrupt);
    // The lesson and the warning belong only to the switching on.
    if (!DontGetInterrupt) return;
    if (!TutorialScript::UninterruptedAttacksTutorialDone) TutorialScript::StartUnInterruptedAttacksTutorial();
    boss_kit::ShowUninterruptedWarning(*this, UnInterruptedImage.get());
}

void SurdoiMi::DisableUnInterruptedImage() {
    if (engine::GameObject* image = UnInterruptedImage.get()) image->SetActive(false);
}

void SurdoiMi::SetDodgeBool() {
    // A toggle as well, called at both ends of the dodge. Immortality is tied to the same flag, so
    // the two change together.
    isDodging = !isDodging;
    if (engine::Health* health = HealthController.get()) health->isImmortal = isDodging;
}

// ---- dodges and the perfect-dodge window ---------------------------------------------------------------------------------

void SurdoiMi::OnPlayerDodge() {
    // A roll matters only during an attack, from nearer than 4 m, and once the perfect-dodge
    // lesson is done.
    if (!TutorialScript::PerfectDodgeTutorialDone || !isInAttackAnimation) return;
    engine::Animator* a = animator.get();
    if (!a || CheckDistance() >= kContinueAttackDistance) return;
    // The first roll asks the running attack to go on; a roll while that bool is still set
    // triggers attack type 2 instead.
    if (!a->GetBool("ContinueAttack")) {
        a->SetBool("ContinueAttack", true);
    } else {
        a->SetTrigger("Attack");
        a->SetInteger("AttackType", 2);
    }
}

void SurdoiMi::Dodge() {
    engine::Random& random = engine::Random::Default();
    // With even draws from 0 to 1, 40% of the opponent's attacks are ignored. A draw of 0.35 does
    // nothing, one of 0.55 dodges. Half of the dodges add the attack, about 30% of all cases.
    if (random.Value() < kDodgeIgnoredBelow) return;
    engine::Animator* a = animator.get();
    if (!a) return;
    a->SetTrigger("Dodge");
    if (random.Value() < 0.5f) a->SetTrigger("DodgeAttack");
}

void SurdoiMi::EnablePerfectDodgeDuration(float seconds) {
    // The window is for the player's dodges only, and a staggered boss does not open it.
    if (!OpponentIsPlayer() || isStaggered) return;
    // The lesson freezes the boss until the director lets it go; without a director running there is no lesson,
    // and the window opens as it does once the lesson is done.
    TutorialScript* director = TutorialScript::instance.get();
    // The lesson needs the player within 2 m: at 2.5 m the normal timed window opens even though
    // the lesson is not done yet.
    if (TutorialScript::PerfectDodgeTutorialDone || CheckDistance() >= kAttackRange || !director) {
        boss_kit::OpenPerfectDodgeWindow(*this, seconds);
        return;
    }
    if (engine::Animator* a = animator.get()) a->speed = 0;
    director->StartPerfectDodgeTutorial();
    // The flag is set directly, without the length in seconds that the normal window gets, because
    // the boss now stands still for the lesson.
    PlayerEvents::PerfectDodgeDuration = true;
}

void SurdoiMi::DisablePerfectDodgeDuration() { PlayerEvents::PerfectDodgeDuration = false; }

// ---- effects ----------------------------------------------------------------------------------------------------------

void SurdoiMi::EnableCameraShake(int index) {
    // The lower and upper bounds are tested before the element is read. With two shakes, index 2
    // ends in the warning, as does a slot left empty.
    if (index < 0 || index >= int(CameraShakes.size()) || !CameraShakes[std::size_t(index)]) {
        engine::Log::Warning(kOwner, ": no camera shake ", index, ".");
        return;
    }
    engine::Instantiate(CameraShakes[std::size_t(index)], transform().position(), engine::Quaternion::Identity());
}

void SurdoiMi::InstantiateEarthImpactEffects() {
    if (!EarthImpactEffects) return;
    // Created under the boss to take its place, then detached with its world pose kept, so the
    // effect stays on the ground while the boss moves on.
    if (engine::GameObject* effect = engine::Instantiate(EarthImpactEffects, &transform()))
        effect->transform().SetParent(nullptr, true);
}

// ---- hits ---------------------------------------------------------------------------------------------------------------

void SurdoiMi::OnRecieveDamage(const engine::DamageRecord& damage) {
    // An uninterruptible attack survives a hit unless its type is "DodgeAttack". Such hits are not
    // counted towards the escape. Both lines run before the dodge test below, so hits during a
    // dodge count too.
    if (!DontGetInterrupt || damage.damageType == "DodgeAttack") SetAttackBoolFalse();
    if (!DontGetInterrupt) ++hitCount;

    engine::GameObject* attacker = damage.Attacker();
    // Whoever strikes becomes the opponent, provided it has health. The switch comes before the
    // turn and the orbs below, which then already aim at the new attacker.
    if (attacker && attacker != Opponent.get() && attacker->GetComponent<engine::Health>()) {
        Opponent = attacker;
        OnOpponentFound();
    }
    // From here on come only the visible effects of a hit, which a dodging or dead boss does not
    // show.
    if (isDodging || isDead) return;

    QuickLookAtOpponent();
    if (engine::GameObject* bar = HealthBar.get())
        if (auto* barAnimator = bar->GetComponent<engine::Animator>()) barAnimator->Play("HealthBarDamageAnim");
    if (const engine::Health* health = HealthController.get())
        boss_kit::HealthTexts{EnemyName, CurrentHealth, MaximumHealth}.ShowCurrent(health->currentHealth());

    const engine::Animator* a = animator.get();
    // If no orb is thrown, the reference to the earlier one is kept.
    if (engine::GameObject* opponent = Opponent.get())
        if (::ManaBall* orb = boss_kit::ThrowOrbs(ManaBallPrefab, damage.damageType, opponent->transform(),
                                                 BoneOf(a, engine::HumanBodyBones::Spine, transform()).position(),
                                                 transform()))
            ManaBall = orb;
    React(damage);
    // A push that is still running is finished first; a second hit during it adds no push of its
    // own.
    if (!knockBack.running()) {
        const enemy_rules::KnockBackRow row =
            boss_kit::FirstHunterKnockBack().Choose(damage.damageType, damage.reactionID, boss_kit::FromPlayer(damage));
        knockBack.Start(row.frames, row.sideways);
    }
    // No blood of its own for a gush: the middle one.
    boss_kit::SpawnHitEffects({LeftBloodSlashVFX, RightBloodSlashVFX, MiddleBloodSlashVFX, MiddleBloodSlashVFX,
                               GreatSwordSABloodDamageVFX},
                              HitEffect, BigHitEffects, damage, BoneOf(a, engine::HumanBodyBones::Chest, transform()));
}

void SurdoiMi::React(const engine::DamageRecord& damage) {
    if (damage.damageType == "SilverGunAttack") {
        // The stagger keeps the perfect-dodge window shut; it lasts as long as the base's stun.
        isStaggered = true;
        // A second bullet has to drop the first one's call. With hits at 0 and 2 s the stagger
        // ends at 5 s; otherwise the old call would end it at 3 s.
        CancelInvoke("DisableStaggered");
        Invoke("DisableStaggered", kSilverBulletStagger);
    }
    const auto& reaction =
        boss_kit::FirstHunterReactions().Choose(damage.damageType, damage.reactionID, boss_kit::FromPlayer(damage));
    // DontGetInterrupt takes part in the choice, and an empty state means that the current clip
    // plays on.
    const std::string_view state = enemy_rules::PickReaction(reaction, DontGetInterrupt);
    if (!state.empty())
        if (engine::Animator* a = animator.get()) a->CrossFadeInFixedTime(state, 0);
}

// ---- death -----------------------------------------------------------------------------------------------------------------

void SurdoiMi::onDead(engine::GameObject&) {
    // Makes a second death report harmless: the defeat is counted once and the components are
    // destroyed once.
    if (isDead) return;
    isDead = true;
    if (engine::GameObject* bar = HealthBar.get()) bar->SetActive(false);
    if (engine::Animator* a = animator.get()) a->SetBool("Dead", true);
    if (engine::GameObject* weapon = WeaponDamageCollider.get()) weapon->SetActive(false);
    if (engine::TrailRenderer* trail = WeaponTrail.get()) trail->StopSmoothly(1);
    // Has to come before CancelInvoke, which also drops the pending call that closes the window.
    // Without this line the shared flag would stay set after the boss's death.
    if (IsInvoking("DisablePerfectDodgeDuration")) PlayerEvents::PerfectDodgeDuration = false;
    CancelInvoke();
    // Removes the body and capsule from physics, so the corpse is no longer moved or hit through
    // them.
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) engine::Destroy(capsule);

    const bool heldPlayer = OpponentIsPlayer();
    // A dead boss never reacts to its opponent again.
    m_opponentLinks.Clear();
    if (!heldPlayer) return;
    // heldPlayer already proves that Opponent resolves, so the pointer is used without a test. The
    // two calls below undo what LinkOpponent did to the player.
    engine::GameObject* player = Opponent.get();
    if (auto* detection = player->GetComponent<PlayerDetectSystem>()) detection->PlayerDetected(gameObject(), false);
    if (auto* lockOn = player->GetComponent<AutoLockOn>()) lockOn->SetLockOnRangeDefault();
    // In the arena the arena records the defeat, once.
    if (defeatRecordedByArena) return;
    // Reached only if the player was the opponent at the moment of death; a boss that dies while
    // fighting someone else records no defeat here.
    engine::Prefs::SetInt(boss_kit::DefeatKey(kObjectName), 1);
    boss_kit::CountOneMore(boss_kit::kNumberOfHuntersDefeated);
}

void SurdoiMi::GiveUramiToPlayer() {
    // Kept apart from onDead and registered as an entry point, so the payment has its own moment.
    // It starts from where the boss is standing then.
    boss_kit::PayDefeatUrami(UramiAmount, PlayerEvents::Player.get(), transform().position());
}
