// The courtyard of "DesertedCastle": walls round the way in and every enemy's rest, patrol and fight, so that the
// level's navigation mesh covers all of them, and a waist-high wall across the way between the start and the
// first heavy fighters (they rest 24 m ahead, either side of the way). Low enough for them to see the player
// over it and too high to step over, it makes one who finds the player walk round one of its ends.
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "scenes/levels/LevelContent.h"

namespace {

constexpr float kHalfWidth = 20;
constexpr float kBackZ = -8;
constexpr float kFarZ = 72;
constexpr float kHeight = 3;
constexpr float kThickness = 0.5f;

void Wall(engine::Transform& courtyard, const char* name, engine::Vector3 center, engine::Vector3 size) {
    auto& wall = engine::Engine::Current().CreateGameObject(name, &courtyard);
    wall.transform().SetPosition(center);
    wall.AddComponent<engine::BoxCollider>()->size = size;
}

}  // namespace

void AddCastleCourtyard(engine::Scene&) {
    auto& courtyard = engine::Engine::Current().CreateGameObject("CastleCourtyard");
    const float middleZ = (kBackZ + kFarZ) / 2;
    const float length = kFarZ - kBackZ;
    Wall(courtyard.transform(), "BackWall", {0, kHeight / 2, kBackZ}, {2 * kHalfWidth, kHeight, kThickness});
    Wall(courtyard.transform(), "FarWall", {0, kHeight / 2, kFarZ}, {2 * kHalfWidth, kHeight, kThickness});
    Wall(courtyard.transform(), "LeftWall", {-kHalfWidth, kHeight / 2, middleZ}, {kThickness, kHeight, length});
    Wall(courtyard.transform(), "RightWall", {kHalfWidth, kHeight / 2, middleZ}, {kThickness, kHeight, length});
    Wall(courtyard.transform(), "LowWall", {0, 0.45f, 18}, {20, 0.9f, kThickness});
}
