// Scenes: the active and persistent scenes, single and asynchronous loads and unloads, and the build of a scene.
#include "platform/core/Engine.h"

#include <algorithm>

namespace engine {

// ---- scenes ---------------------------------------------------------------------------------------------------

Scene* Engine::SceneForNewObject() {
    // While a scene is being built, new objects go into it even if another scene is active, as in
    // an additive load.
    if (m_building) return m_building;
    if (!m_active) {
        m_scenes.push_back(std::make_unique<Scene>("Untitled", -1, m_nextSceneHandle++));
        m_active = m_scenes.back().get();
    }
    return m_active;
}

// Asking for the active scene can create an empty "Untitled" one, and during a build it returns
// the scene being built.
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

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object)
        Log::Warning("DontDestroyOnLoad: ", object.name(), " is not a root object; its root ", root.name(),
                     " is kept instead");
    if (root.m_scene == m_persistent.get()) return;
    // The whole hierarchy moves with its root. ReplaceScenes empties m_scenes only, and the
    // persistent scene is held outside that list, so the object outlives scene changes.
    AttachRoot(*m_persistent, Detach(root));
}

void Engine::LoadScene(int buildIndex) {
    if (!m_buildList.At(buildIndex)) {
        Log::Error("LoadScene: no scene at build index ", buildIndex);
        return;
    }
    // Only notes the request; SceneWork carries it out, so the caller's scene stays intact until
    // then. A second request before that replaces the first, while an invalid index leaves it
    // standing.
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
            // Marks this copy as taken, so a second call with the same name picks the next loaded
            // copy or warns.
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
    // The torn-down objects stay in the graveyard until the frame lists are compacted, and are
    // freed only afterwards.
    CompactFrameLists();
    graveyard.clear();
    // The systems are told while the Scene object still exists; it is erased further down.
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->SceneUnloaded(scene);
    for (auto& op : m_async)
        if (op.target == &scene && !op.unload) op.target = nullptr;
    // Read before the erase, after which the scene's address must no longer be used. If it was
    // active, the oldest remaining scene takes over.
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
    // An index outside the build list still yields a scene, named "Untitled" and without content.
    m_scenes.push_back(std::make_unique<Scene>(entry ? entry->name : "Untitled", buildIndex, m_nextSceneHandle++));
    Scene& scene = *m_scenes.back();
    if (makeActive || !m_active) m_active = &scene;
    // Saved and restored, so a build started from within another build hands new objects back to
    // the outer scene when it ends.
    Scene* previousBuilding = m_building;
    m_building = &scene;
    Build([&] {
        if (entry && entry->build) entry->build(scene);
    });
    m_building = previousBuilding;
    for (auto* o : m_observers) o->SceneLoaded(scene);
    // Objects that the builder or an observer marked for destruction go before the systems see the
    // finished scene.
    DestroyPass();
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i].second->SceneBuilt(scene);
    return scene;
}

void Engine::SceneWork() {
    if (m_pendingLoad) {
        int index = *m_pendingLoad;
        // Reset before the load, so a LoadScene call made while the new scene is built is kept for
        // the next SceneWork.
        m_pendingLoad.reset();
        ReplaceScenes(index);
    }
    if (m_async.empty()) return;
    std::vector<PendingAsync> work;
    // Works on a swapped-out list, because builds and callbacks may add operations to m_async;
    // those wait for the next call.
    work.swap(m_async);
    for (auto& op : work) {
        // With asyncLoadFrames at 3, the first two calls report 0.3 and 0.6 and the third does the
        // whole load or unload at once. Progress is therefore a count of frames, capped at 0.9
        // until the work is done.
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
        // Set after the work, so whoever polls the operation sees isDone only once the scene is
        // built or gone.
        op.op->progress = 1;
        op.op->isDone = true;
    }
}

// ---- facades --------------------------------------------------------------------------------------------------

void DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Current().DontDestroyOnLoad(*object);
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    const SceneEntry* entry = Engine::Current().buildList().At(index);
    return entry ? entry->name : std::string();
}
}  // namespace engine
