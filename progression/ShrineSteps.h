#pragma once

#include <string>
#include <string_view>

#include "app/StoredValues.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

// The small steps the shrine's files share: a reference may be unset in a scene, and a stored integer may be
// of another type.
namespace shrine_steps {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->text = std::move(value);
}

inline int StoredInt(std::string_view key) { return stored_values::Int("Shrine", key, 0); }

}  // namespace shrine_steps
