#pragma once

#include <optional>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

// The rectangle of a UI object. Its parent's rectangle (the screen for a canvas at the top) frames it: the
// anchors are fractions of the parent's rectangle, the size is the anchors' span plus sizeDelta, and
// anchoredPosition places the pivot relative to the anchors' reference point. With the default centred
// anchors and pivot, anchoredPosition is the offset from the parent's centre.
//
// The object's Transform stays the truth for its local position (so reparenting that keeps the world position,
// and code that moves the Transform, just work): the rectangle writes localPosition when its anchored position
// is set and whenever its parent's size moves the anchors, and reads a moved Transform back.
class RectTransform : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Vector2 anchoredPosition();
    void SetAnchoredPosition(Vector2 position);
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 anchorMin() const { return m_anchorMin; }
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot);

    // Width and height in the parent's units (before scale).
    Vector2 size() const;
    // The same, for a parent of the given size (saves walking up when the caller knows it).
    Vector2 SizeWithin(Vector2 parentSize) const { return {(m_anchorMax.x - m_anchorMin.x) * parentSize.x + m_sizeDelta.x,
                                                           (m_anchorMax.y - m_anchorMin.y) * parentSize.y + m_sizeDelta.y}; }
    // Anchors at the parent's corners, no size of its own, no offset: it covers its parent exactly.
    void StretchToParent();
    // Places the pivot at a point of the parent's local space (origin at the parent's pivot).
    void SetLocalPivotPosition(Vector2 local);
    // Where the pivot sits in the parent's space, without writing anything: the anchored place while nobody
    // moved the Transform since the rectangle last wrote it, else the Transform's own position.
    Vector2 placeInParent() const;
    // This rectangle in its own local space (origin at its pivot).
    Rect localRect() const;

    // Brings localPosition in line with the anchored position (see above).
    void Sync();

private:
    friend class UISystem;
    Vector2 AnchorReference() const;

    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector3 m_writtenLocal;
    bool m_hasWritten = false;
    const Transform* m_syncedParent = nullptr;
    int m_registryIndex = -1;
};

// ---- geometry of the UI tree ----------------------------------------------------------------------------------

class Canvas;

// The canvas at the top of the object's chain (the one that covers the screen); none off any canvas.
Canvas* RootCanvasOf(const GameObject& object);
// The size an object gives its children: the screen for a top canvas, its rectangle's size, or (a plain
// object) its parent's.
Vector2 FrameSize(const GameObject& object);

// The object's rectangle on the screen, in pixels from the bottom left; none without a RectTransform or off
// any canvas. Rotation is not modelled; scale is.
std::optional<Rect> RectOnScreen(const GameObject& object);

}  // namespace engine
