// The story's quest givers and the key gate, in the levels the main quest reaches them in. "CreekGarden": the
// Writer stands 7 m behind the start, a little to the right, clear of the smith (left, behind) and of the gate-4
// keeper (right): the first level after the tutorial is where his first quest (a hunter of its arena) is given and
// handed back, and the player comes back to him for the second once six hunters are down. "MangleWoods": Gundan
// Gidh waits 5 m to the left of the start, across from the gate-2 keeper; the blade he lost lies 4 m beyond him, short of
// the woods' enemies (its object is named after his quest's completion key, which taking it stores). "DesertedCastle": the key
// gate "Renraku" stands across the way to the left, facing the gate-1 keeper's gate, and the chest with its key
// stands on the way to it, 5 m ahead and 5 m to the left.
#include <array>
#include <string>

#include "app/SceneNames.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/world/LootScenes.h"
#include "scenes/world/QuestScenes.h"
#include "world/GateOpenSystem.h"
#include "world/LootSystem.h"
#include "world/NPC.h"
#include "world/OnInteract.h"
#include "world/SetPlayerPref.h"

namespace {

constexpr engine::Vector3 kWriter{3, 0, -7};
constexpr engine::Vector3 kGundanGhid{-5, 0, 0};
constexpr engine::Vector3 kLostBlade{-9, 0, 4};
constexpr engine::Vector3 kRenrakuGate{-9, 0, 0};
constexpr engine::Vector3 kRenrakuKeyChest{-5, 0, 5};

engine::Engine& E() { return engine::Engine::Current(); }

engine::GameObject& Placed(const std::string& name, engine::Vector3 at, float yaw) {
    auto& object = E().CreateGameObject(name);
    object.transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
    return object;
}

// One dialogue as the NPC walks it: a row a press, his line or the hero's; the other entry of a row stays empty.
struct Line {
    bool hero;
    const char* text;
};
template <std::size_t N>
void Rows(const std::array<Line, N>& lines, std::vector<std::string>& own, std::vector<std::string>& hero) {
    for (const Line& line : lines) {
        own.emplace_back(line.hero ? "" : line.text);
        hero.emplace_back(line.hero ? line.text : "");
    }
}

void Writer() {
    NPC& writer = quest_scenes::BuildNPC(Placed(std::string(NPC::kWriter), kWriter, -20));
    Rows(std::array<Line, 4>{{{false, "So you are the one who walked out of Black Eye Fortress alive."},
                              {true, "Who asks?"},
                              {false, "A writer of what this land forgets. The Ministry sends hunters after you; bring one down in the garden's arena, and I will write it."},
                              {true, "Then watch the arena."}}},
         writer.NPCDialogues, writer.KuroWashiDialogues);
    writer.NPCQuestOneDialogueDoneDialogue = "The arena lies straight ahead. A hunter waits there for you.";
    Rows(std::array<Line, 3>{{{false, "A Ministry hunter, fallen. The ink has not dried and they already speak of you."},
                              {true, "There will be more of them."},
                              {false, "Six, they say. Survive them all, and come back to me."}}},
         writer.NPCQuestCompleteDialogues, writer.KuroWashiQuestCompleteDialogues);
    writer.NPCQuestOneFinishedDialogueDoneDialogue = "The hunters are still looking for you. Let them find you.";
    Rows(std::array<Line, 3>{{{false, "Six hunters. No one has lived to see that many."},
                              {true, "Who sends them?"},
                              {false, "The Ministry. In Ministry Town an old master knows its ways; find him."}}},
         writer.QuestTwoNPCDialogues, writer.QuestTwoKuroWashiDialogues);
    writer.NPCQuestTwoDialogueDoneDialogue = "Ministry Town lies beyond the castle. Go to the master.";
    writer.NPCQuestTwoFinishedDialogueDoneDialogue = "The story is yours to finish now.";
}

void GundanGhid() {
    NPC& gundan = quest_scenes::BuildNPC(Placed(std::string(NPC::kGundanGhid), kGundanGhid, 90));
    Rows(std::array<Line, 3>{{{false, "A silent blade took my sword and ran into the woods."},
                              {true, "Where?"},
                              {false, "Just past me, by the old stump. Bring it back to me."}}},
         gundan.NPCDialogues, gundan.KuroWashiDialogues);
    gundan.NPCQuestOneDialogueDoneDialogue = "My sword lies just past me, by the old stump.";
    Rows(std::array<Line, 2>{{{true, "Your sword."}, {false, "You have my thanks, hunter. Take this for your trouble."}}},
         gundan.NPCQuestCompleteDialogues, gundan.KuroWashiQuestCompleteDialogues);
    gundan.NPCQuestOneFinishedDialogueDoneDialogue = "May the spirits guard your road.";

    // Taking the blade is the quest's target: its object's name is the key the NPC reads as completed.
    auto& blade = Placed("GundanGhidQuestOneQuestCompleted", kLostBlade, 0);
    auto* body = blade.AddComponent<engine::BoxCollider>();
    body->center = {0, 0.5f, 0};
    body->size = {1, 1, 1};
    auto* interact = blade.AddComponent<OnInteract>();
    auto& canvas = ui_build::CanvasObject("Canvas", ui_build::kWorldPromptOrder, &blade.transform());
    interact->Canvas = canvas;
    interact->InteractButton = ui_build::AddButton("InteractButton", canvas.transform(), {0, 0}, {160, 160}, "TAKE")->gameObject();
    canvas.SetActive(false);
    interact->OnInteractEvent.Add(blade.AddComponent<SetPlayerPref>(), &SetPlayerPref::SetPlayerPrefs);
}

void Renraku() {
    quest_scenes::GateLayout layout;
    layout.name = "Renraku";
    layout.position = kRenrakuGate;
    layout.yaw = -90;
    layout.keyRequired = true;
    if (engine::GameObject* block = E().Find("Block1")) layout.block = &block->transform();
    quest_scenes::BuildGate(layout);

    auto& chest = Placed("RenrakuKeyChest", kRenrakuKeyChest, 0);
    loot_scenes::BuildLootChest(chest);
    auto* loot = chest.GetComponent<LootSystem>();
    loot->Item1 = loot::LootItems::RenrakuKey;
    loot->Item2 = loot::LootItems::Chings;
    loot->Item3 = loot::LootItems::Shuriken;
    loot->ItemsQuantity = {1, 50, 2};
    loot->DestroyAfterMinute = false;
}

}  // namespace

void AddQuestGivers(engine::Scene& scene) {
    const std::string& level = scene.name();
    if (level == scene_names::kCreekGarden) Writer();
    else if (level == scene_names::kMangleWoods) GundanGhid();
    else if (level == scene_names::kDesertedCastle) Renraku();
}
