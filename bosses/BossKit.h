#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "enemies/EnemyRules.h"
#include "platform/core/Engine.h"

namespace engine {
class Health;
class HitBox;
class Text;
struct DamageRecord;
}  // namespace engine
class ManaBall;

// What the boss base and the first hunter boss share, beside the enemies' own steps of `enemy_rules` (distance,
// facing, the wall test, the frame knock-back, orbs, reactions, blood, the perfect-dodge window, the Urami
// payment): their tables as data, the health texts of the boss bar, the subscriptions to an opponent, and the
// stored keys a boss's defeat writes. The two kinds are separate classes (the first hunter has no base), so each
// step they have in common lives here once.
namespace boss_kit {

// ---- stored keys ---------------------------------------------------------------------------------------------
inline constexpr std::string_view kNumberOfHuntersDefeated = "NumberOfHuntersDefeated";
inline constexpr std::string_view kNumberOfMinistersDefeated = "NumberOfMinistersDefeated";
inline constexpr std::string_view kRandomizedCount = "randomizedTotalLevel1BossesListCount";
inline constexpr std::string_view kEnemyVulnerableState = "EnemyVulnerableState";
inline constexpr std::string_view kWriterQuestOneQuestCompleted = "WriterQuestOneQuestCompleted";
inline constexpr std::string_view kMainQuestIndex = "MainQuestIndex";
// A boss's defeat is recorded under its object name followed by this.
inline constexpr std::string_view kDefeatSuffix = "One";

// ---- tags and names ------------------------------------------------------------------------------------------
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kEnemyTag = "Enemy";
inline constexpr std::string_view kCompanionTag = "CompanionAI";

// The defeat key of a boss object: "Kuro Hadan" -> "Kuro HadanOne".
std::string DefeatKey(std::string_view bossName);
// Adds one to a stored count, a missing key counting as 0.
void CountOneMore(std::string_view key);

// ---- tables --------------------------------------------------------------------------------------------------
// The hit reactions and the knock-backs: the base's (pushes of 0.5 m a frame), and the first hunter's (0.3 m,
// its own rows, a sideways push for "Right").
const enemy_rules::HitReactionTable& BaseReactions();
const enemy_rules::KnockBackTable& BaseKnockBack();
inline constexpr enemy_rules::KnockBackMotion kBaseKnockBackMotion{0.5f, true, 0.15f};
const enemy_rules::HitReactionTable& FirstHunterReactions();
const enemy_rules::KnockBackTable& FirstHunterKnockBack();
inline constexpr enemy_rules::KnockBackMotion kFirstHunterKnockBackMotion{0.3f, true, 0.15f};

// A boss's Urami at its defeat: `UramiAmount` x (1 + "UramiMulitplier" / 200, in whole numbers), kept in
// `UramiAmount` and paid into the player's wallet from `from`.
void PayDefeatUrami(int& UramiAmount, engine::GameObject* player, const engine::Vector3& from);

// The fraction of the stored "EnemyVulnerableState" percentage (15 when missing).
float CriticalHealthFraction();

// ---- the boss bar's texts --------------------------------------------------------------------------------------
struct HealthTexts {
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> current;
    engine::Ref<engine::Text> maximum;

    // The boss's name, its maximum as the current health and "/" followed by the maximum.
    void ShowFull(std::string_view bossName, int maximumHealth) const;
    void ShowCurrent(float currentHealth) const;
};

// ---- effects of a hit ------------------------------------------------------------------------------------------
struct BloodEffects {
    engine::Template left, right, middle, middleGush, greatSwordSA;
    // The template of the hit's damage type (the middle one for every type without its own).
    const engine::Template& For(std::string_view damageType) const;
};
// Blood of the hit's type, then the big or small flash, as children of `parent`.
void SpawnHitEffects(const BloodEffects& blood, const engine::Template& small, const engine::Template& big,
                     const engine::DamageRecord& damage, engine::Transform& parent);
// The hit's orbs (one, three for "DodgeAttack") launched from `thrower` at `at`; the last one made.
ManaBall* ThrowOrbs(const engine::Template& prefab, std::string_view damageType, const engine::Transform& opponent,
                    const engine::Vector3& at, engine::Transform& thrower);

// ---- the animation events' shared effects --------------------------------------------------------------------------
// The weapon's record of an uninterruptible attack ("UninterruptedAttack", reaction id 3) or an ordinary one (no
// type, reaction id 1).
void MarkUninterrupted(engine::DamageRecord& record, bool uninterrupted);
// Shows the warning icon for the length of its sound, re-arming the owner's "DisableUnInterruptedImage".
void ShowUninterruptedWarning(engine::Component& owner, engine::GameObject* image);
// Opens the player's perfect-dodge window, closed by the owner's "DisablePerfectDodgeDuration" after the attack's
// seconds widened by the stored percentage.
void OpenPerfectDodgeWindow(engine::Component& owner, float seconds);

// Whether the hit came from the player (its attacker root is the player object).
bool FromPlayer(const engine::DamageRecord& damage);

// Facing on the horizontal plane: a spherical blend of frame time x `factor` toward the point, or at once. A
// point straight above or below changes nothing.
void TurnTowards(engine::Transform& fighter, const engine::Vector3& point, float factor);
void FaceAtOnce(engine::Transform& fighter, const engine::Vector3& point);

// ---- subscriptions -----------------------------------------------------------------------------------------------
// The listeners one fighter keeps on others (its opponent's death, attacks, rolls). Each is added once through
// here and all go together, so a switched or dead opponent never keeps a listener behind: a second copy would
// make the boss dodge or react twice, and a dead boss would go on reacting.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    template <class Source, class Owner, class... Args>
    void Listen(Owner* owner, Source& source, engine::Event<Args...> Source::*event, std::function<void(Args...)> fn) {
        const auto token = (source.*event).Add(owner, std::move(fn));
        engine::Ref<Source> ref = &source;
        m_removals.push_back([ref, event, token] {
            if (Source* s = ref.get()) (s->*event).Remove(token);
        });
    }
    void Clear();
    bool empty() const { return m_removals.empty(); }
    std::size_t size() const { return m_removals.size(); }

private:
    std::vector<std::function<void()>> m_removals;
};

}  // namespace boss_kit
