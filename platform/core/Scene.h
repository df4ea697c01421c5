#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// One entry of the build list: its index is its position, its builder fills a fresh scene.
struct SceneEntry {
    std::string name;
    std::function<void(Scene&)> build;
};

class BuildList {
public:
    BuildList() = default;
    BuildList(std::initializer_list<SceneEntry> entries) : m_entries(entries) {}
    void Add(std::string name, std::function<void(Scene&)> build) { m_entries.push_back({std::move(name), std::move(build)}); }
    int size() const { return int(m_entries.size()); }
    int IndexOf(std::string_view name) const;
    const SceneEntry* At(int index) const;
    const std::vector<SceneEntry>& entries() const { return m_entries; }

private:
    std::vector<SceneEntry> m_entries;
};

// A loaded scene: it owns its root objects, in creation order.
class Scene {
public:
    const std::string& name() const { return m_name; }
    int buildIndex() const { return m_buildIndex; }
    bool isLoaded() const { return m_loaded; }
    int handle() const { return m_handle; }
    bool isPersistent() const { return m_persistent; }
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }

    Scene(std::string name, int buildIndex, int handle, bool persistent = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string m_name;
    int m_buildIndex = -1;
    int m_handle = 0;
    bool m_loaded = false;
    bool m_persistent = false;
    bool m_unloading = false;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

// Progress of an asynchronous load or unload: progress runs 0..1, done is seen from the frame after it ends.
struct AsyncState {
    float progress = 0;
    bool isDone = false;
};
using AsyncOperation = std::shared_ptr<AsyncState>;

}  // namespace engine
