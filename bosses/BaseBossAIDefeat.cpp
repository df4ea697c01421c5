// The boss base's defeat: the boss stops, pays Urami, drops its loot, moves the main quest to its step 3 the first
// time, records a minister, shows the dead canvas and offers the rate-us pop-up.
#include <array>

#include "app/NotificationCentre.h"
#include "app/RateUsManager.h"
#include "app/RemoteConfigInitial.h"
#include "app/StoredValues.h"
#include "bosses/BaseBossAI.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Health.h"
#include "platform/core/Random.h"
#include "platform/controller/MeleeInput.h"
#include "platform/effects/Effects.h"
#include "platform/localization/Localization.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "player/AutoLockOn.h"
#include "player/HUDController.h"
#include "player/PlayerDetectSystem.h"
#include "player/PlayerEvents.h"
#include "world/LootSystem.h"

namespace {

constexpr std::string_view kOwner = "BaseBossAI";

using Item = loot::LootItems;

// One choice for the loot's first slot. The quantity is drawn from `minimum` up to but not
// including `maximumExclusive`, so a row needs its minimum below its maximum.
struct LootRowData {
    Item item;
    int minimum;
    int maximumExclusive;
};
// `GiveLootToPlayer` draws the row by index with equal chance, so a row added here joins the draw
// through `size()`. The row {SilverBullet, 5, 8} gives 5, 6 or 7 bullets.
constexpr std::array<LootRowData, 13> kLootRows{{
    {Item::SilverBullet, 5, 8},
    {Item::BeastBullet, 5, 8},
    {Item::ParalyticBomb, 3, 5},
    {Item::FlyingBomb, 5, 10},
    {Item::FlyingBefriender, 3, 5},
    {Item::Shuriken, 5, 8},
    {Item::LeapingShuriken, 2, 5},
    {Item::LifeElixir, 10, 15},
    {Item::ManaElixir, 7, 13},
    {Item::CursedPowerElixir, 5, 8},
    {Item::Chings, 100, 300},
    {Item::DivineChings, 3, 7},
    {Item::BlueMoti, 1, 3},
}};
// By weapon class (sword, great sword, dual katanas), then tier.
constexpr std::array<std::array<Item, 3>, 3> kLootSwords{{
    {Item::Sword1Lvl2, Item::Sword1Lvl3, Item::Sword2Lvl1},
    {Item::GreatSword1Lvl2, Item::GreatSword1Lvl3, Item::GreatSword2Lvl1},
    {Item::DualKatanas1Lvl2, Item::DualKatanas1Lvl3, Item::DualKatanas2Lvl1},
}};

bool NameHas(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

}  // namespace

// An index outside the table is clamped, not refused: row 20 gives row 12, BlueMoti with a
// quantity of 1 or 2. Both output values are always written.
loot::LootItems BaseBossAI::LootRow(int row, int& minimum, int& maximumExclusive) {
    const LootRowData& data = kLootRows[std::size_t(std::clamp(row, 0, int(kLootRows.size()) - 1))];
    minimum = data.minimum;
    maximumExclusive = data.maximumExclusive;
    return data.item;
}

// Both indices are clamped to 0 to 2, so class 1 and tier 5 give GreatSword2Lvl1, the last tier of
// the great swords.
loot::LootItems BaseBossAI::LootSword(int weaponClass, int tier) {
    return kLootSwords[std::size_t(std::clamp(weaponClass, 0, 2))][std::size_t(std::clamp(tier, 0, 2))];
}

// Looks the HUD up afresh on each call through the player's melee input, and passes null on when
// there is no player. Callers must check the result before using it.
HUDController* BaseBossAI::Hud() {
    engine::GameObject* player = PlayerEvents::Player.get();
    return HUDController::OfPlayerInput(player ? player->GetComponent<engine::MeleeInput>() : nullptr,
                                        {"tpInput is missing.", "tpInput.hud is not assigned.",
                                         "HUDController is missing."});
}

// Two roads lead out of here. An ordinary death pays Urami at once and drops the loot after
// `kPaymentDelay`; a finisher leaves both payments to `EnableRigidbodyCollision`. `isDead` is set
// before anything else, so a second call, from wherever it comes, pays and records nothing.
void BaseBossAI::onDead(engine::GameObject&) {
    if (isDead) return;
    isDead = true;
    EnemyPreferences* preferences = enemyPreferences.get();
    const bool finisher = preferences && preferences->deathByFinisherMove;
    if (!finisher) {
        SetAnimatorBool("Dead", true);
        // The slide runs only in a frame step that does not stop at death.
        knockBack.GiveBackwardForce = true;
        knockBack.ForceDuration = float(kDeathSlideFrames);
        knockBack.giveDirection = false;
    }
    // Must come before the `Invoke` calls below: it cancels all pending calls of this component,
    // and would take the loot, the canvas and the pop-up with them.
    StopAfterDeath();

    if (finisher) {
        // The body and the capsule are kept but put to rest while the finisher plays;
        // `EnableRigidbodyCollision` wakes them again. The agent is not needed any more and goes
        // at once.
        if (engine::Rigidbody* b = body.get()) {
            b->constraints = engine::RigidbodyConstraints::None;
            b->constraints = engine::RigidbodyConstraints::FreezeRotation;
            b->isKinematic = true;
        }
        if (engine::CapsuleCollider* c = capsule.get()) c->SetEnabled(false);
        if (engine::NavMeshAgent* a = agent.get()) engine::Destroy(a);
    } else {
        // Body and capsule outlive the death by the same `kPaymentDelay` that holds back the loot,
        // which leaves the slide a body to push.
        if (engine::Rigidbody* b = body.get()) engine::Destroy(b, kPaymentDelay);
        if (engine::CapsuleCollider* c = capsule.get()) engine::Destroy(c, kPaymentDelay);
        Invoke("GiveLootToPlayer", kPaymentDelay);
        GiveUramiToPlayer();
    }

    // Every listener on the opponent goes, whoever it is: a dead boss never dodges or reacts again.
    m_opponentLinks.Clear();
    // A called companion was never the player's opponent, so its death must not release the
    // player's lock-on, move the main quest or show the canvas.
    if (!IsCompanion()) {
        LetGoOfPlayer();
        AdvanceMainQuest();
        Invoke("SpawnBossDeadCanvas", kDeadCanvasDelay);
    }
    // These steps are chosen by parts of the object's name, case included, so renaming a boss
    // object changes what its death records and shows.
    if (NameHas(name(), "Minister")) RecordMinister();
    if (!NameHas(name(), "Taguchi Sensei")) Invoke("ShowRateUsPopup", RemoteConfigInitial::RateUsPopupTimer());
}

void BaseBossAI::StopAfterDeath() {
    if (engine::GameObject* stun = StunObject.get()) stun->SetActive(false);
    if (engine::GameObject* bar = HealthBar.get()) bar->SetActive(false);
    if (engine::TrailRenderer* trail = WeaponTrail.get()) trail->StopSmoothly(1);
    StopAllRoutines();
    // A window this boss opened would stay open once its closing call is cancelled.
    if (IsInvoking("DisablePerfectDodgeDuration")) PlayerEvents::PerfectDodgeDuration = false;
    // Drops every delayed call still waiting, such as the end of a stun, so that none of them acts
    // on a dead boss.
    CancelInvoke();
    SetAttackBool(false);
    if (engine::GameObject* weapon = WeaponDamageCollider.get()) engine::Destroy(weapon);
}

// Undoes what the detection set on the player's side: the lock-on range returns to its default and
// this boss is reported as no longer detecting. The flag at the end sits on the boss's own
// preferences, so it is cleared even without a player.
void BaseBossAI::LetGoOfPlayer() {
    engine::GameObject* player = Player.get();
    if (player) {
        if (auto* lockOn = player->GetComponent<AutoLockOn>()) lockOn->SetLockOnRangeDefault();
        if (auto* detection = player->GetComponent<PlayerDetectSystem>()) detection->PlayerDetected(gameObject(), false);
    }
    if (EnemyPreferences* preferences = enemyPreferences.get()) preferences->PlayerDetected = false;
}

// Moves the quest forward at most once and never back. With the completed flag at 0, a stored
// index of 2 becomes 3, while an index of 3 or more is left alone.
void BaseBossAI::AdvanceMainQuest() {
    if (stored_values::Int(kOwner, boss_kit::kWriterQuestOneQuestCompleted, 0) != 0 ||
        stored_values::Int(kOwner, boss_kit::kMainQuestIndex, 0) > 2)
        return;
    engine::Prefs::SetInt(boss_kit::kMainQuestIndex, 3);
    NotificationCentre::ShowMessage(engine::Localization::GetPhrase(kMainQuestUpdated));
    engine::Prefs::SetInt(boss_kit::kWriterQuestOneQuestCompleted, 1);
    // The quest text is refreshed last, after both values are stored.
    if (HUDController* hud = Hud()) hud->UpdateQuestText();
}

// Setting the minister's own key again changes nothing, but the counter grows with each call; the
// `isDead` guard in `onDead` keeps it to one per boss object.
void BaseBossAI::RecordMinister() {
    engine::Prefs::SetInt(boss_kit::DefeatKey(name()), 1);
    boss_kit::CountOneMore(boss_kit::kNumberOfMinistersDefeated);
    if (HUDController* hud = Hud()) hud->UpdateQuestText();
}

void BaseBossAI::EnableRigidbodyCollision() {
    // The finisher's clip may end more than once (a replayed state); its death pays once.
    if (!isDead || m_paid) return;
    m_paid = true;
    // Urami follows after 1 second and the loot after 8. By then the body and capsule are long
    // destroyed, which does no harm, as both payments read just the transform.
    Invoke("GiveUramiToPlayer", kFinisherUramiDelay);
    Invoke("GiveLootToPlayer", kFinisherLootDelay);
    if (engine::CapsuleCollider* c = capsule.get()) c->SetEnabled(true);
    if (engine::Rigidbody* b = body.get()) {
        b->isKinematic = false;
        engine::Destroy(b, kPaymentDelay);
    }
    if (engine::CapsuleCollider* c = capsule.get()) engine::Destroy(c, kPaymentDelay);
}

void BaseBossAI::GiveUramiToPlayer() {
    boss_kit::PayDefeatUrami(UramiAmount, Player.get(), transform().position());
}

// The test is for "Taguchi" alone, wider than the "Taguchi Sensei" test for the pop-up, so any
// boss with that word in its name drops nothing here.
void BaseBossAI::GiveLootToPlayer() {
    if (NameHas(name(), "Taguchi")) return;
    if (!LootItemPrefab) {
        engine::Log::Warning(kOwner, ": LootItemPrefab is not assigned on ", name(), ".");
        return;
    }
    engine::GameObject* object = engine::Instantiate(
        LootItemPrefab, transform().position() + engine::Vector3::Up() * kLootHeight, engine::Quaternion::Identity());
    auto* loot = object ? object->GetComponent<LootSystem>() : nullptr;
    if (!loot) {
        engine::Log::Warning(kOwner, ": the loot template of ", name(), " has no LootSystem.");
        return;
    }
    loot->GiveDirectly = true;
    engine::Random& random = engine::Random::Default();
    int minimum = 0, maximumExclusive = 0;
    // `LootRow` returns the item and fills in the bounds, so it has to run before the quantity is
    // drawn from them.
    loot->Item1 = LootRow(random.Range(0, int(kLootRows.size())), minimum, maximumExclusive);
    loot->ItemsQuantity[0] = random.Range(minimum, maximumExclusive);
    loot->Item2 = Item::SpecialRewardCrate;
    loot->ItemsQuantity[1] = 1;
    // Class and tier are drawn separately, which gives each of the nine swords the same chance.
    // Class 2 with tier 0 is DualKatanas1Lvl2.
    const int weaponClass = random.Range(0, 3);
    const int tier = random.Range(0, 3);
    loot->Item3 = LootSword(weaponClass, tier);
    loot->ItemsQuantity[2] = 1;
}

void BaseBossAI::SpawnBossDeadCanvas() {
    if (BossDeadCanvas) engine::Instantiate(BossDeadCanvas);
}

// Does nothing when no manager exists by the time the delayed call arrives.
void BaseBossAI::ShowRateUsPopup() {
    if (RateUsManager* manager = RateUsManager::Instance.get()) manager->ShowPopup(RateUsManager::kAskPanel);
}
