#pragma once

#include "platform/core/Engine.h"

namespace engine {
class Health;
}

// The developers' grant-all button: every costume and character, a fast health recovery, 10000 of each money
// and of Urami, 50 of every item and three top swords.
class TestingMode : public engine::Component {
    KIRUE_ENTRY_POINTS(TestingMode, engine::Component)
public:
    static constexpr float kHealthRecovery = 70;
    static constexpr int kMoney = 10000;
    static constexpr int kItems = 50;

    engine::Ref<engine::Health> playerHealthController;

    void OnButtonClick();

    void Start() override;

private:
    void GrantItems(engine::GameObject& player);
};

KIRUE_ENTRIES(TestingMode, KIRUE_ENTRY(TestingMode, OnButtonClick))
