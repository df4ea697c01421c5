// The melee enemies' animator controller: the states and parameters the behaviour drives by name, and the
// events its clips raise (the receiver's slots by name, the behaviour's operations by clip event).
#include <string>
#include <utility>
#include <vector>

#include "scenes/enemies/EnemyAnimatorParts.h"
#include "scenes/enemies/MeleeEnemies.h"

namespace enemy_scenes {

namespace {

using namespace animator_parts;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;

// Whatever cut a clip short, the states after it leave no attack, reaction or uninterrupted attack running.
void EndsInterruptions(AnimatorState& s) {
    // Appends on-enter events, so it must come after any assignment to receiverEvents. A
    // "DodgeAttack" cut off halfway has raised "NonInterruptibleTrue" but not its counterpart at
    // 0.9; the next state's entry clears it.
    for (const char* event : {"AttackFalse", "NonInterruptibleFalse", "dontLookAtOpponentFalse", "FootHitBoxFalse"})
        s.receiverEvents.push_back(OnEnter(event));
}

// The window the player may perfect-dodge in opens as the blow starts.
constexpr float kPerfectDodgeWindow = 0.4f;

}  // namespace

// Attacks, dodges and movement all share the base layer here, so one replaces another instead of
// playing over it. Controllers built with different names have the same graph.
std::shared_ptr<const engine::AnimatorController> MeleeAnimatorController(const std::string& name) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    for (const char* b : {"Relax", "Patrol", "PatrolWalk", "Follow", "Run", "Engage", "SlideForward", "isStaggered", "Dead"})
        c->parameters.push_back({b, AnimatorParameterType::Bool});
    c->parameters.push_back({"Strafe", AnimatorParameterType::Float});
    for (const char* t : {"Attack", "ContinueAttack", "DodgeAttack"}) c->parameters.push_back({t, AnimatorParameterType::Trigger});
    for (const char* i : {"AttackType", "DodgeAttackType"}) c->parameters.push_back({i, AnimatorParameterType::Int});

    engine::AnimatorLayer base;
    base.name = "Base Layer";
    base.defaultState = "Relax";
    auto& states = base.states;
    states.push_back(State("Relax", 2, true));
    states.push_back(State("Patrol Walk", 1, true));

    // The weapon appears halfway through the draw, at 0.4 s.
    AnimatorState draw = State("DrawWeapon", 0.8f);
    draw.receiverEvents = {At("EnableWeapon", 0.5f)};
    states.push_back(draw);

    // Standing ready the weapon is out, also when a hit cut its draw short.
    AnimatorState idle = State("Idle", 1, true);
    // Assigned before EndsInterruptions appends its own; the other way round this line would wipe
    // those out.
    idle.receiverEvents = {OnEnter("isGettingDamageFalse"), OnEnter("EnableWeapon")};
    EndsInterruptions(idle);
    states.push_back(idle);
    states.push_back(State("Walk", 1, true));
    states.push_back(State("Run", 0.7f, true));
    states.push_back(State("Strafe", 1, true));

    // Call counts in seconds, At in fractions of the clip. Both attacks open the dodge window at
    // 0.15 s, while the blade is live from 0.35 s to 0.65 s in "Attack 1" and from 0.42 s to 0.78
    // s in the longer "Attack 2".
    for (const auto& [attack, length] : {std::pair{"Attack 1", 1.0f}, std::pair{"Attack 2", 1.2f}}) {
        AnimatorState s = State(attack, length);
        s.events = {Call(0.15f, "EnablePerfectDodgeDuration", kPerfectDodgeWindow)};
        s.receiverEvents = {At("AttackTrue", 0.35f), At("AttackFalse", 0.65f)};
        states.push_back(s);
    }
    AnimatorState dodgeAttack = State("DodgeAttack", 1.2f);
    dodgeAttack.events = {Call(0.15f, "EnablePerfectDodgeDuration", kPerfectDodgeWindow)};
    // Over 1.2 s the attack cannot be interrupted from 0.12 s to 1.08 s, which encloses the live
    // blade from 0.36 s to 0.72 s.
    dodgeAttack.receiverEvents = {At("NonInterruptibleTrue", 0.1f), At("AttackTrue", 0.3f), At("AttackFalse", 0.6f),
                                  At("NonInterruptibleFalse", 0.9f)};
    states.push_back(dodgeAttack);
    // No transition below leads to the throw, the kick, the dodges or the hit reactions; they are
    // started by name from outside the graph, which only handles what follows them.
    AnimatorState poison = State("ThrowPoison", 1);
    poison.events = {Call(0.5f, "ShootPoison")};
    states.push_back(poison);
    AnimatorState kick = State("Kick", 1);
    kick.receiverEvents = {At("FootHitBoxTrue", 0.3f), At("FootHitBoxFalse", 0.6f)};
    kick.events = {Call(0.35f, "KickEffects")};
    states.push_back(kick);

    // A dodge toggles the dodge state twice: on as it starts, off before it ends.
    for (const char* dodge : {"Dodge Left", "Dodge Right", "Dodge Back"}) {
        AnimatorState s = State(dodge, 0.6f);
        // Fractions again: the toggles fall at 0.03 s and 0.48 s of the 0.6 s clip. Their number
        // must stay even, or a finished dodge would leave the state on.
        s.receiverEvents = {At("Dodge", 0.05f), At("Dodge", 0.8f)};
        states.push_back(s);
    }
    AddHitReactions(states,
                    {{"Big_From_Right", 0.7f}, {"Big_From_Left", 0.7f}, {"Big_From_Front", 0.7f},
                     {"Big Hit Reaction", 0.9f}, {"Knockdown Reaction 1", 2.0f}},
                    EndsInterruptions);
    AddItemReactions(states, EndsInterruptions);
    AddDeaths(states, EndsInterruptions);

    auto& t = base.transitions;
    AnimatorTransition die = When("", "Death", {Is("Dead")});
    t.push_back(die);
    t.push_back(When("Relax", "Patrol Walk", {Is("PatrolWalk")}));
    t.push_back(When("Patrol Walk", "Relax", {Not("PatrolWalk")}));
    // Leaving rest always passes through the draw, from standing and from patrol alike, so Idle is
    // reached with the weapon out.
    t.push_back(When("Relax", "DrawWeapon", {Not("Relax")}));
    t.push_back(When("Patrol Walk", "DrawWeapon", {Not("Relax")}));
    t.push_back(AfterClip("DrawWeapon", "Idle"));
    // The "Attack" trigger is answered from Idle and Strafe; an enemy that walks or runs has to
    // come back to Idle first.
    for (const char* from : {"Idle", "Strafe"}) {
        t.push_back(When(from, "Attack 1", {Is("Attack"), Equals("AttackType", 0)}));
        t.push_back(When(from, "Attack 2", {Is("Attack"), Equals("AttackType", 1)}));
    }
    t.push_back(When("Idle", "Relax", {Is("Relax")}));
    // Walk, Run and Strafe lead back to Idle and not to each other. To change from walking to
    // running, "Follow" must clear before "Run" takes effect.
    t.push_back(When("Idle", "Walk", {Is("Follow")}));
    t.push_back(When("Idle", "Run", {Is("Run")}));
    t.push_back(When("Idle", "Strafe", {Is("Engage")}));
    t.push_back(When("Walk", "Idle", {Not("Follow")}));
    t.push_back(When("Run", "Idle", {Not("Run")}));
    t.push_back(When("Strafe", "Idle", {Not("Engage")}));
    // Both this and the plain return to Idle further down are due when the clip ends, so the
    // conditional one is listed first. The dodges keep the same order for their follow-up attack.
    t.push_back(AfterClip("Attack 1", "Attack 2", {Is("ContinueAttack")}));
    for (const char* dodge : {"Dodge Left", "Dodge Right", "Dodge Back"}) {
        t.push_back(AfterClip(dodge, "DodgeAttack", {Is("DodgeAttack")}));
        t.push_back(AfterClip(dodge, "Idle"));
    }
    // A one-shot state missing from this list would have no way back to Idle. Death stays out
    // because it is final.
    for (const char* done : {"Attack 1", "Attack 2", "DodgeAttack", "ThrowPoison", "Kick", "Big_From_Right", "Big_From_Left",
                             "Big_From_Front", "Big Hit Reaction", "Knockdown Reaction 1", "Smoked", "Paralyzed",
                             "Befriended"})
        t.push_back(AfterClip(done, "Idle"));
    c->layers.push_back(std::move(base));

    // The upper body's layer, whose weight a finisher death lets go.
    engine::AnimatorLayer upper;
    upper.name = "UpperBody";
    upper.states.push_back(State("Empty", 1, true));
    c->layers.push_back(std::move(upper));
    return c;
}

}  // namespace enemy_scenes
