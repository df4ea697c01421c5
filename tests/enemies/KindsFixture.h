#pragma once

#include <string>

#include "enemies/EnemyFixture.h"
#include "enemies/FieryDemonHunter.h"
#include "enemies/GunEnemyAI.h"
#include "enemies/PlantAI.h"
#include "enemies/WolfAI.h"
#include "scenes/enemies/EnemyKinds.h"

namespace enemy_testing {

using enemy_scenes::DemonKind;
using enemy_scenes::GunKind;
using enemy_scenes::WolfKind;

// The enemy kinds of the scenes' templates in the first level after the tutorial, against the scripted player
// standing where the tests put it (the origin, facing +z).
class KindsTest : public EnemyTest {
protected:
    void SetUp() override { EnterLevelPlayerStill(); }

public:
    // Public, for the tables of cases that spawn them.

    // An enemy of a template standing at a point, turned by `yaw` degrees (180 faces the player at the origin
    // from +z). It has begun when this returns.
    template <class T>
    T& SpawnKind(const engine::Template& kind, Vector3 at = {0, 0, 10}, float yaw = 180) {
        engine::GameObject* enemy = engine->Instantiate(kind, at, engine::Quaternion::Euler(0, yaw, 0));
        Frames(1);
        return *enemy->GetComponent<T>();
    }
    EnemyAI& Melee(Vector3 at = {0, 0, 10}, float yaw = 180) { return Spawn(Kind(), at, yaw); }
    GunEnemyAI& Gunman(GunKind kind = {}, Vector3 at = {0, 0, 10}, float yaw = 180) {
        return SpawnKind<GunEnemyAI>(templates::GunEnemy("Gunman", kind), at, yaw);
    }
    GunEnemyAI& LongRangeGunman(Vector3 at = {0, 0, 10}, float yaw = 180) {
        GunKind kind;
        kind.longRange = true;
        return Gunman(kind, at, yaw);
    }
    FieryDemonHunter& Demon(DemonKind kind = {}, Vector3 at = {0, 0, 10}, float yaw = 180) {
        return SpawnKind<FieryDemonHunter>(templates::FieryDemon("FieryDemon", kind), at, yaw);
    }
    PlantAI& Plant(Vector3 at = {0, 0, 10}, float yaw = 180, int level = 10) {
        return SpawnKind<PlantAI>(templates::Plant("Plant", level), at, yaw);
    }
    WolfAI& Wolf(WolfKind kind = {}, Vector3 at = {0, 0, 10}, float yaw = 180) {
        return SpawnKind<WolfAI>(templates::Wolf("Wolf", kind), at, yaw);
    }

protected:
    // Objects of the loaded scenes of that name (clones included).
    int Count(const std::string& name) const {
        int n = 0;
        engine->ForEachObject([&](engine::GameObject& o) { n += o.name() == name && !o.IsDestroyRequested() ? 1 : 0; });
        return n;
    }
    // The enemy holds the player from now on (its detection's poll done for it).
    void Found(EnemyBase& enemy) {
        enemy.OnOpponentFound(*player);
        Frames(2);
    }
};

}  // namespace enemy_testing
