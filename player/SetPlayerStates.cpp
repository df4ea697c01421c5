#include "player/SetPlayerStates.h"

void SetPlayerStates::Awake() {}
void SetPlayerStates::Start() {}
void SetPlayerStates::UpdateStates() {}
void SetPlayerStates::CreateMissingKeys() {}
void SetPlayerStates::ApplyMaximums() {}
