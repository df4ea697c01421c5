#pragma once

#include <string_view>

#include "app/StoredValues.h"
#include "platform/core/Engine.h"

// The director's small steps, shared by its lesson files.
namespace tutorial_steps {

inline int Stored(std::string_view key) { return stored_values::Int("TutorialScript", key, 0); }

inline void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
engine::GameObject* ObjectOf(const engine::Ref<T>& component) {
    T* c = component.get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace tutorial_steps
