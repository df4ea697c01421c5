/*
 * Simulates sound as arithmetic on the unscaled clock: a source stores a clip position and the
 * moment it held, and works out the rest when asked. Play sets that base, SetPitch moves it, and
 * time and isPlaying read it. One-shots run beside the clip and share one end time. Both kinds of
 * start add an entry to the AudioSystem's log.
 */
#include "platform/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Timeline.h"
#include "platform/math/Mathf.h"

namespace engine {

AudioClipRef MakeAudioClip(std::string name, double lengthSeconds) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::max(0.0, lengthSeconds)});
}

AudioSystem& AudioSystem::Get() { return Engine::Current().System<AudioSystem>(); }

void AudioSystem::SetMasterVolume(float volume) {
    volume = Mathf::Clamp01(volume);
    // Compared after clamping, so asking for 1.5 at full volume adds no timeline note.
    if (volume == m_master) return;
    m_master = volume;
    Timeline::Emit("audio", Str("master volume ", volume));
}

float AudioListener::volume() { return AudioSystem::Get().masterVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetMasterVolume(volume); }

// ---- source ---------------------------------------------------------------------------------------------------

double AudioSource::Now() const { return Engine::Current().clocks().unscaledTime; }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// A source that goes inactive falls silent, as on the phone.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetVolume(float volume) { m_volume = Mathf::Clamp01(volume); }
void AudioSource::SetSpatialBlend(float blend) { m_spatialBlend = Mathf::Clamp01(blend); }

void AudioSource::Rebase() {
    double now = Now();
    // time() reads m_baseTime, so the position must be taken before the base moves.
    m_basePosition = time();
    m_baseTime = now;
}

void AudioSource::SetPitch(float pitch) {
    if (pitch == m_pitch || std::isnan(pitch)) return;
    // The time already played must be counted at the old pitch. After 3 s at pitch 1, a change to
    // 2 gives 5 one second later; without the rebase it would give 8.
    if (m_playing) Rebase();
    m_pitch = pitch;
}

double AudioSource::time() const {
    if (!m_playing) return 0;
    double position = m_basePosition + (Now() - m_baseTime) * std::fabs(m_pitch);
    // A looping clip of 4 s at position 9 reads 1. Length 0 is kept out because fmod by 0 is NaN.
    if (clip && loop && clip->length > 0) position = std::fmod(position, clip->length);
    return position;
}

void AudioSource::Record(const AudioClip& played, float scale, bool oneShot) const {
    auto& audio = AudioSystem::Get();
    audio.Record({Engine::Current().clocks().realtime, played.name, m_volume * scale, gameObject().name(), oneShot,
                  mute, m_spatialBlend, audio.masterVolume()});
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on ", name(), ": Play without a clip");
        return;
    }
    m_playing = true;
    m_basePosition = 0;
    m_baseTime = Now();
    Record(*clip, 1, false);
}

void AudioSource::Stop() {
    m_playing = false;
    m_oneShotsEnd = 0;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on ", name(), ": PlayOneShot without a clip");
        return;
    }
    // A one-shot keeps the pitch it started with.
    double pitch = std::fabs(m_pitch);
    // At pitch 2 a 3 s sound ends 1.5 s from now; at pitch 0 it never ends, so the source counts
    // as playing until Stop.
    double end = pitch > 0 ? Now() + oneShot->length / pitch : std::numeric_limits<double>::infinity();
    m_oneShotsEnd = std::max(m_oneShotsEnd, end);
    Record(*oneShot, std::max(0.f, volumeScale), true);
}

bool AudioSource::isPlaying() const {
    if (m_oneShotsEnd > Now()) return true;
    if (!m_playing || !clip) return false;
    if (loop && clip->length > 0) return true;
    // m_playing stays true when a clip runs out, so its end is found by comparing position with
    // length.
    return m_basePosition + (Now() - m_baseTime) * std::fabs(m_pitch) < clip->length;
}

GameObject* AudioSource::PlayClipAtPoint(const AudioClipRef& sound, const Vector3& position, float volume,
                                         bool positional) {
    if (!sound) {
        Log::Warning("AudioSource.PlayClipAtPoint without a clip");
        return nullptr;
    }
    auto& object = Engine::Current().CreateGameObject("One shot audio");
    object.transform().SetPosition(position);
    auto* source = object.AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = sound;
    source->SetVolume(volume);
    source->SetSpatialBlend(positional ? 1.f : 0.f);
    source->Play();
    // The object may be gone before the timer fires, so the callback holds a Ref and checks it.
    Ref<GameObject> self(&object);
    source->InvokeRealtime(sound->length, [self] {
        if (GameObject* o = self.get()) engine::Destroy(o);
    });
    return &object;
}

}  // namespace engine
