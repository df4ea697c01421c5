/*
 * Keeps one registered hook object per engine and falls back to a single default object when there
 * is none. Lookups accept a missing engine or slot, while registering goes through the current
 * engine.
 */
#include "platform/controller/ControllerHooks.h"

#include "platform/controller/MeleeInput.h"
#include "platform/controller/MeleeManager.h"
#include "platform/controller/Motor.h"

namespace engine {

namespace {
// The registration lives in the engine, so each engine (each test) starts without a game.
struct ControllerHooksSlot : EngineSystem {
    std::unique_ptr<ControllerHooks> hooks;
};

ControllerHooks& Defaults() {
    // One object answers for every engine and for calls made without one, so state added to it
    // would be shared between them.
    static ControllerHooks defaults;
    return defaults;
}
}  // namespace

WeakAttackGate ControllerHooks::WeakAttack(MeleeInput& input) {
    MeleeManager* manager = input.meleeManager();
    return manager && manager->CurrentActiveAttackWeapon() ? WeakAttackGate::Armed : WeakAttackGate::Unarmed;
}

bool ControllerHooks::BreakOnContact(Breakable& breakable, GameObject& other) {
    Motor* motor = other.GetComponent<Motor>();
    return motor && motor->isSprinting;
}

void SetControllerHooks(std::unique_ptr<ControllerHooks> hooks) {
    Engine::Current().System<ControllerHooksSlot>().hooks = std::move(hooks);
}

// Don't keep the returned reference: registering again destroys the hook object it may refer to.
ControllerHooks& Hooks() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return Defaults();
    ControllerHooksSlot* slot = engine->FindSystem<ControllerHooksSlot>();
    return slot && slot->hooks ? *slot->hooks : Defaults();
}

bool HasControllerHooks() {
    Engine* engine = Engine::CurrentOrNull();
    ControllerHooksSlot* slot = engine ? engine->FindSystem<ControllerHooksSlot>() : nullptr;
    return slot && slot->hooks;
}

}  // namespace engine
