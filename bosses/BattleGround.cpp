#include "bosses/BattleGround.h"

#include "progression/Shrine.h"

void BattleGround::HunterBarTimeIsOver() {
    BattleGround* arena = instance.get();
    if (arena && !arena->InstantiatedHunter) arena->CheckIfHunterShouldBeSpawned();
}

void BattleGround::Start() {
    instance = this;
    Shrine::OnReset.Add(this, &BattleGround::OnRest);
}

void BattleGround::OnDestroy() { Shrine::OnReset.Remove(this, &BattleGround::OnRest); }

void BattleGround::CheckIfHunterShouldBeSpawned() { engine::Log::Info("BattleGround.CheckIfHunterShouldBeSpawned"); }

void BattleGround::StartBossFight() { engine::Log::Info("BattleGround.StartBossFight"); }

void BattleGround::SpawnFriendBoss() { engine::Log::Info("BattleGround.SpawnFriendBoss"); }

void BattleGround::OnRest(Shrine&) {
    if (gameObject().activeInHierarchy() && !InstantiatedHunter) CheckIfHunterShouldBeSpawned();
}
