#pragma once

#include "platform/core/Engine.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight };

// Stacks its active children top to bottom in sibling order, each at its own size, spacing between them. The
// rows get their places in the presentation step of every frame while the group is enabled, so their local
// positions are real by the end of the frame; LayoutNow places them at once.
class VerticalLayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    void OnEnable() override;
    void OnDisable() override;

    void LayoutNow();

private:
    friend class UISystem;
    int m_registryIndex = -1;
};

}  // namespace engine
