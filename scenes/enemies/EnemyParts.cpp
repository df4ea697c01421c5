/*
 * Assembles the parts that enemies have in common: the physical root, a simple skeleton, hit boxes
 * and trails for weapons, the effects of being hit and the overhead HUD. BuildEnemyRoot prepares
 * the object and returns its preferences, but adds no behaviour; the caller adds one derived from
 * EnemyBase before AddSharedEffects can fill it. Objects made through Child come from the current
 * engine, so one must be running. The HUD and the effects hang under the enemy's root and
 * therefore move with it.
 */
#include "scenes/enemies/EnemyParts.h"

#include "enemies/EnemyBase.h"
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

// The position is local to the parent, so offsets add up along a chain of children.
engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector3 at) {
    auto& child = engine::Engine::Current().CreateGameObject(std::move(name), &parent.transform());
    child.transform().SetLocalPosition(at);
    return child;
}

// Builds the chain from the hips to the head with both hands on the chest, and returns the right
// hand, where a weapon goes. Adding the heights, the head stands at 1 + 0.15 + 0.25 + 0.2 + 0.15 =
// 1.75 above the root and the hands at 1.4. The names are what later lookups by bone name depend
// on.
engine::Transform& HumanoidBones(engine::GameObject& root) {
    auto& hips = Child(root, "Hips", {0, 1, 0});
    auto& spine = Child(hips, "Spine", {0, 0.15f, 0});
    auto& chest = Child(spine, "Chest", {0, 0.25f, 0});
    auto& neck = Child(chest, "Neck", {0, 0.2f, 0});
    Child(neck, "Head", {0, 0.15f, 0});
    Child(chest, "LeftHand", {-0.4f, 0, 0.2f});
    return Child(chest, "RightHand", {0.4f, 0, 0.2f}).transform();
}

// Makes a trigger box that hurts the player's side, and returns it switched off, so it does no
// harm until an attack activates it. The caller sets the damage value, as only the reaction is
// filled in here.
engine::GameObject& HitBoxObject(engine::GameObject& parent, std::string name, engine::Vector3 at, engine::Vector3 size) {
    auto& object = Child(parent, std::move(name), at);
    auto* area = object.AddComponent<engine::BoxCollider>();
    area->size = size;
    area->isTrigger = true;
    auto* box = object.AddComponent<engine::HitBox>();
    box->tags = {"Player", "CompanionAI"};
    box->damage.reactionID = 1;
    object.SetActive(false);
    return object;
}

engine::Ref<engine::TrailRenderer> Trail(engine::GameObject& weapon) {
    auto* trail = weapon.AddComponent<engine::TrailRenderer>();
    // A weapon at rest should draw no trail, so emission waits until it is turned on.
    trail->SetEmitting(false);
    return trail;
}

EnemyPreferences& BuildEnemyRoot(engine::GameObject& root, const EnemyBody& body) {
    root.SetTag("Enemy");
    root.SetLayer(engine::Layers::Enemy);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->humanoid = body.humanoid;
    animator->applyRootMotion = false;
    animator->SetController(body.controller);
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    // Rotation is frozen so that collisions cannot tip the upright capsule over.
    rigidbody->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    // Raising the centre by half the height puts the capsule's foot at the root's origin. A height
    // of 2 gives a centre at 1 and a capsule from 0 to 2.
    capsule->center = {0, body.capsuleHeight / 2, 0};
    capsule->radius = body.capsuleRadius;
    capsule->height = body.capsuleHeight;
    root.AddComponent<engine::Health>();
    root.AddComponent<engine::AnimationEventReceiver>()->SetEntryCount(body.eventSlots);
    if (body.ragdoll) root.AddComponent<engine::Ragdoll>();
    // A speed of 0 or less means an enemy that stays in place, and it gets no agent at all, so its
    // behaviour must not count on finding one.
    if (body.agentSpeed > 0) {
        auto* agent = root.AddComponent<engine::NavMeshAgent>();
        agent->speed = body.agentSpeed;
        agent->angularSpeed = 360;
        // Short of its rest by less than the metre in which it rests there.
        agent->stoppingDistance = 0.5f;
        // The agent starts halted, so the enemy does not walk until its behaviour releases it.
        agent->isStopped = true;
    }
    auto& bodyObject = Child(root, "Body");
    auto* renderer = bodyObject.AddComponent<engine::SkinnedMeshRenderer>();
    renderer->boundsOffset = {0, body.capsuleHeight / 2, 0};
    // Extents are half sizes, so together with the offset they enclose the same space as the
    // capsule. A change to the body's height or radius reaches both.
    renderer->boundsExtents = {body.capsuleRadius, body.capsuleHeight / 2, body.capsuleRadius};
    auto* preferences = root.AddComponent<EnemyPreferences>();
    preferences->Level = body.level;
    preferences->BodyRenderer = &bodyObject;
    return *preferences;
}

void AddSharedEffects(EnemyBase& enemy, engine::GameObject& root) {
    enemy.DetectSound = {engine::MakeAudioClip("EnemyDetectSound1", 0.8), engine::MakeAudioClip("EnemyDetectSound2", 0.8)};
    enemy.AudioSourcePrefab = templates::AudioSourcePrefab();
    auto& detected = Child(root, "OpponentDetectedVFX", {0, 2, 0});
    auto* detectedVFX = detected.AddComponent<engine::ParticleSystem>();
    // The effect belongs to the moment of detection, so it must not play when the enemy appears.
    detectedVFX->playOnAwake = false;
    enemy.OpponentDetectedVFX = detectedVFX;
    enemy.LeftBloodSlashVFX = templates::Effect("LeftBloodSlashVFX", 1);
    enemy.RightBloodSlashVFX = templates::Effect("RightBloodSlashVFX", 1);
    enemy.MiddleBloodSlashVFX = templates::Effect("MiddleBloodSlashVFX", 1);
    enemy.MiddleGushBloodSlashVFX = templates::Effect("MiddleGushBloodSlashVFX", 1);
    enemy.GreatSwordSABloodDamageVFX = templates::Effect("GreatSwordSABloodDamageVFX", 1);
    enemy.HitEffect = templates::Effect("HitEffect", 0.5);
    enemy.BigHitEffects = templates::Effect("BigHitEffects", 0.5);
    enemy.LootItemPrefab = templates::LootItem("Enemy Loot Item");
    enemy.ManaBallPrefab = templates::ManaBall();
}

// Builds the widgets first and connects them last, since EnemyHUD and the controller's bar need
// pointers to finished objects. Both components sit on the HUD object and not on the canvas, so
// they stay active when the canvas alone is hidden.
void BuildEnemyHud(engine::GameObject& enemy) {
    auto& hudObject = Child(enemy, "EnemyHUD", {0, 2.2f, 0});
    auto& canvas = ui_build::CanvasObject("HealthCanvas", ui_build::kHudOrder, &hudObject.transform());
    auto& barBack = ui_build::RectObject("HealthBarBackground", canvas.transform(), {0, 0}, {160, 16});
    ui_build::AddImage(barBack, engine::Color::Black(), false);
    auto& bar = ui_build::RectObject("HealthBar", canvas.transform(), {0, 0}, {160, 16});
    auto* slider = bar.AddComponent<engine::Slider>();
    auto& level = ui_build::RectObject("LevelText", canvas.transform(), {0, 24}, {160, 24});
    auto* levelText = ui_build::AddText(level, "Lv.", 20);
    // Taking positions as centres, the bar reaches 80 units to each side and these icons begin at
    // 84, so the finisher icon on the left and the back stab icon on the right both clear it by 4.
    auto& finisher = ui_build::RectObject("FinisherMoveImage", canvas.transform(), {-100, 0}, {32, 32});
    ui_build::AddImage(finisher, engine::Color::White(), false);
    auto& backStab = ui_build::RectObject("BackstabFinisherImage", canvas.transform(), {100, 0}, {32, 32});
    ui_build::AddImage(backStab, engine::Color::White(), false);
    auto& warning = ui_build::RectObject("UnInterruptedImage", canvas.transform(), {0, 48}, {40, 40});
    ui_build::AddImage(warning, engine::Color::White(), false);
    auto* sound = warning.AddComponent<engine::AudioSource>();
    // The sound sits on the warning image itself and does not play on its own when that object
    // wakes; it has to be started.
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

}  // namespace enemy_scenes
