// Every level's three blocks and its first shrine. "Block1" holds the start and "Shrine1" 3 units ahead of it,
// "Block2" the arrival of the interconnected gate, "Block3" the place where the player comes back from the next
// level. The exits stay at the scene root. The two tutorial levels also get the barrier on the way on that the
// shrine tutorial removes, and the shrine hides or shows the level's practice station.
#include <string>

#include "app/SceneNames.h"
#include "bosses/DestroyBlockedPath.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "progression/Shrine.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/progression/ShrineParts.h"

namespace {

constexpr engine::Vector3 kShrine1{0, 0, 3};
constexpr engine::Vector3 kInterconnectedArrival{30, 0, 30};
constexpr engine::Vector3 kComingBack{0, 0, 60};
constexpr engine::Vector3 kBarrier{0, 0, 45};

engine::GameObject& Object(const std::string& name, engine::Transform* parent, engine::Vector3 position,
                           float yaw = 0) {
    auto& object = engine::Engine::Current().CreateGameObject(name, parent);
    object.transform().SetPositionAndRotation(position, engine::Quaternion::Euler(0, yaw, 0));
    return object;
}

engine::GameObject& Barrier() {
    auto& barrier = Object("NextLevelBlockedPath", nullptr, kBarrier);
    auto* wall = barrier.AddComponent<engine::BoxCollider>();
    wall->center = {0, 1.5f, 0};
    wall->size = {8, 3, 0.5f};
    barrier.AddComponent<engine::Renderer>()->material().name = "BlockedPathMaterial";
    barrier.AddComponent<DestroyBlockedPath>();
    return barrier;
}

}  // namespace

void AddLevelBlocksAndShrines(engine::Scene& scene) {
    engine::Engine& e = engine::Engine::Current();
    std::vector<engine::Ref<engine::GameObject>> blocks;
    for (const char* name : {"Block1", "Block2", "Block3"}) blocks.push_back(&e.CreateGameObject(name));
    // Facing back into the level, the way the player arrives.
    auto& comingBack = Object("ComingBackFromNextLevelPlayerLocation", &blocks[2]->transform(), kComingBack, 180);
    auto& interconnected = Object("InterconnectedGatePlayerLocation", &blocks[1]->transform(), kInterconnectedArrival, 270);

    // The shrine is built at the root and attached to its block by its own placement.
    auto& object = Object("Shrine1", nullptr, kShrine1);
    auto* shrine = object.AddComponent<Shrine>();
    shrine->ShrineIndex = 1;
    shrine->Parent = &blocks[0]->transform();
    shrine->Blocks = blocks;
    shrine->ComingBackFromNextLevelPlayerLocation = &comingBack.transform();
    shrine->InterconnectedGatePlayerLocation = &interconnected.transform();
    shrine->InterconnectedGateBlock = blocks[1];
    shrine_parts::AddShrineBody(object, *shrine);
    shrine_parts::AddShrineMenu(object, *shrine, "ShrineButton");

    const std::string& level = scene.name();
    if (level == scene_names::kBlackEyeFortress || level == scene_names::kCreekGarden) {
        shrine->NextLevelBlockedPath = &Barrier();
        // The scene marks the shrine as still to be taught, so that a finished tutorial takes the barrier away.
        shrine->ShrineTutorialDone = false;
        shrine->FightPracticeManager = e.Find("FightPracticeManager");
    }
}
