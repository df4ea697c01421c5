/*
 * Works out where UI rectangles sit, in their parent's space and on the screen. The place is held
 * twice, as the anchored position and as the Transform's local position, and Sync reconciles the
 * two: m_writtenLocal tells whether something else moved the Transform since the last write.
 * Screen frames and sizes come from recursing up the parents until a root canvas, which stands for
 * the whole screen, or the top of the hierarchy ends the walk.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"

namespace engine {

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Vector2 ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

bool IsRootCanvasObject(const GameObject& o) {
    const Canvas* canvas = o.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

// Where an object's pivot sits in its parent's space: the anchored position while nobody moved the Transform
// since the rectangle last wrote it, else the Transform's own position.
struct Frame {
    // In screen pixels; the chain starts from the screen's centre at the root canvas.
    Vector2 pivotOnScreen;
    // The product of the local scales from below the root canvas down to the object itself. The
    // root canvas counts as scale 1.
    Vector2 scale{1, 1};
    Vector2 size;
    Vector2 pivot{0.5f, 0.5f};
};

std::optional<Frame> FrameOnScreen(const GameObject& o);

}  // namespace

// ---- tree queries ---------------------------------------------------------------------------------------------

Canvas* RootCanvasOf(const GameObject& object) {
    // Each canvas found on the way up replaces the one before, so the highest wins over nested
    // ones.
    Canvas* top = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) top = c;
    return top;
}

Vector2 FrameSize(const GameObject& object) {
    // Tested before the RectTransform, so a root canvas measures as the screen even when it
    // carries a rectangle of its own.
    if (IsRootCanvasObject(object)) return ScreenSize();
    if (const auto* rt = object.GetComponent<RectTransform>()) return rt->size();
    const Transform* parent = object.transform().parent();
    return parent ? FrameSize(parent->gameObject()) : Vector2{};
}

// ---- the component --------------------------------------------------------------------------------------------

void RectTransform::OnEnable() {
    auto& ui = UISystem::Get();
    UISystem::Enlist(ui.rects, this, m_registryIndex);
    ui.GeometryChanged();
}

void RectTransform::OnDisable() {
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) {
        UISystem::Delist(ui->rects, this, m_registryIndex);
        ui->GeometryChanged();
    }
}

// Calls FrameSize, which calls size() on the parent in turn, so the cost grows with the depth of
// the tree.
Vector2 RectTransform::size() const {
    const Transform* parent = transform().parent();
    return SizeWithin(parent ? FrameSize(parent->gameObject()) : Vector2{});
}

Rect RectTransform::localRect() const {
    Vector2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
    const Transform* parent = transform().parent();
    if (!parent) return {};
    // The parent's frame and pivot, asking it for its canvas and its rectangle once: every placement asks this.
    const GameObject& frame = parent->gameObject();
    Vector2 parentSize, parentPivot = kCentre;
    if (IsRootCanvasObject(frame)) {
        parentSize = ScreenSize();
    } else if (const auto* rt = frame.GetComponent<RectTransform>()) {
        parentSize = rt->size();
        parentPivot = rt->pivot();
    } else {
        parentSize = FrameSize(frame);
    }
    // For a parent of width 200 with a centred pivot, parentMin.x is -100. Both x anchors at 1
    // give a reference of 100, its right edge; anchors 0 and 1 with pivot 0.5 give -100 + 0.5 *
    // 200 = 0.
    Vector2 parentMin = -Mul(parentPivot, parentSize);
    Vector2 lo = parentMin + Mul(m_anchorMin, parentSize);
    Vector2 hi = parentMin + Mul(m_anchorMax, parentSize);
    return lo + Mul(m_pivot, hi - lo);
}

void RectTransform::Sync() {
    Vector2 ref = AnchorReference();
    Vector3 local = transform().localPosition();
    // On the first sync, or after an outside move, the Transform wins and the anchored position is
    // read from it. Otherwise the anchored position wins: if it is -20 and the reference moves
    // from 100 to 150, the local x goes from 80 to 130.
    if (!m_hasWritten || local != m_writtenLocal) m_anchoredPosition = Vector2{local.x, local.y} - ref;
    Vector3 want{ref.x + m_anchoredPosition.x, ref.y + m_anchoredPosition.y, local.z};
    if (want != local) transform().SetLocalPosition(want);
    m_writtenLocal = want;
    m_hasWritten = true;
    // Present compares this with the current parent to find rectangles that were reparented since
    // their last sync.
    m_syncedParent = transform().parent();
}

Vector2 RectTransform::placeInParent() const {
    Vector3 local = transform().localPosition();
    // The same test as in Sync, so a query made after a parent's resize but before the next sync
    // already gives the new place.
    if (m_hasWritten && local == m_writtenLocal) return AnchorReference() + m_anchoredPosition;
    return {local.x, local.y};
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return m_anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Brings m_writtenLocal up to date first. Without this, a Transform moved since the last write
    // would make the second Sync read the old place back over the new position.
    Sync();
    m_anchoredPosition = position;
    Sync();
}

void RectTransform::SetLocalPivotPosition(Vector2 local) {
    Vector3 p = transform().localPosition();
    if (p.x == local.x && p.y == local.y && m_hasWritten && p == m_writtenLocal) return;
    transform().SetLocalPosition({local.x, local.y, p.z});
    m_hasWritten = false;  // read the new place back as the anchored position
    Sync();
}

// The geometry setters keep the anchored position, as the local position follows from it.
void RectTransform::SetSizeDelta(Vector2 size) {
    if (size == m_sizeDelta) return;
    Sync();
    m_sizeDelta = size;
    Sync();
    // Children's sizes and anchor references depend on this size, so the next Present has to sync
    // the enlisted rectangles again.
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) ui->GeometryChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Reads an outside move back while the old anchors still hold. Then in a parent 200 wide,
    // moving both x anchors from 0.5 to 0 shifts the reference from 0 to -100, and an anchored x
    // of 10 goes from local 10 to local -90.
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    Sync();
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) ui->GeometryChanged();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Sync();
    m_pivot = pivot;
    Sync();
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) ui->GeometryChanged();
}

void RectTransform::StretchToParent() {
    Sync();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    // With no offset the pivot lands on the matching point of the parent, so the rectangle covers
    // it whatever its pivot is.
    m_anchoredPosition = {0, 0};
    Sync();
    if (auto* ui = Engine::Current().FindSystem<UISystem>()) ui->GeometryChanged();
}

// ---- screen rectangles ----------------------------------------------------------------------------------------

namespace {

std::optional<Frame> FrameOnScreen(const GameObject& o) {
    if (IsRootCanvasObject(o)) {
        Vector2 screen = ScreenSize();
        return Frame{screen / 2, {1, 1}, screen, kCentre};
    }
    const Transform* parent = o.transform().parent();
    if (!parent) return std::nullopt;  // a top object that is no canvas is not on any screen
    auto outer = FrameOnScreen(parent->gameObject());
    if (!outer) return std::nullopt;

    Vector3 local = o.transform().localPosition();
    Vector2 place{local.x, local.y};
    Frame f;
    if (const auto* rt = o.GetComponent<RectTransform>()) {
        place = rt->placeInParent();
        f.size = rt->size();
        f.pivot = rt->pivot();
    } else {
        // A plain object passes its parent's size on, as FrameSize does.
        f.size = outer->size;
    }
    Vector3 s = o.transform().localScale();
    // The place is in the parent's units, so the parent's scale applies and the object's own does
    // not. With the parent's pivot at x 400 and scale 2, a place of 10 lands at 420.
    f.pivotOnScreen = outer->pivotOnScreen + Mul(outer->scale, place);
    f.scale = Mul(outer->scale, {s.x, s.y});
    return f;
}

}  // namespace

std::optional<Rect> RectOnScreen(const GameObject& object) {
    if (!object.GetComponent<RectTransform>() && !IsRootCanvasObject(object)) return std::nullopt;
    auto f = FrameOnScreen(object);
    if (!f) return std::nullopt;
    Vector2 extent = Mul(f->size, f->scale);
    Vector2 corner = f->pivotOnScreen - Mul(f->pivot, extent);
    Vector2 other = corner + extent;
    // A negative scale puts the far corner before the near one. Size 100, scale -1 and pivot 0 at
    // x 300 give corners 300 and 200, so the result starts at 200 with width 100.
    float x0 = std::min(corner.x, other.x), x1 = std::max(corner.x, other.x);
    float y0 = std::min(corner.y, other.y), y1 = std::max(corner.y, other.y);
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
