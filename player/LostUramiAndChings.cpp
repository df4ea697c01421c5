#include "player/LostUramiAndChings.h"

void LostUramiAndChings::OnRetrieveButtonClick() {}
void LostUramiAndChings::Start() {}
void LostUramiAndChings::Update() {}
