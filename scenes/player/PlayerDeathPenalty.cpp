// The player's death penalty: the loss recorded at a complete death, and the marker it places.
#include "platform/audio/Audio.h"
#include "player/LoseUramiAndChingsOnDeath.h"
#include "scenes/Templates.h"
#include "scenes/player/PlayerParts.h"

namespace player_parts {

void AddDeathPenalty(engine::GameObject& root) {
    auto* penalty = root.AddComponent<LoseUramiAndChingsOnDeath>();
    penalty->LostUramiAndChingsVFX = templates::LostUramiAndChingsVFX();
    penalty->LostItemDecreasedAudio = engine::MakeAudioClip("LostItemDecreasedAudio", 1.2);
}

}  // namespace player_parts
