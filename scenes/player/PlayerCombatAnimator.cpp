// The fight on the player's animator: per weapon class its swings, special attacks, rolls and finishers, the
// back stabs, the divine elixir, the sprint's run start and stop, and the upper-body layer that draws and
// sheathes. The clips' events are the contract with the game's handlers: each swing relays its attack moment
// and cuts its slash, special attacks spawn their effects, draws and sheaths hand the weapon over, finishers and
// back stabs hold, place and let go of the enemy.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "scenes/player/AnimatorParts.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::ClipEvent;
using namespace animator_parts;

struct WeaponClass {
    int value;           // the idle set the weapon manager writes, "CurrentWeaponIdleSet"
    std::string name;    // as the states are named
    std::string slash;   // the slash handler of its swings
};

const std::vector<WeaponClass>& Classes() {
    static const std::vector<WeaponClass> classes{
        {1, "Sword", "EnableSwordSlash"},
        {2, "GreatSword", "EnableGreatSwordSlash"},
        {3, "TwinSwords", "EnableTwinSwordSlash"},
    };
    return classes;
}

AnimatorState WithEvents(AnimatorState s, std::vector<ClipEvent> events) {
    s.events = std::move(events);
    return s;
}

ClipEvent Event(float time, std::string function, engine::Arg argument = {}) {
    return {time, std::move(function), std::move(argument)};
}

// The weapon manager writes the class in hand as a float; a state of one class is entered only while it holds.
std::vector<engine::AnimatorCondition> InHand(const WeaponClass& c) {
    return {{"CurrentWeaponIdleSet", AnimatorConditionMode::Greater, float(c.value) - 0.5f},
            {"CurrentWeaponIdleSet", AnimatorConditionMode::Less, float(c.value) + 0.5f}};
}

AnimatorState* Find(engine::AnimatorLayer& layer, std::string_view name) {
    for (AnimatorState& s : layer.states)
        if (s.name == name) return &s;
    return nullptr;
}

struct SpecialAttack {
    int type;  // "StrongAttackType"
    std::string name;
    std::string effect;       // its spawning handler
    std::string damageType;
};

std::vector<SpecialAttack> SpecialAttacksOf(const WeaponClass& c) {
    if (c.value == 1)
        return {{1, "ThrustAttack", "SpawnSwordThrustEffects", "SAThrust"},
                {2, "DragonWrath", "SpawnSwordSpecialEffects", "SwordSA"},
                {3, "DimensionSlash", "SpawnSwordDimensionSlash", "SwordSA"}};
    if (c.value == 2)
        return {{1, "ThrustAttack", "SpawnGreatSwordThrustEffects", "GreatSwordThrust"},
                {2, "DragonBreath", "SpawnGreatSwordSpecialEffects", "GreatSwordSA"},
                {3, "FierySlices", "SpawnGreatSwordFierySlices", "GreatSwordSA"}};
    return {{1, "ThrustAttack", "SpawnDualSwordThrustEffects", "SAThrust"},
            {2, "DragonClaws", "SpawnTwinSwordSpecialEffects", "SwordSA"},
            {3, "PiercingDragon", "SpawnDualSwordsPiercingDragon", "SwordSA"}};
}

std::string FinisherPlacement(const WeaponClass& c) {
    if (c.value == 1) return "UpdateEnemyLocationForSwordFinisherMove";
    if (c.value == 2) return "UpdateEnemyLocationForGreatSwordFinisherMove";
    return "UpdateEnemyLocationForTwinSwordFinisherMove";
}

engine::AnimatorLayer EmptyLayer(std::string name) {
    engine::AnimatorLayer layer;
    layer.name = std::move(name);
    layer.defaultState = "Empty";
    layer.states.push_back(State("Empty", 1, {}, true));
    return layer;
}

}  // namespace

void AddCombatAnimatorStates(engine::AnimatorController& c) {
    c.parameters.push_back({"StrongAttackType", AnimatorParameterType::Int});
    engine::AnimatorLayer& base = c.layers.front();
    std::vector<AnimatorState> states;
    // Tried before the core's unarmed and generic transitions, which stay for the empty hand.
    std::vector<AnimatorTransition> first, backs;

    if (AnimatorState* dodge = Find(base, "DodgeAttack")) dodge->tags.push_back("IsPerfectDodging");
    if (AnimatorState* finisher = Find(base, "FinisherMove"))
        finisher->events = {Event(0.05f, "EnableFinisherMove"), Event(1.8f, "DisableFinisherMove")};

    // The rolls beside the front ones, for the empty hand and every class.
    for (const char* direction : {"Back", "Left", "Right"})
        for (const char* weapon : {"", "Sword", "GreatSword", "TwinSwords"})
            states.push_back(WithEvents(State(engine::Str("Roll", direction, weapon, "FullBody"), 0.8f, {"IsRolling"}),
                                        {Event(0.1f, "SpawnDodgeDust")}));

    for (const WeaponClass& wc : Classes()) {
        for (int swing = 1; swing <= 2; ++swing) {
            states.push_back(WithEvents(
                Attack(engine::Str(wc.name, "Attack", swing), 0.8f,
                       swing == 1 ? std::vector<std::string>{"Attack", "EntryAttack"} : std::vector<std::string>{"Attack"},
                       ""),
                {Event(0.2f, "InvokeOnAttackTriggerEvent"), Event(0.25f, wc.slash, swing)}));
        }
        auto withClass = InHand(wc);
        withClass.push_back({"WeakAttack", AnimatorConditionMode::If, 0});
        first.push_back(When("Idle", wc.name + "Attack1", withClass));
        first.push_back(On(wc.name + "Attack1", "WeakAttack", wc.name + "Attack2"));

        for (const SpecialAttack& special : SpecialAttacksOf(wc)) {
            std::vector<ClipEvent> events{Event(0.3f, "InvokeOnAttackTriggerEvent"), Event(0.35f, special.effect)};
            // The sword's sheath moves out of the way of its special attacks and back.
            if (wc.value == 1) {
                events.insert(events.begin(), Event(0.05f, "SetSheathPositonAccordingToSpecialAttack"));
                events.push_back(Event(1.3f, "SetSheathPositonAccordingToDefault"));
            }
            states.push_back(WithEvents(
                Attack(wc.name + special.name, 1.5f, {"Attack", "StrongAttack"}, special.damageType, true),
                std::move(events)));
            auto when = InHand(wc);
            when.push_back({"StrongAttackType", AnimatorConditionMode::Equals, float(special.type)});
            when.push_back({"StrongAttack", AnimatorConditionMode::If, 0});
            first.push_back(When("Idle", wc.name + special.name, when));
        }

        std::vector<ClipEvent> finisher{Event(0.05f, "EnableFinisherMove"), Event(0.8f, FinisherPlacement(wc), 1),
                                        Event(1.4f, FinisherPlacement(wc), 2), Event(2.3f, "DisableFinisherMove")};
        if (wc.value == 1) finisher.push_back(Event(1.0f, "EnableSwordFinisherCameraShake"));
        if (wc.value == 2) finisher.push_back(Event(1.0f, "InstantiateGreatSwordFinisherDustEffects"));
        std::sort(finisher.begin(), finisher.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        states.push_back(WithEvents(State(wc.name + "FinisherMove", 2.5f, {"CustomAction", "IgnoreHitReaction"}), finisher));
        auto finisherWhen = InHand(wc);
        finisherWhen.push_back({"FinisherMove", AnimatorConditionMode::If, 0});
        first.push_back(When("", wc.name + "FinisherMove", finisherWhen));
    }

    // The sword and the twin swords share the twin-swords back stab.
    const std::vector<std::string> held{"CustomAction", "IgnoreHitReaction"};
    states.push_back(WithEvents(State("TwinSwordsBackStabFinisher", 3, held),
                                {Event(0.05f, "EnableBackStabFinisherMove"),
                                 Event(1.0f, "UpdateEnemyLocationForTwinSwordsBackStabFinisherMove", 1),
                                 Event(1.8f, "UpdateEnemyLocationForTwinSwordsBackStabFinisherMove", 2),
                                 Event(2.8f, "DisableFinisherMove")}));
    states.push_back(WithEvents(State("GreatSwordBackStabFinisher", 2, held),
                                {Event(0.05f, "EnableBackStabFinisherMove"), Event(1.8f, "DisableFinisherMove")}));
    states.push_back(WithEvents(State("DivineElixirAnim", 2.5f, held),
                                {Event(0.3f, "SpawnDivineEnergyEffects"), Event(1.8f, "SpawnDivineElixirEarthHitEffects")}));
    states.push_back(State("Heavy Hit", 1, {"LockMovement"}));
    states.push_back(State("RunStart", 0.4f, {}));
    states.push_back(State("RunStop", 0.5f, {"LockMovement"}));

    for (const AnimatorState& s : states) backs.push_back(Back(s.name));
    for (AnimatorState& s : states) base.states.push_back(std::move(s));
    base.transitions.insert(base.transitions.begin(), first.begin(), first.end());
    for (AnimatorTransition& t : backs) base.transitions.push_back(std::move(t));

    // Layers 1 to 5: the draws and sheaths play on the upper body (layer 3); layer 5's transitions hold a sheath
    // back.
    c.layers.push_back(EmptyLayer("Arms"));
    c.layers.push_back(EmptyLayer("Head"));
    engine::AnimatorLayer upper = EmptyLayer("UpperBody");
    struct HandOver {
        const char* state;
        float length;
        float equipAt;
        bool leftBlade;
    };
    for (const HandOver& h : {HandOver{"TakeOutWeapon", 0.433f, 0.2f, false},
                              HandOver{"TakeOutGreatWeapon", 0.5f, 0.25f, false},
                              HandOver{"TakeOutDualWeapon", 0.45f, 0.2f, true},
                              HandOver{"PutBackWeapon", 0.633f, 0.45f, false},
                              HandOver{"PutBackGreatWeapon", 0.833f, 0.6f, false},
                              HandOver{"PutBackDualWeapon", 0.867f, 0.6f, false}}) {
        std::vector<ClipEvent> events{Event(h.equipAt, "EquipWeapon")};
        // The twin swords' draw brings the left blade back as well.
        if (h.leftBlade) events.push_back(Event(h.equipAt, "SetLeftCurrentWeapon"));
        upper.states.push_back(WithEvents(State(h.state, h.length), std::move(events)));
        upper.transitions.push_back(Back(h.state, "Empty"));
    }
    c.layers.push_back(std::move(upper));
    c.layers.push_back(EmptyLayer("Face"));
    c.layers.push_back(EmptyLayer("Sheath"));
}

}  // namespace player_parts
