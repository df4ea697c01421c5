#pragma once

#include <string>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

// The small UI steps the smithy's pages take on their scene references; an unset reference is skipped, as the
// scene is expected to set them all.
namespace smithy_ui {

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->text = std::move(value);
}

inline void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.get()) b->interactable = interactable;
}

// A balance's flash behind its text.
inline void Flash(const engine::Ref<engine::Animator>& glow) {
    if (engine::Animator* animator = glow.get()) animator->Play("EnableAndFadeOutOnce");
}

// Removes every child of a list but the one of that name (the list's message line or separator). The rows leave
// the list at once and are destroyed at the end of the frame, so a list rebuilt in the same frame holds only
// its new rows.
inline void ClearChildrenExcept(engine::GameObject* list, std::string_view kept) {
    if (!list) return;
    engine::Transform& content = list->transform();
    for (int i = content.childCount() - 1; i >= 0; --i) {
        engine::GameObject& row = content.GetChild(i)->gameObject();
        if (row.name() == kept) continue;
        row.transform().SetParent(nullptr, false);
        engine::Destroy(&row);
    }
}

}  // namespace smithy_ui
