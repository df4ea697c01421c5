#include "player/LoseUramiAndChingsOnDeath.h"

void LoseUramiAndChingsOnDeath::LoseUramiAndChings() {}
void LoseUramiAndChingsOnDeath::DecreaseLostitemValues() {}
void LoseUramiAndChingsOnDeath::SpawnLostItems() {}
void LoseUramiAndChingsOnDeath::RetrieveLostUramiAndChings() {}
void LoseUramiAndChingsOnDeath::Start() {}
