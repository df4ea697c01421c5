#include "platform/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Engine* g_current = nullptr;

// Min-heap order: earliest due first, then scheduling order.
bool Later(const auto& a, const auto& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.seq > b.seq;
}

template <class Entry>
void PushEntry(std::vector<Entry>& heap, const Entry& e) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), [](auto& a, auto& b) { return Later(a, b); });
}

template <class Entry>
Entry PopEntry(std::vector<Entry>& heap) {
    std::pop_heap(heap.begin(), heap.end(), [](auto& a, auto& b) { return Later(a, b); });
    Entry e = heap.back();
    heap.pop_back();
    return e;
}

// A free slot of a pool, reused before the pool grows.
template <class Slot>
std::uint32_t AcquireSlot(std::vector<Slot>& slots, std::vector<std::uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
        std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    slots.emplace_back();
    return std::uint32_t(slots.size() - 1);
}

}  // namespace

Engine::Engine(EngineSettings settings) : m_settings(std::move(settings)) {
    if (g_current) Log::Warning("a second engine was created; it becomes the current one");
    g_current = this;
    auto clock = std::make_unique<SimulatedClock>(m_settings.clockStartUtc, m_settings.localOffsetMinutes);
    m_simClock = clock.get();
    m_clock = std::move(clock);
    m_persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, m_nextSceneHandle++, true);
}

Engine::~Engine() {
    m_tearingDown = true;
    // Objects get their disable and destroy hooks, scene by scene, the persistent ones last.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (auto& scene : m_scenes)
        while (!scene->m_roots.empty()) TearDown(*scene->m_roots.front(), graveyard);
    while (!m_persistent->m_roots.empty()) TearDown(*m_persistent->m_roots.front(), graveyard);
    for (auto& state : m_routines) state->Kill();
    m_routines.clear();
    graveyard.clear();
    m_scenes.clear();
    m_systems.clear();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    m_clock = std::move(clock);
    m_simClock = dynamic_cast<SimulatedClock*>(m_clock.get());
}

// ---- the frame ------------------------------------------------------------------------------------------------

void Engine::Step(double unscaledDelta) {
    // 1. Clocks.
    m_time.frameCount++;
    m_time.unscaledDeltaTime = float(unscaledDelta);
    double scaled = std::min(unscaledDelta * m_time.timeScale, m_settings.maximumDeltaTime);
    m_time.deltaTime = float(scaled);
    m_time.time += scaled;
    m_time.unscaledTime += unscaledDelta;
    m_time.realtime += unscaledDelta;
    if (m_simClock) m_simClock->SetElapsedSeconds(m_time.realtime);
    m_callsThisFrame = 0;
    m_guardReported = false;

    // 2. Jobs posted by services.
    m_mainThread.Deliver();
    // 3. First frames.
    RunStarts();
    // 4. Fixed steps.
    m_fixedAccumulator += scaled;
    RunFixedSteps();
    // 5. Input, then taps and pointer events. The phases index the systems: a layer first used inside a phase
    // (a hook that creates a UI object, say) joins the list without invalidating the walk.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->SampleInput();
    // 6. Frame steps.
    RunList(m_updateList, &Component::Update);
    // 7. Delayed calls, real-time calls, routines.
    RunInvokes();
    RunRealtimeCalls();
    RunRoutines(false, false);
    // 8. Animation.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->Animate();
    // 9. Late frame steps.
    RunList(m_lateList, &Component::LateUpdate);
    // 10. Presentation.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->Present();
    // 11. End of frame.
    RunRoutines(true, false);
    // 12. Destroy pass, then scene work.
    DestroyPass();
    SceneWork();
}

void Engine::RunFrames(int frames, double unscaledDelta) {
    for (int i = 0; i < frames; ++i) Step(unscaledDelta);
}

void Engine::RunSeconds(double seconds, double unscaledDelta) {
    RunFrames(int(std::lround(seconds / unscaledDelta)), unscaledDelta);
}

void Engine::RunStarts() {
    std::vector<Component*> pending;
    pending.swap(m_pendingStarts);
    std::vector<Component*> waiting;
    for (Component* c : pending) {
        if (c->m_dead || c->m_doomed || c->m_started) continue;
        if (!c->m_live || c->m_readyFrame >= m_time.frameCount) {
            waiting.push_back(c);
            continue;
        }
        c->m_started = true;
        c->Start();
    }
    // Those still waiting keep their place before the ones that became ready during this pass.
    waiting.insert(waiting.end(), m_pendingStarts.begin(), m_pendingStarts.end());
    m_pendingStarts.swap(waiting);
}

void Engine::RunFixedSteps() {
    const double step = m_settings.fixedDeltaTime;
    int guard = 0;
    while (m_fixedAccumulator + 1e-9 >= step && guard++ < 64) {
        m_fixedAccumulator -= step;
        m_time.inFixedStep = true;
        RunList(m_fixedList, &Component::FixedUpdate);
        for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->PhysicsStep();
        m_time.inFixedStep = false;
        RunRoutines(false, true);
    }
}

void Engine::RunList(std::vector<FrameSlot>& list, void (Component::*hook)()) {
    ++m_listDepth;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i].component;
        if (c->m_live && c->m_started && !c->m_doomed) (c->*hook)();
    }
    if (--m_listDepth == 0 && !m_deferredRegistrations.empty()) {
        std::vector<Ref<Component>> deferred;
        deferred.swap(m_deferredRegistrations);
        for (auto& c : deferred)
            if (c) InsertSlots(*c);
    }
}

// ---- objects and components --------------------------------------------------------------------------------

Scene* Engine::SceneForNewObject() {
    if (m_building) return m_building;
    if (!m_active) {
        m_scenes.push_back(std::make_unique<Scene>("Untitled", -1, m_nextSceneHandle++));
        m_active = m_scenes.back().get();
    }
    return m_active;
}

Scene& Engine::activeScene() { return *SceneForNewObject(); }

Scene& Engine::CreateScene(std::string name) {
    m_scenes.push_back(std::make_unique<Scene>(std::move(name), -1, m_nextSceneHandle++));
    m_active = m_scenes.back().get();
    return *m_active;
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : m_scenes) out.push_back(s.get());
    return out;
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->m_id = m_nextObjectId++;
    if (parent) {
        GameObject& up = parent->gameObject();
        raw->m_parent = &up;
        raw->m_scene = up.m_scene;
        raw->m_activeInHierarchy = up.m_activeInHierarchy;
        up.m_children.push_back(std::move(object));
    } else {
        Scene* scene = SceneForNewObject();
        raw->m_scene = scene;
        raw->m_activeInHierarchy = true;
        scene->m_roots.push_back(std::move(object));
    }
    if (m_buildDepth > 0) {
        raw->m_building = true;
        m_builtRoots.push_back(raw);
    }
    return *raw;
}

void Engine::AddToObject(GameObject& object, std::unique_ptr<Component> component, std::uint32_t hooks) {
    Component& c = *component;
    c.m_object = &object;
    c.m_creationIndex = m_nextComponentIndex++;
    c.m_hooks = hooks;
    object.AttachComponent(std::move(component));
    if (object.m_destroyRequested) c.m_doomed = true;
    if (m_buildDepth > 0 || object.m_building) {
        m_builtRoots.push_back(&object);
        return;
    }
    if (object.m_activeInHierarchy && !c.m_doomed) {
        c.m_awoken = true;
        c.Awake();
        if (c.m_enabled && object.m_activeInHierarchy && !c.m_live && !c.m_doomed) SetLive(c, true);
    }
}

void Engine::Build(const std::function<void()>& fill) {
    ++m_buildDepth;
    fill();
    if (--m_buildDepth > 0) return;
    std::vector<Ref<GameObject>> roots;
    roots.swap(m_builtRoots);
    std::function<void(GameObject&)> clear = [&](GameObject& o) {
        o.m_building = false;
        for (auto& child : o.m_children) clear(*child);
    };
    for (auto& r : roots)
        if (r) clear(*r);
    for (auto& r : roots)
        if (r) Awaken(*r);
}

// Brings the components of an object and its children up to date with its active state: creation hooks for
// those not created yet, then enable. Running it twice does nothing more.
void Engine::Awaken(GameObject& object) {
    if (!object.m_activeInHierarchy) return;
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        if (!object.m_activeInHierarchy) return;  // a creation hook deactivated its own object
        Component& c = *object.m_components[i];
        if (c.m_doomed || c.m_dead) continue;
        if (!c.m_awoken) {
            c.m_awoken = true;
            c.Awake();
        }
        if (c.m_enabled && object.m_activeInHierarchy && !c.m_live && !c.m_doomed) SetLive(c, true);
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) Awaken(*object.m_children[i]);
}

void Engine::RefreshActive(GameObject& object, bool parentActive) {
    bool now = parentActive && object.m_activeSelf;
    if (now == object.m_activeInHierarchy) return;
    object.m_activeInHierarchy = now;
    if (object.m_building || m_tearingDown) {
        for (auto& child : object.m_children) RefreshActive(*child, now);
        return;
    }
    if (now) {
        for (std::size_t i = 0; i < object.m_components.size(); ++i) {
            if (!object.m_activeInHierarchy) return;
            Component& c = *object.m_components[i];
            if (c.m_doomed || c.m_dead) continue;
            if (!c.m_awoken) {
                c.m_awoken = true;
                c.Awake();
            }
            if (c.m_enabled && object.m_activeInHierarchy && !c.m_live && !c.m_doomed) SetLive(c, true);
        }
    } else {
        for (std::size_t i = 0; i < object.m_components.size(); ++i) {
            Component& c = *object.m_components[i];
            if (c.m_live) SetLive(c, false);
            StopRoutinesOf(c);
        }
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        RefreshActive(*object.m_children[i], object.m_activeInHierarchy);
}

void Engine::OnComponentEnabledChanged(Component& c) {
    GameObject& object = *c.m_object;
    if (!object.m_activeInHierarchy || object.m_building || c.m_dead) return;
    if (c.m_enabled) {
        if (c.m_doomed) return;
        if (!c.m_awoken) {
            c.m_awoken = true;
            c.Awake();
        }
        if (c.m_enabled && !c.m_live) SetLive(c, true);
    } else if (c.m_live) {
        SetLive(c, false);
    }
}

void Engine::SetLive(Component& c, bool live) {
    c.m_live = live;
    if (live) {
        if (!c.m_registered) Register(c);
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

void Engine::InsertSlot(std::vector<FrameSlot>& list, Component& c) {
    FrameSlot slot{c.m_creationIndex, &c};
    if (list.empty() || list.back().index < slot.index) {
        list.push_back(slot);
        return;
    }
    auto at = std::upper_bound(list.begin(), list.end(), slot.index,
                               [](std::uint64_t index, const FrameSlot& s) { return index < s.index; });
    list.insert(at, slot);
}

void Engine::Register(Component& c) {
    c.m_registered = true;
    c.m_readyFrame = m_time.frameCount;
    m_pendingStarts.push_back(&c);
    // An insertion in front of a running list's position would replay a component, so while a list runs the
    // new slots wait; the component has not had its first frame yet, so it would not run in this pass anyway.
    if (m_listDepth > 0) {
        m_deferredRegistrations.push_back(Ref<Component>(&c));
        return;
    }
    InsertSlots(c);
}

void Engine::InsertSlots(Component& c) {
    if (c.m_hooks & detail::kUpdate) InsertSlot(m_updateList, c);
    if (c.m_hooks & detail::kLateUpdate) InsertSlot(m_lateList, c);
    if (c.m_hooks & detail::kFixedUpdate) InsertSlot(m_fixedList, c);
    if (c.m_hooks & detail::kApplicationPause) InsertSlot(m_pauseList, c);
}

void Engine::StopRoutinesOf(Component& c) {
    for (auto& state : c.m_routines) state->scheduled = false;
}

void Engine::NotifyActiveChanged(const GameObject& object, bool active) {
    for (auto* o : m_observers) o->ObjectActiveChanged(object, active);
}

// ---- templates -------------------------------------------------------------------------------------------

void Engine::RegisterTemplate(Template t) {
    std::string name = t.name;
    m_templates[name] = std::move(t);
}

const Template* Engine::FindTemplate(std::string_view name) const {
    auto it = m_templates.find(name);
    return it == m_templates.end() ? nullptr : &it->second;
}

GameObject* Engine::Instantiate(std::string_view templateName, Transform* parent) {
    const Template* t = FindTemplate(templateName);
    if (!t) {
        Log::Error("Instantiate: no template named \"", templateName, "\"");
        return nullptr;
    }
    return Instantiate(*t, parent);
}

GameObject* Engine::Instantiate(const Template& t, Transform* parent) { return Clone(t, parent, {}); }

GameObject* Engine::Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return Clone(t, parent, [&](GameObject& root) { root.transform().SetPositionAndRotation(position, rotation); });
}

// `place` runs inside the build, so the clone wakes already where it belongs.
GameObject* Engine::Clone(const Template& t, Transform* parent, const std::function<void(GameObject&)>& place) {
    if (!t.build) {
        Log::Error("Instantiate: template \"", t.name, "\" is empty");
        return nullptr;
    }
    GameObject* root = nullptr;
    Build([&] {
        root = &CreateGameObject(t.name + "(Clone)", parent);
        t.build(*root);
        if (place) place(*root);
    });
    return root;
}

// ---- destruction -------------------------------------------------------------------------------------------

void Engine::MarkDoomed(GameObject& object) {
    object.m_destroyRequested = true;
    for (auto& c : object.m_components) c->m_doomed = true;
    for (auto& child : object.m_children) MarkDoomed(*child);
}

void Engine::Destroy(GameObject& object, double delay) { DestroyAfter({Ref<GameObject>(&object), {}}, delay); }

void Engine::Destroy(Component& component, double delay) { DestroyAfter({{}, Ref<Component>(&component)}, delay); }

void Engine::DestroyAfter(DestroyRequest request, double delay) {
    if (delay > 0) {
        m_delayedDestroys.push_back({m_time.time + delay, std::move(request)});
        return;
    }
    RequestDestroy(std::move(request));
}

void Engine::RequestDestroy(DestroyRequest request) {
    if (request.object) {
        if (request.object->m_destroyRequested) return;
        MarkDoomed(*request.object);
    } else if (request.component) {
        if (request.component->m_doomed) return;
        request.component->m_doomed = true;
    } else {
        return;
    }
    m_destroyRequests.push_back(std::move(request));
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    auto& list = Transform::Siblings(object);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    assert(false && "object not found among its siblings");
    return nullptr;
}

void Engine::AttachRoot(Scene& scene, std::unique_ptr<GameObject> object) {
    std::function<void(GameObject&)> setScene = [&](GameObject& o) {
        o.m_scene = &scene;
        for (auto& c : o.m_children) setScene(*c);
    };
    setScene(*object);
    object->m_parent = nullptr;
    scene.m_roots.push_back(std::move(object));
}

void Engine::ReleaseComponentWork(Component& c) {
    for (std::uint32_t slot : c.m_invokes) {
        m_invokeSlots[slot].active = false;
        m_invokeSlots[slot].generation++;
        m_freeInvokeSlots.push_back(slot);
    }
    c.m_invokes.clear();
    for (std::uint32_t slot : c.m_realtimeCalls) {
        m_realtimeSlots[slot].active = false;
        m_realtimeSlots[slot].call = nullptr;
        m_realtimeSlots[slot].generation++;
        m_freeRealtimeSlots.push_back(slot);
    }
    c.m_realtimeCalls.clear();
    for (auto& state : c.m_routines) {
        state->owner = nullptr;
        state->Kill();
    }
    c.m_routines.clear();
}

void Engine::TearDownComponent(Component& c) {
    if (c.m_dead) return;
    c.m_doomed = true;
    if (c.m_live) SetLive(c, false);
    if (c.m_awoken) c.OnDestroy();
    ReleaseComponentWork(c);
    c.m_dead = true;
    c.m_life->alive = false;
    m_listsDirty = true;
}

void Engine::TearDown(GameObject& object, std::vector<std::unique_ptr<GameObject>>& graveyard) {
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->BeforeDestroyObject(object);
    MarkDoomed(object);
    // Index loops: a destroy hook may still add to the object.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) TearDownComponent(*object.m_components[i]);
    while (!object.m_children.empty()) {
        GameObject& child = *object.m_children.front();
        TearDown(child, graveyard);
    }
    object.m_life->alive = false;
    graveyard.push_back(Detach(object));
}

void Engine::DestroyPass() {
    for (std::size_t i = 0; i < m_delayedDestroys.size();) {
        if (m_delayedDestroys[i].due <= m_time.time) {
            RequestDestroy(std::move(m_delayedDestroys[i].request));
            m_delayedDestroys.erase(m_delayedDestroys.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (m_destroyRequests.empty()) return;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    // Destroy hooks may ask for more; those are handled in the same pass, after the earlier requests.
    while (!m_destroyRequests.empty()) {
        std::vector<DestroyRequest> batch;
        batch.swap(m_destroyRequests);
        for (auto& request : batch) {
            if (request.object) {
                TearDown(*request.object, graveyard);
            } else if (request.component && !request.component->m_dead) {
                Component& c = *request.component;
                TearDownComponent(c);
                auto& list = c.m_object->m_components;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (it->get() == &c) {
                        componentGraveyard.push_back(std::move(*it));
                        list.erase(it);
                        break;
                    }
            }
        }
    }
    CompactFrameLists();
    componentGraveyard.clear();
    graveyard.clear();
}

void Engine::CompactFrameLists() {
    if (!m_listsDirty) return;
    m_listsDirty = false;
    auto dead = [](const FrameSlot& s) { return s.component->m_dead; };
    std::erase_if(m_updateList, dead);
    std::erase_if(m_lateList, dead);
    std::erase_if(m_fixedList, dead);
    std::erase_if(m_pauseList, dead);
    std::erase_if(m_pendingStarts, [](Component* c) { return c->m_dead; });
}

// ---- delayed calls ------------------------------------------------------------------------------------------

void Engine::ScheduleInvoke(Component& c, const EntryPoint& entry, double delay, double period, bool repeating) {
    if (c.m_dead) return;
    std::uint32_t slot = AcquireSlot(m_invokeSlots, m_freeInvokeSlots);
    InvokeSlot& s = m_invokeSlots[slot];
    s.owner = &c;
    s.entry = &entry;
    s.period = period;
    s.repeating = repeating;
    s.active = true;
    s.ownerIndex = std::uint32_t(c.m_invokes.size());
    c.m_invokes.push_back(slot);
    PushEntry(m_invokeHeap, HeapEntry{m_time.time + std::max(0.0, delay), m_nextSeq++, slot, s.generation});
}

// Removes a pending call from its owner in constant time (the owner's last call takes its place).
void Engine::UnlinkInvoke(Component& c, std::uint32_t slot) {
    InvokeSlot& s = m_invokeSlots[slot];
    std::uint32_t at = s.ownerIndex;
    std::uint32_t last = c.m_invokes.back();
    c.m_invokes[at] = last;
    m_invokeSlots[last].ownerIndex = at;
    c.m_invokes.pop_back();
    s.active = false;
    s.generation++;
    m_freeInvokeSlots.push_back(slot);
}

void Engine::CancelInvokes(Component& c, std::string_view name, bool all) {
    for (std::size_t i = c.m_invokes.size(); i-- > 0;) {
        std::uint32_t slot = c.m_invokes[i];
        if (all || m_invokeSlots[slot].entry->name == name) UnlinkInvoke(c, slot);
    }
}

bool Engine::HasInvoke(const Component& c, std::string_view name, bool any) const {
    if (any) return !c.m_invokes.empty();
    for (std::uint32_t slot : c.m_invokes)
        if (m_invokeSlots[slot].entry->name == name) return true;
    return false;
}

template <class F>
bool Engine::GuardTripped(F&& culprit) {
    if (++m_callsThisFrame <= m_settings.maxCallsPerFrame) return false;
    if (!m_guardReported) {
        m_guardReported = true;
        Log::Error("frame ", m_time.frameCount, " ran more than ", m_settings.maxCallsPerFrame,
                   " delayed calls and routine steps; the rest wait for the next frame (last: ", culprit(), ")");
    }
    return true;
}

void Engine::RunInvokes() {
    const std::uint64_t passStart = m_nextSeq;
    std::vector<HeapEntry> deferred;
    while (!m_invokeHeap.empty() && m_invokeHeap.front().due <= m_time.time) {
        HeapEntry e = PopEntry(m_invokeHeap);
        InvokeSlot& s = m_invokeSlots[e.slot];
        if (!s.active || s.generation != e.generation) continue;  // cancelled
        if (e.seq >= passStart) {
            deferred.push_back(e);  // scheduled during this pass: next frame
            continue;
        }
        Component* c = s.owner;
        const EntryPoint* entry = s.entry;
        if (GuardTripped([&] { return Str(c->typeName(), ".", entry->name); })) {
            deferred.push_back(e);
            break;
        }
        // Unlink before dispatch, so the call may cancel, reschedule or destroy freely.
        if (s.repeating) {
            PushEntry(m_invokeHeap, HeapEntry{e.due + s.period, m_nextSeq++, e.slot, s.generation});
        } else {
            UnlinkInvoke(*c, e.slot);
        }
        if (c->m_doomed) continue;
        entry->call(*c, Arg{});
    }
    for (auto& e : deferred) PushEntry(m_invokeHeap, e);
}

RealtimeCall Engine::ScheduleRealtime(Component& c, double seconds, std::function<void()> call) {
    std::uint32_t slot = AcquireSlot(m_realtimeSlots, m_freeRealtimeSlots);
    RealtimeSlot& s = m_realtimeSlots[slot];
    s.owner = &c;
    s.call = std::move(call);
    s.active = true;
    c.m_realtimeCalls.push_back(slot);
    PushEntry(m_realtimeHeap, HeapEntry{m_time.realtime + std::max(0.0, seconds), m_nextSeq++, slot, s.generation});
    return RealtimeCall(slot, s.generation);
}

void Engine::CancelRealtime(std::uint32_t slot, std::uint32_t generation) {
    if (!RealtimePending(slot, generation)) return;
    RealtimeSlot& s = m_realtimeSlots[slot];
    std::erase(s.owner->m_realtimeCalls, slot);
    s.active = false;
    s.call = nullptr;
    s.generation++;
    m_freeRealtimeSlots.push_back(slot);
}

bool Engine::RealtimePending(std::uint32_t slot, std::uint32_t generation) const {
    return slot < m_realtimeSlots.size() && m_realtimeSlots[slot].active &&
           m_realtimeSlots[slot].generation == generation;
}

void Engine::RunRealtimeCalls() {
    const std::uint64_t passStart = m_nextSeq;
    std::vector<HeapEntry> deferred;
    while (!m_realtimeHeap.empty() && m_realtimeHeap.front().due <= m_time.realtime) {
        HeapEntry e = PopEntry(m_realtimeHeap);
        RealtimeSlot& s = m_realtimeSlots[e.slot];
        if (!s.active || s.generation != e.generation) continue;
        if (e.seq >= passStart) {
            deferred.push_back(e);
            continue;
        }
        if (GuardTripped([&] { return Str(s.owner->typeName(), " real-time call"); })) {
            deferred.push_back(e);
            break;
        }
        Component* owner = s.owner;
        std::function<void()> call = std::move(s.call);
        s.active = false;
        s.call = nullptr;
        s.generation++;
        m_freeRealtimeSlots.push_back(e.slot);
        std::erase(owner->m_realtimeCalls, e.slot);
        if (!owner->m_doomed) call();
    }
    for (auto& e : deferred) PushEntry(m_realtimeHeap, e);
}

// ---- routines -------------------------------------------------------------------------------------------------

Routine Engine::StartRoutineOn(Component& c, Routine routine) {
    auto state = routine.state();
    if (!state || state->Done()) return routine;
    if (c.m_dead || c.m_doomed) return routine;
    if (!c.m_object->m_activeInHierarchy) {
        Log::Warning("StartRoutine: ", c.typeName(), " on ", c.name(), " is on an inactive object; not started");
        return routine;
    }
    if (state->running || state->scheduled) return routine;
    if (state->owner != &c) {
        if (state->owner) std::erase(state->owner->m_routines, state);
        state->owner = &c;
        state->ownerLife = c.m_life;
        c.m_routines.push_back(state);
    } else if (std::find(c.m_routines.begin(), c.m_routines.end(), state) == c.m_routines.end()) {
        c.m_routines.push_back(state);
    }
    state->scheduled = true;
    if (!state->listed) {
        state->listed = true;
        m_routines.push_back(state);
    }
    Resume(*state);
    return routine;
}

bool Engine::Resume(RoutineState& state) {
    state.running = true;
    state.wait = WaitKind::None;
    state.leaf.resume();
    state.running = false;
    if (state.Done()) {
        state.scheduled = false;
        return false;
    }
    return true;
}

void Engine::RunRoutines(bool endOfFrame, bool fixedStep) {
    std::uint64_t epoch = 0;
    if (endOfFrame) epoch = m_endOfFrameEpoch++;
    if (fixedStep) epoch = m_fixedEpoch++;
    const std::uint64_t frame = m_time.frameCount;
    const std::size_t n = m_routines.size();
    bool anyGone = false;
    for (std::size_t i = 0; i < n; ++i) {
        // The list only grows during the pass, so the state outlives its own resumption.
        RoutineState* state = m_routines[i].get();
        if (!state->scheduled || state->Done() || !state->owner) {
            anyGone = true;
            continue;
        }
        if (state->running || state->owner->m_doomed) continue;
        bool ready = false;
        switch (state->wait) {
            case WaitKind::EndOfFrame: ready = endOfFrame && state->waitEpoch <= epoch; break;
            case WaitKind::FixedStep: ready = fixedStep && state->waitEpoch <= epoch; break;
            default:
                if (endOfFrame || fixedStep || frame <= state->waitFrame) break;
                switch (state->wait) {
                    case WaitKind::Seconds: ready = m_time.time >= state->until; break;
                    case WaitKind::RealSeconds: ready = m_time.realtime >= state->until; break;
                    case WaitKind::NextFrame:
                    case WaitKind::None: ready = true; break;
                    case WaitKind::Until: ready = !state->predicate || state->predicate(); break;
                    case WaitKind::While: ready = !state->predicate || !state->predicate(); break;
                    default: break;
                }
        }
        if (!ready) continue;
        if (GuardTripped([&] { return Str(state->owner->typeName(), " routine"); })) break;
        if (!Resume(*state)) anyGone = true;
    }
    if (anyGone || m_routines.size() > n) {
        std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& s) {
            bool gone = !s->scheduled || s->Done() || !s->owner;
            if (gone) s->listed = false;
            return gone;
        });
    }
}

// ---- scenes ---------------------------------------------------------------------------------------------------

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object)
        Log::Warning("DontDestroyOnLoad: ", object.name(), " is not a root object; its root ", root.name(),
                     " is kept instead");
    if (root.m_scene == m_persistent.get()) return;
    AttachRoot(*m_persistent, Detach(root));
}

void Engine::LoadScene(int buildIndex) {
    if (!m_buildList.At(buildIndex)) {
        Log::Error("LoadScene: no scene at build index ", buildIndex);
        return;
    }
    m_pendingLoad = buildIndex;
}

void Engine::LoadScene(std::string_view name) {
    int index = m_buildList.IndexOf(name);
    if (index < 0) {
        Log::Error("LoadScene: no scene named \"", name, "\" in the build list");
        return;
    }
    m_pendingLoad = index;
}

AsyncOperation Engine::LoadSceneAsync(int buildIndex, bool additive) {
    auto op = std::make_shared<AsyncState>();
    if (!m_buildList.At(buildIndex)) {
        Log::Error("LoadSceneAsync: no scene at build index ", buildIndex);
        return nullptr;
    }
    m_async.push_back({op, buildIndex, additive, false, nullptr, m_settings.asyncLoadFrames});
    return op;
}

AsyncOperation Engine::LoadSceneAsync(std::string_view name, bool additive) {
    int index = m_buildList.IndexOf(name);
    if (index < 0) {
        Log::Error("LoadSceneAsync: no scene named \"", name, "\" in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index, additive);
}

AsyncOperation Engine::UnloadSceneAsync(std::string_view name) {
    // The oldest loaded copy goes, so a fresh copy may load while the old one unloads.
    for (auto& scene : m_scenes) {
        if (scene->m_name == name && !scene->m_unloading) {
            auto op = std::make_shared<AsyncState>();
            scene->m_unloading = true;
            m_async.push_back({op, scene->m_buildIndex, false, true, scene.get(), m_settings.asyncLoadFrames});
            return op;
        }
    }
    Log::Warning("UnloadSceneAsync: no loaded scene named \"", name, "\"");
    return nullptr;
}

Scene& Engine::LoadSceneNow(int buildIndex) {
    ReplaceScenes(buildIndex);
    return *m_active;
}

void Engine::UnloadScene(Scene& scene) {
    std::vector<std::unique_ptr<GameObject>> graveyard;
    while (!scene.m_roots.empty()) TearDown(*scene.m_roots.front(), graveyard);
    CompactFrameLists();
    graveyard.clear();
    for (auto& op : m_async)
        if (op.target == &scene && !op.unload) op.target = nullptr;
    bool wasActive = m_active == &scene;
    std::erase_if(m_scenes, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (wasActive) m_active = m_scenes.empty() ? nullptr : m_scenes.front().get();
}

void Engine::ReplaceScenes(int buildIndex) {
    while (!m_scenes.empty()) UnloadScene(*m_scenes.front());
    m_active = nullptr;
    BuildScene(buildIndex, true);
}

Scene& Engine::BuildScene(int buildIndex, bool makeActive) {
    const SceneEntry* entry = m_buildList.At(buildIndex);
    m_scenes.push_back(std::make_unique<Scene>(entry ? entry->name : "Untitled", buildIndex, m_nextSceneHandle++));
    Scene& scene = *m_scenes.back();
    if (makeActive || !m_active) m_active = &scene;
    Scene* previousBuilding = m_building;
    m_building = &scene;
    Build([&] {
        if (entry && entry->build) entry->build(scene);
    });
    m_building = previousBuilding;
    for (auto* o : m_observers) o->SceneLoaded(scene);
    DestroyPass();
    return scene;
}

void Engine::SceneWork() {
    if (m_pendingLoad) {
        int index = *m_pendingLoad;
        m_pendingLoad.reset();
        ReplaceScenes(index);
    }
    if (m_async.empty()) return;
    std::vector<PendingAsync> work;
    work.swap(m_async);
    for (auto& op : work) {
        if (--op.framesLeft > 0) {
            op.op->progress = std::min(0.9f, op.op->progress + 0.9f / float(m_settings.asyncLoadFrames));
            m_async.push_back(std::move(op));
            continue;
        }
        if (op.unload) {
            if (op.target) UnloadScene(*op.target);
        } else if (op.additive) {
            BuildScene(op.buildIndex, false);
        } else {
            ReplaceScenes(op.buildIndex);
        }
        op.op->progress = 1;
        op.op->isDone = true;
    }
}

// ---- finds ----------------------------------------------------------------------------------------------------

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        visit(o);
        for (std::size_t i = 0; i < o.m_children.size(); ++i) walk(*o.m_children[i]);
    };
    for (auto& scene : m_scenes)
        for (std::size_t i = 0; i < scene->m_roots.size(); ++i) walk(*scene->m_roots[i]);
    for (std::size_t i = 0; i < m_persistent->m_roots.size(); ++i) walk(*m_persistent->m_roots[i]);
}

GameObject* Engine::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        std::string_view rootName = name.substr(0, name.find('/'));
        std::string_view rest = name.substr(name.find('/') + 1);
        GameObject* found = nullptr;
        auto look = [&](const Scene& scene) {
            for (auto& r : scene.m_roots)
                if (!found && r->name() == rootName)
                    if (Transform* t = r->transform().Find(rest); t && t->gameObject().activeInHierarchy())
                        found = &t->gameObject();
        };
        for (auto& s : m_scenes) look(*s);
        look(*m_persistent);
        return found;
    }
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && o.name() == name) found = &o;
    });
    return found;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy() && o.CompareTag(tag)) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy() && o.CompareTag(tag)) out.push_back(&o);
    });
    return out;
}

// ---- time and application --------------------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
    if (!(scale >= 0) || !std::isfinite(scale)) {
        Log::Warning("time scale ", scale, " is not a finite number of at least 0; 0 is used");
        scale = 0;
    }
    float old = m_time.timeScale;
    if (old == scale) return;
    m_time.timeScale = scale;
    for (auto* o : m_observers) o->TimeScaleChanged(old, scale);
}

void Engine::SetApplicationPaused(bool paused) {
    if (m_applicationPaused == paused) return;
    m_applicationPaused = paused;
    for (auto* o : m_observers) o->ApplicationPaused(paused);
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->ApplicationPause(paused);
    const std::size_t n = m_pauseList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_pauseList[i].component;
        if (c->m_live && !c->m_doomed) c->OnApplicationPause(paused);
    }
}

void Engine::PauseApplication(double seconds) {
    SetApplicationPaused(true);
    m_time.realtime += std::max(0.0, seconds);
    if (m_simClock) m_simClock->SetElapsedSeconds(m_time.realtime);
    SetApplicationPaused(false);
}

void Engine::Quit() {
    ForEachObject([](GameObject& o) {
        for (std::size_t i = 0; i < o.m_components.size(); ++i) {
            Component& c = *o.m_components[i];
            if (c.m_awoken && !c.m_dead) c.OnApplicationQuit();
        }
    });
}

// ---- facades --------------------------------------------------------------------------------------------------

float Time::deltaTime() {
    const auto& c = Engine::Current().clocks();
    return c.inFixedStep ? float(Engine::Current().settings().fixedDeltaTime) : c.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().clocks().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return float(Engine::Current().settings().fixedDeltaTime); }
double Time::time() { return Engine::Current().clocks().time; }
double Time::unscaledTime() { return Engine::Current().clocks().unscaledTime; }
double Time::realtimeSinceStartup() { return Engine::Current().clocks().realtime; }
float Time::timeScale() { return Engine::Current().clocks().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
std::uint64_t Time::frameCount() { return Engine::Current().clocks().frameCount; }

void Destroy(GameObject* object, double delay) {
    if (object) Engine::Current().Destroy(*object, delay);
}
void Destroy(Component* component, double delay) {
    if (component) Engine::Current().Destroy(*component, delay);
}
void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Current().DontDestroyOnLoad(*object);
}
GameObject* Instantiate(const Template& t, Transform* parent) { return Engine::Current().Instantiate(t, parent); }
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Engine::Current().Instantiate(t, position, rotation, parent);
}
GameObject* FindGameObject(std::string_view name) { return Engine::Current().Find(name); }
GameObject* FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    const SceneEntry* entry = Engine::Current().buildList().At(index);
    return entry ? entry->name : std::string();
}

}  // namespace engine
