#include "runner/Names.h"

#include <vector>

#include "platform/core/Engine.h"
#include "runner/Script.h"

namespace runner {

using engine::Str;

std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* p = object.transform().parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

Resolution Resolve(engine::Engine& engine, std::string_view nameOrPath, bool activeOnly) {
    std::vector<engine::GameObject*> found;
    if (nameOrPath.find('/') == std::string_view::npos) {
        engine.ForEachObject([&](engine::GameObject& o) {
            if (o.name() == nameOrPath && (!activeOnly || o.activeInHierarchy())) found.push_back(&o);
        });
    } else {
        std::vector<std::string_view> parts;
        for (std::string_view rest = nameOrPath;;) {
            auto slash = rest.find('/');
            parts.push_back(rest.substr(0, slash));
            if (slash == std::string_view::npos) break;
            rest.remove_prefix(slash + 1);
        }
        // Every object the path can lead to, level by level: two roots or two siblings of one name make it
        // ambiguous only when both lead to a match.
        std::vector<engine::GameObject*> level;
        std::vector<engine::Scene*> scenes = engine.loadedScenes();
        scenes.push_back(&engine.persistentScene());
        for (engine::Scene* scene : scenes)
            for (const auto& root : scene->roots())
                if (root->name() == parts[0]) level.push_back(root.get());
        for (std::size_t i = 1; i < parts.size(); ++i) {
            std::vector<engine::GameObject*> next;
            for (engine::GameObject* o : level)
                for (const auto& child : o->children())
                    if (child->name() == parts[i]) next.push_back(child.get());
            level.swap(next);
        }
        for (engine::GameObject* o : level)
            if (!activeOnly || o->activeInHierarchy()) found.push_back(o);
    }
    const char* which = activeOnly ? "active object" : "object";
    if (found.empty()) return {nullptr, Str("no ", which, " named ", ShortQuote(nameOrPath))};
    if (found.size() > 1) {
        std::string list;
        for (auto* o : found) list += Str(list.empty() ? "" : ", ", PathOf(*o));
        return {nullptr, Str(found.size(), " ", which, "s named ", ShortQuote(nameOrPath), " (", list, "); give a path from the root")};
    }
    return {found.front(), {}};
}

}  // namespace runner
