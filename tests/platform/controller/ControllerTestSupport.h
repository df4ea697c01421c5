/*
 * Builds the stage shared by the controller tests: a player with an optional sword, enemies with a
 * capsule and health, and game hooks that record their calls. The hooks and the event listeners
 * write to one log owned by Arena, so a test can compare the order of calls and events as a single
 * list. A test calls the Build methods it needs, and AttachGame before or after them if it wants
 * the hooks. BuildPlayer has to come before ListenToManager and LockOnDummy, which use the
 * pointers it sets.
 */
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerHooks.h"
#include "platform/controller/DamageRecord.h"
#include "platform/controller/Health.h"
#include "platform/controller/HitBox.h"
#include "platform/controller/LockOn.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/MeleeWeapon.h"
#include "platform/controller/Motor.h"
#include "platform/controller/ObjectDamage.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "support/AnimatorStates.h"
#include "support/EngineFixture.h"

namespace controller_test {

using namespace engine;

// A stand-in for the game: records every hook it hears, in order, and answers as the test sets it. Its outgoing
// hit applies the game's durability penalty for a sword at `durability` of `maximumDurability`.
struct RecordingGame : ControllerHooks {
    // Not owned. While it is null, Write does nothing and the hooks still give their answers.
    std::vector<std::string>* log = nullptr;
    // These defaults lie below the penalty's limit of 0.4 x 50 = 20, so an attached game weakens
    // the sword unless a test changes them.
    float durability = 10, maximumDurability = 50;
    WeakAttackGate weak = WeakAttackGate::Armed;
    RollChoice roll{"RollFrontSwordFullBody", 0.25f};
    int thrownBonus = 10;
    // Accepts everyone until a test replaces it, for instance to refuse an enemy by name.
    std::function<bool(GameObject&)> acceptCandidate = [](GameObject&) { return true; };

    void Write(const std::string& line) {
        if (log) log->push_back(line);
    }
    void InitializeHud(MeleeInput&, GameObject& hud) override { Write("hud " + hud.name()); }
    void OutgoingHit(MeleeManager&, MeleeWeapon&, DamageRecord& record) override {
        Write("outgoing hit");
        // The penalty has two steps, the second working on the result of the first. With the
        // defaults a value of 40 loses half and becomes 20, then loses the share 1 - 10 / 20 of
        // that and becomes 10. At or above the limit the record is left as it is.
        if (durability < 0.4f * maximumDurability) {
            float& v = record.damageValue;
            // Truncation takes off whole points only: 25 would lose 12 and become 13. Since v
            // refers into the record, the caller sees the reduced value.
            v = v - std::trunc(v * 0.5f);
            v = v - std::trunc(v * (1 - durability / (0.4f * maximumDurability)));
        }
    }
    void HitGiven(MeleeManager&, const DamageRecord& record, Collider&) override {
        Write(Str("hit given ", record.damageValue));
    }
    RollChoice ChooseRoll(Motor&, Vector2) override {
        Write("choose roll");
        return roll;
    }
    WeakAttackGate WeakAttack(MeleeInput&) override {
        // Logged before the answer is given, so the log shows that the game was asked whatever the
        // gate says.
        Write("weak gate");
        return weak;
    }
    void StrongAttackRefused(MeleeInput&) override { Write("strong refused"); }
    void ThrownItemCreated(ObjectDamage& item) override {
        Write("thrown item");
        // The bonus is added on each call, so a repeated call shows in the value: 20 becomes 30
        // after one and 40 after two.
        if (item.attackName == "Shuriken" || item.attackName == "FlyingBomb") item.damage.damageValue += float(thrownBonus);
    }
    bool AcceptLockOnCandidate(LockOn&, GameObject& candidate) override { return acceptCandidate(candidate); }
    bool detected = false;  // an enemy sees the player
    bool AutoCrouchAllowed(Motor&) override { return !detected; }
    bool lowEnd = false;
    bool LowEndBreakables(Breakable&) override { return lowEnd; }
    void BreakReported(Breakable&) override { Write("break reported"); }
    bool LadderBottomExitAllowed(LadderAction&, std::string_view state) override {
        Write(Str("ladder exit ", state));
        // One state is refused, by its full name; the question is logged either way.
        return state != "ExitLadderBottomcreekenter";
    }
};

using testing_support::State;

// Returns to Idle after one full pass of the state. The zero duration leaves out the blend, so
// tests can count frames from the state's length.
inline AnimatorTransition Back(std::string from) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = "Idle";
    t.hasExitTime = true;
    t.exitTime = 1;
    t.duration = 0;
    return t;
}

// Leaves from Idle alone, so a trigger never leads straight from one attack into the other.
inline AnimatorTransition OnTrigger(std::string trigger, std::string to) {
    AnimatorTransition t;
    t.from = "Idle";
    t.to = std::move(to);
    t.conditions = {{std::move(trigger), AnimatorConditionMode::If, 0}};
    t.duration = 0;
    return t;
}

// The player's animator: an idle, a weak and a strong attack with their damage windows, the roll the recording
// game chooses, a custom roll, a state that ignores hit reactions and one that locks movement.
inline std::shared_ptr<const AnimatorController> PlayerController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Player";
    // No transition below uses the three reaction parameters, so a test can read what a hit wrote
    // there without the transitions moving the animator on.
    c->parameters = {{"WeakAttack", AnimatorParameterType::Trigger},
                     {"StrongAttack", AnimatorParameterType::Trigger},
                     {"ReactionID", AnimatorParameterType::Int},
                     {"HitDirection", AnimatorParameterType::Float},
                     {"TriggerReaction", AnimatorParameterType::Trigger}};
    AnimatorLayer base;
    base.name = "Base Layer";
    base.states.push_back(State("Idle", 1, {}, true));
    AnimatorState attack = State("Attack1", 1, {"Attack"});
    // The fractions are the damage window: the weapon can hit from 0.1 to 0.8 of the state. The
    // initialiser goes by position, so a change in the order of the fields would silently shift
    // these values.
    attack.data = MeleeAttackData{AttackHands::Right, 0.1f, 0.8f, "", 1, 1, 0, false, false};
    base.states.push_back(attack);
    AnimatorState strong = State("StrongAttack1", 1, {"Attack", "StrongAttack"});
    // The damage type, the reaction 3 and the final true differ from the weak attack, so a test
    // can tell that they reached the damage record.
    strong.data = MeleeAttackData{AttackHands::Right, 0.1f, 0.8f, "SwordSA", 1, 3, 0, false, true};
    base.states.push_back(strong);
    base.states.push_back(State("RollFrontSwordFullBody", 0.8f, {"IsRolling", "FrontRolling"}));
    base.states.push_back(State("Roll", 0.8f, {"IsRolling"}));
    // Has a tag of its own instead of IsRolling, so the rules for the two kinds of roll can be
    // tested apart.
    base.states.push_back(State("RollCustom", 0.8f, {"IsRollingCustom"}));
    // No transition leaves this state or Stunned; a test has to play another state to get out.
    base.states.push_back(State("Unstoppable", 5, {"IgnoreHitReaction"}));
    base.states.push_back(State("Stunned", 5, {"LockMovement"}));
    base.transitions = {OnTrigger("WeakAttack", "Attack1"), OnTrigger("StrongAttack", "StrongAttack1"),
                        Back("Attack1"), Back("StrongAttack1"), Back("RollFrontSwordFullBody"), Back("Roll"),
                        Back("RollCustom")};
    c->layers.push_back(base);
    return c;
}

// A player with a sword one metre ahead, and a dummy enemy standing in the sword's reach.
struct Arena : testing_support::EngineTest {
    std::vector<std::string> log;
    // Points into the object owned by the installed hooks. It is null until AttachGame, so answers
    // can be changed only after that call.
    RecordingGame* game = nullptr;

    GameObject* player = nullptr;
    Motor* motor = nullptr;
    MeleeInput* input = nullptr;
    MeleeManager* manager = nullptr;
    LockOn* lockOn = nullptr;
    Animator* animator = nullptr;
    MeleeWeapon* sword = nullptr;
    HitBox* swordBox = nullptr;

    GameObject* dummy = nullptr;
    Health* dummyHealth = nullptr;
    std::vector<DamageRecord> dummyHits;

    void AttachGame() {
        auto g = std::make_unique<RecordingGame>();
        g->log = &log;
        // The pointer is taken before the move, which leaves g empty.
        game = g.get();
        SetControllerHooks(std::move(g));
    }

    // Without a sword, the sword and swordBox pointers stay null and the manager is given no right
    // weapon.
    void BuildPlayer(bool withSword = true) {
        player = &Object("Player");
        player->SetTag("Player");
        player->SetLayer(Layers::Player);
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        animator = player->AddComponent<Animator>();
        animator->SetController(PlayerController());
        motor = player->AddComponent<Motor>();
        motor->maxStamina = 100;
        manager = player->AddComponent<MeleeManager>();
        manager->attackPower = 10;
        lockOn = player->AddComponent<LockOn>();
        input = player->AddComponent<MeleeInput>();
        if (!withSword) return;
        // A child of the player, so the blade moves with it and the damage record can name the
        // player as the attacker.
        GameObject& s = Object("Sword", &player->transform());
        s.transform().SetLocalPosition({0, 1, 1});
        sword = s.AddComponent<MeleeWeapon>();
        sword->damage.damageValue = 40;
        sword->strongAttackStaminaCost = 30;
        auto* box = s.AddComponent<BoxCollider>();
        box->isTrigger = true;
        // Centred 1 m ahead and 1.2 m long, the box reaches from 0.4 to 1.6 m. A dummy at 1.5 m is
        // touched even at rest, so the damage window alone decides when the sword hits.
        box->size = {0.2f, 0.2f, 1.2f};
        swordBox = s.AddComponent<HitBox>();
        swordBox->tags = {"Enemy", ""};
        manager->SetRightWeapon(sword);
    }

    // The health keeps its default maximum, which the tests expect to be 100.
    GameObject& BuildEnemy(const std::string& name, Vector3 at) {
        GameObject& e = Object(name);
        e.SetTag("Enemy");
        e.SetLayer(Layers::Enemy);
        e.transform().SetPosition(at);
        auto* capsule = e.AddComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        e.AddComponent<Health>();
        return e;
    }

    void BuildDummy(Vector3 at = {0, 0, 1.5f}) {
        dummy = &BuildEnemy("Dummy", at);
        dummyHealth = dummy->GetComponent<Health>();
        // Each hit is kept as a copy for checking its fields and also logged by value for checking
        // its place in the order.
        dummyHealth->onReceiveDamage.Add(dummy, std::function<void(const DamageRecord&)>([this](const DamageRecord& r) {
                                             dummyHits.push_back(r);
                                             log.push_back(Str("damage ", r.damageValue));
                                         }));
    }

    // Without this call the log holds only the hooks' lines and the dummy's damage.
    void ListenToManager() {
        manager->onDamageHit.Add(player, std::function<void(const DamageRecord&, Collider&)>(
                                             [this](const DamageRecord&, Collider&) { log.push_back("damage hit"); }));
        manager->onGiveDamage.Add(player, std::function<void(const DamageRecord&)>(
                                              [this](const DamageRecord&) { log.push_back("give damage"); }));
    }

    // Holds a virtual button down (from the next frame) or lets it go.
    static void Hold(const char* button, bool held) { Input::SetVirtualButton(button, held); }
    // Presses and releases a button over two frames; the release shows in the second.
    void Tap(const char* button) {
        // Each change needs a frame of its own. Pressing and releasing with no frame between them
        // would leave no press for the input to see.
        Hold(button, true);
        Frames(1);
        Hold(button, false);
        Frames(1);
    }
    void LockOnDummy() {
        // The lock goes to whichever candidate the lock-on picks, so the dummy has to be the one
        // that wins.
        motor->locomotionType = LocomotionType::OnlyStrafe;
        lockOn->LockAndUpdate();
        Frames(1);
    }
};

}  // namespace controller_test
