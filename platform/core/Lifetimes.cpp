// Object and component lifetimes: creation, the hooks of activation and enabling, the frame lists, templates
// and the finds.
#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {

// ---- objects and components --------------------------------------------------------------------------------

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    // The constructor is private, so std::make_unique cannot reach it. Moving the pointer into its
    // owner's list below leaves raw valid, as the object itself stays put.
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
    // Inside a Build the object is flagged and queued, so its components' hooks wait until the
    // outermost Build ends.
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
    // An object that existed before the Build is queued here too. One object may be queued several
    // times, once for itself and once per component; Awaken finds nothing left to do on the
    // repeats.
    if (m_buildDepth > 0 || object.m_building) {
        m_builtRoots.push_back(&object);
        return;
    }
    if (object.m_activeInHierarchy && !c.m_doomed) {
        // Set before the call, so that a nested OnComponentEnabledChanged from inside Awake does
        // not run Awake a second time.
        c.m_awoken = true;
        c.Awake();
        // The conditions are read again because Awake may have disabled or doomed the component,
        // deactivated the object, or already brought the component live.
        if (c.m_enabled && object.m_activeInHierarchy && !c.m_live && !c.m_doomed) SetLive(c, true);
    }
}

// Runs fill with hooks held back, then wakes what it made. Builds nest: with a second Build inside
// fill the depth goes 1, 2, 1, and only the return to 0 goes on to the waking, so inner objects
// wake together with the outer ones.
void Engine::Build(const std::function<void()>& fill) {
    ++m_buildDepth;
    fill();
    if (--m_buildDepth > 0) return;
    std::vector<Ref<GameObject>> roots;
    // The list is emptied before any hook runs, so a hook that starts its own Build collects into
    // a fresh one. The Refs let objects destroyed by earlier hooks be skipped.
    roots.swap(m_builtRoots);
    std::function<void(GameObject&)> clear = [&](GameObject& o) {
        o.m_building = false;
        for (auto& child : o.m_children) clear(*child);
    };
    // All flags are cleared before the first hook, since a hook in one object may change the
    // active state of another, and RefreshActive runs no hooks on an object still marked as
    // building.
    for (auto& r : roots)
        if (r) clear(*r);
    for (auto& r : roots)
        if (r) Awaken(*r);
}

// Brings the components of an object and its children up to date with its active state: creation hooks for
// those not created yet, then enable. Running it twice does nothing more.
void Engine::Awaken(GameObject& object) {
    if (!object.m_activeInHierarchy) return;
    // Indexing, with the size read anew each round, lets a hook add components: growth of the
    // vector would invalidate iterators, while c refers to a heap object that stays put.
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
    // Children depend on this object only through the result, so an unchanged one leaves the whole
    // subtree alone. Setting the own flag of an object under an inactive parent gives false again
    // and stops here.
    if (now == object.m_activeInHierarchy) return;
    object.m_activeInHierarchy = now;
    // Only flags are passed down here. After a Build, Awaken runs the hooks that these flags call
    // for.
    if (object.m_building || m_tearingDown) {
        for (auto& child : object.m_children) RefreshActive(*child, now);
        return;
    }
    if (now) {
        for (std::size_t i = 0; i < object.m_components.size(); ++i) {
            // A hook switched the object off again; that nested call has already disabled the live
            // components and updated the children.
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
            // Done for components that are not live as well, since disabling a component does not
            // stop its routines.
            StopRoutinesOf(c);
        }
    }
    // Passes the current flag rather than now, because a hook above may have changed it in a
    // nested call.
    for (std::size_t i = 0; i < object.m_children.size(); ++i)
        RefreshActive(*object.m_children[i], object.m_activeInHierarchy);
}

void Engine::OnComponentEnabledChanged(Component& c) {
    GameObject& object = *c.m_object;
    // With the object inactive or being built, the changed flag is enough: Awaken or RefreshActive
    // reads it when the component's turn comes.
    if (!object.m_activeInHierarchy || object.m_building || c.m_dead) return;
    if (c.m_enabled) {
        if (c.m_doomed) return;
        // One case is a hook enabling a later component that the waking loop has not reached yet;
        // the loop then finds it awoken and live and passes over it.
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
        // Registration happens once, at the first enable. Disabling leaves the slots in their
        // lists, and enabling again adds no duplicates.
        if (!c.m_registered) Register(c);
        c.OnEnable();
    } else {
        c.OnDisable();
    }
}

// Keeps the list in ascending creation order. A component first enabled long after its creation
// can be older than the tail: index 5 going into 3, 7, 9 lands before 7.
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

// A component gets slots only in the lists whose hook bit it carries; with none of these bits it
// is still in m_pendingStarts.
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
    // Position and rotation are world values, even under a parent.
    return Clone(t, parent, [&](GameObject& root) { root.transform().SetPositionAndRotation(position, rotation); });
}

// `place` runs inside the build, so the clone wakes already where it belongs.
GameObject* Engine::Clone(const Template& t, Transform* parent, const std::function<void(GameObject&)>& place) {
    if (!t.build) {
        Log::Error("Instantiate: template \"", t.name, "\" is empty");
        return nullptr;
    }
    GameObject* root = nullptr;
    // The hooks run before this Build returns, unless the clone is made inside another Build; then
    // they wait for that one to end.
    Build([&] {
        root = &CreateGameObject(t.name + "(Clone)", parent);
        t.build(*root);
        if (place) place(*root);
    });
    return root;
}

// ---- finds ----------------------------------------------------------------------------------------------------

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const {
    // Visits each object before its children, inactive ones included. The walk cannot be stopped
    // early, so the single-object finds test found to keep the first match.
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
        // For "A/B/C" the root must be named A, and Transform::Find gets "B/C". A root without an
        // active match does not end the search; a later root of the same name is tried.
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

// ---- facades --------------------------------------------------------------------------------------------------

GameObject* Instantiate(const Template& t, Transform* parent) { return Engine::Current().Instantiate(t, parent); }
GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Engine::Current().Instantiate(t, position, rotation, parent);
}
GameObject* FindGameObject(std::string_view name) { return Engine::Current().Find(name); }
GameObject* FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

}  // namespace engine
