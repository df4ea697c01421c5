#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

// A sound: its name and how long it lasts at pitch 1.
struct AudioClip {
    std::string name;
    double length = 0;  // seconds
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

AudioClipRef MakeAudioClip(std::string name, double lengthSeconds);

// One start of a sound, as the log of plays keeps it.
struct AudioPlay {
    double time = 0;         // real time since start-up
    std::string clip;
    float volume = 1;        // the source's volume times the one-shot's scale
    std::string source;      // the object that played it
    bool oneShot = false;
    bool muted = false;
    float spatialBlend = 0;  // 0 = heard the same everywhere, 1 = positional
    float masterVolume = 1;
};

// The sound of the running engine: the master volume and every play. Sounds run in unscaled time (a phone keeps
// playing at time scale 0), so nothing needs stepping per frame.
class AudioSystem final : public EngineSystem {
public:
    static AudioSystem& Get();

    float masterVolume() const { return m_master; }
    // Clamped to 0..1; a change is a timeline note.
    void SetMasterVolume(float volume);

    const std::vector<AudioPlay>& plays() const { return m_plays; }
    void Record(AudioPlay play) { m_plays.push_back(std::move(play)); }

private:
    float m_master = 1;
    std::vector<AudioPlay> m_plays;
};

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays its clip each time it becomes active and enabled
    float minDistance = 1;
    float maxDistance = 500;

    void OnEnable() override;
    void OnDisable() override;

    float volume() const { return m_volume; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend);  // 0..1

    // Starts the clip from its beginning.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays a clip over whatever plays, without making it the source's clip.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    // The clip plays until its length has passed at the source's pitch (for ever when looping), or a one-shot
    // still sounds.
    bool isPlaying() const;
    // Seconds into the clip.
    double time() const;

    // A sound on an object of its own at a position, removed once the sound is over (in real time, so it goes
    // also while the game is paused). Positional or not, as asked; returns the object.
    static GameObject* PlayClipAtPoint(const AudioClipRef& clip, const Vector3& position, float volume = 1,
                                       bool positional = true);

private:
    double Now() const;
    void Rebase();
    void Record(const AudioClip& played, float scale, bool oneShot) const;

    float m_volume = 1;
    float m_pitch = 1;
    float m_spatialBlend = 0;
    bool m_playing = false;
    double m_basePosition = 0;  // clip position at m_baseTime
    double m_baseTime = 0;
    double m_oneShotsEnd = 0;   // unscaled time the last one-shot ends
};

// The ears of the scene; the master volume is the engine's.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace engine
