#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Color.h"

namespace engine {

class Camera;

// Named colour and number properties ("_Color", "_EmissionColor", "_Opacity"): what a shader would read.
class Material {
public:
    std::string name;

    explicit Material(std::string materialName = {}) : name(std::move(materialName)) {}

    bool HasProperty(std::string_view property) const;
    void SetColor(std::string_view property, const Color& color);
    // A property never set reads as transparent black.
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;  // 0 when never set

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }

private:
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
};

using MaterialRef = std::shared_ptr<Material>;

// Something drawn in the world. Its bounds are a box around the object (offset and half extents in its own
// space); the visibility model tests them against every enabled camera at the presentation step and raises
// OnBecameVisible / OnBecameInvisible on the object's components when the answer changes. A test can force
// the answer.
class Renderer : public Component {
public:
    std::vector<MaterialRef> materials;
    Vector3 boundsOffset{};
    Vector3 boundsExtents{0.5f, 0.5f, 0.5f};

    void OnEnable() override;
    void OnDisable() override;

    // The first material, made when there is none.
    Material& material();

    bool isVisible() const { return m_visible; }
    void ForceVisibility(std::optional<bool> visible) { m_forced = visible; }
    std::optional<bool> forcedVisibility() const { return m_forced; }

private:
    friend class EffectsSystem;
    bool m_visible = false;
    std::optional<bool> m_forced;
    int m_registryIndex = -1;
};

// A body's shape, known by its name; no vertices are held.
struct Mesh {
    std::string name;
};

using MeshRef = std::shared_ptr<const Mesh>;

inline MeshRef MakeMesh(std::string name) { return std::make_shared<const Mesh>(Mesh{std::move(name)}); }

// A character's body: a renderer drawing a mesh bent by the bones, whose mesh can be swapped (another body).
class SkinnedMeshRenderer : public Renderer {
public:
    MeshRef sharedMesh;
};

// A weapon trail. Stopping smoothly ends the emission at once and lets the drawn trail fade over the given time
// (scaled).
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;  // seconds a point of the trail lives
    float widthMultiplier = 1;

    bool emitting() const { return m_emitting; }
    void SetEmitting(bool on);
    void StopSmoothly(float fadeTime);
    // 1 while emitting or fully drawn, falling to 0 over a smooth stop.
    float fadeOpacity() const;
    bool fading() const;

private:
    bool m_emitting = true;
    double m_fadeStart = 0;
    float m_fadeTime = 0;
};

class ParticleSystem : public Component {
public:
    Color startColor = Color::White();
    bool playOnAwake = true;  // plays each time it becomes active and enabled

    void OnEnable() override;

    // With children, the particle systems of every child object too, as the phone's effects do.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool isPlaying() const { return m_playing; }
    int playCount() const { return m_playCount; }

private:
    bool m_playing = false;
    int m_playCount = 0;
};

class Light : public Component {
public:
    float intensity = 1;
    Color color = Color::White();
    float range = 10;
};

// Fire burning over a mesh (a burning body or blade): it burns while active and dies down over its fade time
// once switched off (state only).
class MeshFireEffect : public Component {
public:
    bool IsActive = true;
    float FadeTime = 1;  // seconds
};

// Noisy particles trailing a limb; they stream while active (state only).
class TrailNoise : public Component {
public:
    bool IsActive = true;
};

// A light's intensity played along a curve while the component is enabled (state only).
class LightCurve : public Component {};

// The camera's post-processing (bloom): its state is whether it is enabled.
class PostProcessLayer : public Component {};

// Makes a particle effect follow a mesh: it is pointed at the mesh object and rebuilds its effect.
class MeshEffectUpdater : public Component {
public:
    Ref<GameObject> meshObject;
    Color color = Color::White();

    void UpdateMeshEffect();
    void DisableEffects() { m_effectsOn = false; }
    bool effectsOn() const { return m_effectsOn; }
    int rebuildCount() const { return m_rebuilds; }

private:
    bool m_effectsOn = false;
    int m_rebuilds = 0;
};

// Keeps its object turned toward its sources, each with a weight (state only: the presentation would turn it).
class LookAtConstraint : public Component {
public:
    struct Source {
        Ref<Transform> sourceTransform;
        float weight = 1;
    };

    bool constraintActive = true;

    int AddSource(Source source) {
        m_sources.push_back(std::move(source));
        return int(m_sources.size()) - 1;
    }
    const std::vector<Source>& sources() const { return m_sources; }

private:
    std::vector<Source> m_sources;
};

// The highlight around a character; on while the component is enabled.
class Outline : public Component {
public:
    Color outlineColor = Color::White();
    float outlineWidth = 2;
};

// A picture dissolving away over its duration (scaled time) once played.
class DissolveEffect : public Component {
public:
    float duration = 1;

    void Play();
    bool isPlaying() const;
    // 0 before, rising to 1 at the end.
    float progress() const;
    int playCount() const { return m_playCount; }

private:
    bool m_played = false;
    double m_start = 0;
    int m_playCount = 0;
};

// A shine sweeping over a UI element.
class ShineEffect : public Component {
public:
    void Play();
    void Stop() { m_playing = false; }
    bool isPlaying() const { return m_playing; }
    int playCount() const { return m_playCount; }

private:
    bool m_playing = false;
    int m_playCount = 0;
};

// The cameras and renderers of the engine, and the visibility model at the presentation step.
class EffectsSystem final : public EngineSystem {
public:
    static EffectsSystem& Get();

    void Present() override;

    std::vector<Camera*> cameras;  // in enable order
    std::vector<Renderer*> renderers;

private:
    friend class Renderer;
    std::vector<Ref<GameObject>> m_hiddenByDisable;  // renderers switched off while seen: invisible next step
};

}  // namespace engine
