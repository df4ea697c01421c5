// The first level's tutorial course and its director "TutorialScript". The player starts at the origin facing +z;
// the road leaves the start area sideways, in straight legs 6 m wide with each trigger across the whole width, and
// comes back to "Shrine1" (0, 0, 3); the chests around the start, the shrine, the practice station and the level's
// gophers (from z = 25 on, within 5 m of x = 0) stay off it:
//   opening path      (0, 0, 0) to (24, 0, 0) along +x; "MovementTutorialTrigger" across it at x = 14
//   sprint straight   "SprintTutorialTrigger" at (24, 0, 0), yaw 0: the player is turned down x = 24 towards +z
//   arena             "FightBoundryTrigger" at (24, 0, 24) at its entrance; "Surdoi Mi Lv. 1" at (24, 0, 42),
//                     18 m from it and farther from all road before it; "PlayerPositionInDialogues" (24, 0, 40)
//                     facing the kneeling "StaggeredSurdoiMi" at (24, 0, 42)
//   barrier           "BlockedPathBeforeWeaponEquip" across x = 24 at z = 48
//   gun lesson        "silverBulletGopher" at (24, 0, 60) facing the road
//   finisher lesson   "finisherMoveTutorialEnemy" at (24, 0, 64), inactive until it steps in, within 15 m of
//                     where the gun lesson holds the player
//   stealth leg       (24, 0, 76) to (40, 0, 76) along +x; "stealthGopherEnemy" at (32, 0, 78), 2 m off it with its back to it
//   way back          (40, 0, 76) to (40, 0, -14), to (1.5, 0, -14), north to (1.5, 0, 3), then west to
//                     "PlayerPositionAfterTutorialIsComplete" (2, 0, 3) beside the shrine, facing it
// The other objects: "TreasureBoxLootItem" (a chest at (28, 0, 0), off the road), the boss loot "SurdoiLootItem"
// at (23, 0, 41) beside the kneeling boss, "SurdoiMiFightDustVFX" over the arena, "TutorialCourseGround" under
// the far legs, "JumpOverObjectToDisableInTutorial" on the opening path, and the fade
// "TutorialFadeInFadeOutImage" on a canvas above the HUD.
#include <string>

#include "bosses/DestroyBlockedPath.h"
#include "bosses/SurdoiMi.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyBase.h"
#include "platform/animation/AnimatorController.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Health.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "scenes/SceneEvents.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/bosses/BossScenes.h"
#include "scenes/enemies/MeleeEnemies.h"
#include "scenes/levels/LevelContent.h"
#include "scenes/world/LootScenes.h"
#include "world/LootSystem.h"
#include "world/OnTrigger.h"

namespace {

using loot::LootItems;

constexpr float kRoadWidth = 6;
constexpr engine::Vector3 kMovementTrigger{14, 0, 0};
constexpr engine::Vector3 kSprintMarker{24, 0, 0};
constexpr engine::Vector3 kFightBoundry{24, 0, 24};
constexpr engine::Vector3 kBoss{24, 0, 42};
constexpr engine::Vector3 kDialoguePlace{24, 0, 40};
constexpr engine::Vector3 kBossLoot{23, 0, 41};
constexpr float kBossLootReach = 3.5f;
constexpr engine::Vector3 kBarrier{24, 0, 48};
constexpr engine::Vector3 kSilverBulletGopher{24, 0, 60};
constexpr engine::Vector3 kFinisherEnemy{24, 0, 64};
constexpr engine::Vector3 kStealthGopher{32, 0, 78};
constexpr engine::Vector3 kAfterCourse{2, 0, 3};
constexpr engine::Vector3 kTreasureBox{28, 0, 0};
constexpr engine::Vector3 kJumpOver{6, 0, 0};
constexpr double kFinisherEnemyStepsInAfter = 3;
constexpr engine::Vector3 kCourseGroundCentre{30, 0, 31};
constexpr engine::Vector3 kCourseGroundSize{28, 1, 102};

engine::GameObject& Place(const std::string& name, engine::Vector3 position, float yaw = 0,
                          engine::Transform* parent = nullptr) {
    auto& object = engine::Engine::Current().CreateGameObject(name, parent);
    object.transform().SetPositionAndRotation(position, engine::Quaternion::Euler(0, yaw, 0));
    return object;
}

// A volume across the road that acts on the player's first entry only: it calls the director, then goes.
OnTrigger& RoadTrigger(const std::string& name, engine::Vector3 position, bool alongX) {
    auto& object = Place(name, position);
    auto* box = object.AddComponent<engine::BoxCollider>();
    box->center = {0, 1, 0};
    box->size = alongX ? engine::Vector3{1, 2, kRoadWidth} : engine::Vector3{kRoadWidth, 2, 1};
    box->isTrigger = true;
    return *object.AddComponent<OnTrigger>();
}

void FirstEntryCalls(OnTrigger& trigger, engine::GameObject& target, std::string_view entry) {
    scene_events::Call(trigger.OnPlayerEnter, target, entry);
    scene_events::SetActive(trigger.OnPlayerEnter, trigger.gameObject(), false);
}

LootSystem& Chest(const std::string& name, engine::Vector3 position) {
    auto& object = Place(name, position);
    loot_scenes::BuildLootChest(object);
    auto* chest = object.GetComponent<LootSystem>();
    chest->DestroyAfterMinute = false;
    return *chest;
}

engine::GameObject& MeleeEnemy(const std::string& name, engine::Vector3 position, float yaw, EnemyAI::EnemyType type, int level,
                               bool active) {
    auto& enemy = Place(name, position, yaw);
    // Built inactive, an enemy that waits is created only when it steps in.
    if (!active) enemy.SetActive(false);
    enemy_scenes::MeleeKind kind;
    kind.type = type;
    kind.controller = enemy_scenes::kSwordController;
    kind.level = level;
    enemy_scenes::BuildMeleeEnemy(enemy, kind);
    return enemy;
}

void AddDialogue(TutorialScript& director, engine::GameObject& staggered) {
    auto& canvas = ui_build::CanvasObject("SurdoiDialogueCanvas", ui_build::kStoryOrder, &staggered.transform());
    auto& panel = ui_build::FullScreenObject("SurdoiDialoguePanel", canvas.transform());
    auto& box = ui_build::RectObject("SurdoiDialogueBox", panel.transform(), {0, -280}, {1600, 260});
    ui_build::AddImage(box, engine::Color::Black().WithAlpha(0.7f));
    director.SurdoiDialogueCanvas = &canvas;
    director.DialogueText =
        ui_build::AddText(ui_build::RectObject("SurdoiDialogueText", panel.transform(), {0, -260}, {1400, 160}), "", 34);
    director.NextDialogueButton =
        ui_build::AddButton("SurdoiDialogueNextButton", panel.transform(), {640, -340}, {200, 80}, "NEXT");
    director.SkipButton = ui_build::AddButton("SurdoiDialogueSkipButton", panel.transform(), {800, 360}, {200, 80}, "SKIP");
}

}  // namespace

void AddTutorialCourse(engine::Scene&) {
    // The director is made inactive so that its creation sees the references set below.
    auto& root = Place("TutorialScript", {0, 0, 0});
    root.SetActive(false);
    auto* director = root.AddComponent<TutorialScript>();
    director->OnPauseMenuTutorialSound = engine::MakeAudioClip("OnPauseMenuTutorialSound", 1);
    director->AudioSourcePrefab = templates::AudioSourcePrefab();

    // The boss and its arena.
    engine::GameObject* boss = engine::Instantiate(templates::SurdoiMiLv1(), kBoss, engine::Quaternion::Euler(0, 180, 0));
    boss->SetName(std::string(SurdoiMi::kObjectName));
    director->SurdoiMiHealthController = boss->GetComponent<engine::Health>();
    OnTrigger& fight = RoadTrigger("FightBoundryTrigger", kFightBoundry, false);
    FirstEntryCalls(fight, *boss, "OnOpponentFound");
    director->FightBoundryTrigger = &fight.gameObject();
    auto& dust = Place("SurdoiMiFightDustVFX", kBoss - engine::Vector3{0, 0, 6});
    director->SurdoiMiFightDustVFX = dust.AddComponent<engine::ParticleSystem>();
    dust.SetActive(false);

    // The beaten boss kneels where the fight was; the dialogue shows with it.
    // Unturned: its dialogue canvas is laid out from it.
    auto& staggered = Place("StaggeredSurdoiMi", kBoss);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "StaggeredSurdoiMi";
    engine::AnimatorParameter die;
    die.name = "Die";
    die.type = engine::AnimatorParameterType::Bool;
    controller->parameters.push_back(die);
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState kneel;
    kneel.name = "Staggered";
    kneel.loop = true;
    layer.states.push_back(kneel);
    controller->layers.push_back(std::move(layer));
    staggered.AddComponent<engine::Animator>()->SetController(controller);
    AddDialogue(*director, staggered);
    director->StaggeredSurdoiMi = &staggered;
    director->StaggeredSurdoiMiWeapon = &Place("StaggeredSurdoiMiWeapon", kBoss + engine::Vector3{1, 0, 0});
    staggered.SetActive(false);
    director->PlayerPositionInDialogues = &Place("PlayerPositionInDialogues", kDialoguePlace).transform();

    // Ahead of the player both where the dialogue leaves it and where a resumed course puts it, which the
    // course does not let it leave before the chest is confirmed.
    LootSystem& bossLoot = Chest("SurdoiLootItem", kBossLoot);
    bossLoot.InteractRange = kBossLootReach;
    bossLoot.Item1 = LootItems::GreatSword1Lvl1;
    bossLoot.Item2 = LootItems::Gun;
    bossLoot.Item3 = LootItems::SilverBullet;
    bossLoot.ItemsQuantity = {1, 1, 3};
    scene_events::Call(bossLoot.OnLoot, root, "OnItemLooted");
    director->SurdoiLootItem = &bossLoot;
    director->SurdoiMiLootItemOkayButton = bossLoot.OkayButton;

    // The fade, above the HUD.
    auto& fadeCanvas = ui_build::CanvasObject("TutorialFadeCanvas", ui_build::kFadeOrder, &root.transform());
    auto& fade = ui_build::FullScreenObject("TutorialFadeInFadeOutImage", fadeCanvas.transform());
    director->FadeInFadeOutImage = ui_build::AddImage(fade, engine::Color::Black().WithAlpha(0), false);
    fade.SetActive(false);

    auto& barrier = Place("BlockedPathBeforeWeaponEquip", kBarrier);
    auto* wall = barrier.AddComponent<engine::BoxCollider>();
    wall->center = {0, 1.5f, 0};
    wall->size = {kRoadWidth + 2, 3, 0.5f};
    barrier.AddComponent<engine::Renderer>()->material().name = "BlockedPathMaterial";
    director->BlockedPathBeforeWeaponEquip = barrier.AddComponent<DestroyBlockedPath>();

    // The ground of the course's far legs, so that the enemies there walk on the level's navigation mesh.
    auto& ground = Place("TutorialCourseGround", kCourseGroundCentre);
    auto* slab = ground.AddComponent<engine::BoxCollider>();
    slab->center = {0, -0.5f, 0};
    slab->size = kCourseGroundSize;

    // The road's triggers and the objects along it.
    FirstEntryCalls(RoadTrigger("MovementTutorialTrigger", kMovementTrigger, true), root, "FinishMovementTutorial");
    OnTrigger& sprint = RoadTrigger("SprintTutorialTrigger", kSprintMarker, true);
    FirstEntryCalls(sprint, root, "EnableSprintTutorial");
    director->SprintTutorialTrigger = &sprint.transform();
    director->TreasureBoxLootItem = &Chest("TreasureBoxLootItem", kTreasureBox);
    director->JumpOverObjectToDisableInTutorial = &Place("JumpOverObjectToDisableInTutorial", kJumpOver);

    engine::GameObject& gopher = MeleeEnemy("silverBulletGopher", kSilverBulletGopher, 180, EnemyAI::EnemyType::Gopher, 15, true);
    if (auto* enemy = gopher.GetComponent<EnemyBase>()) {
        enemy->LootItemPrefab = templates::LootItem("SilverBulletTutorialEnemy Loot Item");
        enemy->MustSpawnLootItem = true;
    }
    director->silverBulletGopher = gopher.GetComponent<engine::Health>();
    // The gopher's own chest waits hidden beside it; the finisher lesson removes it with the course's other loot.
    LootSystem& gopherLoot = Chest("silverBulletGopherLootItem", kSilverBulletGopher + engine::Vector3{2, 0, 0});
    gopherLoot.gameObject().SetActive(false);
    director->silverBulletGopherLootItem = &gopherLoot;

    engine::GameObject& finisher = MeleeEnemy("finisherMoveTutorialEnemy", kFinisherEnemy, 180, EnemyAI::EnemyType::Normal, 15, false);
    director->finisherMoveTutorialEnemy = finisher.GetComponent<EnemyAI>();
    // The gun lesson takes movement away and only the finisher lesson gives it back, so the enemy steps in a
    // while after the gopher's death rather than at a place the player walks to.
    if (auto* health = gopher.GetComponent<engine::Health>()) {
        engine::Ref<engine::GameObject> directorObject = &root;
        health->onDead.Add(&root, std::function<void(engine::GameObject&)>([directorObject](engine::GameObject&) {
                               if (engine::GameObject* d = directorObject.get())
                                   if (auto* t = d->GetComponent<TutorialScript>())
                                       t->Invoke("EnableFinisherMoveTutorialEnemy", kFinisherEnemyStepsInAfter);
                           }));
    }

    engine::GameObject& stealth = MeleeEnemy("stealthGopherEnemy", kStealthGopher, 0, EnemyAI::EnemyType::Gopher, 5, true);
    director->stealthGopherEnemy = stealth.GetComponent<engine::Health>();

    director->PlayerPositionAfterTutorialIsComplete = &Place("PlayerPositionAfterTutorialIsComplete", kAfterCourse, 270).transform();

    root.SetActive(true);
}
