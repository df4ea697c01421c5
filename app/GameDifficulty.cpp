/*
 * Keeps the mode in a static value and a copy of it in the store. SetDifficulty writes both, so
 * readers of the static see a change immediately; Awake goes the other way and loads the stored
 * mode.
 */
#include "app/GameDifficulty.h"

#include "platform/store/Prefs.h"

using engine::Prefs;

void GameDifficulty::SetDifficulty(DifficultyMode difficultyMode) {
    currentDifficultyMode = difficultyMode;
    Prefs::SetInt(kDifficultyMode, int(difficultyMode));
}

const char* GameDifficulty::ModeName(DifficultyMode mode) {
    switch (mode) {
        case DifficultyMode::Easy: return "Easy";
        case DifficultyMode::Normal: return "Normal";
        case DifficultyMode::Hard: return "Hard";
    }
    // Reached only by a value outside the three modes, such as a cast integer.
    return "?";
}

void GameDifficulty::Awake() {
    if (!Prefs::HasKey(kDifficultyMode)) Prefs::SetInt(kDifficultyMode, int(currentDifficultyMode));
    auto stored = Prefs::Get(kDifficultyMode);
    // Asks for the int itself, so a value stored as another type is rejected like an int outside 0
    // to 2.
    const int* mode = stored ? std::get_if<int>(&*stored) : nullptr;
    if (!mode || *mode < int(DifficultyMode::Easy) || *mode > int(DifficultyMode::Hard)) {
        engine::Log::Warning("GameDifficulty: stored \"", kDifficultyMode, "\" ",
                             stored ? engine::ToText(*stored) : std::string("?"), " is not a mode; Normal is used");
        currentDifficultyMode = DifficultyMode::Normal;
        return;
    }
    currentDifficultyMode = DifficultyMode(*mode);
}
