#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/EntryPoints.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

// A call on the real-time delayed invoker: unaffected by the time scale and by CancelInvoke; cancelled by
// its own handle, dropped with its component.
class RealtimeCall {
public:
    RealtimeCall() = default;
    void Cancel();
    bool pending() const;

private:
    friend class Engine;
    RealtimeCall(std::uint32_t slot, std::uint32_t generation) : m_slot(slot), m_generation(generation) {}
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

// The base of every behaviour. Hooks are public virtuals, empty by default; the engine calls the per-frame
// ones (Update, LateUpdate, FixedUpdate) only on classes that override them, so a component without a frame
// step costs nothing per frame. Override them as public members.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // ---- lifecycle hooks -------------------------------------------------------------------------------
    virtual void Awake() {}        // creation, once, on an object active in hierarchy
    virtual void OnEnable() {}     // each time it becomes active and enabled
    virtual void OnDisable() {}
    virtual void Start() {}        // first frame, once, in the frame after creation
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // ---- identity ----------------------------------------------------------------------------------------
    GameObject& gameObject() const { return *m_object; }
    Transform& transform() const { return m_object->transform(); }
    const std::string& name() const { return m_object->name(); }
    const std::shared_ptr<Life>& life() const { return m_life; }
    std::uint64_t creationIndex() const { return m_creationIndex; }
    // The class name, for log lines.
    virtual std::string typeName() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_live; }

    template <class T>
    T* GetComponent() const { return m_object->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return m_object->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const { return m_object->GetComponentInParent<T>(); }
    bool CompareTag(std::string_view tag) const { return m_object->CompareTag(tag); }

    // ---- calls by name -----------------------------------------------------------------------------------
    static const EntryTable& EntryPoints();
    virtual const EntryTable& entryTable() const { return EntryPoints(); }

    // Scaled-time delayed calls of a named entry point; they stand still at time scale 0, fire on disabled
    // components and inactive objects, and die with the component. A name missing from the table is logged
    // here, at the call.
    void Invoke(std::string_view entry, double seconds);
    void InvokeRepeating(std::string_view entry, double first, double period);
    void CancelInvoke(std::string_view entry);
    void CancelInvoke();
    bool IsInvoking(std::string_view entry) const;
    bool IsInvoking() const;

    RealtimeCall InvokeRealtime(double seconds, std::function<void()> call);

    void SendMessage(std::string_view entry, const Arg& arg = {}) { m_object->SendMessage(entry, arg); }

    // ---- step routines -----------------------------------------------------------------------------------
    // Runs the routine at once up to its first await, then schedules it. Starting a stopped routine goes on
    // from its last await; starting one that has ended does nothing.
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

private:
    friend class Engine;
    friend class GameObject;

    GameObject* m_object = nullptr;
    std::shared_ptr<Life> m_life = std::make_shared<Life>();
    std::uint64_t m_creationIndex = 0;
    std::uint32_t m_hooks = 0;
    bool m_enabled = true;
    bool m_live = false;       // active in hierarchy and enabled, its OnEnable has run
    bool m_awoken = false;
    bool m_registered = false;  // in the engine's frame lists
    bool m_started = false;
    bool m_doomed = false;  // its object or itself is marked for destruction
    bool m_dead = false;    // torn down; freed at the end of the destroy pass
    std::uint64_t m_readyFrame = 0;  // the frame it first became live; its first frame comes after
    std::vector<std::uint32_t> m_invokes;       // pending delayed-call slots
    std::vector<std::uint32_t> m_realtimeCalls;  // pending real-time slots
    std::vector<std::shared_ptr<RoutineState>> m_routines;
};

namespace detail {

// What dynamic_cast answered for a class of component, kept per class asked for: whether a component is a T
// depends on its dynamic type alone, and a cast that fails compares type names all the way up the hierarchy.
// Direct-mapped by the type's address; a collision only costs the cast again.
template <class T>
struct KindAnswers {
    struct Entry {
        const std::type_info* type;
        bool is;
    };
    static constexpr std::size_t kSize = 64;
    static inline thread_local Entry entries[kSize] = {};
};

}  // namespace detail

// The component as a T, or null: dynamic_cast's answer, at the cost of a table look-up for the classes it has
// turned down before.
template <class T>
T* ComponentAs(Component* c) {
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    if constexpr (std::is_base_of_v<Component, T>)
        if (type == &typeid(T)) return static_cast<T*>(c);
    auto& entry = detail::KindAnswers<std::remove_const_t<T>>::entries
        [(reinterpret_cast<std::uintptr_t>(type) >> 4) % detail::KindAnswers<std::remove_const_t<T>>::kSize];
    if (entry.type == type && !entry.is) return nullptr;
    T* cast = dynamic_cast<T*>(c);
    entry = {type, cast != nullptr};
    return cast;
}

}  // namespace engine
