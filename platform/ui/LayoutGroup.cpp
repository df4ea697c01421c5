/*
 * Places a group's active children inside its padded rectangle by writing their pivot positions;
 * their sizes are only read. Enabling a group enlists it with the UI system and lays it out at
 * once, and from then on the system's presentation step calls LayoutNow each frame. Both layouts
 * work in the group's local space, where y grows upwards, so a row's place is an edge plus or
 * minus its own pivot's share of its size.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace engine {

namespace {

// The group's own frame: its size, and its edges in its local space (origin at its pivot).
struct Frame {
    Vector2 size;
    float left, right, top;
};

// A group 200 wide with pivot 0.5 and a left padding of 10 gets left = -90, and with no right
// padding right = 100. Without a RectTransform the pivot counts as centred.
Frame FrameOf(const Component& group, const Padding& padding) {
    const Vector2 size = FrameSize(group.gameObject());
    Vector2 pivot{0.5f, 0.5f};
    if (const auto* own = group.GetComponent<RectTransform>()) pivot = own->pivot();
    return {size, -pivot.x * size.x + padding.left, (1 - pivot.x) * size.x - padding.right,
            (1 - pivot.y) * size.y - padding.top};
}

// The rows that take room: active children with a rectangle, in sibling order.
std::vector<RectTransform*> Rows(Transform& self) {
    std::vector<RectTransform*> rows;
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        if (auto* rt = child.GetComponent<RectTransform>()) rows.push_back(rt);
    }
    return rows;
}

}  // namespace

void LayoutGroup::OnEnable() {
    UISystem::Enlist(UISystem::Get().layouts, this, m_registryIndex);
    LayoutNow();
}

void LayoutGroup::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) UISystem::Delist(ui->layouts, this, m_registryIndex);
}

void VerticalLayoutGroup::LayoutNow() {
    const Frame frame = FrameOf(*this, padding);
    float top = frame.top;
    for (RectTransform* rt : Rows(transform())) {
        const Vector2 s = rt->SizeWithin(frame.size);
        const Vector2 cp = rt->pivot();
        float x = 0;
        switch (childAlignment) {
        case ChildAlignment::UpperLeft: x = frame.left + cp.x * s.x; break;
        // Between -90 and 100 the middle is 5; a row 40 wide with pivot 0 gets x = -15 and so
        // covers -15 to 25.
        case ChildAlignment::UpperCenter: x = (frame.left + frame.right) / 2 + (cp.x - 0.5f) * s.x; break;
        case ChildAlignment::UpperRight: x = frame.right - (1 - cp.x) * s.x; break;
        }
        rt->SetLocalPivotPosition({x, top - (1 - cp.y) * s.y});
        top -= s.y + spacing;
    }
}

void HorizontalLayoutGroup::LayoutNow() {
    const Frame frame = FrameOf(*this, padding);
    const std::vector<RectTransform*> rows = Rows(transform());
    float run = 0;
    for (const RectTransform* rt : rows) run += rt->SizeWithin(frame.size).x;
    // The size is unsigned, so without the empty check size() - 1 would wrap to a huge number.
    if (!rows.empty()) run += spacing * float(rows.size() - 1);
    float left = frame.left;
    switch (childAlignment) {
    case ChildAlignment::UpperLeft: break;
    case ChildAlignment::UpperCenter: left = (frame.left + frame.right - run) / 2; break;
    case ChildAlignment::UpperRight: left = frame.right - run; break;
    }
    for (RectTransform* rt : rows) {
        const Vector2 s = rt->SizeWithin(frame.size);
        const Vector2 cp = rt->pivot();
        rt->SetLocalPivotPosition({left + cp.x * s.x, frame.top - (1 - cp.y) * s.y});
        left += s.x + spacing;
    }
}

}  // namespace engine
