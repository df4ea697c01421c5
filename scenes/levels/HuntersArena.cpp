// The hunters' arena of a level, 25 m straight ahead of the level's start: its ground, its volume with the spawn
// point, the two path barriers, the marker shown while no hunter waits, and the bell tree beside the entrance.
#include "bosses/BattleGround.h"
#include "bosses/CallerTree.h"
#include "bosses/DestroyBlockedPath.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "scenes/bosses/BossScenes.h"
#include "scenes/hud/HudParts.h"
#include "scenes/levels/LevelContent.h"

namespace {

constexpr engine::Vector3 kArenaCentre{0, 0, 25};
constexpr engine::Vector3 kArenaSize{20, 4, 20};
constexpr engine::Vector3 kTreePosition{2.5f, 0, 18};
constexpr float kTreeReach = 3;
constexpr float kBarrierMargin = 2;
constexpr engine::Color kLeafGlow{0.2f, 0.8f, 0.4f, 1};

engine::GameObject& Object(std::string name, engine::Vector3 at, engine::Transform* parent = nullptr) {
    auto& object = engine::Engine::Current().CreateGameObject(std::move(name), parent);
    if (parent) object.transform().SetLocalPosition(at);
    else object.transform().SetPosition(at);
    return object;
}

// A barrier across the path: solid, drawn with a material whose opacity fades; built hidden, as the arena shows
// it only for a fight.
engine::GameObject& Barrier(std::string name, engine::Transform& arena, float z) {
    auto& barrier = Object(std::move(name), {0, 1.5f, z}, &arena);
    barrier.AddComponent<engine::BoxCollider>()->size = {kArenaSize.x, 3, 0.5f};
    barrier.AddComponent<engine::Renderer>()->materials = {std::make_shared<engine::Material>("BarrierMaterial")};
    barrier.AddComponent<DestroyBlockedPath>();
    barrier.SetActive(false);
    return barrier;
}

CallerTree& BellTree(BattleGround& arena) {
    auto& tree = Object("CallerTree", kTreePosition);
    tree.SetLayer(engine::Layers::TriggerVolume);
    auto* reach = tree.AddComponent<engine::SphereCollider>();
    reach->radius = kTreeReach;
    reach->isTrigger = true;
    auto* trunk = tree.AddComponent<engine::BoxCollider>();
    trunk->center = {0, 2, 0};
    trunk->size = {1, 4, 1};
    auto leaves = std::make_shared<engine::Material>("Leaves");
    leaves->SetColor(CallerTree::kEmissionColor, kLeafGlow);
    tree.AddComponent<engine::Renderer>()->materials = {std::make_shared<engine::Material>("Bark"), leaves};
    auto* caller = tree.AddComponent<CallerTree>();
    caller->battleGroundScript = &arena;
    caller->BoxColliders = {trunk};

    // The first two children go once the bell has rung.
    caller->Fog = Object("Fog", {0, 0.5f, 0}, &tree.transform()).AddComponent<engine::ParticleSystem>();
    caller->FireFlies = Object("FireFlies", {0, 2, 0}, &tree.transform()).AddComponent<engine::ParticleSystem>();
    auto& bell = Object("Bell", {0.6f, 2.2f, 0}, &tree.transform());
    caller->BellRenderer = bell.AddComponent<engine::Renderer>();
    caller->BellAnimator = hud_parts::AddOneShotAnimator(bell, "Bell", {"BellBodyAnim"});
    auto* ring = bell.AddComponent<engine::AudioSource>();
    ring->clip = engine::MakeAudioClip("BellRing", 2.5);
    ring->playOnAwake = false;
    caller->BellAudioSource = ring;
    auto& stick = Object("BellStick", {0.9f, 2.2f, 0}, &tree.transform());
    caller->BellStickAnimator = hud_parts::AddOneShotAnimator(stick, "BellStick", {"BellStickAnim"});
    caller->Light = Object("TreeLight", {0, 3, 0}, &tree.transform()).AddComponent<engine::Light>();
    caller->trail = Object("Trail", {0, 1, 0}, &tree.transform()).AddComponent<engine::TrailRenderer>();

    auto& canvas = ui_build::CanvasObject("CallerTreeCanvas", ui_build::kWorldPromptOrder, &tree.transform());
    caller->Canvas = &canvas;
    // The button's first child is its price badge.
    auto& button = ui_build::RectObject("CallerTreeInteractButton", canvas.transform(), {0, 0}, {140, 140});
    ui_build::AddImage(button, engine::Color::White());
    button.AddComponent<engine::Button>();
    auto& badge = ui_build::RectObject("PriceBadge", button.transform(), {50, -50}, {60, 40});
    ui_build::AddImage(badge, engine::Color(0.9f, 0.7f, 0.1f, 1), false);
    ui_build::AddText(ui_build::FullScreenObject("PriceText", badge.transform()), "1", 24);
    caller->InteractButton = &button;
    return *caller;
}

}  // namespace

void AddHuntersArena(engine::Scene&) {
    // The arena's floor: static ground, so the agents of the fight walk a mesh that holds the whole arena.
    auto& ground = Object("ArenaGround", kArenaCentre + engine::Vector3{0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>()->size = {40, 1, 60};

    // Volumes lie on the trigger-volume layer: a wall test looking behind a boss must not take them for walls.
    auto& object = Object("BattleGround", kArenaCentre);
    object.SetLayer(engine::Layers::TriggerVolume);
    auto* volume = object.AddComponent<engine::BoxCollider>();
    volume->center = {0, kArenaSize.y / 2, 0};
    volume->size = kArenaSize;
    volume->isTrigger = true;
    auto* arena = object.AddComponent<BattleGround>();
    arena->Hunters = templates::Hunters();
    arena->HuntedMessageCanvas = templates::HuntedMessageCanvas();
    auto& spawn = Object("bossSpawnPosition", {}, &object.transform());
    spawn.transform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    arena->bossSpawnPosition = &spawn.transform();
    // Just outside the volume, so that they rise behind a player who has walked in.
    arena->BlockedPaths = {&Barrier("BlockedPath0", object.transform(), -kArenaSize.z / 2 - kBarrierMargin),
                           &Barrier("BlockedPath1", object.transform(), kArenaSize.z / 2 + kBarrierMargin)};
    auto& marker = Object("NoHunterMarker", {0, 0.1f, 0}, &object.transform());
    marker.AddComponent<engine::ParticleSystem>();
    marker.SetActive(false);
    arena->ObjectsToEnableOnNoBoss = {&marker};
    arena->CallerTree = &BellTree(*arena).gameObject();
}
