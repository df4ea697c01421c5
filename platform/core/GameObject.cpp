/*
 * Keeps the tree of game objects, computes world placement from it and delivers calls by name to
 * components. A transform stores only values relative to its parent; world values are worked out
 * on each request by climbing the parent links, with nothing cached. The links themselves are in
 * the game objects: a parent owns its children and a scene owns its roots, so reparenting moves
 * ownership and then has the engine refresh the active state.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {

// ---- Transform ----------------------------------------------------------------------------------------------

Transform* Transform::parent() const { return m_object->m_parent ? &m_object->m_parent->m_transform : nullptr; }

// Applies scale, then rotation, then position, and passes the result up to the parent. With
// position (10, 0, 0), scale 2 and no rotation, (1, 0, 0) becomes (12, 0, 0) in the parent's
// space.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = m_localPosition + m_localRotation * Vector3::Scale(m_localScale, local);
    if (Transform* up = parent()) return up->TransformPoint(p);
    return p;
}

static Vector3 InverseScale(const Vector3& s, const Vector3& v) {
    // An axis scaled to zero cannot be inverted; 0 is used there so that no division by zero
    // reaches the result.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Undoes TransformPoint from the root downwards, taking off position, then rotation, then
    // scale: with position 10 and scale 2 on x, 12 goes to 2 and then to 1.
    Vector3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
    return InverseScale(m_localScale, Quaternion::Inverse(m_localRotation) * (inParent - m_localPosition));
}

Vector3 Transform::position() const {
    if (Transform* up = parent()) return up->TransformPoint(m_localPosition);
    return m_localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    m_localPosition = parent() ? parent()->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    if (Transform* up = parent()) return up->rotation() * m_localRotation;
    return m_localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    m_localRotation = parent() ? Quaternion::Inverse(parent()->rotation()) * world : world;
}

Vector3 Transform::lossyScale() const {
    if (Transform* up = parent()) return Vector3::Scale(up->lossyScale(), m_localScale);
    return m_localScale;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* up = t->parent()) t = up;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

int Transform::childCount() const { return int(m_object->m_children.size()); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &m_object->m_children[std::size_t(index)]->m_transform;
}

// Each path part is matched against direct children only and the first child of that name is
// taken, with no return to try a later namesake. "Arm/Hand" looks for Arm here, then Hand under
// it. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : at->m_object->m_children)
            if (child->name() == part) {
                next = &child->m_transform;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// Roots live in their scene, children in their parent.
std::vector<std::unique_ptr<GameObject>>& Transform::Siblings(GameObject& object) {
    return object.m_parent ? object.m_parent->m_children : object.m_scene->m_roots;
}

int Transform::GetSiblingIndex() const {
    auto& list = Siblings(*m_object);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == m_object) return int(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = Siblings(*m_object);
    int from = GetSiblingIndex();
    if (from < 0) return;
    // The index is clamped against the full list, before the erase. Moving the first of three to
    // index 2 leaves two after the erase, and inserting at 2 then appends.
    int to = std::clamp(index, 0, int(list.size()) - 1);
    auto moving = std::move(list[std::size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moving));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == m_object->m_parent) return;
    // IsChildOf counts a transform as its own child, so this also stops an object from being
    // parented to itself.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("SetParent: ", m_object->name(), " cannot become a child of its own child ", target->name());
        return;
    }
    // World values have to be read while the old parent link still stands.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();

    Engine& engine = Engine::Current();
    std::unique_ptr<GameObject> self = engine.Detach(*m_object);
    if (target) {
        m_object->m_parent = target;
        target->m_children.push_back(std::move(self));
        // Every descendant holds its own scene pointer, so the whole subtree is updated.
        std::function<void(GameObject&, Scene*)> setScene = [&](GameObject& o, Scene* s) {
            o.m_scene = s;
            for (auto& c : o.m_children) setScene(*c, s);
        };
        setScene(*m_object, target->m_scene);
    } else {
        Scene* scene = m_object->m_scene ? m_object->m_scene : &engine.activeScene();
        m_object->m_parent = nullptr;
        engine.AttachRoot(*scene, std::move(self));
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale is divided by the new parent's: 6 under a parent of 2 gives a local 3.
        // Without worldPositionStays the local values are kept, so the object may shift in the
        // world.
        Vector3 parentScale = parent() ? parent()->lossyScale() : Vector3::One();
        m_localScale = InverseScale(parentScale, worldScale);
    }
    engine.RefreshActive(*m_object, target ? target->activeInHierarchy() : true);
}

// ---- GameObject ----------------------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : m_name(std::move(name)) { m_transform.m_object = this; }

GameObject::~GameObject() {
    // Cleared first, so that code checking it during the teardown below already finds the object
    // dead.
    m_life->alive = false;
    // Children first, then components, so that nothing outlives what it points at.
    m_children.clear();
    m_components.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer ", layer, " on ", m_name, " is outside 0..31; kept ", m_layer);
        return;
    }
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    Engine& engine = Engine::Current();
    engine.RefreshActive(*this, m_parent ? m_parent->m_activeInHierarchy : true);
    engine.NotifyActiveChanged(*this, active);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) { m_components.push_back(std::move(component)); }

// Returns true once some component has the entry, even if its thunk then refuses the argument. An
// inactive object receives nothing and gives false.
bool GameObject::SendMessage(std::string_view entry, const Arg& arg) {
    if (!m_activeInHierarchy) return false;
    bool any = false;
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        if (c->m_doomed) continue;
        if (const EntryPoint* e = c->entryTable().Find(entry)) {
            any = true;
            e->call(*c, arg);
        }
    }
    return any;
}

}  // namespace engine
