/*
 * Outside Hard, switches the object off before destroying it, so it is inactive at once.
 */
#include "app/DestroyIfNotHardMode.h"

#include "app/GameDifficulty.h"

void DestroyIfNotHardMode::Awake() {
    if (GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Hard) return;
    gameObject().SetActive(false);
    engine::Destroy(&gameObject());
}
