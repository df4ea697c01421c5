// The gates, their keepers, the mentor and the interactables' examples of the levels. Each level keeps its quest
// gates a few metres either side of its start, clear of its shrine (3 m ahead), its hunters' arena (25 m ahead)
// and its enemies (from 22 m ahead): the gate's keeper stands between the start and his gate. The mentor's gate
// in "MinistryTown" is the way on to the next level; the barrier in "MinistryTownNight" bars the way to the
// ministers ahead. "LegacyDungeon" has one scroll and a heavy stone within reach of its start, and a strong door a
// few steps to the left.
#include <string>

#include "app/SceneNames.h"
#include "bosses/DestroyBlockedPath.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/world/QuestScenes.h"
#include "world/GateOpenSystem.h"
#include "world/TaguchiSenseiDialogues.h"

namespace {

using quest_scenes::GateLayout;
using quest_scenes::KeeperLayout;

// The gates stand across the way 9 m to the side, crossed outwards.
constexpr engine::Vector3 kRightGate{9, 0, 0};
constexpr engine::Vector3 kLeftGate{-9, 0, 0};
constexpr engine::Vector3 kRightKeeper{6, 0, -3};
constexpr engine::Vector3 kLeftKeeper{-6, 0, 3};
constexpr engine::Vector3 kMentor{-5, 0, 0};
constexpr engine::Vector3 kNightBarrier{0, 0, 12};

engine::Transform* Block(const char* name) {
    engine::Transform* found = nullptr;
    engine::Engine::Current().ForEachObject([&](engine::GameObject& o) {
        if (!found && o.name() == name && !o.transform().parent()) found = &o.transform();
    });
    if (!found) engine::Log::Warning("The level has no ", name, " for its gates.");
    return found;
}

GateOpenSystem& QuestGate(const std::string& name, engine::Vector3 at) {
    GateLayout layout;
    layout.name = name;
    layout.position = at;
    layout.yaw = at.x > 0 ? 90.f : -90.f;
    layout.block = Block("Block1");
    return quest_scenes::BuildGate(layout);
}

void Keeper(GateOpenSystem& gate, engine::Vector3 at, int kills, std::vector<std::string> lines, std::string objective) {
    KeeperLayout layout;
    layout.position = at;
    layout.yaw = at.x > 0 ? 90.f : -90.f;
    layout.enemiesToKill = kills;
    layout.lines = std::move(lines);
    layout.objective = std::move(objective);
    layout.completed = "You have done what I asked. The gate is yours; go with the spirits.";
    quest_scenes::BuildKeeper(gate, layout);
}

void CreekGarden() {
    Keeper(QuestGate("CreekGardenGate5", kLeftGate), kLeftKeeper, 12,
           {"Hold, hunter. No one passes this gate while the gophers roam the garden.",
            "They grow bolder at night. Rest at the shrine first, or they will tear you apart.",
            "Then thin their numbers: twelve of them, and I will open the way."},
           "Rest at the shrine, then bring down twelve gophers. Only then will I open the gate.");
    Keeper(QuestGate("CreekGardenGate4", kRightGate), kRightKeeper, 2,
           {"Two assassins have crept into the garden beyond the stream.",
            "Silence them, and this gate will open for you."},
           "The two assassins still live. Come back when they do not.");
}

void MangleWoods() {
    Keeper(QuestGate("MangleWoodsGate2", kRightGate), kRightKeeper, 6,
           {"The fiery demon hunters burn everything between the trees.",
            "Put out six of their fires, hunter, and I will let you through."},
           "Six of the fiery demon hunters must fall before this gate opens.");
}

void DesertedCastle() {
    Keeper(QuestGate("DesertedCastleGate1", kRightGate), kRightKeeper, 8,
           {"The silent blades hold the castle. Their bulk is their armour.",
            "Eight of them stand between you and this gate."},
           "Eight of the fat silent blades, hunter. Then we speak again.");
}

void MinistryTown() {
    GateOpenSystem& gate = QuestGate("MinistryTownGate1", kRightGate);
    quest_scenes::BuildMentor(kMentor, 90).GateToUnlockOnDialogueFinish = gate;
}

void MinistryTownNight() {
    auto& barrier = engine::Engine::Current().CreateGameObject("BlockedPathForMinistryTownNight");
    barrier.transform().SetPosition(kNightBarrier);
    auto* wall = barrier.AddComponent<engine::BoxCollider>();
    wall->center = {0, 1.5f, 0};
    wall->size = {20, 3, 0.5f};
    barrier.AddComponent<engine::Renderer>()->material().name = "BlockedPathMaterial";
    quest_scenes::BuildMentor(kMentor, 90).BlockedPathForMinistryTownNight = barrier.AddComponent<DestroyBlockedPath>();
}

void LegacyDungeon() {
    quest_scenes::BuildStoryScroll("StoryScroll1", {-1.2f, 0, 1});
    quest_scenes::BuildTimeGatedObject("HeavyStone1", {1.3f, 0, 1.2f}, false);
    // Out of the stone's push, which breaks every breakable within 3 m of the player.
    quest_scenes::BuildTimeGatedObject("StrongDoor1", {-4.5f, 0, 0}, true);
}

}  // namespace

void AddGatesAndQuests(engine::Scene& scene) {
    const std::string& level = scene.name();
    if (level == scene_names::kCreekGarden) CreekGarden();
    else if (level == scene_names::kMangleWoods) MangleWoods();
    else if (level == scene_names::kDesertedCastle) DesertedCastle();
    else if (level == scene_names::kMinistryTown) MinistryTown();
    else if (level == scene_names::kMinistryTownNight) MinistryTownNight();
    else if (level == scene_names::kLegacyDungeon) LegacyDungeon();
}
