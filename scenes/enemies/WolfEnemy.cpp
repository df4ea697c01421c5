// The wolf's template and its animator controllers ("Wolf", and "WolfPatrol" for the wolves that patrol): a
// four-legged body whose run carries it by its clip, its bite, and reactions by the hit's direction.
#include <array>

#include "enemies/EnemyPreferences.h"
#include "enemies/WolfAI.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "scenes/enemies/EnemyAnimatorParts.h"
#include "scenes/enemies/EnemyKinds.h"
#include "scenes/enemies/EnemyParts.h"

namespace enemy_scenes {

namespace {

using namespace animator_parts;

// The run's pace, faster than any walk: the chase is the clip's, not the agent's.
constexpr float kRunSpeed = 6;
constexpr float kBiteDamage = 10;
constexpr float kPerfectDodgeWindow = 0.3f;

// The rig below the root's second child, down to the chest a shuriken sticks in: at each level the child of
// that index leads on, its siblings being the legs, the belly and the tail.
void Rig(engine::GameObject& root) {
    struct Level {
        const char* bone;
        std::vector<const char*> before;  // the siblings before it
    };
    const std::array<Level, 9> levels{{{"Armature", {}},
                                       {"Hips", {}},
                                       {"Spine", {}},
                                       {"Spine1", {"LeftHindLeg", "RightHindLeg"}},
                                       {"Spine2", {}},
                                       {"Spine3", {"Tail"}},
                                       {"Ribs", {}},
                                       {"UpperRibs", {}},
                                       {"Chest", {}}}};
    engine::GameObject* at = &root;
    for (const Level& level : levels) {
        for (const char* sibling : level.before) Child(*at, sibling);
        at = &Child(*at, level.bone);
    }
    at->transform().SetPosition(root.transform().position() + engine::Vector3{0, 0.7f, 0.4f});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> WolfAnimatorController(const std::string& name) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    Bools(*c, {"Relax", "Patrol", "PatrolWalk", "Run", "Dead"});
    Triggers(*c, {"Attack", "TriggerHitReaction"});
    Ints(*c, {"HitDirection"});

    engine::AnimatorLayer base;
    base.name = "Base Layer";
    base.defaultState = "Relax";
    auto& states = base.states;
    states.push_back(State("Relax", 2, true));
    states.push_back(State("Patrol Walk", 1, true));
    states.push_back(State("Idle", 1, true));
    engine::AnimatorState run = State("Run", 0.6f, true);
    run.rootMotionSpeed = kRunSpeed;
    states.push_back(run);
    engine::AnimatorState bite = State("Bite", 0.9f);
    bite.receiverEvents = {OnEnter("AttackTrue"), At("EnableHitBox", 0.3f), At("DisableHitBox", 0.6f), At("AttackFalse", 0.95f)};
    bite.events = {Call(0.1f, "EnablePerfectDodgeDuration", kPerfectDodgeWindow)};
    states.push_back(bite);
    for (const char* hit : {"HitFront", "HitLeft", "HitRight"}) {
        engine::AnimatorState s = State(hit, 0.6f);
        s.receiverEvents = {OnEnter("DisableHitBox"), OnEnter("AttackFalse")};
        states.push_back(s);
    }
    states.push_back(State("Death", 2));

    auto& t = base.transitions;
    t.push_back(When("", "Death", {Is("Dead")}));
    t.push_back(When("", "HitFront", {Is("TriggerHitReaction"), Equals("HitDirection", 0)}));
    t.push_back(When("", "HitLeft", {Is("TriggerHitReaction"), Equals("HitDirection", -90)}));
    t.push_back(When("", "HitRight", {Is("TriggerHitReaction"), Equals("HitDirection", 90)}));
    t.push_back(When("Relax", "Patrol Walk", {Is("PatrolWalk")}));
    t.push_back(When("Patrol Walk", "Relax", {Not("PatrolWalk")}));
    for (const char* from : {"Relax", "Patrol Walk", "Idle"}) t.push_back(When(from, "Run", {Is("Run")}));
    t.push_back(When("Run", "Idle", {Not("Run")}));
    t.push_back(When("Relax", "Idle", {Not("Relax")}));
    t.push_back(When("Idle", "Relax", {Is("Relax")}));
    for (const char* from : {"Idle", "Run"}) t.push_back(When(from, "Bite", {Is("Attack")}));
    for (const char* done : {"Bite", "HitFront", "HitLeft", "HitRight"}) t.push_back(AfterClip(done, "Idle"));
    c->layers.push_back(std::move(base));
    return c;
}

void BuildWolf(engine::GameObject& root, const WolfKind& kind) {
    EnemyBody body;
    body.controller = WolfAnimatorController(kind.patrol ? kPatrolWolfController : kWolfController);
    body.humanoid = false;
    body.eventSlots = WolfAI::kAnimationEventSlots;
    body.capsuleRadius = 0.4f;
    body.capsuleHeight = 1.1f;
    body.ragdoll = false;
    body.level = kind.level;
    BuildEnemyRoot(root, body);
    Rig(root);

    auto* wolf = root.AddComponent<WolfAI>();
    wolf->PatrolPosition = root.transform().position() + kind.patrolOffset;
    AddSharedEffects(*wolf, root);
    // Wolves find their prey in silence.
    wolf->DetectSound.clear();
    auto& bite = HitBoxObject(root, "HitBox", {0, 0.6f, 1.1f}, {0.6f, 0.6f, 1.4f});
    bite.GetComponent<engine::HitBox>()->damage.damageValue = kBiteDamage;
    wolf->HitBox = &bite;
    BuildEnemyHud(root);
}

}  // namespace enemy_scenes

namespace templates {

engine::Template Wolf(std::string name, enemy_scenes::WolfKind kind) {
    return {std::move(name), [kind](engine::GameObject& root) { enemy_scenes::BuildWolf(root, kind); }};
}

}  // namespace templates
