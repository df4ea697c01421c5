#pragma once

#include "platform/core/Engine.h"

namespace engine {

// A drawing surface that covers the screen. Canvases draw, and take taps, in sorting order; of two with the same
// order the one created later is on top, whatever scene it is in. A canvas inside another sorts with it unless
// it overrides the sorting. A disabled canvas draws nothing and takes no taps.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;

    void OnEnable() override;
    void OnDisable() override;

    // The canvas whose order this one's contents sort by.
    const Canvas& sortingCanvas() const;
    bool isRootCanvas() const;

private:
    friend class UISystem;
    int m_registryIndex = -1;
};

// Fades and gates a whole branch: alpha multiplies every graphic below, a group that is not interactable makes
// every control below it not interactable, and one that does not block raycasts lets taps through its graphics.
class CanvasGroup : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return m_alpha; }
    void SetAlpha(float alpha);

private:
    float m_alpha = 1;
};

// Walks the canvas groups above (and on) an object, nearest first, stopping after one that ignores its parents.
template <class F>
void ForEachCanvasGroup(const GameObject& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->isActiveAndEnabled()) continue;
            visit(*group);
            if (group->ignoreParentGroups) return;
        }
    }
}

}  // namespace engine
