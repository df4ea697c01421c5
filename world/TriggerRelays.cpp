// The two volume relays: each turns its box into a trigger and raises its event by name after its delay.
#include "platform/physics/Collider.h"
#include "world/OnTrigger.h"
#include "world/OnTriggerExitScript.h"

namespace {

void MakeTrigger(engine::Component& relay) {
    if (auto* box = relay.GetComponent<engine::BoxCollider>()) box->isTrigger = true;
}

}  // namespace

void OnTrigger::Start() { MakeTrigger(*this); }

void OnTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tag)) Invoke("RunEvent", Delay);
}

void OnTrigger::OnTriggerExit(engine::Collider& other) {
    if (TriggerExit && other.CompareTag(Tag)) Invoke("RunEvent", Delay);
}

void OnTriggerExitScript::Start() { MakeTrigger(*this); }

void OnTriggerExitScript::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(Tag)) Invoke("RunEvent", Delay);
}
