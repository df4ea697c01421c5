#pragma once

#include <string_view>

#include "platform/core/Engine.h"

// The difficulty mode everybody reads. At creation it takes the stored mode, or stores the one held in
// memory when the store has none (a plain new game erases the key after the mode was chosen).
class GameDifficulty : public engine::Component {
public:
    enum class DifficultyMode { Easy = 0, Normal = 1, Hard = 2 };

    static constexpr std::string_view kDifficultyMode = "DifficultyMode";

    static inline DifficultyMode currentDifficultyMode = DifficultyMode::Normal;

    static void SetDifficulty(DifficultyMode difficultyMode);
    static const char* ModeName(DifficultyMode mode);

    void Awake() override;
};
