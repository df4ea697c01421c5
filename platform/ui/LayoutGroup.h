#pragma once

#include "platform/core/Engine.h"

namespace engine {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Where the run of children sits across the group: to the left, centred or to the right. A vertical group aligns
// each row by it; a horizontal group the whole run, its rows hanging from the top.
enum class ChildAlignment { UpperLeft, UpperCenter, UpperRight };

// Places its active children in sibling order, each at its own size, spacing between them, inside the padding of
// its own rectangle. The rows get their places in the presentation step of every frame while the group is
// enabled, so their local positions are real by the end of the frame; LayoutNow places them at once. Hidden rows
// take no room, as on the phone.
class LayoutGroup : public Component {
public:
    Padding padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

    void OnEnable() override;
    void OnDisable() override;

    virtual void LayoutNow() = 0;

private:
    friend class UISystem;
    int m_registryIndex = -1;
};

// Stacks the rows top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    void LayoutNow() override;
};

// Lines the rows up left to right, each with its top edge on the padding's top.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    void LayoutNow() override;
};

}  // namespace engine
