/*
 * Describes the thrown items and the item notice as templates, each a name with a function that
 * fills an empty root object. Small helpers add the parts that recur: child objects, trigger
 * spheres, kinematic bodies. The two flying items share the homing body and the bobbing curve, the
 * two clouds differ in component and lifetime, and the shuriken carries its hit box on the root.
 * Colliders, hit boxes and effects are put together here, and the player components attached to
 * them receive the references they work with.
 */
#include "scenes/ItemTemplates.h"

#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/math/AnimationCurve.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/FlyingBefriender.h"
#include "player/FlyingBomb.h"
#include "player/IntroductionPanel.h"
#include "player/ParalyticBomb.h"
#include "player/Shuriken.h"
#include "player/SmokeBomb.h"
#include "scenes/CombatTemplates.h"
#include "scenes/UiBuild.h"

namespace templates {

namespace {

// Used by the shuriken alone; the flying items take the larger radius below.
constexpr float kBodyRadius = 0.3f;
// Over ground the flight keeps the root a metre up and the child 1.2 m above it: the homing body reaches down
// into the head height of a standing enemy, so that it meets what it homes in on.
constexpr float kHomingBodyRadius = 0.5f;
constexpr float kBlastRadius = 3;
constexpr float kCloudRadius = 5;
constexpr double kSmokeSeconds = 6;
constexpr double kParalyticSeconds = 3;

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return engine::Engine::Current().CreateGameObject(std::move(name), &parent.transform());
}

engine::SphereCollider& Trigger(engine::GameObject& object, float radius) {
    auto* sphere = object.AddComponent<engine::SphereCollider>();
    sphere->radius = radius;
    sphere->isTrigger = true;
    return *sphere;
}

// Without gravity and with a kinematic body, the object stays where its transform is put instead
// of falling or being pushed.
void Kinematic(engine::GameObject& object) {
    auto* body = object.AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
}

// The child lifts off the thrower's hand to float 1.2 m above the root.
engine::AnimationCurve FloatingBob() {
    // The height starts at 0.8, overshoots to 1.3 halfway through and settles at 1.2 at time 1;
    // the flat tangents ease it in and out of each key.
    return engine::AnimationCurve({{0, 0.8f, 0, 0}, {0.5f, 1.3f, 0, 0}, {1, 1.2f, 0, 0}});
}

// The child that flies: an agent that only steers (the root does the moving), a trigger body.
engine::GameObject& HomingBody(engine::GameObject& root, const char* name) {
    auto& body = Child(root, name);
    body.AddComponent<engine::ParticleSystem>();
    Kinematic(body);
    // With the root at 1 m and the child 1.2 m above it, the centre is 2.2 m over the ground and
    // the sphere reaches down to 2.2 - 0.5 = 1.7 m. The shuriken's 0.3 would end at 1.9 m.
    Trigger(body, kHomingBodyRadius);
    auto* agent = body.AddComponent<engine::NavMeshAgent>();
    // A speed or rotation of the agent's own would pull the child away from the root that carries
    // it. It also starts disabled.
    agent->speed = 0;
    agent->updateRotation = false;
    agent->SetEnabled(false);
    return body;
}

}  // namespace

engine::Template FlyingBomb() {
    return {"FlyingBomb", [](engine::GameObject& root) {
                auto& body = HomingBody(root, "FlyingBombBody");
                auto& blast = Child(root, "FlyingBombExplosion");
                Trigger(blast, kBlastRadius);
                auto* box = blast.AddComponent<engine::ObjectDamage>();
                box->attackName = "FlyingBomb";
                box->damage.damageType = "FlyingBomb";
                box->usePlayerAsSenderParent = true;
                box->tags = {"Enemy", ""};
                // The leading :: picks the component class, because inside this namespace the
                // plain name means the template function. The befriender, smoke bomb, shuriken and
                // introduction panel need it for the same reason.
                auto* bomb = body.AddComponent<::FlyingBomb>();
                bomb->flight.myCurve = FloatingBob();
                bomb->damageCollider = box;
                bomb->ExplosionPrefab = Effect("FlyingBombExplosionEffects", 2);
            }};
}

engine::Template FlyingBefriender() {
    return {"FlyingBefriender", [](engine::GameObject& root) {
                auto& body = HomingBody(root, "FlyingBefrienderBody");
                auto* befriender = body.AddComponent<::FlyingBefriender>();
                befriender->flight.myCurve = FloatingBob();
                befriender->EffectPrefab = Effect("FlyingBefrienderEffects", 2);
            }};
}

engine::Template SmokeBomb() {
    return {"SmokeBomb", [](engine::GameObject& root) {
                root.AddComponent<engine::ParticleSystem>();
                Trigger(root, kCloudRadius);
                root.AddComponent<::SmokeBomb>();
                // The countdown is set as the cloud is built, so its removal does not wait for the
                // bomb component.
                engine::Destroy(&root, kSmokeSeconds);
            }};
}

engine::Template ParalyticExplosion() {
    return {"ParalyticExplosion", [](engine::GameObject& root) {
                root.AddComponent<engine::ParticleSystem>();
                Trigger(root, kCloudRadius);
                root.AddComponent<ParalyticBomb>();
                engine::Destroy(&root, kParalyticSeconds);
            }};
}

engine::Template Shuriken() {
    return {"Shuriken", [](engine::GameObject& root) {
                Kinematic(root);
                Trigger(root, kBodyRadius);
                auto* box = root.AddComponent<engine::ObjectDamage>();
                box->attackName = "Shuriken";
                box->damage.damageType = "Shuriken";
                box->usePlayerAsSenderParent = true;
                box->tags = {"Enemy", ""};
                auto* loop = root.AddComponent<engine::AudioSource>();
                loop->clip = engine::MakeAudioClip("ShurikenLoopSFX", 1);
                loop->loop = true;
                // The loop begins silent and is heard only once its volume is raised.
                loop->SetVolume(0);
                auto* shuriken = root.AddComponent<::Shuriken>();
                shuriken->shurikenLoopSound = loop;
                // A trail follows the object it sits on, so each gets a child that can move apart
                // from the root.
                for (const char* name : {"RotatingTrail1", "RotatingTrail2"})
                    shuriken->RotatingTrails.push_back(Child(root, name).AddComponent<engine::TrailRenderer>());
                shuriken->HitEffects = Effect("ShurikenHitEffects", 1);
                shuriken->SpawnEffects = Effect("ShurikenSpawnEffects", 1);
            }};
}

engine::Template IntroductionPanel(const std::string& name, const std::string& text) {
    // Both strings are captured by value: the function runs when the template is used, when the
    // references passed in may be gone.
    return {name, [name, text](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                auto* canvas = root.AddComponent<engine::Canvas>();
                canvas->sortingOrder = ui_build::kWorldPromptOrder;
                auto& panel = ui_build::FullScreenObject("Panel", root.transform());
                ui_build::AddImage(panel, engine::Color(0, 0, 0, 0.8f));
                ui_build::AddText(ui_build::RectObject("Text", panel.transform(), {0, 80}, {1200, 300}), text, 36);
                auto* close = ui_build::AddButton(name + "CloseButton", panel.transform(), {0, -260}, {300, 100}, "OK");
                root.AddComponent<::IntroductionPanel>()->CloseButton = close;
            }};
}

}  // namespace templates
