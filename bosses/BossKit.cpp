/*
 * Supplies the steps bosses share: reaction and knock-back tables, the defeat payment, health
 * texts, hit effects, animation-event helpers, turning and the removal of listeners. The tables
 * are built on first use and handed out by reference, with the first hunter's reactions derived
 * from a copy of the base's. The rest are mostly free functions that take the fighter, record or
 * component they act on and leave the general rules to enemy_rules. Lasting state sits elsewhere:
 * in stored preferences, in the caller's own fields and in the static dodge flag of PlayerEvents.
 * The two timed helpers rely on the owner having the entry points they invoke by name.
 */
#include "bosses/BossKit.h"

#include "app/StoredValues.h"
#include "platform/audio/Audio.h"
#include "platform/controller/DamageRecord.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/PlayerEvents.h"

namespace boss_kit {

namespace {

constexpr std::string_view kOwner = "Boss";
// A percentage: CriticalHealthFraction turns it into 15 / 100 = 0.15 when nothing is stored.
constexpr int kDefaultVulnerableState = 15;

using enemy_rules::HitReaction;

constexpr std::string_view kFromRight = "Big_From_Right";
constexpr std::string_view kFromLeft = "Big_From_Left";
constexpr std::string_view kFromFront = "Big_From_Front";
constexpr std::string_view kBigHit = "Big Hit Reaction";
constexpr std::string_view kKnockdown = "Knockdown Reaction 1";

// The empty second state leaves the row with a single reaction; Either fills both.
constexpr HitReaction Always(std::string_view state) { return {state, {}, false}; }
constexpr HitReaction UnlessUninterrupted(std::string_view state) { return {state, {}, true}; }
constexpr HitReaction Either(std::string_view first, std::string_view second, bool unlessUninterrupted = false) {
    return {first, second, unlessUninterrupted};
}
enemy_rules::KnockBackRow Push(std::string_view damageType, int frames, engine::Vector3 sideways = {}) {
    return {damageType, frames, sideways, false};
}

}  // namespace

std::string DefeatKey(std::string_view bossName) { return engine::Str(bossName, kDefeatSuffix); }

void CountOneMore(std::string_view key) {
    engine::Prefs::SetInt(key, stored_values::Int(kOwner, key, 0) + 1);
}

const enemy_rules::HitReactionTable& BaseReactions() {
    // Built once and kept for the whole run, so callers may hold the reference.
    // FirstHunterReactions copies this table, so a row changed here changes there too unless it is
    // replaced by name.
    static const enemy_rules::HitReactionTable table{
        .rows = {{"Right", UnlessUninterrupted(kFromRight)},
                 {"Left", UnlessUninterrupted(kFromLeft)},
                 {"Middle", UnlessUninterrupted(kFromFront)},
                 {"SAThrust", Always(kBigHit)},
                 {"DodgeAttack", Always(kBigHit)},
                 {"GreatSwordThrust", Always(kBigHit)},
                 {"SwordSA", Always(kKnockdown)},
                 {"GreatSwordSA", Always(kKnockdown)},
                 {"FlyingBomb", Always(kKnockdown)},
                 {"SilverGunAttack", Always(kBigHit)},
                 {"Random", Either(kFromRight, kFromFront)}},
        .gunFromPlayer = Always(kBigHit),
        .gunFromOthers = Either(kFromRight, kFromFront),
        .heavy = Always(kBigHit),
        .other = Either(kFromRight, kFromFront, true),
    };
    return table;
}

const enemy_rules::KnockBackTable& BaseKnockBack() {
    // The numbers are frames, and the distance also depends on the motion used: at the base's 0.5
    // m a frame, the 10 frames of "SwordSA" ask for 5 m.
    static const enemy_rules::KnockBackTable table{
        .rows = {Push("Middle", 4), Push("SwordSA", 10), Push("GreatSwordSA", 20), Push("GreatSwordThrust", 6)},
        .gunFromPlayer = 50,
        .gunFromOthers = 5,
        .heavy = 3,
        .other = 2,
    };
    return table;
}

// The base's table with the first hunter's own rows: a middle hit is a big one, and the even odds of a random
// or another fighter's gun hit are between the sides.
const enemy_rules::HitReactionTable& FirstHunterReactions() {
    static const enemy_rules::HitReactionTable table = [] {
        enemy_rules::HitReactionTable t = BaseReactions();
        // The binding is a reference, so the assignments edit the copy. Rows are found by their
        // type name: renaming "Middle" or "Random" in the base table would silently drop the
        // override here.
        for (auto& [type, reaction] : t.rows) {
            if (type == "Middle") reaction = UnlessUninterrupted(kBigHit);
            if (type == "Random") reaction = Either(kFromRight, kFromLeft);
        }
        t.gunFromOthers = Either(kFromRight, kFromLeft);
        return t;
    }();
    return table;
}

// Every type without a row, heavy or not, pushes 2 frames.
const enemy_rules::KnockBackTable& FirstHunterKnockBack() {
    // Written out in full instead of copied from the base. At the first hunter's 0.3 m a frame,
    // the 10 frames of "SwordSA" ask for 3 m.
    static const enemy_rules::KnockBackTable table{
        .rows = {Push("Right", 3, engine::Vector3::Right()),
                 Push("Middle", 4),
                 Push("DodgeAttack", 3),
                 Push("SwordSA", 10),
                 Push("GreatSwordSA", 20),
                 Push("GreatSwordThrust", 6)},
        .gunFromPlayer = 50,
        .gunFromOthers = 5,
        .heavy = 2,
        .other = 2,
    };
    return table;
}

void PayDefeatUrami(int& UramiAmount, engine::GameObject* player, const engine::Vector3& from) {
    const int multiplier = stored_values::Int(kOwner, enemy_rules::kUramiMulitplier, 2);
    // The division is in whole numbers: a stored 2 gives 2 / 200 = 0 and leaves the amount
    // unchanged, 200 doubles it and 400 triples it. The result replaces the caller's amount, so a
    // second call would multiply it again.
    UramiAmount = UramiAmount * (1 + multiplier / 200);
    enemy_rules::PayUrami(player, UramiAmount, from);
}

float CriticalHealthFraction() {
    // The cast comes before the division; in whole numbers 15 / 100 would be 0.
    return float(stored_values::Int(kOwner, kEnemyVulnerableState, kDefaultVulnerableState)) / 100.0f;
}

void HealthTexts::ShowFull(std::string_view bossName, int maximumHealth) const {
    // Each text is optional and skipped when its reference is empty. A maximum of 500 shows as
    // "500" and "/500".
    if (engine::Text* t = name.get()) t->text = std::string(bossName);
    if (engine::Text* t = current.get()) t->text = engine::Str(maximumHealth);
    if (engine::Text* t = maximum.get()) t->text = engine::Str("/", maximumHealth);
}

void HealthTexts::ShowCurrent(float currentHealth) const {
    if (engine::Text* t = current.get()) t->text = engine::Str(currentHealth);
}

const engine::Template& BloodEffects::For(std::string_view damageType) const {
    switch (enemy_rules::BloodKindFor(damageType)) {
        case enemy_rules::BloodKind::Left: return left;
        case enemy_rules::BloodKind::Right: return right;
        case enemy_rules::BloodKind::MiddleGush: return middleGush;
        case enemy_rules::BloodKind::GreatSwordSA: return greatSwordSA;
        // Leaves the switch for the shared return below, which also serves a value that matches no
        // case.
        case enemy_rules::BloodKind::Middle: break;
    }
    return middle;
}

void SpawnHitEffects(const BloodEffects& blood, const engine::Template& small, const engine::Template& big,
                     const engine::DamageRecord& damage, engine::Transform& parent) {
    // An unset template tests false and is skipped, so a boss without blood for this type still
    // gets its flash, and the other way round.
    if (const engine::Template& effect = blood.For(damage.damageType)) engine::Instantiate(effect, &parent);
    const engine::Template& flash = enemy_rules::IsBigHit(damage.damageType, damage.reactionID) ? big : small;
    if (flash) engine::Instantiate(flash, &parent);
}

ManaBall* ThrowOrbs(const engine::Template& prefab, std::string_view damageType, const engine::Transform& opponent,
                    const engine::Vector3& at, engine::Transform& thrower) {
    // A launch that makes no orb leaves the previous one in place, so the result is null only when
    // none was made.
    ManaBall* last = nullptr;
    for (const enemy_rules::OrbThrow& orb : enemy_rules::HitOrbs(damageType, opponent))
        if (ManaBall* ball = enemy_rules::LaunchOrb(prefab, at, thrower, orb)) last = ball;
    return last;
}

void MarkUninterrupted(engine::DamageRecord& record, bool uninterrupted) {
    // Both fields are written in either case, so an ordinary attack clears the mark an earlier
    // uninterruptible one left on the same record.
    record.damageType = uninterrupted ? "UninterruptedAttack" : "";
    record.reactionID = uninterrupted ? 3 : 1;
}

void ShowUninterruptedWarning(engine::Component& owner, engine::GameObject* image) {
    if (!image) return;
    image->SetActive(true);
    // Drops the hide still pending from an earlier warning, which would otherwise cut this one
    // short. With a 2 s sound, a second warning after 0.5 s keeps the icon up until 2.5 s.
    owner.CancelInvoke("DisableUnInterruptedImage");
    const auto* source = image->GetComponent<engine::AudioSource>();
    // Without a source or a clip the delay is 0, so the icon is not left showing.
    owner.Invoke("DisableUnInterruptedImage", source && source->clip ? source->clip->length : 0);
}

void OpenPerfectDodgeWindow(engine::Component& owner, float seconds) {
    PlayerEvents::PerfectDodgeDuration = true;
    // An older close still pending would end this new window early, so it is cancelled before the
    // new one is armed.
    owner.CancelInvoke("DisablePerfectDodgeDuration");
    owner.Invoke("DisablePerfectDodgeDuration", enemy_rules::PerfectDodgeWindowSeconds(seconds));
}

bool FromPlayer(const engine::DamageRecord& damage) {
    const engine::GameObject* attacker = damage.Attacker();
    // The null test matters: with no attacker and no player object, two null pointers would
    // compare equal and the hit would count as the player's.
    return attacker && attacker == PlayerEvents::Player.get();
}

namespace {

bool PlanarFacing(const engine::Transform& fighter, const engine::Vector3& point, engine::Quaternion& facing) {
    engine::Vector3 direction = point - fighter.position();
    direction.y = 0;
    // The limit is on the squared length, so points within about 0.00001 m horizontally count as
    // having no direction. `facing` is then left untouched, and callers must use it only after a
    // true result.
    if (direction.SqrMagnitude() < 1e-10f) return false;
    facing = engine::Quaternion::LookRotation(direction);
    return true;
}

}  // namespace

void TurnTowards(engine::Transform& fighter, const engine::Vector3& point, float factor) {
    engine::Quaternion facing;
    // The blend covers a share of the remaining angle each frame, so the turn slows as it nears
    // the target: a factor of 5 at 0.02 s a frame covers 0.1 of what is left.
    if (PlanarFacing(fighter, point, facing))
        fighter.SetRotation(engine::Quaternion::Slerp(fighter.rotation(), facing, factor * engine::Time::deltaTime()));
}

void FaceAtOnce(engine::Transform& fighter, const engine::Vector3& point) {
    engine::Quaternion facing;
    if (PlanarFacing(fighter, point, facing)) fighter.SetRotation(facing);
}

void Subscriptions::Clear() {
    // The list is moved out before the removals run, so one that calls Clear or Listen on this
    // object can't change the vector being walked. The clear that follows is needed because a
    // moved-from vector is not guaranteed to be empty.
    std::vector<std::function<void()>> removals = std::move(m_removals);
    m_removals.clear();
    for (auto& remove : removals) remove();
}

}  // namespace boss_kit
