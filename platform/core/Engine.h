#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

// A layer that takes part in the frame (physics, input, animation, presentation). The engine calls each
// phase on every system, in the order the systems were created.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void PhysicsStep() {}       // step 4, after the physics-step hooks: simulate, then contacts
    virtual void SampleInput() {}       // step 5
    virtual void Animate() {}           // step 8
    virtual void Present() {}           // step 10
    virtual void BeforeDestroyObject(GameObject&) {}  // an object is about to be torn down
    // A scene was built, its creation hooks and its destroy pass done, before its first frame.
    virtual void SceneBuilt(Scene&) {}
    // A scene's objects were torn down; the scene is about to go.
    virtual void SceneUnloaded(Scene&) {}
    virtual void ApplicationPause(bool) {}
};

// Watches the engine for the runner's timeline.
struct EngineObserver {
    virtual ~EngineObserver() = default;
    virtual void SceneLoaded(const Scene&) {}
    virtual void TimeScaleChanged(float, float) {}
    virtual void ObjectActiveChanged(const GameObject&, bool) {}
    virtual void ApplicationPaused(bool) {}
};

// A template: a named factory that fills a fresh root object, as a scene would set it.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return bool(build); }
};

struct EngineSettings {
    double fixedDeltaTime = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    // A frame that runs more delayed calls and routine resumptions than this stops that pass with an error.
    std::size_t maxCallsPerFrame = 200'000;
    int asyncLoadFrames = 3;
    DateTime clockStartUtc = DateTime::FromParts(2026, 1, 1, 0, 0, 0, DateKind::Utc).value_or(DateTime{});
    int localOffsetMinutes = 0;
};

// The headless engine: owns the scenes and their objects, the clocks, the schedulers and the frame loop.
// One engine is current at a time (the static facades Time, SceneManager and the free functions use it).
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- frames ------------------------------------------------------------------------------------------
    void Step(double unscaledDelta = 1.0 / 60.0);
    void RunFrames(int frames, double unscaledDelta = 1.0 / 60.0);
    void RunSeconds(double seconds, double unscaledDelta = 1.0 / 60.0);
    // Background: a pause notice, real time and the clock advance without frames, then a resume notice.
    void PauseApplication(double seconds);
    void SetApplicationPaused(bool paused);
    void Quit();

    const EngineSettings& settings() const { return m_settings; }
    MainThreadQueue& mainThread() { return m_mainThread; }
    Clock& clock() { return *m_clock; }
    void SetClock(std::unique_ptr<Clock> clock);

    // ---- scenes --------------------------------------------------------------------------------------------
    void SetBuildList(BuildList list) { m_buildList = std::move(list); }
    const BuildList& buildList() const { return m_buildList; }
    Scene& activeScene();
    Scene& persistentScene() { return *m_persistent; }
    std::vector<Scene*> loadedScenes() const;
    // Builds a scene at once (before the first frame, or from tests); it becomes the active scene.
    Scene& LoadSceneNow(int buildIndex);
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    AsyncOperation LoadSceneAsync(std::string_view name, bool additive = false);
    AsyncOperation LoadSceneAsync(int buildIndex, bool additive = false);
    AsyncOperation UnloadSceneAsync(std::string_view name);
    void DontDestroyOnLoad(GameObject& object);

    // ---- objects -------------------------------------------------------------------------------------------
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // An empty scene of its own for tests and tools.
    Scene& CreateScene(std::string name);

    void RegisterTemplate(Template t);
    const Template* FindTemplate(std::string_view name) const;
    GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // Builds objects as a scene would: while it runs, objects and components get no hooks; at the end the
    // creation and enable hooks run in hierarchy order, then a destroy pass.
    void Build(const std::function<void()>& fill);

    void Destroy(GameObject& object, double delay = 0);
    void Destroy(Component& component, double delay = 0);

    // Active objects only; objects marked for destruction are found until they are gone.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Every object of the loaded scenes, active or not, depth first in hierarchy order.
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    // ---- systems and observers -----------------------------------------------------------------------------
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;
    void AddObserver(EngineObserver* observer) { m_observers.push_back(observer); }
    void RemoveObserver(EngineObserver* observer) { std::erase(m_observers, observer); }

    // ---- time ------------------------------------------------------------------------------------------------
    struct Clocks {
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        double time = 0;
        double unscaledTime = 0;
        double realtime = 0;
        float timeScale = 1;
        std::uint64_t frameCount = 0;
        bool inFixedStep = false;
    };
    const Clocks& clocks() const { return m_time; }
    void SetTimeScale(float scale);

    std::uint64_t WaitEpoch(WaitKind kind) const {
        return kind == WaitKind::EndOfFrame ? m_endOfFrameEpoch : m_fixedEpoch;
    }

    // Counters for benchmarks and tests.
    std::size_t pendingInvokes() const { return m_invokeHeap.size(); }
    std::size_t runningRoutines() const { return m_routines.size(); }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class RealtimeCall;

    struct FrameSlot {
        std::uint64_t index;
        Component* component;
    };
    struct InvokeSlot {
        Component* owner = nullptr;
        const EntryPoint* entry = nullptr;
        double period = 0;
        bool repeating = false;
        bool active = false;
        std::uint32_t generation = 0;
        std::uint32_t ownerIndex = 0;  // position in the owner's list of pending calls
    };
    struct RealtimeSlot {
        Component* owner = nullptr;
        std::function<void()> call;
        bool active = false;
        std::uint32_t generation = 0;
    };
    struct HeapEntry {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
        std::uint32_t generation;
    };
    struct DestroyRequest {
        Ref<GameObject> object;
        Ref<Component> component;
    };
    struct DelayedDestroy {
        double due;
        DestroyRequest request;
    };
    struct PendingAsync {
        AsyncOperation op;
        int buildIndex = -1;
        bool additive = false;
        bool unload = false;
        Scene* target = nullptr;
        int framesLeft = 0;
    };

    // object and component plumbing
    void AddToObject(GameObject& object, std::unique_ptr<Component> component, std::uint32_t hooks);
    void Awaken(GameObject& object);
    void RefreshActive(GameObject& object, bool parentActive);
    void SetLive(Component& c, bool live);
    void Register(Component& c);
    void InsertSlot(std::vector<FrameSlot>& list, Component& c);
    void InsertSlots(Component& c);
    void OnComponentEnabledChanged(Component& c);
    void StopRoutinesOf(Component& c);
    GameObject* Clone(const Template& t, Transform* parent, const std::function<void(GameObject&)>& place);
    void MarkDoomed(GameObject& object);
    void DestroyAfter(DestroyRequest request, double delay);
    void RequestDestroy(DestroyRequest request);
    void DestroyPass();
    void TearDown(GameObject& object, std::vector<std::unique_ptr<GameObject>>& graveyard);
    void TearDownComponent(Component& c);
    void ReleaseComponentWork(Component& c);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void AttachRoot(Scene& scene, std::unique_ptr<GameObject> object);
    void CompactFrameLists();
    void NotifyActiveChanged(const GameObject& object, bool active);

    // schedulers
    void ScheduleInvoke(Component& c, const EntryPoint& entry, double delay, double period, bool repeating);
    void CancelInvokes(Component& c, std::string_view name, bool all);
    bool HasInvoke(const Component& c, std::string_view name, bool any) const;
    RealtimeCall ScheduleRealtime(Component& c, double seconds, std::function<void()> call);
    void CancelRealtime(std::uint32_t slot, std::uint32_t generation);
    bool RealtimePending(std::uint32_t slot, std::uint32_t generation) const;
    void RunInvokes();
    void RunRealtimeCalls();
    void RunRoutines(bool endOfFrame, bool fixedStep);
    bool Resume(RoutineState& state);
    template <class F>
    bool GuardTripped(F&& culprit);  // culprit() names the last call, only built when the guard trips
    void ReportGuard(const std::string& culprit);
    void UnlinkInvoke(Component& c, std::uint32_t slot);
    Routine StartRoutineOn(Component& c, Routine routine);

    // frame steps
    void RunStarts();
    void RunFixedSteps();
    void RunList(std::vector<FrameSlot>& list, void (Component::*hook)());
    void SceneWork();
    void ReplaceScenes(int buildIndex);
    Scene& BuildScene(int buildIndex, bool makeActive);
    void UnloadScene(Scene& scene);
    Scene* SceneForNewObject();

    EngineSettings m_settings;
    Clocks m_time;
    double m_fixedAccumulator = 0;
    std::unique_ptr<Clock> m_clock;
    SimulatedClock* m_simClock = nullptr;
    MainThreadQueue m_mainThread;

    BuildList m_buildList;
    std::vector<std::unique_ptr<Scene>> m_scenes;  // loaded scenes, in load order
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    Scene* m_building = nullptr;
    int m_nextSceneHandle = 1;
    std::optional<int> m_pendingLoad;
    std::vector<PendingAsync> m_async;

    std::map<std::string, Template, std::less<>> m_templates;
    int m_buildDepth = 0;
    std::vector<Ref<GameObject>> m_builtRoots;

    std::uint64_t m_nextObjectId = 1;
    std::uint64_t m_nextComponentIndex = 1;
    std::vector<FrameSlot> m_updateList, m_lateList, m_fixedList, m_pauseList;
    std::vector<Component*> m_pendingStarts;
    bool m_listsDirty = false;
    int m_listDepth = 0;
    std::vector<Ref<Component>> m_deferredRegistrations;

    std::vector<InvokeSlot> m_invokeSlots;
    std::vector<std::uint32_t> m_freeInvokeSlots;
    std::vector<HeapEntry> m_invokeHeap;
    std::vector<RealtimeSlot> m_realtimeSlots;
    std::vector<std::uint32_t> m_freeRealtimeSlots;
    std::vector<HeapEntry> m_realtimeHeap;
    std::uint64_t m_nextSeq = 1;

    std::vector<std::shared_ptr<RoutineState>> m_routines;  // in start order
    std::uint64_t m_endOfFrameEpoch = 1;
    std::uint64_t m_fixedEpoch = 1;
    std::size_t m_callsThisFrame = 0;
    bool m_guardReported = false;

    std::vector<DestroyRequest> m_destroyRequests;
    std::vector<DelayedDestroy> m_delayedDestroys;
    bool m_tearingDown = false;

    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> m_systems;
    std::vector<std::size_t> m_systemAt;  // by system slot: 1 + the system's place in m_systems, 0 for none
    std::vector<EngineObserver*> m_observers;
    bool m_applicationPaused = false;
};

// ---- free functions on the current engine, for game code ------------------------------------------------
void Destroy(GameObject* object, double delay = 0);
void Destroy(Component* component, double delay = 0);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* FindGameObject(std::string_view name);
GameObject* FindWithTag(std::string_view tag);
template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}

class SceneManager {
public:
    static void LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
    static void LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
    static AsyncOperation LoadSceneAsync(std::string_view name, bool additive = false) {
        return Engine::Current().LoadSceneAsync(name, additive);
    }
    static AsyncOperation UnloadSceneAsync(std::string_view name) { return Engine::Current().UnloadSceneAsync(name); }
    static Scene& GetActiveScene() { return Engine::Current().activeScene(); }
    static int sceneCountInBuildSettings() { return Engine::Current().buildList().size(); }
    // Empty when the index is outside the build list.
    static std::string GetSceneNameByBuildIndex(int index);
};

// ---- template definitions ---------------------------------------------------------------------------------

namespace detail {
enum HookBits : std::uint32_t {
    kUpdate = 1u << 0,
    kLateUpdate = 1u << 1,
    kFixedUpdate = 1u << 2,
    kApplicationPause = 1u << 3,
};

// A class overrides a hook when &T::Hook no longer names the base's function.
template <class T>
constexpr std::uint32_t HooksOf() {
    std::uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
        bits |= kApplicationPause;
    return bits;
}
}  // namespace detail

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component class");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    Engine::Current().AddToObject(*this, std::move(component), detail::HooksOf<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : m_components)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : m_components)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : m_children)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !m_activeInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : m_children)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Engine::FindObjectOfType() const {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy()) found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
        if (o.activeInHierarchy())
            for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

// Inline, as delayed calls and routines count every step against the one budget of the frame.
template <class F>
bool Engine::GuardTripped(F&& culprit) {
    if (++m_callsThisFrame <= m_settings.maxCallsPerFrame) return false;
    if (!m_guardReported) ReportGuard(culprit());
    return true;
}

namespace detail {
// A small number for each system class, handed out on first use, so that finding a system is an index rather
// than a walk comparing type names.
std::size_t NewSystemSlot();
template <class T>
std::size_t SystemSlotOf() {
    static const std::size_t slot = NewSystemSlot();
    return slot;
}
}  // namespace detail

template <class T>
T& Engine::System() {
    if (T* existing = FindSystem<T>()) return *existing;
    auto system = std::make_unique<T>();
    T* raw = system.get();
    m_systems.emplace_back(std::type_index(typeid(T)), std::move(system));
    const std::size_t slot = detail::SystemSlotOf<T>();
    if (slot >= m_systemAt.size()) m_systemAt.resize(slot + 1, 0);
    m_systemAt[slot] = m_systems.size();
    return *raw;
}

template <class T>
T* Engine::FindSystem() const {
    const std::size_t slot = detail::SystemSlotOf<T>();
    if (slot >= m_systemAt.size() || m_systemAt[slot] == 0) return nullptr;
    // Read through the list, which is what the engine's teardown empties; the type check keeps a slot left
    // over from an emptied list from naming another system.
    const std::size_t at = m_systemAt[slot] - 1;
    if (at >= m_systems.size() || m_systems[at].first != std::type_index(typeid(T))) return nullptr;
    return static_cast<T*>(m_systems[at].second.get());
}

}  // namespace engine
