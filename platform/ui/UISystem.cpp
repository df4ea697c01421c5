/*
 * Delivers pointer input and queued taps to UI handlers, and puts canvases, layouts and rectangles
 * in place for the frame. SampleInput turns the pointer inputs into Down, Move and Up, then routes
 * the queued taps; a target is found by raycasting the enlisted graphics and walking up from the
 * topmost hit. m_presses keeps a finger's pressed and dragged objects from its Down to its Up,
 * while a queued tap carries a press of its own. Present centres the root canvases, runs the
 * layout groups and then syncs the rectangles that need it.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cctype>

#include "platform/device/Device.h"
#include "platform/ui/Selectable.h"

namespace engine {

namespace {

std::string Point(Vector2 p) { return Str("(", p.x, ", ", p.y, ")"); }

// The handler interfaces do not derive from Component, so the cast goes across to a sibling base
// and needs the component's real type.
template <class I>
bool HasLive(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// The first object from `from` upwards that passes the test.
template <class Test>
GameObject* FindUp(GameObject* from, Test&& test) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (test(t->gameObject())) return &t->gameObject();
    return nullptr;
}

// Stops at the nearest object with either handler, which may differ from the click target. For a
// slider inside a button the press target is the slider and the click target is the button, so a
// tap there clicks nothing.
GameObject* PressTargetFrom(GameObject* hit) {
    return FindUp(hit, [](const GameObject& o) { return HasLive<IPointerDownHandler>(o) || HasLive<IPointerClickHandler>(o); });
}
GameObject* ClickTargetFrom(GameObject* hit) {
    return FindUp(hit, [](const GameObject& o) { return HasLive<IPointerClickHandler>(o); });
}
GameObject* DragTargetFrom(GameObject* hit) {
    return FindUp(hit, [](const GameObject& o) { return HasLive<IDragHandler>(o); });
}

// Calls every live handler of the kind on the object; the list is taken first, so a handler that destroys or
// disables another is safe.
template <class I, class F>
void SendTo(GameObject& o, F&& call) {
    // Held as Refs so that a component destroyed by an earlier handler reads as null below instead
    // of dangling.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    // The handlers are those of the object when the event reached it: one that the first hides (a button whose
    // click closes its own page) still gets it; only a destroyed one is skipped.
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        call(*dynamic_cast<I*>(c));
    }
}

std::string LowerFirst(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold, hence the cast.
    if (!s.empty()) s[0] = char(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// How a click handler on the object would answer a click: none (it takes it), or why it does not.
std::optional<std::string> Refusal(const GameObject& o) {
    // One live click handler that would take the click is enough for none, and a handler that is
    // no Selectable counts as taking it. If they all refuse, the first reason is kept. None also
    // comes back for an object without live click handlers, so ask only about a click target.
    std::optional<std::string> refusal;
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled() || !dynamic_cast<IPointerClickHandler*>(c.get())) continue;
        auto* s = dynamic_cast<Selectable*>(c.get());
        if (!s || s->IsInteractable()) return std::nullopt;
        std::string why = Str(LowerFirst(s->typeName()), " ", o.name(), " is not interactable");
        // The group is named only when the control's own flag is on, since otherwise the control
        // itself is already a reason.
        if (s->interactable)
            if (const CanvasGroup* g = s->BlockingGroup()) why += Str(" (canvas group on ", g->name(), ")");
        if (!refusal) refusal = why;
    }
    return refusal;
}

std::string ClickerKind(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<IPointerClickHandler*>(c.get())) return LowerFirst(c->typeName());
    return "object";
}

// The path of sibling indices from the top of the hierarchy: a later path draws later, a child after its parent.
std::vector<int> HierarchyPath(const GameObject& o) {
    std::vector<int> path;
    for (const Transform* t = &o.transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

bool Inside(const GameObject& inner, const GameObject& outer) {
    return &inner == &outer || inner.transform().IsChildOf(outer.transform());
}

}  // namespace

UISystem& UISystem::Get() { return Engine::Current().System<UISystem>(); }

// ---- raycasts -------------------------------------------------------------------------------------------------

std::vector<UIHit> UISystem::RaycastAll(Vector2 point) const {
    struct Candidate {
        UIHit hit;
        std::vector<int> path;
    };
    std::vector<Candidate> found;
    for (Graphic* g : graphics) {
        if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
        const GameObject& o = g->gameObject();
        const Canvas* nearest = nullptr;
        bool drawn = true;
        // The nearest canvas decides the sorting, but the walk goes on to the top because a
        // disabled canvas anywhere above hides the graphic.
        for (const Transform* t = &o.transform(); t && drawn; t = t->parent())
            if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
                if (!nearest) nearest = c;
                drawn = c->enabled();
            }
        if (!nearest || !drawn) continue;
        bool blocks = true;
        // A single group above with blocksRaycasts off is enough to let the tap through.
        ForEachCanvasGroup(o, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
        if (!blocks) continue;
        auto rect = RectOnScreen(o);
        if (!rect || !rect->Contains(point)) continue;
        // Contains includes the edges, so a rectangle of zero width can still hold the point; the
        // middle is used then to avoid dividing by zero. Otherwise a point at 150 on a rectangle
        // from 100 with width 200 gives u = 0.25.
        Vector2 uv{rect->width > 0 ? (point.x - rect->x) / rect->width : 0.5f,
                   rect->height > 0 ? (point.y - rect->y) / rect->height : 0.5f};
        if (!g->TakesTapAt(uv)) continue;
        found.push_back({{g, &nearest->sortingCanvas(), *rect}, HierarchyPath(o)});
    }
    auto above = [](const Candidate& a, const Candidate& b) {
        // Between canvases the higher sorting order is on top, and on a tie the one with the
        // higher creation index.
        if (a.hit.canvas != b.hit.canvas) {
            if (a.hit.canvas->sortingOrder != b.hit.canvas->sortingOrder)
                return a.hit.canvas->sortingOrder > b.hit.canvas->sortingOrder;
            return a.hit.canvas->creationIndex() > b.hit.canvas->creationIndex();
        }
        // The arguments are swapped so that the later path comes first. A prefix counts as
        // smaller, so 0, 2, 1 lies above its parent 0, 2, and 0, 3 lies above both.
        return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
    };
    std::sort(found.begin(), found.end(), above);
    std::vector<UIHit> hits;
    hits.reserve(found.size());
    for (auto& c : found) hits.push_back(c.hit);
    return hits;
}

std::optional<UIHit> UISystem::Raycast(Vector2 point) const {
    auto hits = RaycastAll(point);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::string UISystem::Describe(const UIHit& hit) const {
    return Str(hit.graphic->name(), " (", hit.graphic->typeName(), " on canvas ", hit.canvas->name(), ", order ",
               hit.canvas->sortingOrder, ")");
}

// ---- pointers -------------------------------------------------------------------------------------------------

void UISystem::Down(Vector2 position, int fingerId, Press& press) {
    auto hit = Raycast(position);
    GameObject* under = hit ? &hit->graphic->gameObject() : nullptr;
    // Both targets are fixed here for the whole press. They can be different objects: with a
    // button inside a draggable panel, the press goes to the button and the drags to the panel.
    press.pressed = PressTargetFrom(under);
    press.dragged = DragTargetFrom(under);
    press.pressPosition = position;
    press.lastPosition = position;
    if (GameObject* target = press.pressed.get()) {
        PointerEventData data{fingerId, position, position, {}, press.pressed};
        SendTo<IPointerDownHandler>(*target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    }
}

void UISystem::Move(Vector2 position, int fingerId, Press& press) {
    Vector2 delta = position - press.lastPosition;
    // Updated even when nothing is dragged, as Up measures its delta from here.
    press.lastPosition = position;
    if (delta == Vector2::Zero()) return;
    if (GameObject* target = press.dragged.get()) {
        PointerEventData data{fingerId, position, press.pressPosition, delta, press.pressed};
        SendTo<IDragHandler>(*target, [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void UISystem::Up(Vector2 position, int fingerId, Press& press) {
    // The release goes to the pressed object wherever the pointer is by now; only the click
    // depends on the place.
    PointerEventData data{fingerId, position, press.pressPosition, position - press.lastPosition, press.pressed};
    if (GameObject* target = press.pressed.get())
        SendTo<IPointerUpHandler>(*target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click goes to the pressed object only when the pointer is let go over it.
    auto hit = Raycast(position);
    // Raycast again after the release handlers have run, so what they showed, hid or moved already
    // counts.
    GameObject* clicked = ClickTargetFrom(hit ? &hit->graphic->gameObject() : nullptr);
    // A pressed object that has been destroyed reads as null, and the first test keeps two nulls
    // from matching.
    if (clicked && clicked == press.pressed.get())
        SendTo<IPointerClickHandler>(*clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void UISystem::SampleInput() {
    auto& input = Engine::Current().System<InputSystem>();
    input.SampleFrame();

    for (const PointerInput& p : input.pointerInputs()) {
        switch (p.kind) {
        // Creates the finger's entry or reuses it; Down overwrites its fields, so nothing of an
        // earlier press remains.
        case PointerInput::Kind::Down: Down(p.position, p.fingerId, m_presses[p.fingerId]); break;
        case PointerInput::Kind::Move:
            // A move or release of a finger with no recorded press is dropped.
            if (auto it = m_presses.find(p.fingerId); it != m_presses.end()) Move(p.position, p.fingerId, it->second);
            break;
        case PointerInput::Kind::Up:
            if (auto it = m_presses.find(p.fingerId); it != m_presses.end()) {
                // Copied because erasing the entry ends the life of what the iterator refers to,
                // and Up still needs the press.
                Press press = it->second;
                m_presses.erase(it);
                Up(p.position, p.fingerId, press);
            }
            break;
        }
    }

    // Taps queued while this pass runs wait for the next frame.
    std::vector<PendingTap> taps;
    taps.swap(m_pendingTaps);
    for (auto& tap : taps) RouteTap(tap);
}

// Gives the reason why the tap cannot be aimed, or none with the point set to the target's centre.
// It runs when the tap is routed, so an object that moved after queueing is hit where it is now.
std::optional<std::string> UISystem::AimAt(const PendingTap& tap, Vector2& point) const {
    GameObject* target = tap.target.get();
    if (!target) return "the object was destroyed before the tap";
    if (!target->activeInHierarchy()) {
        if (!target->activeSelf()) return Str("object ", target->name(), " is inactive");
        const GameObject* off = nullptr;
        // Finds the nearest ancestor that is itself switched off, to name the cause rather than
        // just the effect.
        for (const Transform* t = target->transform().parent(); t && !off; t = t->parent())
            if (!t->gameObject().activeSelf()) off = &t->gameObject();
        return Str("object ", target->name(), " is inactive (its parent ", off ? off->name() : std::string("?"),
                   " is inactive)");
    }
    auto rect = RectOnScreen(*target);
    if (!rect) return Str("object ", target->name(), " has no rectangle on a canvas");
    point = rect->center();
    const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    if (!screen.Contains(point)) return Str("object ", target->name(), " is off the screen (centre at ", Point(point), ")");
    return std::nullopt;
}

// Works out and records the outcome first, then sends a real press and release through Down and
// Up. A tap that cannot be aimed is done as well, but sends nothing.
void UISystem::RouteTap(PendingTap& tap) {
    TapOutcome& outcome = *tap.outcome;
    outcome.done = true;
    Vector2 point = tap.point;
    if (tap.aimed)
        if (auto refused = AimAt(tap, point)) {
            outcome.reason = *refused;
            return;
        }

    auto hit = Raycast(point);
    GameObject* under = hit ? &hit->graphic->gameObject() : nullptr;
    GameObject* pressTarget = PressTargetFrom(under);
    GameObject* clickTarget = ClickTargetFrom(under);
    // The same condition Up uses: a click happens only where the press and click targets are one
    // object.
    const bool clickGoes = clickTarget && clickTarget == pressTarget;
    std::optional<std::string> refusal = clickGoes ? Refusal(*clickTarget) : std::nullopt;
    GameObject* target = tap.target.get();

    // The outcome is read before the handlers run: a click that hides its own button still reached it.
    if (!hit) {
        outcome.reason = Str("nothing takes taps at ", Point(point));
    } else if (!clickGoes) {
        outcome.reason = Str("swallowed by ", Describe(*hit));
    } else if (refusal) {
        outcome.reason = *refusal;
    } else if (tap.aimed && !Inside(*target, *clickTarget)) {
        outcome.reason = Str("the tap went to ", ClickerKind(*clickTarget), " ", clickTarget->name(), " on top (",
                             Describe(*hit), ")");
    } else {
        outcome.clicked = true;
        outcome.reason = Str("clicked ", ClickerKind(*clickTarget), " ", clickTarget->name());
    }
    if (tap.aimed && !outcome.clicked && target) {
        // Say why the aimed object itself did not take the tap, when something about it explains that.
        for (const Transform* t = &target->transform(); t; t = t->parent()) {
            const Canvas* c = t->gameObject().GetComponent<Canvas>();
            if (c && !c->enabled()) {
                outcome.reason += Str("; canvas ", c->name(), " of ", target->name(), " is disabled");
                break;
            }
        }
        // Each such group adds its own note, since any one of them makes the raycast skip the
        // target.
        ForEachCanvasGroup(*target, [&](const CanvasGroup& g) {
            if (!g.blocksRaycasts)
                outcome.reason += Str("; canvas group on ", g.name(), " lets taps through ", target->name());
        });
    }

    int finger = Engine::Current().System<InputSystem>().AddTapTouch(point);
    // Kept out of m_presses, as press and release both happen here and no later input belongs to
    // this finger.
    Press press;
    Down(point, finger, press);
    Up(point, finger, press);
}

std::shared_ptr<TapOutcome> UISystem::QueueTap(Vector2 screenPoint) {
    auto outcome = std::make_shared<TapOutcome>();
    // The outcome is shared: the caller keeps it and looks at done once the tap has been routed.
    m_pendingTaps.push_back({outcome, screenPoint, {}, false});
    return outcome;
}

std::shared_ptr<TapOutcome> UISystem::QueueTapOn(GameObject& target) {
    auto outcome = std::make_shared<TapOutcome>();
    // The target is held as a Ref, so AimAt can tell if it was destroyed while the tap waited. The
    // point stays at its default until then.
    m_pendingTaps.push_back({outcome, {}, Ref<GameObject>(&target), true});
    return outcome;
}

std::shared_ptr<TapOutcome> QueueTap(Vector2 screenPoint) { return UISystem::Get().QueueTap(screenPoint); }
std::shared_ptr<TapOutcome> QueueTapOn(GameObject& target) { return UISystem::Get().QueueTapOn(target); }

// ---- presentation ---------------------------------------------------------------------------------------------

void UISystem::PlaceRootCanvas(Canvas& canvas) {
    Transform& t = canvas.transform();
    if (t.parent()) return;
    Vector3 p = t.localPosition();
    // FrameOnScreen takes a root canvas's pivot to be the screen's centre, and this makes the
    // Transform agree: on a 1080 by 1920 screen it sits at 540, 960. The depth is left as it was.
    Vector3 centre{float(Screen::width()) / 2, float(Screen::height()) / 2, p.z};
    if (p != centre) t.SetLocalPosition(centre);
}

void UISystem::Present() {
    if (Screen::width() != m_screenWidth || Screen::height() != m_screenHeight) {
        m_screenWidth = Screen::width();
        m_screenHeight = Screen::height();
        // Rectangles anchored to a root canvas depend on the screen's size, so they all need a new
        // sync.
        GeometryChanged();
    }
    for (Canvas* c : canvases) PlaceRootCanvas(*c);
    for (LayoutGroup* group : layouts) group->LayoutNow();
    // After a geometry change all enlisted rectangles are synced; otherwise only those whose
    // parent differs from the one at their last sync, since the new parent gives them another
    // anchor reference.
    const bool all = m_syncedEpoch != m_geometryEpoch;
    m_syncedEpoch = m_geometryEpoch;
    for (RectTransform* rt : rects)
        if (all || rt->m_syncedParent != rt->transform().parent()) rt->Sync();
}

}  // namespace engine
