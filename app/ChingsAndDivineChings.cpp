#include "app/ChingsAndDivineChings.h"

void ChingsAndDivineChings::Start() {}
void ChingsAndDivineChings::Update() {}
void ChingsAndDivineChings::DelayedStart() {}
void ChingsAndDivineChings::IncreaseChings(int) {}
void ChingsAndDivineChings::DecreaseChings(int) {}
void ChingsAndDivineChings::IncreaseDivineChings(int) {}
void ChingsAndDivineChings::DecreaseDivineChings(int) {}
void ChingsAndDivineChings::IncreaseChingsInPause(int) {}
void ChingsAndDivineChings::IncreaseDivineChingsInPause(int) {}
void ChingsAndDivineChings::UpdateValues() {}
void ChingsAndDivineChings::DisableChingsGainedText() {}
void ChingsAndDivineChings::DisableDivineChingsGainedText() {}
