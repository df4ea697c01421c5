// The plant's template and its animator controller: a rooted body with its head, the bite's long reach, the
// poison spit that flies at the opponent and the bomb that goes off under it.
#include "enemies/EnemyPreferences.h"
#include "enemies/PlantAI.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Bullet.h"
#include "scenes/CombatTemplates.h"
#include "scenes/enemies/EnemyAnimatorParts.h"
#include "scenes/enemies/EnemyKinds.h"
#include "scenes/enemies/EnemyParts.h"
#include "scenes/enemies/TimedBlast.h"

namespace enemy_scenes {

namespace {

using namespace animator_parts;

constexpr float kBiteDamage = 10;
constexpr float kSpitDamage = 8;
constexpr float kBombDamage = 15;
constexpr float kSpitSpeed = 0.3f;  // metres per physics step

// The spit: its root flies, its first child carries the hit box.
engine::Template PoisonSpit() {
    return {"PoisonSpit", [](engine::GameObject& root) {
                root.transform().SetLocalPosition({0, 1.4f, 0.5f});
                auto& drop = Child(root, "PoisonSpitHitBox");
                auto* sphere = drop.AddComponent<engine::SphereCollider>();
                sphere->radius = 0.2f;
                sphere->isTrigger = true;
                auto* box = drop.AddComponent<engine::HitBox>();
                box->tags = {"Player", "CompanionAI"};
                box->damage.damageValue = kSpitDamage;
                box->damage.reactionID = 1;
                drop.AddComponent<engine::ParticleSystem>();
                root.AddComponent<::Bullet>()->BulletSpeed = kSpitSpeed;
            }};
}

// The bomb: a second after it lands its blast, three children deep, hurts what stands round it.
engine::Template PlantBomb() {
    return {"PlantBomb", [](engine::GameObject& root) {
                auto& bomb = Child(root, "Bomb");
                bomb.AddComponent<engine::ParticleSystem>();
                auto& blast = Child(bomb, "Blast");
                auto& area = Child(blast, "BlastHitBox", {0, 0.5f, 0});
                auto* sphere = area.AddComponent<engine::SphereCollider>();
                sphere->radius = 1.5f;
                sphere->isTrigger = true;
                auto* box = area.AddComponent<engine::HitBox>();
                box->tags = {"Player", "CompanionAI"};
                box->damage.damageValue = kBombDamage;
                box->damage.reactionID = 3;
                blast.SetActive(false);
                // The charge goes off through its own first child.
                auto* fuse = bomb.AddComponent<TimedBlast>();
                fuse->Fuse = 1;
                fuse->BlastSeconds = 0.5f;
                engine::Destroy(&root, 2);
            }};
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PlantAnimatorController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = kPlantController;
    Bools(*c, {"Relax", "Dead"});
    Triggers(*c, {"BiteAttack", "PoisonSpitAttack", "TriggerHitReaction"});

    engine::AnimatorLayer base;
    base.name = "Base Layer";
    base.defaultState = "Relax";
    auto& states = base.states;
    states.push_back(State("Relax", 2, true));
    states.push_back(State("Idle", 1, true));
    engine::AnimatorState bite = State("Bite", 1.0f);
    bite.receiverEvents = {At("EnableHitBox", 0.35f), At("DisableHitBox", 0.6f), At("DisableAttackBool", 0.95f)};
    states.push_back(bite);
    engine::AnimatorState spit = State("PoisonSpit", 1.2f);
    spit.events = {Call(0.5f, "ThrowPoisonSpit")};
    spit.receiverEvents = {At("DisableAttackBool", 0.95f)};
    states.push_back(spit);
    // A hit cuts an attack short: the plant may attack again.
    engine::AnimatorState hit = State("HitReaction", 0.6f);
    hit.receiverEvents = {OnEnter("DisableHitBox"), OnEnter("DisableAttackBool")};
    states.push_back(hit);
    states.push_back(State("Befriended", 1));
    states.push_back(State("Death", 2));

    auto& t = base.transitions;
    t.push_back(When("", "Death", {Is("Dead")}));
    t.push_back(When("", "HitReaction", {Is("TriggerHitReaction")}));
    t.push_back(When("Relax", "Idle", {Not("Relax")}));
    t.push_back(When("Idle", "Relax", {Is("Relax")}));
    for (const char* from : {"Idle", "Relax"}) {
        t.push_back(When(from, "Bite", {Is("BiteAttack")}));
        t.push_back(When(from, "PoisonSpit", {Is("PoisonSpitAttack")}));
    }
    for (const char* done : {"Bite", "PoisonSpit", "HitReaction", "Befriended"}) t.push_back(AfterClip(done, "Idle"));
    c->layers.push_back(std::move(base));
    return c;
}

void BuildPlant(engine::GameObject& root, int level) {
    EnemyBody body;
    body.controller = PlantAnimatorController();
    body.humanoid = false;
    body.eventSlots = PlantAI::kAnimationEventSlots;
    body.capsuleRadius = 0.5f;
    body.capsuleHeight = 1.6f;
    body.agentSpeed = 0;
    body.ragdoll = false;
    body.level = level;
    BuildEnemyRoot(root, body);
    // Rooted: nothing pushes it about.
    root.GetComponent<engine::Rigidbody>()->isKinematic = true;
    // The head a shuriken sticks in.
    Child(Child(root, "Stem", {0, 0.8f, 0}), "RigHeadGizmo", {0, 0.6f, 0.3f});

    auto* plant = root.AddComponent<PlantAI>();
    AddSharedEffects(*plant, root);
    plant->DetectSound = {engine::MakeAudioClip("PlantDetectSound", 1)};
    plant->BloodEffects = templates::Effect("PlantBloodEffects", 1);
    plant->PoisonSpit = PoisonSpit();
    plant->PlantBomb = PlantBomb();
    // The bite reaches as far as the plant bites: 4 m ahead.
    plant->HitBox = &HitBoxObject(root, "HitBox", {0, 1, 2.1f}, {0.8f, 0.8f, 3.8f});
    plant->HitBox->GetComponent<engine::HitBox>()->damage.damageValue = kBiteDamage;
    BuildEnemyHud(root);
}

}  // namespace enemy_scenes

namespace templates {

engine::Template Plant(std::string name, int level) {
    return {std::move(name), [level](engine::GameObject& root) { enemy_scenes::BuildPlant(root, level); }};
}

}  // namespace templates
