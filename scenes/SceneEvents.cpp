#include "scenes/SceneEvents.h"

namespace scene_events {

namespace {

// A scene's binding reaches its target's components whether or not the target is shown (a hidden barrier is
// removed by one), as a call by name would.
void CallOn(engine::GameObject& target, const std::string& entry, const engine::Arg& argument) {
    bool any = false;
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        engine::Component& component = *target.components()[i];
        if (const engine::EntryPoint* point = component.entryTable().Find(entry)) {
            any = true;
            point->call(component, argument);
        }
    }
    if (!any) engine::Log::Warning("A scene event found no ", entry, " on ", target.name(), ".");
}

}  // namespace

void Call(engine::Event<>& event, engine::GameObject& target, std::string_view entry, engine::Arg argument) {
    engine::Ref<engine::GameObject> object = &target;
    event.Add(&target, std::function<void()>([object, name = std::string(entry), argument] {
                  if (engine::GameObject* o = object.get()) CallOn(*o, name, argument);
              }));
}

void SetActive(engine::Event<>& event, engine::GameObject& target, bool active) {
    engine::Ref<engine::GameObject> object = &target;
    event.Add(&target, std::function<void()>([object, active] {
                  if (engine::GameObject* o = object.get()) o->SetActive(active);
              }));
}

}  // namespace scene_events
