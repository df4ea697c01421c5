// The practice station of "BlackEyeFortress", a few metres to the side of the first shrine's place (3 units ahead
// of the start) and off the tutorial's way: its prompt, the confirmation panel, the fade, and a closed arena
// far behind the start whose two spots face each other 5 m apart.
#include "enemies/FightPracticeManager.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "scenes/UiBuild.h"
#include "scenes/enemies/MeleeEnemies.h"
#include "scenes/levels/LevelContent.h"

namespace {

// World coordinates: the start at the origin lies 2.5 units outside the trigger box built around
// this point, which reaches x = -2.5 on that side.
constexpr engine::Vector3 kStation{-4, 0, 0.5f};
constexpr engine::Vector3 kArena{0, 0, -60};
// Measured from the centre to the middle of each wall, so the walls run from x = -8 to 8 and from
// z = -68 to -52.
constexpr float kArenaHalfSize = 8;
constexpr float kSpotsApart = 5;

// The position is in world space even when a parent is given, so callers add kStation or kArena
// themselves; a bare offset would put the object near the origin.
engine::GameObject& Object(const char* name, engine::Transform* parent, engine::Vector3 position) {
    auto& object = engine::Engine::Current().CreateGameObject(name, parent);
    object.transform().SetPosition(position);
    return object;
}

// The collider keeps its default centre, so the offset names the middle of the box: a wall 3 high
// needs y = 1.5 to stand on the floor.
void Wall(const char* name, engine::Transform& arena, engine::Vector3 offset, engine::Vector3 size) {
    auto& wall = Object(name, &arena, kArena + offset);
    wall.AddComponent<engine::BoxCollider>()->size = size;
}

}  // namespace

// The scene parameter is unused, as objects are created through the current engine. What the
// manager switches or moves to is handed over through its fields, so a new piece must be assigned
// there as well as created.
void AddPracticeStation(engine::Scene&) {
    auto& root = Object("FightPracticeManager", nullptr, kStation);
    auto* range = root.AddComponent<engine::BoxCollider>();
    range->size = {3, 2, 3};
    // Raised by half the height, so the box spans y = 0 to 2 instead of sinking halfway into the
    // ground.
    range->center = {0, 1, 0};
    range->isTrigger = true;
    auto* station = root.AddComponent<FightPracticeManager>();

    auto& canvas = ui_build::CanvasObject("Canvas", ui_build::kWorldPromptOrder, &root.transform());
    station->Canvas = &canvas;
    station->InteractButton = &ui_build::AddButton("InteractButton", canvas.transform(), {0, 0}, {140, 140}, "PRACTICE")
                                   ->gameObject();
    // The whole canvas is switched off here, whereas the confirmation below keeps its canvas
    // active and hides only the panel.
    canvas.SetActive(false);

    auto& screen = ui_build::CanvasObject("PracticeCanvas", ui_build::kWorldPromptOrder, &root.transform());
    auto& panel = ui_build::FullScreenObject("PracticePanel", screen.transform());
    ui_build::AddImage(panel, engine::Color::Black().WithAlpha(0.6f));
    ui_build::AddText(ui_build::RectObject("PracticePanelText", panel.transform(), {0, 120}, {900, 80}),
                      "Practice a fight?");
    ui_build::AddButton("StartPracticeFightButton", panel.transform(), {-160, -60}, {260, 110}, "START")
        ->onClick.Add(station, &FightPracticeManager::StartPracticeFight);
    ui_build::AddButton("CancelPracticeFightButton", panel.transform(), {160, -60}, {260, 110}, "CANCEL")
        ->onClick.Add(station, &FightPracticeManager::CancelPracticeFight);
    station->PracticePanel = &panel;
    panel.SetActive(false);

    auto& fade = ui_build::CanvasObject("PracticeFadeCanvas", ui_build::kFadeOrder, &root.transform());
    auto& fadeImage = ui_build::FullScreenObject("FadeInFadeOutImage", fade.transform());
    station->FadeInFadeOutImage = ui_build::AddImage(fadeImage, engine::Color::Black().WithAlpha(0), false);
    // Transparent as well as inactive: activating it changes nothing on screen until its alpha is
    // raised.
    fadeImage.SetActive(false);

    auto& vfx = Object("VFX", &root.transform(), kStation + engine::Vector3{0, 0.5f, 0});
    vfx.AddComponent<engine::ParticleSystem>();
    station->VFX = &vfx;
    station->PracticeEnemyPrefab = templates::PracticeEnemy();

    auto& arena = Object("PracticeArena", nullptr, kArena);
    Wall("ArenaNorthWall", arena.transform(), {0, 1.5f, kArenaHalfSize}, {2 * kArenaHalfSize, 3, 0.5f});
    Wall("ArenaSouthWall", arena.transform(), {0, 1.5f, -kArenaHalfSize}, {2 * kArenaHalfSize, 3, 0.5f});
    Wall("ArenaEastWall", arena.transform(), {kArenaHalfSize, 1.5f, 0}, {0.5f, 3, 2 * kArenaHalfSize});
    Wall("ArenaWestWall", arena.transform(), {-kArenaHalfSize, 1.5f, 0}, {0.5f, 3, 2 * kArenaHalfSize});
    // The barrier closes the arena's way out while a practice runs.
    auto& blocked = Object("BlockedPath", &root.transform(), kArena + engine::Vector3{0, 1.5f, kArenaHalfSize + 1});
    blocked.AddComponent<engine::BoxCollider>()->size = {4, 3, 0.5f};
    station->BlockedPath = &blocked;
    blocked.SetActive(false);

    // The spots lie at z = -57.5 and z = -62.5. The player's is turned 180 degrees to look along
    // -z, while the enemy's keeps the default +z, so moving one across the centre means turning
    // both.
    auto& playerSpot = Object("PlayerPositionInBattle", &root.transform(), kArena + engine::Vector3{0, 0, kSpotsApart / 2});
    playerSpot.transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    auto& enemySpot = Object("EnemyPositionInBattle", &root.transform(), kArena + engine::Vector3{0, 0, -kSpotsApart / 2});
    station->PlayerPositionInBattle = &playerSpot.transform();
    station->EnemyPositionInBattle = &enemySpot.transform();
}
