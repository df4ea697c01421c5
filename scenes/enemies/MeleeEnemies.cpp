// The melee enemies' templates: the root's components as the behaviour finds them, the humanoid bones, the
// weapons with their hit boxes and trails, the effects, the loot drop and the overhead HUD.
#include "scenes/enemies/MeleeEnemies.h"

#include "enemies/EnemyHUD.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/CombatTemplates.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/world/LootScenes.h"

namespace enemy_scenes {

namespace {

using Type = EnemyAI::EnemyType;

engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector3 at = {}) {
    auto& child = engine::Engine::Current().CreateGameObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(at);
    return child;
}

engine::Transform& Bones(engine::GameObject& root) {
    auto& hips = Child(root, "Hips", {0, 1, 0});
    auto& spine = Child(hips, "Spine", {0, 0.15f, 0});
    auto& chest = Child(spine, "Chest", {0, 0.25f, 0});
    auto& neck = Child(chest, "Neck", {0, 0.2f, 0});
    Child(neck, "Head", {0, 0.15f, 0});
    Child(chest, "LeftHand", {-0.4f, 0, 0.2f});
    return Child(chest, "RightHand", {0.4f, 0, 0.2f}).transform();
}

// A weapon's hit box: a trigger in front of the enemy, off until an attack switches it on. It reaches the 2 m at
// which the enemy engages, since its blows carry it no closer.
engine::GameObject& HitBoxObject(engine::GameObject& parent, std::string name, engine::Vector3 at) {
    auto& object = Child(parent, std::move(name), at);
    auto* area = object.AddComponent<engine::BoxCollider>();
    area->size = {0.6f, 0.6f, 2.0f};
    area->isTrigger = true;
    auto* box = object.AddComponent<engine::HitBox>();
    box->tags = {"Player", "CompanionAI"};
    box->damage.reactionID = 1;
    object.SetActive(false);
    return object;
}

engine::Ref<engine::TrailRenderer> Trail(engine::GameObject& weapon) {
    auto* trail = weapon.AddComponent<engine::TrailRenderer>();
    trail->SetEmitting(false);
    return trail;
}

void AddSword(EnemyAI& enemy, engine::GameObject& root, engine::Transform& hand) {
    auto& sword = Child(hand.gameObject(), "Sword");
    enemy.Sword = &sword;
    enemy.SwordTrail = Trail(sword);
    auto& sheath = Child(root, "SwordSheath", {-0.2f, 1, 0});
    Child(sheath, "SheathedSword");
    enemy.SwordSheath = &sheath;
    enemy.SwordHitBox = &HitBoxObject(root, "SwordHitBox", {0, 1.1f, 1.25f});
}

void AddDualSwords(EnemyAI& enemy, engine::GameObject& root, engine::Transform& right) {
    engine::Transform* left = right.parent()->Find("LeftHand");
    for (int i = 0; i < 2; ++i) {
        auto& sword = Child(i == 0 ? right.gameObject() : left->gameObject(), "DualSword" + std::to_string(i + 1));
        enemy.DualSwords.emplace_back(&sword);
        enemy.DualSwordsTrail.push_back(Trail(sword));
        enemy.DualSwordsInHolder.emplace_back(&Child(root, "DualSwordInHolder" + std::to_string(i + 1), {0, 1.2f, -0.2f}));
        enemy.DualSwordsHitBoxes.emplace_back(
            &HitBoxObject(root, "DualSwordHitBox" + std::to_string(i + 1), {i == 0 ? 0.3f : -0.3f, 1.1f, 1.25f}));
    }
}

void AddGreatSword(EnemyAI& enemy, engine::GameObject& root, engine::Transform& hand) {
    // The great sword sits in a grip of its own, which the second great-sword controller turns.
    auto& grip = Child(hand.gameObject(), "GreatSwordGrip");
    auto& sword = Child(grip, "GreatSword");
    enemy.GreatSword = &sword;
    enemy.GreatSwordTrail = Trail(sword);
    enemy.GreatSwordHolder = &Child(root, "GreatSwordHolder", {0, 1.3f, -0.2f});
    enemy.GreatSwordHitBox = &HitBoxObject(root, "GreatSwordHitBox", {0, 1.1f, 1.35f});
}

}  // namespace

void BuildEnemyHud(engine::GameObject& enemy) {
    auto& hudObject = Child(enemy, "EnemyHUD", {0, 2.2f, 0});
    auto& canvas = ui_build::CanvasObject("HealthCanvas", ui_build::kHudOrder, &hudObject.transform());
    auto& barBack = ui_build::RectObject("HealthBarBackground", canvas.transform(), {0, 0}, {160, 16});
    ui_build::AddImage(barBack, engine::Color::Black(), false);
    auto& bar = ui_build::RectObject("HealthBar", canvas.transform(), {0, 0}, {160, 16});
    auto* slider = bar.AddComponent<engine::Slider>();
    auto& level = ui_build::RectObject("LevelText", canvas.transform(), {0, 24}, {160, 24});
    auto* levelText = ui_build::AddText(level, "Lv.", 20);
    auto& finisher = ui_build::RectObject("FinisherMoveImage", canvas.transform(), {-100, 0}, {32, 32});
    ui_build::AddImage(finisher, engine::Color::White(), false);
    auto& backStab = ui_build::RectObject("BackstabFinisherImage", canvas.transform(), {100, 0}, {32, 32});
    ui_build::AddImage(backStab, engine::Color::White(), false);
    auto& warning = ui_build::RectObject("UnInterruptedImage", canvas.transform(), {0, 48}, {40, 40});
    ui_build::AddImage(warning, engine::Color::White(), false);
    auto* sound = warning.AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = engine::MakeAudioClip("UnInterruptedAttackWarning", 1.2);
    auto& staggered = Child(hudObject, "StaggeredEffect");
    staggered.AddComponent<engine::ParticleSystem>();

    auto* hud = hudObject.AddComponent<EnemyHUD>();
    hud->HealthCanvas = &canvas;
    hud->LevelText = levelText;
    hud->FinisherMoveImage = &finisher;
    hud->BackstabFinisherImage = &backStab;
    hud->UnInterruptedImage = &warning;
    hud->StaggeredEffect = &staggered;
    // The controller's overhead bar, connected to the enemy's health by the HUD.
    hudObject.AddComponent<engine::ControllerHud>()->healthSlider = slider;
}

void BuildMeleeEnemy(engine::GameObject& root, const MeleeKind& kind) {
    root.SetTag("Enemy");
    root.SetLayer(engine::Layers::Enemy);
    engine::Transform& hand = Bones(root);

    auto* animator = root.AddComponent<engine::Animator>();
    animator->humanoid = true;
    animator->applyRootMotion = false;
    animator->SetController(MeleeAnimatorController(kind.controller));
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.35f;
    capsule->height = 1.8f;
    root.AddComponent<engine::Health>();
    root.AddComponent<engine::AnimationEventReceiver>()->SetEntryCount(EnemyAI::kAnimationEventSlots);
    root.AddComponent<engine::Ragdoll>();
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->speed = kAgentSpeed;
    agent->angularSpeed = 360;
    // Short of its rest by less than the metre in which it rests there.
    agent->stoppingDistance = 0.5f;
    agent->isStopped = true;

    auto& bodyObject = Child(root, "Body");
    auto* renderer = bodyObject.AddComponent<engine::SkinnedMeshRenderer>();
    renderer->boundsOffset = {0, 0.9f, 0};
    renderer->boundsExtents = {0.35f, 0.9f, 0.35f};
    auto* preferences = root.AddComponent<EnemyPreferences>();
    preferences->Level = kind.level;
    preferences->BodyRenderer = &bodyObject;

    auto* enemy = root.AddComponent<EnemyAI>();
    enemy->enemyType = kind.type;
    enemy->Patrol = kind.patrol;
    enemy->RunAfterOpponent = kind.runAfterOpponent;
    enemy->PatrolPosition = root.transform().position() + kind.patrolOffset;
    enemy->DetectSound = {engine::MakeAudioClip("EnemyDetectSound1", 0.8), engine::MakeAudioClip("EnemyDetectSound2", 0.8)};
    enemy->AudioSourcePrefab = templates::AudioSourcePrefab();
    auto& detected = Child(root, "OpponentDetectedVFX", {0, 2, 0});
    auto* detectedVFX = detected.AddComponent<engine::ParticleSystem>();
    detectedVFX->playOnAwake = false;
    enemy->OpponentDetectedVFX = detectedVFX;
    enemy->LeftBloodSlashVFX = templates::Effect("LeftBloodSlashVFX", 1);
    enemy->RightBloodSlashVFX = templates::Effect("RightBloodSlashVFX", 1);
    enemy->MiddleBloodSlashVFX = templates::Effect("MiddleBloodSlashVFX", 1);
    enemy->MiddleGushBloodSlashVFX = templates::Effect("MiddleGushBloodSlashVFX", 1);
    enemy->GreatSwordSABloodDamageVFX = templates::Effect("GreatSwordSABloodDamageVFX", 1);
    enemy->HitEffect = templates::Effect("HitEffect", 0.5);
    enemy->BigHitEffects = templates::Effect("BigHitEffects", 0.5);
    enemy->KickHitEffects = templates::Effect("KickHitEffects", 1);
    enemy->EarthImpactEffects = templates::Effect("EarthImpactEffects", 1.5);
    enemy->DustExplosionEffects = templates::Effect("DustExplosionEffects", 1.5);
    enemy->PoisonBullet = templates::Effect("PoisonBullet", 3);
    enemy->LootItemPrefab = templates::LootItem("Enemy Loot Item");
    enemy->ManaBallPrefab = templates::ManaBall();

    // Weapons: the kinds that choose by controller carry every set, the others theirs only.
    const std::string& controller = kind.controller;
    const bool great = controller.find("Great") != std::string::npos;
    const bool dual = !great && controller.find("Dual") != std::string::npos;
    const bool everySet = kind.type == Type::Normal || (kind.type == Type::Gopher && dual);
    if (everySet || (!great && !dual) || kind.type == Type::Assassin) AddSword(*enemy, root, hand);
    if (everySet || dual) AddDualSwords(*enemy, root, hand);
    if (everySet || great) AddGreatSword(*enemy, root, hand);
    if (kind.type == Type::Fat) {
        auto& foot = HitBoxObject(root, "FootHitBox", {0, 0.4f, 1.2f});
        enemy->FootHitBox = foot.GetComponent<engine::HitBox>();
    }
    BuildEnemyHud(root);
}

}  // namespace enemy_scenes

namespace templates {

engine::Template MeleeEnemy(std::string name, enemy_scenes::MeleeKind kind) {
    return {std::move(name), [kind](engine::GameObject& root) { enemy_scenes::BuildMeleeEnemy(root, kind); }};
}

engine::Template PracticeEnemy() {
    return MeleeEnemy("PracticeEnemy", {EnemyAI::EnemyType::Normal, enemy_scenes::kSwordController, 10});
}

}  // namespace templates
