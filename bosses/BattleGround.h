#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace engine {
class Health;
class Image;
struct AnimatorController;
}  // namespace engine
class Shrine;

// The hunters' arena of a level: a volume with a spawn point, path barriers and a bell tree. The hunters come
// one at a time in an order drawn once per save and stored; the next one waits here while no hunter timer runs,
// and walking in raises the barriers and starts the fight. A hunter's death shortens the order, lowers the
// barriers, records the defeat and starts the hunter timer.
class BattleGround : public engine::Component {
    KIRUE_ENTRY_POINTS(BattleGround, engine::Component)
public:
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
    static inline engine::Ref<BattleGround> instance;
    std::vector<int> randomizedAllHuntersList;
    engine::Ref<engine::GameObject> InstantiatedHunter;
    engine::Ref<engine::GameObject> companionHunter;
    bool shouldBlockPathsOnTrigger = false;
    bool FightStarted = false;
    bool didPlayerTookDamage = false;
    engine::Ref<engine::Health> playerHealthController;

    // The hunter timer ended, or the HUD's quest text asks while hunters may come.
    static void HunterBarTimeIsOver();
    void CheckIfHunterShouldBeSpawned();
    void StartBossFight();
    void SpawnFriendBoss();
    void OnRest(Shrine& shrine);

    void Start() override;
    void OnDestroy() override;
};

KIRUE_ENTRIES(BattleGround, KIRUE_ENTRY(BattleGround, CheckIfHunterShouldBeSpawned),
              KIRUE_ENTRY(BattleGround, StartBossFight), KIRUE_ENTRY(BattleGround, SpawnFriendBoss))
