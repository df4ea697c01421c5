/*
 * Takes a character onto a ladder, along it and off again, driven by Update. Trigger contacts set
 * m_inRange, the interact button turns that into m_ladder and m_using, and Climb then moves the
 * character until it reaches an end. Every way off goes through Leave, which clears the state and
 * the motor's ladder flag together.
 */
#include "platform/controller/Ladder.h"

#include "platform/animation/Animator.h"
#include "platform/controller/ControllerHooks.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/physics/Collider.h"

namespace engine {

namespace {
constexpr float kExitBottomCrossFade = 0.1f;
constexpr float kLadderCrossFade = 0.25f;
}  // namespace

Motor* LadderAction::motor() const { return GetComponent<Motor>(); }

void LadderAction::OnTriggerEnter(Collider& other) {
    if (Ladder* l = other.GetComponent<Ladder>()) m_inRange = l;
}

void LadderAction::OnTriggerExit(Collider& other) {
    // Where two ladder volumes overlap, leaving the one not held in m_inRange changes nothing.
    if (other.GetComponent<Ladder>() == m_inRange.get()) m_inRange.reset();
}

bool LadderAction::EnterLadder() {
    Ladder* l = m_inRange.get();
    Motor* m = motor();
    // The motor is optional; without one only the range and current use decide.
    if (!l || m_using || (m && (m->isDead() || m->customAction || m->isRolling()))) return false;
    m_ladder = l;
    m_using = true;
    if (m) {
        m->m_onLadder = true;
        m->isJumping = false;
    }
    if (Animator* a = GetComponent<Animator>(); a && !l->enterLadderBottomState.empty())
        a->CrossFadeInFixedTime(l->enterLadderBottomState, kLadderCrossFade);
    onEnterLadder.Raise();
    return true;
}

void LadderAction::Leave(const std::string& state, float crossFade) {
    m_using = false;
    m_ladder.reset();
    if (Motor* m = motor()) m->m_onLadder = false;
    if (Animator* a = GetComponent<Animator>(); a && !state.empty()) a->CrossFadeInFixedTime(state, crossFade);
    // Raised last, so listeners already see the character off the ladder.
    onExitLadder.Raise();
}

bool LadderAction::ExitLadderBottom() {
    Ladder* l = m_ladder.get();
    if (!m_using || !l) return false;
    if (!Hooks().LadderBottomExitAllowed(*this, l->exitLadderBottomState)) return false;
    Leave(l->exitLadderBottomState, kExitBottomCrossFade);
    return true;
}

void LadderAction::ExitLadderTop() {
    Ladder* l = m_ladder.get();
    if (!m_using || !l) return;
    Vector3 top = l->transform().position() + Vector3::Up() * l->height;
    // Only the height changes: for a ladder at y 2 with height 4 the character is put at y 6.
    transform().SetPosition({transform().position().x, top.y, transform().position().z});
    Leave(l->exitLadderTopState, kLadderCrossFade);
}

void LadderAction::Climb(float vertical, float dt) {
    Ladder* l = m_ladder.get();
    if (!m_using || !l) return;
    float bottom = l->transform().position().y;
    float top = bottom + l->height;
    Vector3 p = transform().position();
    // At the default speed, full input over 0.02 s moves the character 0.03 up.
    p.y += vertical * climbSpeed * dt;
    if (p.y >= top) {
        ExitLadderTop();
        return;
    }
    if (p.y <= bottom) {
        p.y = bottom;
        transform().SetPosition(p);
        // The position is clamped first, so if the hook refuses the exit the character stays at
        // the bottom, still on the ladder, and the hook is asked again on each frame the input
        // points down. Without downward input it just waits there.
        if (vertical < 0) ExitLadderBottom();
        return;
    }
    transform().SetPosition(p);
}

void LadderAction::Update() {
    MeleeInput* input = GetComponent<MeleeInput>();
    if (!input) return;
    if (!m_using) {
        if (m_inRange && input->interactInput.GetButtonDown()) EnterLadder();
        return;
    }
    // The ladder is gone while in use: leave without an exit animation, so the motor's flag
    // doesn't stay set.
    if (!m_ladder) {
        Leave({}, 0);
        return;
    }
    Climb(input->verticalInput.GetAxis(), Engine::Current().clocks().deltaTime);
}

}  // namespace engine
