/*
 * Describes the objects of the fight as templates, each a name with a function that adds
 * components and children to the root object it is given. The three bullets share one builder that
 * branches on their kind, and the bullets and the mana orb hold further templates made by Effect
 * for their hits. The dummy builds its own small animator controller, and the camera states are
 * written straight into a camera.
 */
#include "scenes/CombatTemplates.h"

#include <memory>
#include <string>

#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "player/Bullet.h"
#include "player/ManaBall.h"

namespace templates {

namespace {

using Kind = Bullets::AllBullets;

constexpr double kBulletEffectSeconds = 1;

// Returns the new child, so calls can be nested to build a chain of objects.
engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return engine::Engine::Current().CreateGameObject(std::move(name), &parent.transform());
}

// A player's bullet: a small trigger that moves itself, its hit box aimed at the enemies on the root (the beast
// bullet's root aims at nothing: it hurts only by its blast, a first child switched on when it goes off).
engine::Template PlayerBullet(const char* name, Kind kind, const char* damageType) {
    // The lambda keeps the damageType pointer, not a copy of its text, so the text must outlive
    // the template. The callers pass string literals, which do.
    return {name, [kind, damageType](engine::GameObject& root) {
                auto* body = root.AddComponent<engine::Rigidbody>();
                body->isKinematic = true;
                body->useGravity = false;
                auto* sphere = root.AddComponent<engine::SphereCollider>();
                sphere->radius = 0.1f;
                sphere->isTrigger = true;
                auto* box = root.AddComponent<engine::ObjectDamage>();
                box->attackName = std::string(Bullets::Name(kind));
                box->usePlayerAsSenderParent = true;
                box->damage.damageType = damageType;
                if (kind == Kind::BeastBullet) {
                    // This has to stay the first child of the root: one created before it would
                    // take its place when the bullet goes off.
                    auto& blast = Child(root, "Explosion");
                    auto* area = blast.AddComponent<engine::SphereCollider>();
                    area->radius = 3;
                    area->isTrigger = true;
                    auto* blastBox = blast.AddComponent<engine::ObjectDamage>();
                    blastBox->usePlayerAsSenderParent = true;
                    // Written out here and not taken from damageType, so changing the argument of
                    // BeastBulletPrefab changes the root's box but not the blast.
                    blastBox->damage.damageType = "GunAttack";
                    blastBox->tags = {"Enemy", ""};
                    // The blast has a radius of 3 against the bullet's 0.1, so left active it
                    // would reach enemies while the bullet is still in flight.
                    blast.SetActive(false);
                } else {
                    box->tags = {"Enemy", ""};
                }
                auto* bullet = root.AddComponent<Bullet>();
                bullet->BulletType = kind;
                // Slow enough per physics step that its trigger meets a body it passes through.
                bullet->BulletSpeed = 0.5f;
                bullet->BulletAccel = 0.2f;
                bullet->HitEffects = Effect("BulletHitEffects", kBulletEffectSeconds);
                if (kind == Kind::BeastBullet) bullet->ExplosionPrefab = Effect("BeastBulletExplosion", 2);
            }};
}

// Builds a new controller on each call: a looping Idle first, then five reactions of 2.5 seconds
// that are not set to loop.
std::shared_ptr<const engine::AnimatorController> DummyAnimator() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "TrainingDummy";
    engine::AnimatorLayer base;
    base.name = "Base Layer";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    base.states.push_back(idle);
    // The finisher reactions; the great-sword front one is spelled as the enemies' controllers spell it.
    for (const char* reaction : {"SwordFinisherMoveReaction", "GreatwordFinisherMoveReaction",
                                 "TwinSwordsFinisherMoveReaction", "GreatSwordBackStabFinisherMoveReaction",
                                 "TwinSwordsBackStabFinisherMoveReaction"}) {
        engine::AnimatorState s;
        s.name = reaction;
        s.length = 2.5f;
        base.states.push_back(s);
    }
    // The layer is moved into the controller once its states are complete; a state added to base
    // after this would not reach it.
    c->layers.push_back(std::move(base));
    return c;
}

}  // namespace

// The removal is scheduled while the object is being built, so whoever creates the effect has
// nothing to clean up.
engine::Template Effect(const char* name, double lifetime) {
    return {name, [lifetime](engine::GameObject& root) {
                root.AddComponent<engine::ParticleSystem>();
                engine::Destroy(&root, lifetime);
            }};
}

engine::Template ManaBall() {
    return {"ManaBall", [](engine::GameObject& root) {
                // The body keeps its default settings, where the bullets' bodies are made
                // kinematic and free of gravity.
                root.AddComponent<engine::Rigidbody>();
                auto* sphere = root.AddComponent<engine::SphereCollider>();
                sphere->radius = 0.25f;
                sphere->isTrigger = true;
                root.AddComponent<engine::ParticleSystem>();
                // The leading :: is needed: inside this namespace, ManaBall alone means the
                // template function and not the component.
                root.AddComponent<::ManaBall>()->OnCollideVFX = Effect("ManaBallOnCollideVFX", 1);
            }};
}

engine::Template CommonBulletPrefab() { return PlayerBullet("CommonBulletPrefab", Kind::CommonBullet, "GunAttack"); }
// The only one of the three with its own damage type; the common and beast bullets both use
// GunAttack.
engine::Template SilverBulletPrefab() {
    return PlayerBullet("SilverBulletPrefab", Kind::SilverBullet, "SilverGunAttack");
}
engine::Template BeastBulletPrefab() { return PlayerBullet("BeastBulletPrefab", Kind::BeastBullet, "GunAttack"); }

engine::Template TrainingDummy() {
    return {"TrainingDummy", [](engine::GameObject& root) {
                root.SetTag("Enemy");
                root.SetLayer(engine::Layers::Enemy);
                // The innermost call runs first: Hips goes under the root, Spine under Hips and
                // Chest under Spine. Only Chest is given an offset, so it carries the full height
                // of 1.3.
                auto& chest = Child(Child(Child(root, "Hips"), "Spine"), "Chest");
                chest.transform().SetLocalPosition({0, 1.3f, 0});
                auto* animator = root.AddComponent<engine::Animator>();
                animator->humanoid = true;
                animator->SetController(DummyAnimator());
                auto* capsule = root.AddComponent<engine::CapsuleCollider>();
                // Half the height of 1.8 is 0.9, so this centre puts the bottom of the capsule at
                // the root's origin. The renderer's bounds below use the same numbers and should
                // change with it.
                capsule->center = {0, 0.9f, 0};
                capsule->radius = 0.3f;
                capsule->height = 1.8f;
                root.AddComponent<engine::Health>();
                root.AddComponent<engine::AnimationEventReceiver>()->SetEntryCount(13);

                auto& body = Child(root, "Body");
                auto* renderer = body.AddComponent<engine::Renderer>();
                renderer->boundsOffset = {0, 0.9f, 0};
                renderer->boundsExtents = {0.3f, 0.9f, 0.3f};
                auto* preferences = root.AddComponent<EnemyPreferences>();
                preferences->Level = 10;
                // Points at the child made just above, so Body has to be created before this.
                preferences->BodyRenderer = &body;

                auto& hit = Child(root, "HitBox");
                hit.transform().SetLocalPosition({0, 1, 0.8f});
                auto* area = hit.AddComponent<engine::BoxCollider>();
                area->size = {0.6f, 0.6f, 0.8f};
                area->isTrigger = true;
                hit.AddComponent<engine::HitBox>()->tags = {"Player", "CompanionAI"};
                hit.SetActive(false);
            }};
}

// Assigns the whole list, so states already on the camera are replaced and not added to.
void AddCameraStates(engine::ControllerCamera& camera) {
    // name, distance, height, right offset, field of view
    camera.states = {
        {"Default", 3.5f, 1.6f, 0, 60},        {"Strafing", 3, 1.7f, 0.4f, 60},   {"Crouch", 3, 1.1f, 0, 60},
        {"Sprint", 4, 1.5f, 0, 70},            {"SwordFinisher", 2.5f, 1.4f, 1, 50},
        {"Death", 5, 3, 0, 60},                {"DialoguesCamera", 2, 1.6f, 0.6f, 45},
        {"BigGateOpen", 7, 3, 0, 60},          {"ShrineCamera", 4, 2, 0.8f, 55},
        {"DivineElixirCamera", 5, 2.5f, 0, 65},
    };
}

}  // namespace templates
