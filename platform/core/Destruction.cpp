// Destruction: requests (now or after a delay in scaled time), the destroy pass and the tear-down of objects and
// components with the work they leave behind.
#include "platform/core/Engine.h"

namespace engine {

// ---- destruction -------------------------------------------------------------------------------------------

void Engine::MarkDoomed(GameObject& object) {
    // Marks the whole subtree at once: from now on the frame lists and RunStarts skip its
    // components, and later requests for any part of it are dropped as duplicates.
    object.m_destroyRequested = true;
    for (auto& c : object.m_components) c->m_doomed = true;
    for (auto& child : object.m_children) MarkDoomed(*child);
}

void Engine::Destroy(GameObject& object, double delay) { DestroyAfter({Ref<GameObject>(&object), {}}, delay); }

void Engine::Destroy(Component& component, double delay) { DestroyAfter({{}, Ref<Component>(&component)}, delay); }

// A delayed request marks nothing until it falls due, so the target keeps running meanwhile. The
// due time is on the scaled clock, which stands still at time scale 0. A zero or negative delay is
// queued at once.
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
    // Queued only: hooks and memory release wait for DestroyPass, so the caller's reference stays
    // usable for now.
    m_destroyRequests.push_back(std::move(request));
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    auto& list = Transform::Siblings(object);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            // Ownership must leave the list before the erase, which would otherwise delete the
            // object.
            std::unique_ptr<GameObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    }
    assert(false && "object not found among its siblings");
    return nullptr;
}

void Engine::AttachRoot(Scene& scene, std::unique_ptr<GameObject> object) {
    // A std::function, because the lambda has to call itself to carry the new scene down the whole
    // subtree.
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
        // Heap entries carry the generation of their slot. Raising it lets an entry left behind be
        // told from the slot's next user; the entries themselves stay in the heap here, so
        // pendingInvokes() still counts them.
        m_invokeSlots[slot].generation++;
        m_freeInvokeSlots.push_back(slot);
    }
    c.m_invokes.clear();
    for (std::uint32_t slot : c.m_realtimeCalls) {
        m_realtimeSlots[slot].active = false;
        // Drops whatever the callback captured now, not when the slot is next reused.
        m_realtimeSlots[slot].call = nullptr;
        m_realtimeSlots[slot].generation++;
        m_freeRealtimeSlots.push_back(slot);
    }
    c.m_realtimeCalls.clear();
    for (auto& state : c.m_routines) {
        // The engine's own list shares these states, so one may outlive the component and must not
        // keep pointing at it.
        state->owner = nullptr;
        state->Kill();
    }
    c.m_routines.clear();
}

void Engine::TearDownComponent(Component& c) {
    if (c.m_dead) return;
    // Set before the hooks run, so a hook that asks to destroy this same component is ignored by
    // RequestDestroy.
    c.m_doomed = true;
    if (c.m_live) SetLive(c, false);
    if (c.m_awoken) c.OnDestroy();
    // Comes after OnDestroy so that calls or routines the hook itself starts are released too.
    ReleaseComponentWork(c);
    c.m_dead = true;
    c.m_life->alive = false;
    m_listsDirty = true;
}

void Engine::TearDown(GameObject& object, std::vector<std::unique_ptr<GameObject>>& graveyard) {
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->BeforeDestroyObject(object);
    // Repeated here because the engine's destructor calls TearDown without a request, and because
    // components or children may have been added since the request was made.
    MarkDoomed(object);
    // Index loops: a destroy hook may still add to the object.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) TearDownComponent(*object.m_components[i]);
    // Each inner TearDown ends by detaching the child, which shortens this list. Taking the front
    // until none is left also covers children added by a hook.
    while (!object.m_children.empty()) {
        GameObject& child = *object.m_children.front();
        TearDown(child, graveyard);
    }
    object.m_life->alive = false;
    // The object is parked, not freed: hooks still to run and the frame lists may hold pointers to
    // it or its components. Children land ahead of their parent.
    graveyard.push_back(Detach(object));
}

void Engine::DestroyPass() {
    // The index advances only when nothing was erased, so the entry that slides into place is not
    // skipped.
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
        // Hooks append to m_destroyRequests, which would invalidate the loop below if it walked
        // that vector directly.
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
                        // Moved out before the erase, since the frame lists still hold raw
                        // pointers to the component.
                        componentGraveyard.push_back(std::move(*it));
                        list.erase(it);
                        break;
                    }
            }
        }
        // The emptied batch keeps its room for the next frame's requests: a list of rows destroyed every
        // frame then never grows again.
        batch.clear();
        if (m_destroyRequests.empty()) m_destroyRequests.swap(batch);
    }
    // Must precede both clears: the predicates read m_dead through raw pointers, so the components
    // have to exist still.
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

// ---- facades --------------------------------------------------------------------------------------------------

void Destroy(GameObject* object, double delay) {
    if (object) Engine::Current().Destroy(*object, delay);
}
void Destroy(Component* component, double delay) {
    if (component) Engine::Current().Destroy(*component, delay);
}
}  // namespace engine
