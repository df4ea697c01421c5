#include "player/SubhealthForPlayer.h"

void SubhealthForPlayer::UpdateValues() { engine::Log::Info("SubhealthForPlayer.UpdateValues"); }
