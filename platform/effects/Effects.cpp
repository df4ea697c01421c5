/*
 * Keeps the state of materials, renderers, trails, particles and other effects without drawing
 * them. Renderers enter the EffectsSystem list when enabled and leave it when disabled; Present
 * then tests them against the enabled cameras and raises the visibility hooks. Fades and dissolves
 * store a start time and work out their progress from the engine's scaled clock when asked, so
 * they need no update per frame.
 */
#include "platform/effects/Effects.h"

#include <algorithm>
#include <cmath>

#include "platform/effects/Camera.h"
#include "platform/math/Mathf.h"

namespace engine {

// ---- material -------------------------------------------------------------------------------------------------

bool Material::HasProperty(std::string_view property) const {
    // Colours and numbers live in separate maps, so one name may hold both.
    return m_colors.find(property) != m_colors.end() || m_floats.find(property) != m_floats.end();
}

void Material::SetColor(std::string_view property, const Color& color) {
    // The maps compare string_view keys directly, so a std::string is built only when a property
    // is first set.
    if (auto it = m_colors.find(property); it != m_colors.end()) it->second = color;
    else m_colors.emplace(std::string(property), color);
}

Color Material::GetColor(std::string_view property) const {
    auto it = m_colors.find(property);
    return it == m_colors.end() ? Color::Clear() : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    if (auto it = m_floats.find(property); it != m_floats.end()) it->second = value;
    else m_floats.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = m_floats.find(property);
    return it == m_floats.end() ? 0.f : it->second;
}

// ---- renderer -------------------------------------------------------------------------------------------------

EffectsSystem& EffectsSystem::Get() { return Engine::Current().System<EffectsSystem>(); }

void Renderer::OnEnable() {
    auto& list = EffectsSystem::Get().renderers;
    // An index of 0 or more means already listed; a second entry would break the removal in
    // OnDisable.
    if (m_registryIndex >= 0) return;
    m_registryIndex = int(list.size());
    list.push_back(this);
}

void Renderer::OnDisable() {
    auto* fx = Engine::Current().FindSystem<EffectsSystem>();
    if (!fx) return;
    auto& list = fx->renderers;
    // Removes without shifting the list: the last renderer takes the free place and its index is
    // updated. Taking out index 1 of 4 moves the one at 3 to 1. The list therefore does not keep
    // enable order.
    if (m_registryIndex >= 0 && std::size_t(m_registryIndex) < list.size() && list[std::size_t(m_registryIndex)] == this) {
        Renderer* last = list.back();
        list[std::size_t(m_registryIndex)] = last;
        last->m_registryIndex = m_registryIndex;
        list.pop_back();
    }
    // Must follow the swap: when this renderer is itself the last, the swap has just written its
    // old index back.
    m_registryIndex = -1;
    // Switching the renderer off while it is seen makes it invisible (the object still hears of it); an object
    // that goes inactive or away hears nothing.
    if (m_visible && gameObject().activeInHierarchy() && !gameObject().IsDestroyRequested())
        fx->m_hiddenByDisable.emplace_back(&gameObject());
    // Cleared so that a renderer switched on again counts as newly seen. Off and on between two
    // Presents, it gets the invisible call first, then the visible one.
    m_visible = false;
}

Material& Renderer::material() {
    // Covers both an empty list and an empty first slot. An existing material is returned as it
    // is, so a change to it shows on the other renderers sharing it.
    if (materials.empty() || !materials.front()) {
        if (materials.empty()) materials.push_back(nullptr);
        materials.front() = std::make_shared<Material>(name());
    }
    return *materials.front();
}

// ---- trail ----------------------------------------------------------------------------------------------------

void TrailRenderer::SetEmitting(bool on) {
    m_emitting = on;
    // A fade time of 0 means no fade: fadeOpacity() reads 1 again, even with the emission off.
    m_fadeTime = 0;
}

void TrailRenderer::StopSmoothly(float fadeTime) {
    m_emitting = false;
    m_fadeStart = Engine::Current().clocks().time;
    m_fadeTime = std::max(0.f, fadeTime);
}

float TrailRenderer::fadeOpacity() const {
    if (m_emitting || m_fadeTime <= 0) return 1;
    double elapsed = Engine::Current().clocks().time - m_fadeStart;
    // With a fade of 2 seconds, half a second after the stop gives 1 - 0.25 = 0.75.
    return Mathf::Clamp01(1 - float(elapsed / m_fadeTime));
}

bool TrailRenderer::fading() const { return !m_emitting && m_fadeTime > 0 && fadeOpacity() > 0; }

// ---- particles and stand-ins ----------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    // Starts just this system; those on child objects have their own OnEnable and would otherwise
    // be counted twice.
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        m_playing = true;
        ++m_playCount;
        return;
    }
    // Passing false lets each system found handle itself alone, so the walk is not repeated
    // further down.
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>()) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
    if (!withChildren) {
        m_playing = false;
        return;
    }
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false);
}

void MeshEffectUpdater::UpdateMeshEffect() {
    // A missing mesh object is only warned about; the effect still counts as on and rebuilt.
    if (!meshObject) Log::Warning("MeshEffectUpdater on ", name(), ": no mesh object to follow");
    m_effectsOn = true;
    ++m_rebuilds;
}

void DissolveEffect::Play() {
    m_played = true;
    m_start = Engine::Current().clocks().time;
    ++m_playCount;
}

float DissolveEffect::progress() const {
    if (!m_played) return 0;
    // Finished at once, which also avoids dividing by zero below.
    if (duration <= 0) return 1;
    return Mathf::Clamp01(float((Engine::Current().clocks().time - m_start) / duration));
}

bool DissolveEffect::isPlaying() const { return m_played && progress() < 1; }

// A shine has no duration here, so it counts as playing until Stop().
void ShineEffect::Play() {
    m_playing = true;
    ++m_playCount;
}

// ---- visibility -----------------------------------------------------------------------------------------------

namespace {

void Raise(GameObject& object, bool visible) {
    // Gathered before the first call, since a hook may change the object's components; each one is
    // checked again before its turn.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (visible) c->OnBecameVisible();
        else c->OnBecameInvisible();
    }
}

}  // namespace

// Decides first and calls afterwards, so no hook runs while the renderer list is being walked.
// Renderers switched off while seen are reported before the fresh changes.
void EffectsSystem::Present() {
    struct Change {
        Ref<Renderer> renderer;
        std::uint64_t order;
        bool visible;
    };
    std::vector<Change> changes;
    for (Renderer* r : renderers) {
        bool seen = false;
        // A forced answer skips the cameras altogether.
        if (r->m_forced) {
            seen = *r->m_forced;
        } else {
            Vector3 centre = r->transform().TransformPoint(r->boundsOffset);
            Vector3 s = r->transform().lossyScale();
            // Mirrored objects have a negative scale, hence the absolute values. The half extents'
            // length is the radius of a sphere around the box, which holds however the object is
            // turned: 0.5 on each axis gives about 0.87.
            Vector3 e = Vector3::Scale(r->boundsExtents, {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
            float radius = e.Magnitude();
            for (const Camera* c : cameras)
                if (c->SeesSphere(centre, radius)) {
                    seen = true;
                    break;
                }
        }
        if (seen != r->m_visible) changes.push_back({Ref<Renderer>(r), r->creationIndex(), seen});
    }
    // Sorted by creation, because removal shuffles the list and the order of the calls should not
    // depend on that.
    std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.order < b.order; });

    std::vector<Ref<GameObject>> hidden;
    // Swapped out before any call, so a renderer that a hook switches off is queued for the next
    // step and does not disturb this loop.
    hidden.swap(m_hiddenByDisable);
    for (auto& ref : hidden)
        if (GameObject* o = ref.get(); o && o->activeInHierarchy()) Raise(*o, false);

    // Hooks may switch other renderers on or off; each change is taken only if its renderer is still there.
    for (auto& change : changes) {
        Renderer* r = change.renderer.get();
        // The comparison matters after a hook has switched the renderer off and on: its state is
        // then already invisible, and a second invisible change is dropped.
        if (!r || !r->isActiveAndEnabled() || r->m_visible == change.visible) continue;
        // Stored before the call, so a hook asking isVisible() gets the new answer.
        r->m_visible = change.visible;
        Raise(r->gameObject(), change.visible);
    }
}

}  // namespace engine
