#include <gtest/gtest.h>

#include "app/services/InterstitialAdsManagerScript.h"
#include "enemies/FightPracticeManager.h"
#include "platform/ui/Graphic.h"
#include "enemies/EnemyFixture.h"

using enemy_testing::EnemyTest;
using engine::Vector3;

namespace {

class Practice : public EnemyTest {
protected:
    FightPracticeManager* station = nullptr;

    void EnterAtStation() {
        EnterLevel();
        station = engine->Find("FightPracticeManager")->GetComponent<FightPracticeManager>();
        // At the station, facing it.
        PlacePlayer(station->transform().position() + Vector3{1, 0, -1}, -45);
        Frames(3);
    }
    bool PromptShown() const { return station->Canvas->activeSelf(); }
};

}  // namespace

TEST_F(Practice, ThePromptShowsAtTheStationFacingItUndetected) {
    EnterAtStation();
    EXPECT_TRUE(station->PlayerIsInRange);
    EXPECT_TRUE(PromptShown());
}
