/*
 * Polls the audio source in each late update; an object whose source has not yet played is kept.
 */
#include "scenes/DestroyWhenSoundEnds.h"

#include "platform/audio/Audio.h"

void DestroyWhenSoundEnds::LateUpdate() {
    auto* source = GetComponent<engine::AudioSource>();
    const bool playing = source && source->isPlaying();
    if (playing) m_started = true;
    else if (m_started || !source) engine::Destroy(&gameObject());
}
