#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tap.h"

namespace engine {

// What a point on the screen reaches: the topmost graphic that takes taps there.
struct UIHit {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the canvas it sorts by
    Rect rect;
};

// Keeps the UI's canvases, graphics, rectangles and layout groups; routes the frame's pointers at step 5 and
// places rows and canvases at step 10.
class UISystem final : public EngineSystem {
public:
    static UISystem& Get();

    void SampleInput() override;
    void Present() override;

    // The graphic a tap at this point reaches; none when it reaches nothing.
    std::optional<UIHit> Raycast(Vector2 screenPoint) const;
    // Every graphic under the point that takes taps, topmost first.
    std::vector<UIHit> RaycastAll(Vector2 screenPoint) const;

    std::shared_ptr<TapOutcome> QueueTap(Vector2 screenPoint);
    std::shared_ptr<TapOutcome> QueueTapOn(GameObject& target);

    // A change that can move rectangles (a size, anchors, a pivot, a canvas): the next presentation step
    // brings every local position in line.
    void GeometryChanged() { ++m_geometryEpoch; }
    // A top canvas sits at the screen's centre, so the world positions of its contents are screen pixels.
    static void PlaceRootCanvas(Canvas& canvas);

    template <class T>
    static void Enlist(std::vector<T*>& list, T* item, int& index) {
        if (index >= 0) return;
        index = int(list.size());
        list.push_back(item);
    }
    template <class T>
    static void Delist(std::vector<T*>& list, T* item, int& index) {
        if (index < 0 || std::size_t(index) >= list.size() || list[std::size_t(index)] != item) return;
        T* last = list.back();
        list[std::size_t(index)] = last;
        last->m_registryIndex = index;
        list.pop_back();
        index = -1;
    }

    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
    std::vector<RectTransform*> rects;
    std::vector<LayoutGroup*> layouts;

private:
    struct Press {
        Ref<GameObject> pressed;  // took the press (a press or click handler)
        Ref<GameObject> dragged;  // takes the drags
        Vector2 pressPosition;
        Vector2 lastPosition;
    };

    struct PendingTap {
        std::shared_ptr<TapOutcome> outcome;
        Vector2 point;
        Ref<GameObject> target;
        bool aimed = false;
    };

    void Down(Vector2 position, int fingerId, Press& press);
    void Move(Vector2 position, int fingerId, Press& press);
    void Up(Vector2 position, int fingerId, Press& press);
    void RouteTap(PendingTap& tap);
    // Why an aimed tap cannot be made at all; else the point to tap.
    std::optional<std::string> AimAt(const PendingTap& tap, Vector2& point) const;
    std::string Describe(const UIHit& hit) const;

    std::vector<PendingTap> m_pendingTaps;
    std::unordered_map<int, Press> m_presses;
    std::uint64_t m_geometryEpoch = 1;
    std::uint64_t m_syncedEpoch = 0;
    int m_screenWidth = 0, m_screenHeight = 0;
};

}  // namespace engine
