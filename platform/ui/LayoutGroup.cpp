#include "platform/ui/LayoutGroup.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace engine {

void VerticalLayoutGroup::OnEnable() {
    UISystem::Enlist(UISystem::Get().layouts, this, m_registryIndex);
    LayoutNow();
}

void VerticalLayoutGroup::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) UISystem::Delist(ui->layouts, this, m_registryIndex);
}

void VerticalLayoutGroup::LayoutNow() {
    Vector2 size = FrameSize(gameObject());
    Vector2 pivot{0.5f, 0.5f};
    if (const auto* own = GetComponent<RectTransform>()) pivot = own->pivot();
    const float left = -pivot.x * size.x + padding.left;
    const float right = (1 - pivot.x) * size.x - padding.right;
    float top = (1 - pivot.y) * size.y - padding.top;

    Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) {
        GameObject& child = self.GetChild(i)->gameObject();
        // Rows that are hidden take no room, as on the phone.
        if (!child.activeSelf()) continue;
        auto* rt = child.GetComponent<RectTransform>();
        if (!rt) continue;
        Vector2 s = rt->SizeWithin(size);
        Vector2 cp = rt->pivot();
        float x = 0;
        switch (childAlignment) {
        case ChildAlignment::UpperLeft: x = left + cp.x * s.x; break;
        case ChildAlignment::UpperCenter: x = (left + right) / 2 + (cp.x - 0.5f) * s.x; break;
        case ChildAlignment::UpperRight: x = right - (1 - cp.x) * s.x; break;
        }
        float y = top - (1 - cp.y) * s.y;
        rt->SetLocalPivotPosition({x, y});
        top -= s.y + spacing;
    }
}

}  // namespace engine
