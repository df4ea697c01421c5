#include <gtest/gtest.h>

#include "ControllerTestSupport.h"

using namespace engine;
using controller_test::Arena;

namespace {

// A small fight scene, built as a scene would be: the player with a sword, a dummy enemy in reach, a decoy
// nearer but refused by the game's lock-on filter, and an archer whose arrow hit box the script switches on.
struct FightScene : Arena {
    GameObject* decoy = nullptr;
    GameObject* arrow = nullptr;
    HitBox* arrowBox = nullptr;
    int dummyDeaths = 0, playerHits = 0, rolls = 0, weakAttacks = 0;

    void SetUp() override {
        AttachGame();
        game->acceptCandidate = [](GameObject& g) { return g.name() != "Decoy"; };
        engine->Build([&] {
            BuildPlayer();
            BuildDummy({0, 0, 1.5f});
            dummyHealth->SetMaxHealth(146);
            decoy = &BuildEnemy("Decoy", {-1.2f, 0, 0});
            GameObject& archer = BuildEnemy("Archer", {6, 0, 0});
            arrow = &Object("Arrow", &archer.transform());
            arrow->transform().SetPosition({0, 1, 0});
            arrow->AddComponent<SphereCollider>()->radius = 0.3f;
            arrow->GetComponent<SphereCollider>()->isTrigger = true;
            arrowBox = arrow->AddComponent<HitBox>();
            arrowBox->tags = {"Player", "CompanionAI"};
            arrowBox->damage.damageValue = 15;
            arrowBox->damageSender = &archer.transform();
            arrow->SetActive(false);
        });
        dummyHealth->onDead.Add(dummy, std::function<void(GameObject&)>([this](GameObject&) { ++dummyDeaths; }));
        motor->onReceiveDamage.Add(player, std::function<void(const DamageRecord&)>([this](const DamageRecord&) {
                                       ++playerHits;
                                   }));
        motor->onRoll.Add(player, std::function<void()>([this] { ++rolls; }));
        input->onWeakAttackTriggered.Add(player, std::function<void()>([this] { ++weakAttacks; }));
        Frames(1);
    }

    // The archer's arrow flies into the player, stays a moment and is taken back.
    void Shoot(bool ignoreDefense) {
        arrowBox->damage.ignoreDefense = ignoreDefense;
        arrow->transform().SetPosition(player->transform().position() + Vector3{0, 1, 0});
        arrow->SetActive(true);
        Frames(4);
        arrow->SetActive(false);
    }
    void Swing() {
        Tap(InputNames::WeakAttack);
        Frames(70);
    }
};

TEST_F(FightScene, ScriptedFight) {
    // Locking on: the nearest candidate the game accepts.
    motor->locomotionType = LocomotionType::OnlyStrafe;
    lockOn->LockAndUpdate();
    ASSERT_EQ(lockOn->currentTarget(), &dummy->transform());

    // The sword hits the dummy through its hit box; the dummy's damage event carries the record.
    Swing();
    ASSERT_EQ(dummyHits.size(), 1u);
    EXPECT_EQ(weakAttacks, 1);
    EXPECT_FLOAT_EQ(dummyHits[0].damageValue, 20);
    EXPECT_EQ(dummyHits[0].sender.get(), &sword->transform());
    EXPECT_EQ(dummyHits[0].Attacker(), player);
    EXPECT_EQ(dummyHits[0].receiver.get(), dummy);
    EXPECT_FLOAT_EQ(dummyHealth->currentHealth(), 126);
    EXPECT_TRUE(decoy->GetComponent<Health>()->currentHealth() == 100);

    // An immortal target loses nothing but still hears the hit.
    dummyHealth->isImmortal = true;
    Swing();
    EXPECT_EQ(dummyHits.size(), 2u);
    EXPECT_FLOAT_EQ(dummyHealth->currentHealth(), 126);
    dummyHealth->isImmortal = false;

    // Rolling drops the arrow unless it ignores defence.
    Tap(InputNames::Roll);
    ASSERT_EQ(rolls, 1);
    Shoot(false);
    EXPECT_EQ(playerHits, 0);
    Frames(60);
    Shoot(false);
    EXPECT_EQ(playerHits, 1);
    EXPECT_FLOAT_EQ(motor->currentHealth(), 85);

    // A custom roll drops everything, even a hit that ignores defence.
    animator->Play("RollCustom");
    Frames(1);
    Shoot(true);
    EXPECT_EQ(playerHits, 1);
    Frames(60);

    // Switched-off inputs do nothing.
    input->weakAttackInput.enabled = false;
    Swing();
    EXPECT_EQ(weakAttacks, 2);
    EXPECT_EQ(dummyHits.size(), 2u);
    input->weakAttackInput.enabled = true;

    // Without a lock target a released dodge does nothing.
    lockOn->UnlockAndUpdate();
    Tap(InputNames::Roll);
    EXPECT_EQ(rolls, 1);

    // Set-health to minus the maximum kills once.
    dummyHealth->ChangeHealth(-146);
    dummyHealth->ChangeHealth(-146);
    Frames(2);
    EXPECT_EQ(dummyDeaths, 1);
    EXPECT_TRUE(dummyHealth->isDead());
}

}  // namespace
