#include "player/SubhealthForPlayer.h"

void SubhealthForPlayer::Initialize(engine::Health&) {}
void SubhealthForPlayer::UpdateValues() { engine::Log::Info("SubhealthForPlayer.UpdateValues"); }
void SubhealthForPlayer::OnPlayerHeal() {}
void SubhealthForPlayer::OnPlayerRevived() {}
void SubhealthForPlayer::OnDrainStep(float) {}
void SubhealthForPlayer::CatchUp() {}
void SubhealthForPlayer::ShowHealth(int) {}
