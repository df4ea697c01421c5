/*
 * Keeps canvases in the UISystem's registry while they are enabled, and walks up the transform
 * parents to tell which canvas governs sorting.
 */
#include "platform/ui/Canvas.h"

#include "platform/math/Mathf.h"
#include "platform/ui/UISystem.h"

namespace engine {

void Canvas::OnEnable() {
    auto& ui = UISystem::Get();
    UISystem::Enlist(ui.canvases, this, m_registryIndex);
    ui.GeometryChanged();
    ui.PlaceRootCanvas(*this);
}

void Canvas::OnDisable() {
    // Without a UISystem there is no registry to leave, so a null result is skipped.
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) {
        UISystem::Delist(ui->canvases, this, m_registryIndex);
        ui->GeometryChanged();
    }
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

// The walk starts at this canvas, so its own override wins; failing any override, the outermost
// canvas does. With A above B (overriding) above C, C gets B.
const Canvas& Canvas::sortingCanvas() const {
    const Canvas* current = this;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const Canvas* c = t->gameObject().GetComponent<Canvas>();
        if (!c) continue;
        current = c;
        if (c->overrideSorting) break;
    }
    return *current;
}

void CanvasGroup::SetAlpha(float alpha) { m_alpha = Mathf::Clamp01(alpha); }

}  // namespace engine
