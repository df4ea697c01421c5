// The fire demon's template and its animator controller: the great sword with its hit box and trail, the fire
// on its body (with the light it leaves to fade) and on its blade, the arms' trails and its breath, and the
// attacks whose clips strike with "KillOpponent" and end with "SetIsInAttackAnimationFalse".
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "scenes/CombatTemplates.h"
#include "scenes/enemies/EnemyAnimatorParts.h"
#include "scenes/enemies/EnemyKinds.h"
#include "scenes/enemies/EnemyParts.h"
#include "world/LightFade.h"

namespace enemy_scenes {

namespace {

using namespace animator_parts;

// The window the player may perfect-dodge in opens as the blow starts.
constexpr float kPerfectDodgeWindow = 0.4f;

// Whatever cut an attack short, the states after it leave no blow running and free the next attack.
void EndsAttacks(engine::AnimatorState& s) {
    for (const char* event : {"AttackFalse", "SetIsInAttackAnimationFalse", "dontLookAtOpponentFalse"})
        s.receiverEvents.push_back(OnEnter(event));
}

// An attack: in it from its start, the blade live in its middle, the strike that kills an unprotected
// opponent, and free again at its end. A long one leaps at the opponent first.
engine::AnimatorState DemonAttack(const char* name, float length, bool leaps) {
    engine::AnimatorState s = State(name, length);
    s.receiverEvents = {OnEnter("SetIsInAttackAnimationTrue"), At("AttackTrue", 0.4f), At("KillOpponent", 0.45f),
                        At("AttackFalse", 0.65f), At("SetIsInAttackAnimationFalse", 0.95f)};
    s.events = {Call(0.15f * length, "EnablePerfectDodgeDuration", kPerfectDodgeWindow)};
    if (leaps) {
        s.receiverEvents.push_back(At("LeapTowardsOpponent", 0.25f));
        s.receiverEvents.push_back(At("SpawnFireSlash", 0.45f));
        s.receiverEvents.push_back(At("SpawnCamShake", 0.45f));
        s.events.push_back(Call(0.45f * length, "InstantiateEarthImpactEffects"));
    } else {
        s.events.push_back(Call(0.45f * length, "InstantiateDustExplosionEffects"));
    }
    return s;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> FieryDemonAnimatorController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = kFieryDemonController;
    Bools(*c, {"Relax", "Follow", "Patrol", "PatrolWalk", "Dead"});
    Triggers(*c, {"Attack", "ShortAttack", "LongAttack"});

    engine::AnimatorLayer base;
    base.name = "Base Layer";
    base.defaultState = "Relax";
    auto& states = base.states;
    states.push_back(State("Relax", 2, true));
    states.push_back(State("Patrol Walk", 1, true));
    states.push_back(State("Walk", 1, true));
    engine::AnimatorState idle = State("Idle", 1, true);
    EndsAttacks(idle);
    idle.receiverEvents.push_back(OnEnter("isGettingDamageFalse"));
    states.push_back(idle);
    for (const char* attack : {"CloseRangeAttack", "CloseRangeAttack1", "CloseRangeAttack2"})
        states.push_back(DemonAttack(attack, 1.4f, false));
    for (const char* attack : {"LongRangeAttack", "LongRangeAttack1", "LongRangeAttack2"})
        states.push_back(DemonAttack(attack, 1.8f, true));
    AddHitReactions(states,
                    {{"Big_From_Right", 0.7f}, {"Big_From_Left", 0.7f}, {"Big Hit Reaction", 0.9f},
                     {"Knockdown Reaction 1", 2.0f}},
                    EndsAttacks);
    AddDeaths(states, EndsAttacks);

    auto& t = base.transitions;
    t.push_back(When("", "Death", {Is("Dead")}));
    // The wake-up strike, from wherever it stands.
    t.push_back(When("", "CloseRangeAttack", {Is("ShortAttack")}));
    t.push_back(When("", "LongRangeAttack", {Is("LongAttack")}));
    t.push_back(When("Relax", "Patrol Walk", {Is("PatrolWalk")}));
    t.push_back(When("Patrol Walk", "Relax", {Not("PatrolWalk")}));
    t.push_back(When("Relax", "Idle", {Not("Relax")}));
    t.push_back(When("Patrol Walk", "Idle", {Not("Relax")}));
    t.push_back(When("Idle", "Relax", {Is("Relax")}));
    t.push_back(When("Idle", "Walk", {Is("Follow")}));
    t.push_back(When("Walk", "Idle", {Not("Follow")}));
    for (const auto& state : states)
        if (state.name.find("Attack") != std::string::npos || state.name.find("Big") == 0 ||
            state.name == "Knockdown Reaction 1")
            t.push_back(AfterClip(state.name, "Idle"));
    c->layers.push_back(std::move(base));

    engine::AnimatorLayer upper;
    upper.name = "UpperBody";
    upper.states.push_back(State("Empty", 1, true));
    c->layers.push_back(std::move(upper));
    return c;
}

void BuildFieryDemon(engine::GameObject& root, const DemonKind& kind) {
    engine::Transform& hand = HumanoidBones(root);
    EnemyBody body;
    body.controller = FieryDemonAnimatorController();
    body.eventSlots = FieryDemonHunter::kAnimationEventSlots;
    body.capsuleRadius = 0.5f;
    body.capsuleHeight = 2.4f;
    body.ragdoll = false;
    body.level = kind.level;
    BuildEnemyRoot(root, body);

    auto* demon = root.AddComponent<FieryDemonHunter>();
    demon->enemyType = kind.type;
    demon->Patrol = kind.patrol;
    demon->PatrolPosition = root.transform().position() + kind.patrolOffset;
    AddSharedEffects(*demon, root);
    demon->DetectSound = {engine::MakeAudioClip("FieryDemonDetectSound", 1.5)};
    demon->CameraShake = templates::Effect("CameraShake", 0.5);
    demon->EarthImpactEffects = templates::Effect("EarthImpactEffects", 1.5);
    demon->DustExplosion = templates::Effect("DustExplosion", 1.5);
    demon->FireSlashVFX = templates::Effect("FireSlashVFX", 1.5);

    auto& sword = Child(hand.gameObject(), "GreatSword");
    demon->GreatSword = &sword;
    demon->GreatSwordTrail = Trail(sword);
    auto* bladeFire = sword.AddComponent<engine::MeshFireEffect>();
    bladeFire->FadeTime = 1;
    demon->WeaponFireEffects = bladeFire;
    // The great sword's reach: the demon fights from where it stands.
    demon->GreatSwordHitBox = &HitBoxObject(root, "GreatSwordHitBox", {0, 1.2f, 1.75f}, {1.2f, 1.0f, 3.0f});

    auto& fire = Child(root, "BodyFireEffects", {0, 1.2f, 0});
    auto* bodyFire = fire.AddComponent<engine::MeshFireEffect>();
    bodyFire->FadeTime = 2;
    demon->BodyFireEffects = bodyFire;
    // Its light flickers on a curve while the demon burns, and fades by itself once it is set free.
    auto& light = Child(fire, "FireLight", {0, 0.5f, 0});
    light.SetActive(false);
    light.AddComponent<engine::Light>()->color = {1, 0.45f, 0.1f, 1};
    light.AddComponent<engine::LightCurve>();
    auto* fade = light.AddComponent<LightFade>();
    fade->duration = 1.5f;
    fade->SetEnabled(false);
    light.SetActive(true);

    for (const char* arm : {"LeftArmTrail", "RightArmTrail"})
        demon->ArmTrails.emplace_back(Child(root, arm, {0, 1.3f, 0}).AddComponent<engine::TrailNoise>());
    auto& breath = Child(root, "BreathingSFX", {0, 1.9f, 0});
    auto* breathing = breath.AddComponent<engine::AudioSource>();
    breathing->clip = engine::MakeAudioClip("DemonBreathing", 4);
    breathing->loop = true;
    demon->BreathingSFX = &breath;
    BuildEnemyHud(root);
}

}  // namespace enemy_scenes

namespace templates {

engine::Template FieryDemon(std::string name, enemy_scenes::DemonKind kind) {
    return {std::move(name), [kind](engine::GameObject& root) { enemy_scenes::BuildFieryDemon(root, kind); }};
}

}  // namespace templates
