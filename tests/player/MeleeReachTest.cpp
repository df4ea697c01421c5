#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bosses/BaseBossAI.h"
#include "player/CombatFixture.h"
#include "bosses/SurdoiMiLevel2.h"
#include "scenes/bosses/BossScenes.h"
#include "scenes/bosses/FinalBossScenes.h"

namespace combat_testing {
namespace {

struct Case {
    const char* target;  // "enemy" or "boss"
    Name sword;
    Type type;
    int attackPower;
};

// The player's swing against a body standing where a fight puts it: the sword's hit box, live in the attack
// clip's window, must meet it and hit by the melee rule; the clip's slash adds the weapon's own damage.
class Reach : public Fight, public ::testing::WithParamInterface<Case> {
protected:
    struct Hit {
        float value;
        bool fromWeapon;  // a blade's hit box, not the slash
    };

    // The records the target's health takes from one tap of the attack button.
    std::vector<Hit> Swing(engine::GameObject& target) {
        std::vector<Hit> hits;
        std::vector<const engine::Transform*> blades;
        for (engine::MeleeWeapon* weapon : {manager->rightWeapon(), manager->leftWeapon()})
            if (weapon) blades.push_back(&weapon->transform());
        HealthOf(target).onReceiveDamage.Add(
            player, std::function<void(const engine::DamageRecord&)>([&hits, blades](const engine::DamageRecord& record) {
                const bool blade = std::find(blades.begin(), blades.end(), record.sender.get()) != blades.end();
                hits.push_back({record.damageValue, blade});
            }));
        Tap("WeakAttack");
        RunSeconds(1);
        return hits;
    }

    static engine::Template Boss() {
        return {"Fixture Boss", [](engine::GameObject& root) {
                    const auto body = boss_scenes::BuildBossBody(root, {boss_scenes::KuroHadanAnimator(), 13});
                    boss_scenes::TakeBody(*root.AddComponent<BaseBossAI>(), body);
                }};
    }
};

TEST_P(Reach, ASwingHitsAStandingEnemyOrBossAtArmsLengthByTheMeleeRule) {
    const Case c = GetParam();
    engine::Prefs::SetInt("AttackPower", c.attackPower);
    Enter({c.sword}, c.type);
    ASSERT_NE(manager->rightWeapon(), nullptr);
    engine::GameObject* target = nullptr;
    if (std::string_view(c.target) == "enemy") {
        target = &Dummy({0, 0, 1.5f});
    } else {
        target = engine->Instantiate(Boss(), {0, 0, 1.5f}, engine::Quaternion::Euler(0, 180, 0));
        Frames(1);
        target->GetComponent<BaseBossAI>()->OnOpponentFound();  // mortal once its fight is on
    }
    const float weapon = float(WeaponManager::kAttackPowerTable[std::size_t(c.sword)]);
    int bladeHits = 0, slashHits = 0;
    for (const Hit& hit : Swing(*target)) {
        if (hit.fromWeapon) {
            ++bladeHits;
            EXPECT_FLOAT_EQ(hit.value, weapon + float(c.attackPower));
        } else {
            ++slashHits;
            EXPECT_FLOAT_EQ(hit.value, weapon);  // the slash hits with the weapon's damage alone
        }
    }
    EXPECT_EQ(bladeHits, 1);
    // The slash comes a moment later: a target the blade has killed or knocked back may be out of its way.
    EXPECT_LE(slashHits, 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, Reach,
                         ::testing::Values(Case{"enemy", Name::DefaultSword, Type::Sword, 650},
                                           Case{"boss", Name::DefaultSword, Type::Sword, 650},
                                           Case{"enemy", Name::GreatSword1Lvl1, Type::GreatSword, 10},
                                           Case{"boss", Name::TwinSword1Lvl1, Type::TwinSwords, 10}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.target) + std::string(WeaponManager::NameOf(param.param.sword));
                         });

// Surdoi Mi's second phase dodges every attack it sees coming, then none for 2 s: the first swing meets a
// dodging (immortal) boss, the one after it lands.
TEST_F(Fight, SurdoiMisSecondPhaseDodgesTheFirstSwingAndTakesTheNext) {
    engine::Prefs::SetInt("SurdoiMiLevel2StartDialoguesDone", 1);
    Enter({Name::DefaultSword}, Type::Sword);
    engine::GameObject* object =
        engine->Instantiate(templates::SurdoiMiLevel2(), {0, 0, 1.5f}, engine::Quaternion::Euler(0, 180, 0));
    Frames(1);
    auto* boss = object->GetComponent<SurdoiMiLevel2>();
    boss->OnOpponentFound();
    motor->isImmortal = true;
    engine::Health& health = HealthOf(*object);
    const float full = health.currentHealth();
    Tap("WeakAttack");
    Frames(1);
    EXPECT_TRUE(boss->isDodging);
    RunSeconds(0.8);
    EXPECT_FLOAT_EQ(health.currentHealth(), full);
    object->transform().SetPosition({0, 0, 1.5f});  // back from its side step
    const float before = health.currentHealth();
    Tap("WeakAttack");
    RunSeconds(0.8);
    // The blade by the melee rule, then the slash with the weapon's damage.
    const float weapon = float(WeaponManager::kAttackPowerTable[std::size_t(Name::DefaultSword)]);
    const float attackPower = float(engine::Prefs::GetInt("AttackPower"));
    EXPECT_FLOAT_EQ(health.currentHealth(), before - (weapon + attackPower) - weapon);
}

}  // namespace
}  // namespace combat_testing
