// The smith of "CreekGarden": in "Block1", to the left of the level's start, beyond the spot beside the first
// shrine, facing the way in; the barrier his tutorial keeps up stands across the way back behind him.
#include "bosses/DestroyBlockedPath.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "progression/SmithyShop.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/progression/SmithyParts.h"

namespace {

constexpr engine::Vector3 kSmith{-6, 0, -6};
constexpr float kSmithFacing = 45;
constexpr engine::Vector3 kBarrier{0, 0, -20};

}  // namespace

void AddCreekGardenSmithy(engine::Scene&) {
    engine::Engine& e = engine::Engine::Current();
    auto& smith = e.CreateGameObject("Smithy");
    smith.transform().SetPositionAndRotation(kSmith, engine::Quaternion::Euler(0, kSmithFacing, 0));
    auto* shop = smith.AddComponent<SmithyShop>();
    // The level's blocks are built before the smith; he joins the first 1 s after the start.
    if (engine::GameObject* block = e.Find("Block1")) shop->Parent = &block->transform();
    smithy_parts::AddSmithyBody(smith, *shop);
    smithy_parts::AddSmithyShopMenu(smith, *shop);

    auto& barrier = e.CreateGameObject("BlockedPathForTutorial");
    barrier.transform().SetPosition(kBarrier);
    auto* wall = barrier.AddComponent<engine::BoxCollider>();
    wall->center = {0, 1.5f, 0};
    wall->size = {10, 3, 0.5f};
    auto* renderer = barrier.AddComponent<engine::Renderer>();
    renderer->material().name = "BlockedPathMaterial";
    renderer->material().SetFloat(DestroyBlockedPath::kOpacity, 1);
    barrier.AddComponent<DestroyBlockedPath>();
    shop->BlockedPathForTutorial = &barrier;
}
