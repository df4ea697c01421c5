#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bosses/BossKit.h"
#include "platform/core/Engine.h"

namespace engine {
class Collider;
class Health;
class Image;
struct AnimatorController;
struct DamageRecord;
}  // namespace engine
class HunterBoss;
class Shrine;

// The hunters' arena of a level: a volume with a spawn point, path barriers and a bell tree. The hunters come
// one at a time in an order drawn once per save and stored; the next one waits here while no hunter timer runs
// and the story allows it, and walking in raises the barriers, shows the hunted message and starts the fight
// 1.5 s later. A hunter's death shortens the order, lowers the barriers, records the defeat and starts the
// hunter timer. Once the order is empty, the arena of "MinistryTown" hosts the first hunter's second phase,
// ended by a scripted scene when its health runs low, and then the final boss. The bell tree's ring makes the
// arena create a friendly hunter.
class BattleGround : public engine::Component {
    KIRUE_ENTRY_POINTS(BattleGround, engine::Component)
public:
    static constexpr std::string_view kOrderPrefix = "randomizedTotalLevel1BossesList_";
    static constexpr std::string_view kFaithTreeShowNotification = "FaithTreeShowNotification";
    static constexpr std::string_view kTutorialDone = "TutorialDone";
    static constexpr std::string_view kSurdoiMiLevel2Dead = "SurdoiMiLevel2Dead";
    static constexpr std::string_view kAttackPower = "AttackPower";
    static constexpr std::string_view kFaithTreeUpdated = "Faith Tree Updated";
    // The hunters of the whole game: the stored order's count after some are defeated.
    static constexpr int kHunterCount = 6;
    static constexpr double kFightStartDelay = 1.5;
    static constexpr double kCutsceneStartRealSeconds = 0.3;
    static constexpr double kCutsceneSeconds = 6;
    static constexpr float kCameraHeight = 1;

    // ---- scene values ------------------------------------------------------------------------------------
    std::vector<engine::Template> Hunters;
    engine::Template SurdoiMiPhase2;
    engine::Ref<engine::GameObject> TaguchiSensei;
    engine::Ref<engine::GameObject> Werewolf;
    engine::Ref<engine::Transform> bossSpawnPosition;
    std::vector<engine::Ref<engine::GameObject>> BlockedPaths;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToEnableOnNoBoss;
    engine::Ref<engine::GameObject> CallerTree;
    engine::Template HuntedMessageCanvas;
    engine::Ref<engine::GameObject> CutsceneStuff;
    engine::Ref<engine::Image> FadeInFadeOutImage;
    engine::Ref<engine::Transform> PlayerPositionInCutscene;
    std::shared_ptr<const engine::AnimatorController> cameraAnimator;

    // ---- state -------------------------------------------------------------------------------------------
    // The arena of the running scene (none in "LegacyDungeon").
    static inline engine::Ref<BattleGround> instance;
    // 1-based positions in `Hunters`, the next hunter first.
    std::vector<int> randomizedAllHuntersList;
    engine::Ref<engine::GameObject> InstantiatedHunter;
    engine::Ref<engine::GameObject> companionHunter;
    bool shouldBlockPathsOnTrigger = false;
    bool FightStarted = false;
    bool didPlayerTookDamage = false;
    engine::Ref<engine::Health> playerHealthController;

    // ---- operations ----------------------------------------------------------------------------------------
    // The hunter timer ended, or the HUD's quest text asks while hunters may come: a hunter comes when the
    // arena holds none.
    static void HunterBarTimeIsOver();
    void CheckIfHunterShouldBeSpawned();
    void GenerateRandomBossesList();
    void InstantiateHunter(const engine::Template& hunter);
    void StartBossFight();
    void SpawnFriendBoss();
    void OnRest(Shrine& shrine);
    // The stored entry key of position i (0-based).
    static std::string OrderKey(int index);

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override { PlayerEntered(other, false); }
    void OnTriggerStay(engine::Collider& other) override { PlayerEntered(other, true); }

private:
    bool IsLegacyDungeon() const;
    void LoadOrder();
    void StoreOrder(int previousCount);
    void PlayerEntered(engine::Collider& other, bool staying);
    void OnCurrentBossDead(engine::GameObject& hunter);
    void OnPlayerTakingDamage(const engine::DamageRecord& damage) { didPlayerTookDamage = true; }
    void OnSurdoiMiRecieveDamage(const engine::DamageRecord& damage);
    engine::Routine StartSurdoiMiCutscene();
    void ShowNoHunterObjects();
    void SetBarriersShown(bool shown);
    void SendFaithTree(std::string_view value) const;
    HunterBoss* HunterOf(engine::GameObject* hunter) const;

    boss_kit::Subscriptions m_hunterLinks;
    boss_kit::Subscriptions m_playerLinks;
    // The second phase's ending begins once per hunter.
    bool m_cutsceneBegun = false;
};

KIRUE_ENTRIES(BattleGround, KIRUE_ENTRY(BattleGround, CheckIfHunterShouldBeSpawned),
              KIRUE_ENTRY(BattleGround, StartBossFight), KIRUE_ENTRY(BattleGround, SpawnFriendBoss))
