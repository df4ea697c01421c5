// The bosses' animator controllers. The boss code drives these states, parameters and events by name, so their
// spellings are part of the contract between the clips and the code. Every clip that an attack, a dodge or a
// reaction can cut short raises its closing events when it is left, so that a cut never leaves a weapon live, a
// boss immortal or its attack flag set.
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "scenes/bosses/BossScenes.h"

namespace boss_scenes {

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::ReceiverEventTiming;

constexpr float kAttackLength = 1.6f;
constexpr float kReactionLength = 0.7f;
constexpr float kDodgeLength = 0.6f;
constexpr float kWalkSpeed = 1.5f;
constexpr float kRunSpeed = 3.5f;

// The finisher reactions the player's finishers cross-fade to (the great-sword front one spelled as the
// enemies' controllers spell it); each ends by handing the corpse back to physics.
constexpr const char* kFinisherReactions[] = {"SwordFinisherMoveReaction", "GreatwordFinisherMoveReaction",
                                              "TwinSwordsFinisherMoveReaction",
                                              "GreatSwordBackStabFinisherMoveReaction",
                                              "TwinSwordsBackStabFinisherMoveReaction"};
constexpr float kFinisherLength = 2.5f;

class Controller {
public:
    explicit Controller(std::string name) : m_c(std::make_shared<engine::AnimatorController>()) {
        m_c->name = std::move(name);
        m_layer.name = "Base Layer";
    }

    Controller& Bools(std::initializer_list<const char*> names) { return Parameters(names, AnimatorParameterType::Bool); }
    Controller& Triggers(std::initializer_list<const char*> names) {
        return Parameters(names, AnimatorParameterType::Trigger);
    }
    Controller& Ints(std::initializer_list<const char*> names) { return Parameters(names, AnimatorParameterType::Int); }
    Controller& Floats(std::initializer_list<const char*> names) {
        return Parameters(names, AnimatorParameterType::Float);
    }

    AnimatorState& State(std::string name, float length, bool loop = false, float rootMotion = 0) {
        AnimatorState s;
        s.name = std::move(name);
        s.length = length;
        s.loop = loop;
        s.rootMotionSpeed = rootMotion;
        m_layer.states.push_back(std::move(s));
        return m_layer.states.back();
    }
    AnimatorState& Find(const std::string& name) {
        for (AnimatorState& s : m_layer.states)
            if (s.name == name) return s;
        return State(name, 1);
    }

    // A transition on conditions (all of them), from a state or from any state (empty `from`).
    Controller& When(std::string from, std::string to, std::vector<engine::AnimatorCondition> conditions,
                     float duration = 0.1f) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.conditions = std::move(conditions);
        t.duration = duration;
        m_layer.transitions.push_back(std::move(t));
        return *this;
    }
    // Back to `to` once the clip has played.
    Controller& After(std::string from, std::string to) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        t.hasExitTime = true;
        t.exitTime = 1;
        t.duration = 0.1f;
        m_layer.transitions.push_back(std::move(t));
        return *this;
    }

    std::shared_ptr<const engine::AnimatorController> Done(std::string defaultState) {
        m_layer.defaultState = std::move(defaultState);
        // Transitions from any state are tried first.
        std::stable_partition(m_layer.transitions.begin(), m_layer.transitions.end(),
                              [](const AnimatorTransition& t) { return t.from.empty(); });
        m_c->layers.push_back(std::move(m_layer));
        return m_c;
    }

private:
    Controller& Parameters(std::initializer_list<const char*> names, AnimatorParameterType type) {
        for (const char* name : names) m_c->parameters.push_back({name, type});
        return *this;
    }
    std::shared_ptr<engine::AnimatorController> m_c;
    engine::AnimatorLayer m_layer;
};

engine::AnimatorCondition If(const char* parameter) { return {parameter, AnimatorConditionMode::If, 0}; }
engine::AnimatorCondition IfNot(const char* parameter) { return {parameter, AnimatorConditionMode::IfNot, 0}; }
engine::AnimatorCondition Equals(const char* parameter, int value) {
    return {parameter, AnimatorConditionMode::Equals, float(value)};
}

void At(AnimatorState& s, float normalizedTime, std::string event) {
    s.receiverEvents.push_back({std::move(event), {}, normalizedTime, ReceiverEventTiming::AtTime});
}
void OnEnter(AnimatorState& s, std::string event) {
    s.receiverEvents.push_back({std::move(event), {}, 0, ReceiverEventTiming::OnEnter});
}
void OnExit(AnimatorState& s, std::string event) {
    s.receiverEvents.push_back({std::move(event), {}, 0, ReceiverEventTiming::OnExit});
}
void Call(AnimatorState& s, float seconds, std::string function, engine::Arg argument = {}) {
    s.events.push_back({seconds, std::move(function), std::move(argument)});
}

// ---- what every boss of the base has ------------------------------------------------------------------------------

// The weapon live in the middle of the swing, the player's perfect-dodge window opened before it, and every
// closing flag raised on leaving.
AnimatorState& BaseAttack(Controller& c, std::string name, bool uninterruptible = false) {
    AnimatorState& s = c.State(name, kAttackLength);
    if (uninterruptible) OnEnter(s, "NonInterruptibleTrue");
    Call(s, 0.3f, "EnablePerfectDodgeDuration", 0.4f);
    At(s, 0.35f, "AttackTrue");
    At(s, 0.6f, "AttackFalse");
    OnExit(s, "AttackFalse");
    OnExit(s, "NonInterruptibleFalse");
    OnExit(s, "IsInAttackAnimationFalse");
    c.After(name, "Idle");
    return s;
}

AnimatorState& BaseDodge(Controller& c, std::string name) {
    AnimatorState& s = c.State(name, kDodgeLength);
    OnEnter(s, "AttackFalse");
    OnExit(s, "SetDodgeBoolFalse");
    OnExit(s, "NonInterruptibleFalse");
    OnExit(s, "IsInAttackAnimationFalse");
    c.After(name, "Idle");
    return s;
}

void BaseCommon(Controller& c, float walkSpeed) {
    c.Bools({"Follow", "Run", "Dead", "isStaggered"});
    c.State("Idle", 1, true);
    c.State("Walk", 1, true, walkSpeed);
    c.State("Run", 0.8f, true, walkSpeed > 0 ? kRunSpeed : 0);
    c.When("Idle", "Walk", {If("Follow")});
    c.When("Walk", "Idle", {IfNot("Follow")});
    c.When("Walk", "Run", {If("Run")});
    c.When("Run", "Walk", {IfNot("Run")});
    c.When("Run", "Idle", {IfNot("Follow")});

    for (const char* reaction : {"Big_From_Right", "Big_From_Left", "Big_From_Front", "Big Hit Reaction"}) {
        AnimatorState& s = c.State(reaction, kReactionLength);
        OnEnter(s, "AttackFalse");
        OnEnter(s, "isGettingDamageTrue");
        OnExit(s, "isGettingDamageFalse");
        OnExit(s, "IsInAttackAnimationFalse");
        c.After(reaction, "Idle");
    }
    AnimatorState& knockdown = c.State("Knockdown Reaction 1", 1.5f);
    OnEnter(knockdown, "AttackFalse");
    OnEnter(knockdown, "isGettingDamageTrue");
    OnExit(knockdown, "isGettingDamageFalse");
    OnExit(knockdown, "IsInAttackAnimationFalse");
    c.After("Knockdown Reaction 1", "Idle");

    for (const char* stun : {"Staggered", "Stunned"}) {
        AnimatorState& s = c.State(stun, 1, true);
        OnEnter(s, "AttackFalse");
        OnEnter(s, "NonInterruptibleFalse");
        OnExit(s, "IsInAttackAnimationFalse");
        c.When(stun, "Idle", {IfNot("isStaggered")});
    }
    AnimatorState& smoked = c.State("Smoked", 3);
    OnEnter(smoked, "AttackFalse");
    OnExit(smoked, "IsInAttackAnimationFalse");
    c.After("Smoked", "Idle");

    c.State("Death", 2);
    c.When("", "Death", {If("Dead")});
    for (const char* reaction : kFinisherReactions) {
        AnimatorState& s = c.State(reaction, kFinisherLength);
        OnEnter(s, "AttackFalse");
        Call(s, kFinisherLength, "EnableRigidbodyCollision");
    }
    for (const char* dodge : {"Dodge Left", "Dodge Right", "Dodge Back"}) BaseDodge(c, dodge);
}

// The sheathed start: the draw plays on the trigger and frees the boss at its end.
AnimatorState& Equip(Controller& c) {
    c.Triggers({"EquipWeapon"});
    c.State("Unequip Idle", 1, true);
    AnimatorState& s = c.State("Equip Weapon", 1.2f);
    OnEnter(s, "IsEquipingTrue");
    OnExit(s, "IsEquipingFalse");
    OnExit(s, "IsInAttackAnimationFalse");
    c.When("Unequip Idle", "Equip Weapon", {If("EquipWeapon")});
    c.After("Equip Weapon", "Idle");
    return s;
}

}  // namespace

// ---- the hunters ---------------------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> KotaroOyajiAnimator() {
    Controller c("Kotaro Oyaji");
    BaseCommon(c, kWalkSpeed);
    c.Bools({"OpeningScenario"});
    c.Triggers({"AttackAfterHeavyHit"});
    AnimatorState& opening = c.State("OpeningScenario", 3, true);
    At(opening, 0.5f, "EnableDeadGopherBloodEffects");
    c.When("Idle", "OpeningScenario", {If("OpeningScenario")});
    c.When("OpeningScenario", "Idle", {IfNot("OpeningScenario")});
    AnimatorState& slash = BaseAttack(c, "UninterruptedAttack1", true);
    At(slash, 0.4f, "SpawnUninterruptedAttackSlash");
    Call(slash, 0.7f, "SpawnSparkEffects");
    BaseAttack(c, "CloseRangeAttack1");
    Call(BaseAttack(c, "CloseRangeAttack2"), 0.6f, "InstantiateEarthImpactEffects");
    BaseAttack(c, "CloseRangeAttack3");
    AnimatorState& leap = BaseAttack(c, "LongRangeAttack1");
    Call(leap, 0.2f, "LeapTowardsOpponentForStealth");
    Call(leap, 1.1f, "InstantiateEarthImpactEffects");
    Call(BaseAttack(c, "LongRangeAttack2"), 0.5f, "SpawnGreatSwordFierySlices");
    AnimatorState& counter = BaseAttack(c, "AttackAfterHeavyHit");
    OnEnter(counter, "IsInAttackAnimationTrue");
    c.When("Big Hit Reaction", "AttackAfterHeavyHit", {If("AttackAfterHeavyHit")});
    for (const char* dodge : {"Dodge Left", "Dodge Right", "Dodge Back"}) Call(c.Find(dodge), 0.1f, "SpawnDodgeDust");
    return c.Done("Idle");
}

std::shared_ptr<const engine::AnimatorController> KuroHadanAnimator() {
    Controller c("Kuro Hadan");
    BaseCommon(c, kWalkSpeed);
    c.Ints({"RandomAttack"});
    BaseAttack(c, "UninterruptedAttack1", true);
    BaseAttack(c, "CloseRangeAttack1");
    BaseAttack(c, "CloseRangeAttack2");
    BaseAttack(c, "CloseRangeAttack3");
    // The second back dodge ends in a counter cut.
    AnimatorState& counter = BaseDodge(c, "Dodge Back 2");
    counter.length = 1.2f;
    At(counter, 0.6f, "AttackTrue");
    At(counter, 0.8f, "AttackFalse");
    return c.Done("Idle");
}

std::shared_ptr<const engine::AnimatorController> SakamotoRoninAnimator() {
    Controller c("Sakamoto Ronin");
    BaseCommon(c, kWalkSpeed);
    Equip(c);
    c.Floats({"Strafe"});
    c.Ints({"RandomAttack"});
    c.Triggers({"GetTired"});
    OnEnter(c.Find("Walk"), "StartedStrafing");
    At(BaseAttack(c, "UninterruptedAttack1", true), 0.4f, "SpawnAttackSlash");
    BaseAttack(c, "CloseRangeAttack1");
    BaseAttack(c, "CloseRangeAttack2");
    AnimatorState& kick = c.State("KickAttack", 1);
    At(kick, 0.35f, "KickAttackTrue");
    At(kick, 0.6f, "KickAttackFalse");
    OnExit(kick, "KickAttackFalse");
    OnExit(kick, "NonInterruptibleFalse");
    OnExit(kick, "IsInAttackAnimationFalse");
    c.After("KickAttack", "Idle");
    // The long sequence that tires it: three slashes thrown from afar.
    AnimatorState& tired = c.State("TiredLongRangeAttack", 3);
    At(tired, 0.2f, "SpawnSwordSlash1");
    At(tired, 0.45f, "SpawnSwordSlash2");
    At(tired, 0.7f, "SpawnSwordSlash3");
    OnExit(tired, "LongRangeAttackDone");
    OnExit(tired, "IsInAttackAnimationFalse");
    c.When("CloseRangeAttack2", "TiredLongRangeAttack", {If("GetTired")});
    c.After("TiredLongRangeAttack", "Idle");
    for (const char* dodge : {"Dodge Left", "Dodge Right", "Dodge Back"}) Call(c.Find(dodge), 0.1f, "SpawnDodgeDust");
    return c.Done("Unequip Idle");
}

std::shared_ptr<const engine::AnimatorController> YasukeMasashigeAnimator() {
    Controller c("Yasuke Masashige");
    // The spear hunter walks on its agent: its clips carry it nowhere.
    BaseCommon(c, 0);
    Call(Equip(c), 0.6f, "EnableWeapon");
    AnimatorState& uninterrupted = BaseAttack(c, "UninterruptedAttack1", true);
    At(uninterrupted, 0.3f, "SpawnFireEffects");
    for (const char* attack : {"CloseRangeAttack1", "CloseRangeAttack2", "CloseRangeAttack3"}) {
        AnimatorState& s = BaseAttack(c, attack);
        Call(s, 0.5f, "ExtendSpear");
        Call(s, 0.9f, "ResetSpear");
    }
    AnimatorState& thrown = BaseAttack(c, "LongRangeAttack1");
    Call(thrown, 0.4f, "SetSpearRotation");
    Call(thrown, 0.6f, "InstantiateDustSlash");
    BaseDodge(c, "Dodge Back 2");
    BaseDodge(c, "Dodge Forward");
    return c.Done("Unequip Idle");
}

std::shared_ptr<const engine::AnimatorController> YasunaTadayukiAnimator() {
    Controller c("Yasuna Tadayuki");
    BaseCommon(c, 0);
    AnimatorState& equip = Equip(c);
    At(equip, 0.5f, "EnableWeaponAndHandEffects");
    Call(BaseAttack(c, "CloseRangeAttack1"), 0.6f, "SpawnAOEAttack");
    AnimatorState& stones = BaseAttack(c, "CloseRangeAttack2");
    Call(stones, 0.6f, "SpawnStoneAttack");
    At(stones, 0.9f, "Teleport");
    AnimatorState& fire = BaseAttack(c, "LongRangeAttack1");
    Call(fire, 0.5f, "SpawnFireBall");
    Call(fire, 1.0f, "SpawnFireBall");
    AnimatorState& beams = BaseAttack(c, "LongRangeAttack2");
    Call(beams, 0.5f, "SpawnMagicBeams");
    Call(beams, 1.1f, "SpawnBigFireBall");
    AnimatorState& teleport = c.State("Teleport", 1.3f);
    OnEnter(teleport, "DisableNavmesh");
    OnExit(teleport, "EnableNavmesh");
    c.After("Teleport", "Idle");
    return c.Done("Unequip Idle");
}

// The first hunter's events are toggles: each pair is raised on entering and on leaving the state, so a cut
// clip never leaves it immortal or uninterruptible.
std::shared_ptr<const engine::AnimatorController> SurdoiMiAnimator() {
    Controller c("Surdoi Mi Lv. 1");
    c.Bools({"Follow", "Dead", "ContinueAttack"});
    c.Triggers({"Attack", "Dodge", "DodgeAttack"});
    c.Ints({"AttackType"});
    c.State("Idle", 1, true);
    c.State("Walk", 1, true, kWalkSpeed);
    c.When("Idle", "Walk", {If("Follow")});
    c.When("Walk", "Idle", {IfNot("Follow")});

    const auto attack = [&c](const char* name, float length) -> AnimatorState& {
        AnimatorState& s = c.State(name, length);
        Call(s, 0.25f * length, "EnablePerfectDodgeDuration", 0.4f);
        At(s, 0.35f, "AttackTrue");
        At(s, 0.6f, "AttackFalse");
        OnExit(s, "AttackFalse");
        OnExit(s, "IsInAttackAnimation");
        return s;
    };
    attack("Attack1", kAttackLength);
    attack("ContinuedAttack", 1.2f);
    attack("Attack3", 1.2f);
    AnimatorState& uninterrupted = attack("Attack 2", 2);
    OnEnter(uninterrupted, "NonInterruptible");
    OnExit(uninterrupted, "NonInterruptible");
    Call(uninterrupted, 1.2f, "InstantiateEarthImpactEffects");
    Call(uninterrupted, 1.2f, "EnableCameraShake", 0);
    c.When("Idle", "Attack1", {If("Attack"), Equals("AttackType", 1)});
    c.When("Walk", "Attack1", {If("Attack"), Equals("AttackType", 1)});
    c.When("Attack1", "Attack3", {If("Attack"), Equals("AttackType", 2)});
    c.When("Attack1", "ContinuedAttack", {If("ContinueAttack")}, 0.1f);
    c.After("Attack1", "Idle");
    c.After("ContinuedAttack", "Idle");
    c.After("Attack3", "Idle");
    c.After("Attack 2", "Idle");

    AnimatorState& dodge = c.State("Dodge", kDodgeLength);
    OnEnter(dodge, "AttackFalse");
    OnEnter(dodge, "Dodge");
    OnExit(dodge, "Dodge");
    OnExit(dodge, "IsInAttackAnimation");
    c.When("", "Dodge", {If("Dodge")});
    attack("DodgeAttack", 1.2f);
    c.When("Dodge", "DodgeAttack", {If("DodgeAttack")});
    c.When("Idle", "DodgeAttack", {If("DodgeAttack")});
    c.After("Dodge", "Idle");
    c.After("DodgeAttack", "Idle");

    for (const char* reaction :
         {"Big_From_Right", "Big_From_Left", "Big_From_Front", "Big Hit Reaction", "Knockdown Reaction 1"}) {
        AnimatorState& s = c.State(reaction, kReactionLength);
        OnEnter(s, "AttackFalse");
        OnExit(s, "IsInAttackAnimation");
        c.After(reaction, "Idle");
    }
    c.State("Death", 2);
    c.When("", "Death", {If("Dead")});
    return c.Done("Idle");
}

}  // namespace boss_scenes
