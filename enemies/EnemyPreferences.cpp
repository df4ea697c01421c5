/*
 * Holds one enemy's level, resting pose and finisher state, and adapts them to the difficulty.
 * Awake caps the level and records the pose, and Start then derives health from that level and
 * puts visibility helpers on the body. Update applies the Hard animation speed until a finisher
 * begins. EnableFinisherMoveReaction records the side of the attack, plays the matching reaction
 * and then empties the health, in that order, because the death code reads the recorded flags.
 */
#include "enemies/EnemyPreferences.h"

#include "app/GameDifficulty.h"
#include "app/StoredValues.h"
#include "enemies/FieryDemonHunter.h"
#include "enemies/PlantAI.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "player/WeaponManager.h"
#include "world/DestroyOnInvisible.h"
#include "world/OnVisibleInvisible.h"

namespace {

constexpr std::string_view kOwner = "EnemyPreferences";
// The stored vulnerable state of each difficulty before the player's stats have stored one.
constexpr int kEasyVulnerableState = 30;
// Whole percentages, divided by 100 in Awake: 15 becomes a CriticalHealth of 0.15.
constexpr int kOtherVulnerableState = 15;

// Easy on its own is not enough; the stored tutorial flag must be 1 as well. Both the level cap
// and the flat Easy health depend on this.
bool EasyAfterTutorial() {
    return GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Easy &&
           engine::Prefs::GetInt(EnemyPreferences::kTutorialShowed) == 1;
}

struct FinisherReaction {
    std::string_view front;
    std::string_view back;
};

// None for a finisher with nothing in hand: no reaction, the enemy still dies.
const FinisherReaction* ReactionOf(WeaponManager::WeaponType type) {
    // The single sword shares its back-stab state with the twin swords.
    static constexpr FinisherReaction kSword{"SwordFinisherMoveReaction", "TwinSwordsBackStabFinisherMoveReaction"};
    // The animator controllers spell the great-sword front state without the "S".
    static constexpr FinisherReaction kGreatSword{"GreatwordFinisherMoveReaction",
                                                  "GreatSwordBackStabFinisherMoveReaction"};
    static constexpr FinisherReaction kTwinSwords{"TwinSwordsFinisherMoveReaction",
                                                  "TwinSwordsBackStabFinisherMoveReaction"};
    switch (type) {
        case WeaponManager::WeaponType::Sword: return &kSword;
        case WeaponManager::WeaponType::GreatSword: return &kGreatSword;
        case WeaponManager::WeaponType::TwinSwords: return &kTwinSwords;
        default: return nullptr;
    }
}

}  // namespace

// From kFlatHealthLevel on, health is three times the level. Below it the growth is quadratic and
// the fraction is dropped: on that curve level 10 works out as 10 / 15 * 100 + 80 = 146.67, which
// becomes 146.
int EnemyPreferences::MaximumHealthForLevel(int level) {
    if (level >= kFlatHealthLevel) return 3 * level;
    const float l = float(level);
    return int(l / 15.0f * float(10 * level) + float(8 * level));
}

void EnemyPreferences::Awake() {
    // Capped in Awake so that the health set in Start, and later readers such as the level text
    // and the Urami payment, use the lowered level.
    if (EasyAfterTutorial() && Level > kEasyLevelCap) Level = kEasyLevelCap;
    const bool easy = GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Easy;
    // The number is a fallback for when no vulnerable state is stored; a stored one is used
    // whatever the difficulty.
    CriticalHealth = float(stored_values::Int(kOwner, kEnemyVulnerableState,
                                              easy ? kEasyVulnerableState : kOtherVulnerableState)) /
                     100.0f;
    // Where the enemy stands now is the pose OnInvisible later returns it to.
    RelaxPosition = transform().position();
    RelaxRotation = transform().rotation().ToEulerAngles();
}

void EnemyPreferences::Start() {
    animator = GetComponent<engine::Animator>();
    // A level below 1 leaves the health component with its own values.
    if (Level >= 1) {
        if (engine::Health* health = GetComponent<engine::Health>()) {
            // A FieryDemonHunter keeps level-based health even on Easy, though its level may have
            // been capped.
            const bool flatEasy = EasyAfterTutorial() && !GetComponent<FieryDemonHunter>();
            health->SetMaxHealth(flatEasy ? kEasyMaximumHealth : MaximumHealthForLevel(Level));
            // Follows SetMaxHealth so that the refill goes up to the new maximum.
            health->ResetHealth();
        } else {
            engine::Log::Warning(kOwner, ": ", name(), " has no health component.");
        }
    }
    // Bosses get neither visibility helper, so they are not moved to their resting pose when
    // unseen.
    if (isBoss) return;

    engine::GameObject* body = BodyRenderer.get();
    if (!body) {
        engine::Log::Warning(kOwner, ": BodyRenderer is not assigned on ", name(), ".");
        return;
    }
    body->AddComponent<DestroyOnInvisible>();
    // A plant never walks back to a relax pose.
    if (GetComponent<PlantAI>()) return;
    // Added to the object that carries the renderer, since visibility is reported there and not on
    // the enemy's root.
    body->AddComponent<OnVisibleInvisible>()->OnInvisible.Add(this, &EnemyPreferences::OnInvisible);
}

void EnemyPreferences::Update() {
    // A finisher is left out so that the speed of 1 set for its reaction is not changed back.
    if (GameDifficulty::currentDifficultyMode != GameDifficulty::DifficultyMode::Hard || deathByFinisherMove) return;
    // Only an animator at exactly 1: a slow-down (a perfect dodge) keeps its speed until it is set back to 1.
    if (engine::Animator* a = animator.get(); a && a->speed == 1.0f) a->speed = kHardAnimatorSpeed;
}

// An enemy on its way back skips the rest of the walk once nobody sees it, and jumps to the
// recorded pose.
void EnemyPreferences::OnInvisible() {
    if (!isGoingBack) return;
    transform().SetPositionAndRotation(RelaxPosition, engine::Quaternion::Euler(RelaxRotation));
    // Hands the jump to physics at once, so queries made before the next physics step find the
    // colliders at the new place.
    engine::Physics::SyncTransforms();
}

// Tells the player's detection system that this enemy no longer sees them, so a disabled enemy
// isn't counted as still watching. The flag is cleared first, so a repeated disable reports
// nothing, and the player may already be gone.
void EnemyPreferences::OnDisable() {
    if (!PlayerDetected) return;
    PlayerDetected = false;
    engine::GameObject* player = PlayerEvents::Player.get();
    if (auto* detection = player ? player->GetComponent<PlayerDetectSystem>() : nullptr)
        detection->PlayerDetected(gameObject(), false);
}

// An enemy that has found its opponent is taken from the front, an unaware one from behind. A boss
// counts as front in either case.
void EnemyPreferences::EnableFinisherMoveReaction() {
    const bool front = OpponentFound || isBoss;
    BackFinish = !front;
    engine::Log::Info(front ? "From Front" : "From Back");
    if (const FinisherReaction* reaction = ReactionOf(WeaponManager::weaponType))
        if (engine::Animator* a = animator.get())
            a->CrossFadeInFixedTime(front ? reaction->front : reaction->back, kFinisherReactionCrossFade);
    // EnemyBase::onDead reads this flag, and BackFinish through it, so both must be set before the
    // health goes to zero below. Otherwise the kill would take the plain death road.
    deathByFinisherMove = true;
    // Lifts the Hard speed or a slow-down, so the reaction keeps time with the fixed ragdoll
    // delays.
    if (engine::Animator* a = animator.get()) a->speed = 1;
    if (engine::Health* health = GetComponent<engine::Health>()) health->ChangeHealth(0);
}
