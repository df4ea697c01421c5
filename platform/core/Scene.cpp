/*
 * Looks up build list entries by name or position, and creates, destroys and lists the roots of a
 * scene.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

int BuildList::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].name == name) return int(i);
    // With duplicate names the first entry wins; At() turns this -1 into null.
    return -1;
}

const SceneEntry* BuildList::At(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return &m_entries[std::size_t(index)];
}

Scene::Scene(std::string name, int buildIndex, int handle, bool persistent)
    : m_name(std::move(name)), m_buildIndex(buildIndex), m_handle(handle), m_loaded(true), m_persistent(persistent) {}

// Defined here because destroying m_roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (auto& r : m_roots) out.push_back(r.get());
    return out;
}

}  // namespace engine
