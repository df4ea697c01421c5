/*
 * Runs the arena where hunters appear one after another in a shuffled order kept in the stored
 * values. The start loads or creates that order and spawns its first entry if the quest allows;
 * the player's entry then closes the barriers, and the fight begins after a delay. A death removes
 * the first entry, stores the rest, opens the arena and records the defeat. Once the order is
 * empty, Ministry Town brings the second phase, whose low health starts a scripted ending that
 * hands over to Taguchi Sensei. The arena also calls friends against the current opponent.
 */
#include "bosses/BattleGround.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "app/NotificationCentre.h"
#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "app/services/GamesService.h"
#include "bosses/BaseBossAI.h"
#include "bosses/DestroyBlockedPath.h"
#include "bosses/HunterBar.h"
#include "bosses/HunterBoss.h"
#include "bosses/YasunaTadayuki.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/core/Random.h"
#include "platform/device/Analytics.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"
#include "progression/Shrine.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "BattleGround";
constexpr std::string_view kFaithTreeEvent = "Faith Tree";
constexpr std::string_view kHuntersAppeared = "Hunters Appeared";
constexpr std::string_view kSpawnHunter = HunterBar::kSpawnHunter;
constexpr std::string_view kCutsceneStandName = "Surdoi Mi";

// A missing key reads as 0, so flags count as unset and counters start at nothing. Where missing
// and 0 must differ, `HasKey` is asked first.
int StoredInt(std::string_view key) { return stored_values::Int(kOwner, key, 0); }

bool NameHas(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

std::string_view ActiveSceneName() { return engine::SceneManager::GetActiveScene().name(); }

HUDController* Hud() {
    engine::GameObject* player = PlayerEvents::Player.get();
    return HUDController::OfPlayerInput(player ? player->GetComponent<engine::MeleeInput>() : nullptr,
                                        {"tpInput is missing.", "tpInput.hud is not assigned.",
                                         "HUDController is missing."});
}

}  // namespace

// Indices start at 0 and run to the stored count minus 1, while the value under each key is a
// hunter's position counted from 1.
std::string BattleGround::OrderKey(int index) { return engine::Str(kOrderPrefix, index); }

bool BattleGround::IsLegacyDungeon() const { return ActiveSceneName() == scene_names::kLegacyDungeon; }

// Finds the hunter through the interface shared by both kinds of boss; null stands for a missing
// object as well as for one without the component.
HunterBoss* BattleGround::HunterOf(engine::GameObject* hunter) const {
    return hunter ? hunter->GetComponent<HunterBoss>() : nullptr;
}

// ---- start --------------------------------------------------------------------------------------------------------

void BattleGround::Start() {
    // The legacy dungeon has no hunters of its own: no order is loaded, no rest is listened to and
    // `instance` stays unset. `SpawnFriendBoss` still works there, with the werewolf as opponent.
    if (IsLegacyDungeon()) return;
    engine::GameObject* player = PlayerEvents::Player.get();
    playerHealthController = player ? player->GetComponent<engine::Health>() : nullptr;
    instance = this;
    if (engine::GameObject* tree = CallerTree.get()) tree->SetActive(false);
    SetBarriersShown(false);
    // The order must be loaded before the spawn check, which takes an empty list to mean that all
    // hunters are defeated.
    LoadOrder();
    CheckIfHunterShouldBeSpawned();
    Shrine::OnReset.Add(this, &BattleGround::OnRest);
}

void BattleGround::OnDestroy() {
    Shrine::OnReset.Remove(this, &BattleGround::OnRest);
    // Another arena may have taken over `instance` in its own `Start`; this one clears the handle
    // just when it still points here.
    if (instance.get() == this) instance.reset();
}

// A stored entry that is missing or names no hunter is dropped rather than trusted: the order is the save's, and
// one bad entry must not spawn nothing or the wrong hunter forever.
void BattleGround::LoadOrder() {
    randomizedAllHuntersList.clear();
    // The presence of the count decides, not its value. A stored 0 means that no hunter is left
    // and gives an empty list, while a missing count means that no order was made yet.
    if (Prefs::HasKey(boss_kit::kRandomizedCount)) {
        const int count = std::max(0, StoredInt(boss_kit::kRandomizedCount));
        for (int i = 0; i < count; ++i) {
            const std::string key = OrderKey(i);
            // A missing key becomes 0 and fails the range check below like any other bad entry.
            // With five hunters, 1 to 5 are kept, and 0 or 6 is dropped.
            const int entry = Prefs::HasKey(key) ? StoredInt(key) : 0;
            if (entry < 1 || entry > int(Hunters.size())) {
                engine::Log::Warning(kOwner, ": the stored hunter entry ", key, " is missing or names no hunter; dropped.");
                continue;
            }
            randomizedAllHuntersList.push_back(entry);
        }
    } else {
        GenerateRandomBossesList();
    }
    // The list in memory stays as loaded; the next scene start loads what is left.
    if (Prefs::HasKey(boss_kit::kNumberOfHuntersDefeated))
        Prefs::SetInt(boss_kit::kRandomizedCount,
                      std::max(0, kHunterCount - StoredInt(boss_kit::kNumberOfHuntersDefeated)));
}

// Shuffles by giving each position a random key and sorting by it. If positions 1, 2 and 3 draw
// the keys 50, 10 and 30, the order becomes 2, 3, 1. Each hunter appears exactly once.
void BattleGround::GenerateRandomBossesList() {
    std::vector<std::pair<int, int>> keyed;
    engine::Random& random = engine::Random::Default();
    for (int position = 1; position <= int(Hunters.size()); ++position)
        keyed.emplace_back(random.Range(0, INT_MAX), position);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    randomizedAllHuntersList.clear();
    for (const auto& [key, position] : keyed) randomizedAllHuntersList.push_back(position);
    // There was no order before, so there are no old entries to delete.
    StoreOrder(0);
}

// One store batch: a kill between the deletion and the writing leaves the old order or the new one.
void BattleGround::StoreOrder(int previousCount) {
    engine::Prefs::Batch batch;
    // Deletes the old entries first, since the new order may be shorter. Going from three entries
    // to two, keys 0 to 2 are deleted and 0 and 1 written, so no third entry stays behind.
    for (int i = 0; i < previousCount; ++i) Prefs::DeleteKey(OrderKey(i));
    Prefs::SetInt(boss_kit::kRandomizedCount, int(randomizedAllHuntersList.size()));
    for (std::size_t i = 0; i < randomizedAllHuntersList.size(); ++i)
        Prefs::SetInt(OrderKey(int(i)), randomizedAllHuntersList[i]);
}

// ---- spawning -----------------------------------------------------------------------------------------------------

void BattleGround::HunterBarTimeIsOver() {
    // The bar's time can run out while a hunter already stands in the arena, or in a scene without
    // an arena; both cases are passed over.
    BattleGround* arena = instance.get();
    if (arena && !arena->InstantiatedHunter) arena->CheckIfHunterShouldBeSpawned();
}

void BattleGround::OnRest(Shrine&) {
    // Resting at a shrine is another chance for a hunter to come, as the stored flags may have
    // changed since the last check. A hunter already present blocks it, so there are never two.
    if (gameObject().activeInHierarchy() && !InstantiatedHunter) CheckIfHunterShouldBeSpawned();
}

void BattleGround::CheckIfHunterShouldBeSpawned() {
    if (!randomizedAllHuntersList.empty()) {
        const int quest = StoredInt(boss_kit::kMainQuestIndex);
        // Main quest steps 1 and 3 hold the hunters back, and both the spawn flag and the finished
        // tutorial are required. The first entry counts from 1, so an entry of 4 spawns
        // `Hunters[3]`. It stays in the list until the hunter dies, so leaving the scene alive
        // brings the same hunter back.
        if (quest != 1 && quest != 3 && StoredInt(kSpawnHunter) != 0 && StoredInt(kTutorialDone) != 0)
            InstantiateHunter(Hunters[std::size_t(randomizedAllHuntersList.front() - 1)]);
        else
            ShowNoHunterObjects();
        return;
    }
    // From here on the order is empty. The second phase comes in Ministry Town alone, and once its
    // death is stored, Taguchi Sensei takes its place and the cutscene's objects are not needed.
    if (ActiveSceneName() != scene_names::kMinistryTown) return;
    if (StoredInt(kSurdoiMiLevel2Dead) != 0) {
        if (engine::GameObject* boss = TaguchiSensei.get()) boss->SetActive(true);
        else engine::Log::Warning(kOwner, ": TaguchiSensei is not assigned.");
        if (engine::GameObject* set = CutsceneStuff.get()) engine::Destroy(set);
        return;
    }
    if (!SurdoiMiPhase2) {
        engine::Log::Warning(kOwner, ": SurdoiMiPhase2 is not assigned; no hunter comes.");
        return;
    }
    InstantiateHunter(SurdoiMiPhase2);
}

void BattleGround::ShowNoHunterObjects() {
    for (const auto& object : ObjectsToEnableOnNoBoss)
        if (engine::GameObject* o = object.get()) o->SetActive(true);
}

// Creates the hunter, connects its health to the arena and arms the trigger that `PlayerEntered`
// checks. If nothing could be created it leaves before any state changes, so a later check can try
// again.
void BattleGround::InstantiateHunter(const engine::Template& hunter) {
    engine::Transform* spawn = bossSpawnPosition.get();
    engine::GameObject* object =
        spawn ? engine::Instantiate(hunter, spawn->position(), spawn->rotation()) : engine::Instantiate(hunter);
    if (!object) return;
    engine::Physics::SyncTransforms();
    // The object takes the template's plain name, because the defeat key, the analytics and the
    // name tests of the boss all read the object's name.
    object->SetName(hunter.name);
    InstantiatedHunter = object;
    m_cutsceneBegun = false;

    // Links to an earlier hunter go first, so that its events can no longer reach the new fight.
    m_hunterLinks.Clear();
    if (auto* health = object->GetComponent<engine::Health>()) {
        m_hunterLinks.Listen(this, *health, &engine::Health::onDead,
                             std::function<void(engine::GameObject&)>(
                                 [this](engine::GameObject& dead) { OnCurrentBossDead(dead); }));
        // The scripted ending belongs to the second phase alone, not to the first hunter met as a hunter.
        if (SurdoiMiPhase2 && hunter.name == SurdoiMiPhase2.name)
            m_hunterLinks.Listen(this, *health, &engine::Health::onReceiveDamage,
                                 std::function<void(const engine::DamageRecord&)>(
                                     [this](const engine::DamageRecord& damage) { OnSurdoiMiRecieveDamage(damage); }));
    }
    // Tells the hunter that `OnCurrentBossDead` records this defeat.
    if (HunterBoss* boss = HunterOf(object)) boss->defeatRecordedByArena = true;

    shouldBlockPathsOnTrigger = true;
    if (!NameHas(hunter.name, "SurdoiMi"))
        if (engine::GameObject* tree = CallerTree.get()) tree->SetActive(true);
    // These objects are destroyed, not hidden: once a hunter has come, `ShowNoHunterObjects` finds
    // empty handles and shows nothing for the rest of the scene.
    for (const auto& shown : ObjectsToEnableOnNoBoss)
        if (engine::GameObject* o = shown.get()) engine::Destroy(o);
    if (NameHas(hunter.name, "Yasuna"))
        if (auto* sorcerer = object->GetComponent<YasunaTadayuki>()) sorcerer->BattleGroundMidPosition = &transform();
    SendFaithTree(kHuntersAppeared);
}

// ---- the fight ---------------------------------------------------------------------------------------------------

void BattleGround::PlayerEntered(engine::Collider& other, bool staying) {
    // Serves both the entering and the staying of a collider. `FightStarted` keeps the repeated
    // calls of staying from starting the fight again, and lets a player who already stood inside
    // when the hunter appeared start it too.
    if (!shouldBlockPathsOnTrigger || FightStarted || (staying && !InstantiatedHunter)) return;
    engine::GameObject* player = PlayerEvents::Player.get();
    if (!player || &other.gameObject() != player) return;
    SetBarriersShown(true);
    if (HuntedMessageCanvas) engine::Instantiate(HuntedMessageCanvas);
    FightStarted = true;
    if (engine::GameObject* hunter = InstantiatedHunter.get()) hunter->SetActive(true);
    // The delay leaves time between the closing barriers and the attack. `StartBossFight` looks
    // the hunter up again, since it may be gone by then.
    Invoke("StartBossFight", kFightStartDelay);
}

void BattleGround::SetBarriersShown(bool shown) {
    for (const auto& barrier : BlockedPaths)
        if (engine::GameObject* b = barrier.get()) b->SetActive(shown);
}

// Either kind of hunter is started through the same interface: the first hunter has no boss base.
void BattleGround::StartBossFight() {
    engine::GameObject* hunter = InstantiatedHunter.get();
    HunterBoss* boss = HunterOf(hunter);
    if (!boss) {
        engine::Log::Warning(kOwner, ": no hunter to start the fight with.");
        return;
    }
    boss->OnOpponentFound();
    // Reset at the real start, so damage taken before it does not count against the achievement
    // given in `OnCurrentBossDead`.
    didPlayerTookDamage = false;
    m_playerLinks.Clear();
    if (engine::Health* health = playerHealthController.get())
        m_playerLinks.Listen(this, *health, &engine::Health::onReceiveDamage,
                             std::function<void(const engine::DamageRecord&)>(
                                 [this](const engine::DamageRecord& damage) { OnPlayerTakingDamage(damage); }));
    engine::Analytics::CustomEvent("Boss Fight Started");
    SendFaithTree(engine::Str(hunter->name(), " Encountered"));
}

// Reached from the hunter's health event or directly from the cutscene. The list is non-empty for
// an ordinary hunter and already empty for the second phase, which therefore leaves the stored
// order untouched.
void BattleGround::OnCurrentBossDead(engine::GameObject& hunter) {
    HunterBar::StartTheHunterBarTime();
    if (!randomizedAllHuntersList.empty()) {
        // The old count is read from the store, not taken from the list: the two can differ after
        // `LoadOrder` dropped an entry or rewrote the count.
        const int storedCount = std::max(0, StoredInt(boss_kit::kRandomizedCount));
        randomizedAllHuntersList.erase(randomizedAllHuntersList.begin());
        StoreOrder(storedCount);
    }
    for (const auto& barrier : BlockedPaths)
        if (engine::GameObject* b = barrier.get())
            if (auto* path = b->GetComponent<DestroyBlockedPath>()) path->DisableMe();
    if (engine::GameObject* tree = CallerTree.get()) tree->SetActive(false);
    shouldBlockPathsOnTrigger = false;
    FightStarted = false;
    if (!didPlayerTookDamage) GamesService::UnlockAchievement(GamesService::MasterHunterID);
    m_playerLinks.Clear();
    // With the links gone, a later death event of the same hunter cannot count the defeat a second
    // time.
    m_hunterLinks.Clear();

    const std::string name = hunter.name();
    Prefs::SetInt(boss_kit::DefeatKey(name), 1);
    boss_kit::CountOneMore(boss_kit::kNumberOfHuntersDefeated);
    HUDController* hud = Hud();
    if (hud) hud->UpdateQuestText();
    NotificationCentre::ShowMessage(std::string(kFaithTreeUpdated));
    // The flag is stored before the HUD is asked to check for notifications.
    Prefs::SetInt(kFaithTreeShowNotification, 1);
    if (hud) hud->CheckForPauseMenuNotifications();
    SendFaithTree(engine::Str(name, " Defeated"));
    engine::Analytics::CustomEvent("Boss Defeated");
    // Cleared last, as an empty handle is what allows the next rest or the end of the bar's time
    // to spawn again.
    InstantiatedHunter.reset();
}

void BattleGround::SendFaithTree(std::string_view value) const {
    engine::Analytics::CustomEvent(kFaithTreeEvent,
                                   engine::AnalyticsCustomData{{std::string(ActiveSceneName()), std::string(value)}});
}

// ---- the friend -----------------------------------------------------------------------------------------------------

void BattleGround::SpawnFriendBoss() {
    const int n = int(Hunters.size());
    if (n == 0) return;
    engine::Random& random = engine::Random::Default();
    int i = random.Range(0, n);
    // Never the waiting hunter itself.
    if (!randomizedAllHuntersList.empty() && i >= randomizedAllHuntersList.front() - 1) i = (i + 1) % n;

    // The friend fights the werewolf in the legacy dungeon and the waiting hunter elsewhere.
    engine::GameObject* opponent = IsLegacyDungeon() ? Werewolf.get() : InstantiatedHunter.get();
    // A friend without an opponent would take the player as its own.
    if (!opponent) {
        engine::Log::Warning(kOwner, ": no opponent for a friend; none comes.");
        return;
    }
    const engine::Template& hunter = Hunters[std::size_t(i)];
    engine::Transform* spawn = bossSpawnPosition.get();
    engine::GameObject* object =
        spawn ? engine::Instantiate(hunter, spawn->position(), spawn->rotation()) : engine::Instantiate(hunter);
    if (!object) return;
    engine::Physics::SyncTransforms();
    // Kept apart from `InstantiatedHunter` and given no listeners, so a friend's death neither
    // shortens the order nor ends the fight.
    companionHunter = object;
    if (HunterBoss* boss = HunterOf(object)) boss->SetOpponent(*opponent);
    object->SetTag(std::string(boss_kit::kCompanionTag));
    if (NameHas(hunter.name, "Yasuna"))
        if (auto* sorcerer = object->GetComponent<YasunaTadayuki>()) sorcerer->BattleGroundMidPosition = &transform();
}

// ---- the second phase's ending ---------------------------------------------------------------------------------------

void BattleGround::OnSurdoiMiRecieveDamage(const engine::DamageRecord& damage) {
    if (m_cutsceneBegun || !SwordStorageSystem::instance) return;
    engine::GameObject* receiver = damage.receiver.get();
    const engine::Health* health = receiver ? receiver->GetComponent<engine::Health>() : nullptr;
    const HunterBoss* boss = HunterOf(receiver);
    if (!health || (boss && boss->IsDead())) return;
    int sword = 0;
    const SwordStorageSystem& storage = *SwordStorageSystem::instance;
    const int slot = WeaponManager::currentEquippedStorageIndex;
    // Two lookups: the equipped slot gives the stored sword, and the sword gives its attack power.
    // A slot outside the inventory leaves the sword's part at 0.
    if (slot >= 0 && slot < int(storage.InventorySwords.size()))
        sword = WeaponManager::WeaponsAttackPower[std::size_t(storage.InventorySwords[std::size_t(slot)])];
    // The ending starts once the health left is at most twice the player's combined power. With a
    // stored power of 40 and a sword of 60 the limit is 200: 201 fights on, 200 starts the
    // cutscene.
    if (health->currentHealth() > 2.0f * float(StoredInt(kAttackPower) + sword)) return;
    // Set before the routine starts, because further hits can land during its first wait and must
    // not start a second one.
    m_cutsceneBegun = true;
    StartRoutine(StartSurdoiMiCutscene());
}

// Every object is held by a handle across the waits: any of them may be gone when the routine resumes.
engine::Routine BattleGround::StartSurdoiMiCutscene() {
    co_await engine::RealSeconds(kCutsceneStartRealSeconds);
    const engine::Health* player = playerHealthController.get();
    if (!player) {
        engine::Log::Error(kOwner, ": the player's health is missing.");
        co_return;
    }
    // The player may have died during the wait, and then there is no ending to show.
    if (player->isDead()) co_return;
    engine::Ref<engine::GameObject> playerObject = PlayerEvents::Player;
    engine::Ref<engine::MeleeInput> input = playerObject ? playerObject->GetComponent<engine::MeleeInput>() : nullptr;
    if (!input) {
        engine::Log::Error(kOwner, ": the player's melee input is missing.");
        co_return;
    }
    engine::GameObject* hunter = InstantiatedHunter.get();
    engine::GameObject* set = CutsceneStuff.get();
    engine::Transform* stand = set ? set->transform().Find(kCutsceneStandName) : nullptr;
    engine::Ref<engine::ControllerCamera> camera = input->tpCamera;
    engine::GameObject* hud = input->hud.get();
    engine::Transform* hudParent = hud ? hud->transform().parent() : nullptr;
    engine::Transform* playerStand = PlayerPositionInCutscene.get();
    // Everything is checked before the first change to the scene, and the first missing piece is
    // named in the log.
    const char* missing = !hunter        ? "the hunter"
                          : !set         ? "CutsceneStuff"
                          : !stand       ? "the \"Surdoi Mi\" child of CutsceneStuff"
                          : !camera      ? "the main camera"
                          : !hudParent   ? "the HUD"
                          : !playerStand ? "PlayerPositionInCutscene"
                                         : nullptr;
    if (missing) {
        engine::Log::Error(kOwner, ": ", missing, " is missing; the second phase's ending stops.");
        co_return;
    }
    // The hunter is moved while still shown, then hidden; it comes back at this spot for its death
    // after the fade.
    hunter->transform().SetPosition(stand->position());
    hunter->SetActive(false);
    // The camera gets a temporary animator and becomes a child of the set for the length of the
    // scene. Both are undone after the fade.
    camera->gameObject().AddComponent<engine::Animator>()->SetController(cameraAnimator);
    camera->transform().SetParent(&set->transform(), true);
    hudParent->gameObject().SetActive(false);
    playerObject->transform().SetPositionAndRotation(playerStand->position(), playerStand->rotation());
    set->SetActive(true);
    engine::Physics::SyncTransforms();
    co_await engine::Seconds(kCutsceneSeconds);

    engine::Image* fade = FadeInFadeOutImage.get();
    engine::Transform* fadeParent = fade ? fade->transform().parent() : nullptr;
    if (!fade || !fadeParent) {
        engine::Log::Error(kOwner, ": FadeInFadeOutImage is missing; the second phase's ending stops.");
        co_return;
    }
    fadeParent->SetParent(nullptr, true);
    fade->gameObject().SetActive(true);
    // Unscaled time makes the fade last about one second even when the game is slowed or paused.
    // The last step may stay short of 1: frames of 0.3 s give 0, 0.3, 0.6 and 0.9.
    for (float alpha = 0; alpha <= 1; alpha += engine::Time::unscaledDeltaTime()) {
        if (!FadeInFadeOutImage) co_return;
        FadeInFadeOutImage->SetAlpha(alpha);
        co_await engine::NextFrame();
    }

    // The hunter is fetched again, as the pointer taken before the waits may no longer be valid.
    engine::GameObject* phase = InstantiatedHunter.get();
    BaseBossAI* boss = phase ? phase->GetComponent<BaseBossAI>() : nullptr;
    missing = !TaguchiSensei ? "TaguchiSensei" : !phase ? "the hunter" : !boss ? "the hunter's BaseBossAI" : nullptr;
    if (missing) {
        engine::Log::Error(kOwner, ": ", missing, " is missing; the second phase's ending stops.");
        co_return;
    }
    TaguchiSensei->SetActive(true);
    // The hunter was hidden for the cutscene and has to be active again before its death runs.
    phase->SetActive(true);
    boss->onDead(*phase);
    // The call above is the boss's own handler, not the health's event, so the arena's listener
    // has not run and its part is called by hand.
    OnCurrentBossDead(*phase);
    if (camera) {
        // The camera leaves the set here, before the set is destroyed further down; as a child it
        // would be destroyed with it.
        camera->transform().SetParent(nullptr, true);
        if (auto* added = camera->GetComponent<engine::Animator>()) engine::Destroy(added);
    }
    if (input)
        if (engine::GameObject* h = input->hud.get())
            if (engine::Transform* parent = h->transform().parent()) parent->gameObject().SetActive(true);
    co_await engine::Seconds(0.1);

    engine::Engine::Current().SetTimeScale(1);
    if (playerObject) {
        // Brings the player from the cutscene's stand to the middle of the arena while the fade
        // still covers the picture, with the camera placed above.
        playerObject->transform().SetPositionAndRotation(transform().position(), engine::Quaternion::Identity());
        engine::Physics::SyncTransforms();
        if (camera)
            camera->transform().SetPositionAndRotation(
                playerObject->transform().position() + engine::Vector3::Up() * kCameraHeight,
                engine::Quaternion::Identity());
        if (auto* hub = playerObject->GetComponent<PlayerEvents>()) hub->ResetCamera();
    }
    if (engine::GameObject* remaining = CutsceneStuff.get()) engine::Destroy(remaining);
    // The same fade backwards, with the handle checked on each frame because the image may vanish
    // during the waits.
    for (float alpha = 1; alpha >= 0; alpha -= engine::Time::unscaledDeltaTime()) {
        if (!FadeInFadeOutImage) co_return;
        FadeInFadeOutImage->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
    // The image's parent was detached from its own parent before the fade, so nothing else removes
    // it when the set goes.
    if (FadeInFadeOutImage)
        if (engine::Transform* parent = FadeInFadeOutImage->transform().parent()) engine::Destroy(&parent->gameObject());
}
