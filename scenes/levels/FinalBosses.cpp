// The bosses at the story's end in their levels. "MinistryTownNight": the three ministers, each at its own place
// away from the way and the arena, guarding its gate trigger. "LegacyDungeon": a friend-only arena whose bell
// tree calls a hunter to fight the chained Werewolf. "MinistryTown": the arena's second phase, the final boss
// hidden 8 m beyond the arena's centre, and the sets, stand points and fades of the two endings.
#include <string>

#include "app/LoadLevel.h"
#include "app/SceneNames.h"
#include "bosses/BattleGround.h"
#include "bosses/Minister.h"
#include "bosses/TaguchiSensei.h"
#include "bosses/Werewolf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/bosses/FinalBossScenes.h"
#include "scenes/levels/LevelContent.h"

namespace {

constexpr engine::Vector3 kMinisterPlaces[] = {{-30, 0, 30}, {30, 0, 30}, {0, 0, 70}};
constexpr engine::Vector3 kGateTriggerSize{8, 4, 2};
constexpr float kGateTriggerAhead = 8;
constexpr engine::Vector3 kWerewolfPlace{0, 0, 29};
constexpr engine::Vector3 kTaguchiPlace{0, 0, 33};
constexpr engine::Vector3 kSurdoiMiSet{20, 0, 60};
constexpr engine::Vector3 kTaguchiSet{-20, 0, 60};

engine::GameObject& Object(std::string name, engine::Vector3 at, engine::Transform* parent = nullptr) {
    auto& object = engine::Engine::Current().CreateGameObject(std::move(name), parent);
    if (parent) object.transform().SetLocalPosition(at);
    else object.transform().SetPosition(at);
    return object;
}

// Facing the level's start.
engine::Quaternion FacingBack() { return engine::Quaternion::Euler(0, 180, 0); }

BattleGround* ArenaOfScene() {
    engine::GameObject* object = engine::Engine::Current().Find("BattleGround");
    return object ? object->GetComponent<BattleGround>() : nullptr;
}

// A full-screen black fade, hidden, that lets taps through to what it uncovers.
engine::Image& FadeImage(engine::Transform& canvas) {
    auto& object = ui_build::FullScreenObject("FadeInFadeOutImage", canvas);
    engine::Image* image = ui_build::AddImage(object, engine::Color::Black(), false);
    object.SetActive(false);
    return *image;
}

// A cutscene set: hidden until its scene, with the marks its camera moves between.
engine::GameObject& CutsceneSet(std::string name, engine::Vector3 at) {
    auto& set = Object(std::move(name), at);
    set.transform().SetRotation(FacingBack());
    Object("CameraStart", {0, 2, -6}, &set.transform());
    Object("CameraEnd", {3, 1.5f, -3}, &set.transform());
    set.SetActive(false);
    return set;
}

// Surdoi Mi's second phase ends in this set: its stand "Surdoi Mi", the player's stand and the fade.
void SecondPhaseEnding(BattleGround& arena) {
    engine::GameObject& set = CutsceneSet("SurdoiMiCutsceneStuff", kSurdoiMiSet);
    Object("Surdoi Mi", {0, 0, 3}, &set.transform());
    engine::GameObject& stand = Object("PlayerPositionInCutscene", {0, 0, -3}, &set.transform());
    stand.transform().SetLocalRotation(engine::Quaternion::Identity());
    auto& canvas = ui_build::CanvasObject("SurdoiMiFadeCanvas", ui_build::kFadeOrder, &set.transform());
    arena.CutsceneStuff = &set;
    arena.PlayerPositionInCutscene = &stand.transform();
    arena.FadeInFadeOutImage = &FadeImage(canvas.transform());
    arena.cameraAnimator = boss_scenes::SurdoiMiCutsceneCamera();
}

// The final boss's ending: its set, and a fade canvas whose first child (the cinematic bars, removed when the end
// panel shows) is not the fade image; the end panel lies under the fade so that the last fade uncovers it.
void FinalBossEnding(TaguchiSensei& boss) {
    engine::GameObject& set = CutsceneSet("TaguchiCutsceneStuff", kTaguchiSet);
    auto& canvas = ui_build::CanvasObject("TaguchiFadeCanvas", ui_build::kFadeOrder, &set.transform());
    auto& bars = ui_build::FullScreenObject("CinematicBars", canvas.transform());
    ui_build::AddImage(ui_build::RectObject("TopBar", bars.transform(), {0, 480}, {2400, 120}), engine::Color::Black(), false);
    ui_build::AddImage(ui_build::RectObject("BottomBar", bars.transform(), {0, -480}, {2400, 120}), engine::Color::Black(), false);
    auto& panel = ui_build::FullScreenObject("EndPanel", canvas.transform());
    ui_build::AddImage(panel, engine::Color(0, 0, 0, 0.6f));
    auto* loadLevel = panel.AddComponent<LoadLevel>();
    loadLevel->SceneToLoad = std::string(scene_names::kMainMenu);
    loadLevel->FadeInCanvas = templates::FadeInCanvas();
    ui_build::AddButton("EndPanelMainMenuButton", panel.transform(), {0, -300}, {500, 140}, "MAIN MENU")
        ->onClick.Add(loadLevel, &LoadLevel::LoadScene);
    panel.SetActive(false);
    boss.CutsceneStuff = &set;
    boss.EndPanel = &panel;
    boss.FadeInFadeOutImage = &FadeImage(canvas.transform());
}

}  // namespace

void AddMinisters(engine::Scene&) {
    for (int i = 0; i < 3; ++i) {
        const std::string name = engine::Str("Minister", i + 1);
        auto& place = Object(name + "Place", kMinisterPlaces[i]);
        place.transform().SetRotation(FacingBack());
        // Across the way in, where the player walks into the minister's place.
        auto& trigger = Object("CloseGateTrigger", {0, kGateTriggerSize.y / 2, kGateTriggerAhead}, &place.transform());
        trigger.SetLayer(engine::Layers::TriggerVolume);
        auto* volume = trigger.AddComponent<engine::BoxCollider>();
        volume->size = kGateTriggerSize;
        volume->isTrigger = true;
        auto& minister = Object(name, kMinisterPlaces[i]);
        minister.transform().SetRotation(FacingBack());
        boss_scenes::BuildMinister(minister, i + 1, trigger);
    }
}

void AddWerewolfArena(engine::Scene& scene) {
    AddHuntersArena(scene);
    BattleGround* arena = ArenaOfScene();
    auto& beast = Object("Werewolf", kWerewolfPlace);
    beast.transform().SetRotation(FacingBack());
    boss_scenes::BuildWerewolf(beast);
    if (arena) arena->Werewolf = &beast;
}

void AddFinalBossArena(engine::Scene&) {
    BattleGround* arena = ArenaOfScene();
    if (!arena) {
        engine::Log::Error("AddFinalBossArena: MinistryTown has no BattleGround.");
        return;
    }
    arena->SurdoiMiPhase2 = templates::SurdoiMiLevel2();
    SecondPhaseEnding(*arena);

    auto& object = Object("Taguchi Sensei", kTaguchiPlace);
    object.transform().SetRotation(FacingBack());
    TaguchiSensei& boss = boss_scenes::BuildTaguchiSensei(object);
    boss.BattleGroundMidPosition = &arena->transform();
    FinalBossEnding(boss);
    // Hidden until the arena shows it after the second phase.
    object.SetActive(false);
    arena->TaguchiSensei = &object;
}
