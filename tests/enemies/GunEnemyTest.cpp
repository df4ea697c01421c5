/*
 * Checks the gun-carrying enemies piece by piece: attack choice by distance, dodges, shots,
 * reactions to hits, pushes, staggering, payment and the life of the attack routine. Many tests
 * switch the gunman's frame step off and call its methods directly, so that only the started
 * behaviour runs; routines, animator and pushes still advance with simulated time. Listeners on
 * the animator and on OnAttack collect what happens for later counting. Timed effects are checked
 * once shortly before and once shortly after their moment, so changing a delay in the enemy means
 * moving both waits.
 */
#include <gtest/gtest.h>

#include <set>

#include "enemies/KindsFixture.h"
#include "platform/controller/HitBox.h"
#include "platform/physics/Collider.h"
#include "player/WeaponManager.h"

using enemy_testing::GunKind;
using enemy_testing::KindsTest;
using engine::Prefs;
using engine::Vector3;

namespace {

class Gunmen : public KindsTest {
protected:
    // A gunman `distance` metres ahead of the player, facing it and holding it, its frame step off so that it
    // stays where it is put and starts nothing: what runs is what the test starts.
    GunEnemyAI& Still(bool longRange, float distance) {
        GunKind kind;
        kind.longRange = longRange;
        GunEnemyAI& gunman = Gunman(kind, {0, 0, distance});
        // Switched off before it gets its opponent, so that no frame step can react to having one.
        gunman.SetEnabled(false);
        Found(gunman);
        return gunman;
    }
    // The states entered on a layer from now on.
    std::shared_ptr<std::vector<std::string>> Entered(EnemyBase& enemy, int layer) {
        auto names = std::make_shared<std::vector<std::string>>();
        // The listener sees the states of all layers and keeps those of the one asked for; layer 1
        // carries the kicks, dodges and walks that overlay the body's movement.
        AnimatorOf(enemy).stateEntered.Add(&enemy, std::function<void(const engine::AnimatorStateInfo&)>(
                                                       [names, layer](const engine::AnimatorStateInfo& info) {
                                                           if (info.layer() == layer) names->push_back(info.name());
                                                       }));
        return names;
    }
    // The "AttackType" of each attack raised from now on.
    std::shared_ptr<std::vector<int>> Attacks(EnemyBase& enemy) {
        auto types = std::make_shared<std::vector<int>>();
        engine::Animator* animator = &AnimatorOf(enemy);
        // The type is read inside the callback, at the moment the attack is raised; read later, it
        // could already belong to the next attack.
        PreferencesOf(enemy).OnAttack.Add(&enemy, std::function<void()>([types, animator] {
            types->push_back(animator->GetInteger("AttackType"));
        }));
        return types;
    }
    engine::GameObject* Bullet() const { return engine->Find("Bullet(Clone)"); }
    void Clear(EnemyBase& enemy) {
        engine::Destroy(&enemy.gameObject());
        // A bullet left over would be found by name in the next pass and taken for the new
        // gunman's shot.
        if (engine::GameObject* bullet = Bullet()) engine::Destroy(bullet);
        Frames(1);
    }
};

bool Contains(const std::vector<std::string>& names, std::string_view part) {
    for (const std::string& name : names)
        if (name.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(Gunmen, TheAttackRoutineStrikesDodgesOrShootsByItsBands) {
    // Sets of types allow for a random pick within a band. Traced for the long-range kind: at 3.9
    // m it opens with 5 and follows with 2, 3 or 4; at 4.0 m it attacks once with 2 or 3; at 10.0
    // m once with 4.
    struct Case {
        bool longRange;
        float distance;
        std::set<int> first, second;  // the attack types allowed (second: none expected when empty)
        bool strikes, dodges;
    };
    // Exactly 1.5 m dodges instead of striking; exactly 4 m and 10 m fall into the farther band.
    for (const Case& c : {Case{false, 1.45f, {1}, {}, true, false}, Case{false, 1.5f, {1}, {}, false, true},
                          Case{true, 3.9f, {5}, {2, 3, 4}, false, false}, Case{true, 4.0f, {2, 3}, {}, false, false},
                          Case{true, 9.9f, {2, 3}, {}, false, false}, Case{true, 10.0f, {4}, {}, false, false}}) {
        SCOPED_TRACE(testing::Message() << (c.longRange ? "long-range " : "short-range ") << c.distance << " m");
        GunEnemyAI& gunman = Still(c.longRange, c.distance);
        auto types = Attacks(gunman);
        auto upper = Entered(gunman, 1);
        // The routine ends at a check that finds the gunman disengaged, so engaging has to come
        // before starting it.
        gunman.EngageOpponent(true);
        gunman.StartRoutine(gunman.Attack());
        // Stops just short of the one-second wait that opens the routine; the three seconds after
        // it have room for the close band's second attack.
        RunSeconds(0.98);
        EXPECT_TRUE(types->empty()) << "a second first";
        RunSeconds(3);
        ASSERT_EQ(types->size(), c.second.empty() ? 1u : 2u);
        EXPECT_TRUE(c.first.count((*types)[0])) << (*types)[0];
        if (!c.second.empty()) {
            EXPECT_TRUE(c.second.count((*types)[1])) << (*types)[1];
        }
        EXPECT_EQ(Contains(*upper, "Melee Attack"), c.strikes);
        // A walk counts as a dodge here, since a side dodge may turn into one at random.
        EXPECT_EQ(Contains(*upper, "Dodge") || Contains(*upper, "Walk"), c.dodges);
        Clear(gunman);
    }
}

TEST_F(Gunmen, HalfTheSideDodgesBecomeWalksAndNoBackDodgeComesWithinThreeMetres) {
    for (const auto& [distance, backDodges] : {std::pair{2.9f, false}, std::pair{3.0f, true}}) {
        SCOPED_TRACE(distance);
        GunEnemyAI& gunman = Still(false, distance);
        std::set<int> directions;
        // Two hundred draws make a missing direction practically impossible: even one drawn with a
        // chance of only 1 in 10 would be absent with probability 0.9^200, below one in a thousand
        // million. No frame runs in between, so the distance stays the same.
        for (int i = 0; i < 200; ++i) {
            gunman.Dodge();
            directions.insert(AnimatorOf(gunman).GetInteger("DodgeDirection"));
        }
        // Direction 0 is the step back, missing at 2.9 m and present from exactly 3.0 m; the other
        // four must turn up at both distances.
        EXPECT_EQ(directions.count(0) == 1, backDodges);
        for (int direction : {1, 2, 3, 4}) EXPECT_TRUE(directions.count(direction)) << direction;
        Clear(gunman);
    }
}

TEST_F(Gunmen, AShotFlysAtThePlayerWithTheGunmansLevelUnlessAKickOrABackDodgeRuns) {
    GunEnemyAI& gunman = Still(false, 5);
    for (const char* busy : {"Melee Attack", "DodgeBack"}) {
        // The frame after Play lets the animator take the state on, so that Shoot finds the layer
        // busy.
        AnimatorOf(gunman).Play(busy, 1);
        Frames(1);
        gunman.Shoot();
        EXPECT_EQ(Bullet(), nullptr) << busy;
    }
    // Clears the upper layer again, so that the refusals that follow can come only from the flags.
    AnimatorOf(gunman).Play("Empty", 1);
    Frames(1);
    // Nor while hit, staggered or without an opponent.
    for (bool* flag : {&gunman.isGettingDamage, &gunman.isStaggered}) {
        *flag = true;
        gunman.Shoot();
        *flag = false;
    }
    EXPECT_EQ(Bullet(), nullptr);

    gunman.Shoot();
    engine::GameObject* bullet = Bullet();
    ASSERT_NE(bullet, nullptr);
    // Without a parent the bullet flies on its own and does not turn or move with the gunman.
    EXPECT_EQ(bullet->transform().parent(), nullptr);
    engine::Transform* fire = bullet->transform().Find("FireBullet");
    ASSERT_NE(fire, nullptr);
    auto* box = fire->gameObject().GetComponent<engine::HitBox>();
    EXPECT_FLOAT_EQ(box->damage.damageValue, 10) << "its level";
    EXPECT_EQ(box->tags[0], "Player");
    EXPECT_EQ(box->tags[1], "CompanionAI");
    EXPECT_EQ(box->damageSender.get(), &gunman.transform());
    // Beyond 3 m it is turned at the point 1 m above the player.
    const Vector3 aim = (player->transform().position() + Vector3::Up() - fire->position()).Normalized();
    // A dot product above 0.9999 means less than about 0.8 degrees between the two directions.
    EXPECT_GT(Vector3::Dot(fire->forward(), aim), 0.9999f);
    const float health = playerHealth->currentHealth();
    // Enough for the bullet to cross the 5 m; the player then loses exactly the 10 that the hit
    // box carries.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(playerHealth->currentHealth(), health - 10);
}

TEST_F(Gunmen, UpCloseTheShotLeavesAsMadeAndALevelZeroGunmanKeepsItsTemplatesDamage) {
    GunKind kind;
    // With level 0 there is nothing to put in place of the template's damage, so the hit box keeps
    // its 8; a level-10 gunman's bullet carries 10.
    kind.level = 0;
    GunEnemyAI& gunman = Gunman(kind, {0, 0, 2.9f});
    Found(gunman);
    gunman.SetEnabled(false);
    gunman.Shoot();
    engine::Transform* fire = Bullet()->transform().Find("FireBullet");
    // At 2.9 m, under the 3 m limit, the bullet keeps the gunman's own forward direction instead
    // of being turned at the player.
    EXPECT_GT(Vector3::Dot(fire->forward(), gunman.transform().forward()), 0.9999f);
    EXPECT_FLOAT_EQ(fire->gameObject().GetComponent<engine::HitBox>()->damage.damageValue, 8);
    // Nor does it pay anything.
    const int urami = Prefs::GetInt("Urami");
    gunman.KillMe();
    EXPECT_EQ(Prefs::GetInt("Urami"), urami);
}

TEST_F(Gunmen, TheShortRangeGunmanAnswersEverySecondHitWithABlowOfItsGun) {
    GunEnemyAI& gunman = Still(false, 2);
    auto upper = Entered(gunman, 1);
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        Hit(gunman, "Left");
        counts.push_back(gunman.HitCount);
        // Gives the reaction, and after a second hit the blow, time to pass before the next hit.
        RunSeconds(1);
    }
    // The first hit counts to 1, the second sets the count back to 0 and triggers the blow; four
    // hits therefore make two blows.
    EXPECT_EQ(counts, (std::vector<int>{1, 0, 1, 0}));
    int blows = 0;
    for (const std::string& state : *upper) blows += state.find("Melee Attack") != std::string::npos;
    EXPECT_EQ(blows, 2);
    // Not during an uninterruptible attack, and never the long-range kind.
    gunman.DontGetInterrupt = true;
    Hit(gunman, "Left");
    // The count stood at 0 after the fourth hit, so a fifth that was counted would show as 1.
    EXPECT_EQ(gunman.HitCount, 0);
    GunEnemyAI& far = Still(true, 6);
    Hit(far, "Left");
    Hit(far, "Left");
    EXPECT_EQ(far.HitCount, 0);
}

TEST_F(Gunmen, TheKicksHitBoxGoesOffWithTheBlowsEnd) {
    GunEnemyAI& gunman = Still(false, 1);
    gunman.EnableFootHitBox();
    EXPECT_TRUE(gunman.HitBox->activeSelf());
    // Called here directly in place of the blow's end; it must also switch the hit box off, or the
    // foot would go on hurting after the kick.
    gunman.SetAttackBoolFalse();
    EXPECT_FALSE(gunman.HitBox->activeSelf());
    // Nor does a kick start in a hit.
    gunman.isGettingDamage = true;
    gunman.EnableFootHitBox();
    EXPECT_FALSE(gunman.HitBox->activeSelf());
}

TEST_F(Gunmen, HitsReactAndPushByTheGunmansTables) {
    // A row gives the damage type, the reaction number and the sender, then the expected state,
    // push length in frames and side direction. A zero vector stands for a push without a side
    // part.
    struct Case {
        const char* type;
        int reactionID;
        bool fromPlayer;
        const char* reaction;  // "A|B": either
        int frames;
        Vector3 sideways;
    };
    const Case cases[] = {
        {"Right", 1, true, "Big_From_Right", 3, Vector3::Right()},
        {"Left", 1, true, "Big_From_Left", 3, Vector3::Left()},
        {"Middle", 1, true, "Big Hit Reaction", 4, {}},
        {"SwordSA", 1, true, "Knockdown Reaction 1", 10, {}},
        {"GreatSwordSA", 1, true, "Knockdown Reaction 1", 20, {}},
        {"FlyingBomb", 1, true, "Knockdown Reaction 1", 20, {}},
        {"GreatSwordThrust", 1, true, "Big Hit Reaction", 6, {}},
        {"GunAttack", 1, true, "Big Hit Reaction", 50, {}},
        {"GunAttack", 1, false, "Big_From_Right|Big_From_Left", 5, {}},
        {"SilverGunAttack", 1, true, "Big Hit Reaction", 2, {}},
        {"", 3, true, "Big Hit Reaction", 3, {}},
        {"", 1, true, "Big_From_Right|Big_From_Front", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.type << "\" " << c.reactionID << (c.fromPlayer ? " by the player" : ""));
        GunEnemyAI& gunman = Gunman({}, {0, 0, 3});
        Found(gunman);
        engine::GameObject* sender = c.fromPlayer ? player : &Object("Ally");
        // An ally standing in for another fighter needs a health component of its own before it
        // can be the sender.
        if (!c.fromPlayer) sender->AddComponent<engine::Health>();
        Hit(gunman, c.type, c.reactionID, c.fromPlayer ? nullptr : sender);
        // Gives the gunman the player as its opponent again after a hit from someone else, before
        // the frame in which the reaction is read.
        if (!c.fromPlayer) gunman.OnOpponentFound(*player);
        Frames(1);
        const std::string reaction = c.reaction;
        // The search runs the other way round: the gunman's state is looked for within the
        // expected text, which is how "A|B" accepts either name.
        EXPECT_NE(reaction.find(StateOf(gunman)), std::string::npos) << StateOf(gunman);
        EXPECT_FLOAT_EQ(gunman.knockBack.ForceDuration, float(c.frames));
        EXPECT_EQ(gunman.knockBack.giveDirection, c.sideways.SqrMagnitude() > 0);
        // The direction means something only when a side push was asked for, so it is compared in
        // those rows alone.
        if (gunman.knockBack.giveDirection) {
            EXPECT_EQ(gunman.knockBack.ForceDirection, c.sideways);
        }
        Clear(gunman);
        if (!c.fromPlayer) engine::Destroy(sender);
    }
}

TEST_F(Gunmen, ASideCutPushesItBackAndSidewaysAndAWallBehindEndsThePush) {
    GunEnemyAI& gunman = Gunman({}, {0, 0, 3});
    Found(gunman);
    // As in a blow: it neither turns to the player nor follows it while pushed.
    gunman.isAttacking = true;
    const Vector3 start = gunman.transform().position();
    const Vector3 back = -gunman.transform().forward();
    const Vector3 right = gunman.transform().right();
    Hit(gunman, "Right");
    Frames(3);
    // A "Right" cut pushes for 3 frames: 0.2 m back and 0.15 m sideways in a frame make 0.6 m and
    // 0.45 m.
    EXPECT_LT(Vector3::Distance(gunman.transform().position(), start + back * 0.6f + right * 0.45f), 1e-3f);
    EXPECT_FALSE(gunman.knockBack.running());
    // A wall 1 m behind cuts the next push to its first frame.
    auto& wall = Object("Wall");
    // The wall is 0.4 m thick, so a centre 1.2 m behind puts its near face at 1.0 m. Raised by 1
    // m, it spans the height of the gunman.
    wall.transform().SetPosition(gunman.transform().position() + back * 1.2f + Vector3::Up());
    wall.AddComponent<engine::BoxCollider>()->size = {4, 3, 0.4f};
    const Vector3 here = gunman.transform().position();
    Hit(gunman, "SwordSA");
    // The hit turned it to face the player again.
    const Vector3 backNow = -gunman.transform().forward();
    Frames(4);
    // "SwordSA" pushes for 10 frames, which at 0.2 m each would be 2 m. With the wall behind, only
    // the first frame's 0.2 m remain after four frames.
    EXPECT_LT(Vector3::Distance(gunman.transform().position(), here + backNow * 0.2f), 1e-3f);
}

TEST_F(Gunmen, ASilverBulletStaggersAfterPointEightThreeSecondsWithThePerfectDodgeWindow) {
    GunEnemyAI& gunman = Still(false, 3);
    // The stagger needs the frame step that Still switched off.
    gunman.SetEnabled(true);
    Hit(gunman, "SilverGunAttack");
    EXPECT_TRUE(gunman.isStaggered);
    // The clock stands at 0.8 s here and at 0.85 s after the next wait, on either side of the 0.83
    // s delay.
    RunSeconds(0.8);
    EXPECT_FALSE(PreferencesOf(gunman).FinisherAvailable);
    RunSeconds(0.05);
    EXPECT_TRUE(PreferencesOf(gunman).FinisherAvailable);
    EXPECT_TRUE(AnimatorOf(gunman).GetBool("isStaggered"));
    EXPECT_TRUE(PlayerEvents::PerfectDodgeDuration);
    // Runs on to 3.8 s, and the 0.1 s after it to 3.9 s: the stagger ends about 3 s after the
    // window opened at 0.83 s.
    RunSeconds(2.95);
    EXPECT_TRUE(gunman.isStaggered);
    RunSeconds(0.1);
    EXPECT_FALSE(gunman.isStaggered);
    EXPECT_FALSE(PlayerEvents::PerfectDodgeDuration);
    EXPECT_FALSE(PreferencesOf(gunman).FinisherAvailable) << "above critical health";
}

TEST_F(Gunmen, AFinisherDeathGivesOrbsAtOnceLootAt2Point9AndItsUramiASecondAfterItsClip) {
    // At 100 the loot does not hang on chance, so one exact count can be expected.
    Prefs::SetInt("EnemyLootChances", 100);
    WeaponManager::weaponType = WeaponManager::WeaponType::Sword;
    GunEnemyAI& gunman = Still(false, 2);
    gunman.SetEnabled(true);
    const int urami = Prefs::GetInt("Urami");
    const int orbs = Orbs();
    const int loot = Loot();
    PreferencesOf(gunman).EnableFinisherMoveReaction();
    EXPECT_TRUE(gunman.isDead);
    EXPECT_EQ(Prefs::GetInt("Urami"), urami) << "nothing at the moment of death";
    // The orbs come about a tenth of a second after the death: none at 0.08 s, three at 0.12 s.
    RunSeconds(0.08);
    EXPECT_EQ(Orbs(), orbs);
    RunSeconds(0.04);
    EXPECT_EQ(StraightOrbs(), 3);
    auto* capsule = gunman.GetComponent<engine::CapsuleCollider>();
    // The corpse has no capsule while the finisher plays; its return marks the clip's event, and
    // the one-second wait for the pay is measured from there.
    EXPECT_FALSE(capsule->enabled());
    // The clip's event gives the corpse its capsule back and the pay a second later.
    ASSERT_TRUE(RunUntil([&] { return capsule->enabled(); }, 3));
    // The pay is bracketed between 0.95 and 1.05 s after the capsule's return.
    RunSeconds(0.95);
    EXPECT_EQ(Prefs::GetInt("Urami"), urami);
    RunSeconds(0.1);
    EXPECT_EQ(Prefs::GetInt("Urami"), urami + 33);
    EXPECT_EQ(Loot(), loot + 1);
}

TEST_F(Gunmen, AFinishersLootComesAt2Point9Seconds) {
    Prefs::SetInt("EnemyLootChances", 100);
    GunEnemyAI& gunman = Still(false, 2);
    gunman.SetEnabled(true);
    const int loot = Loot();
    PreferencesOf(gunman).EnableFinisherMoveReaction();
    // Looks at 2.85 and 2.95 s, so the loot must fall in the tenth of a second around 2.9 s.
    RunSeconds(2.85);
    EXPECT_EQ(Loot(), loot);
    RunSeconds(0.1);
    EXPECT_EQ(Loot(), loot + 1);
}

TEST_F(Gunmen, ABefriendedGunmanDies120SecondsLaterPayingNothing) {
    GunEnemyAI& gunman = Gunman({}, {0, 0, 12});
    const int urami = Prefs::GetInt("Urami");
    PreferencesOf(gunman).TurnIntoCompanion();
    EXPECT_TRUE(gunman.isCompanionAI);
    EXPECT_EQ(gunman.gameObject().tag(), "CompanionAI");
    // Bracketed at 119.9 and 120.1 s. The gunman then dies by its companion timer, and that death
    // must leave the Urami as it was.
    RunSeconds(119.9);
    EXPECT_FALSE(gunman.isDead);
    RunSeconds(0.2);
    EXPECT_TRUE(gunman.isDead);
    EXPECT_EQ(Prefs::GetInt("Urami"), urami);
}

TEST_F(Gunmen, EachEngagementStartsAFurtherRoutineAndEachEndsAtItsFirstCheckDisengaged) {
    GunEnemyAI& gunman = Still(false, 2);
    gunman.AttackFrequency = 2;
    auto attacks = Attacks(gunman);
    gunman.EngageOpponent(true);
    gunman.StartRoutine(gunman.Attack());
    RunSeconds(0.5);
    // Engaged again while the first still waits: two routines shoot, half a second apart.
    gunman.StartRoutine(gunman.Attack());
    // The clock reads 1.5 s: the routine begun at 0 has attacked, the one begun at 0.5 s has not
    // yet. At 2.0 s both have, which gives the count of 2.
    RunSeconds(1.0);
    EXPECT_EQ(attacks->size(), 1u);
    RunSeconds(0.5);
    EXPECT_EQ(attacks->size(), 2u);
    gunman.EngageOpponent(false);
    // Disengaging does not stop a routine in the middle of a wait. Ten seconds let both reach
    // their next check; only then is the count taken that must no longer grow.
    RunSeconds(10);
    const std::size_t ended = attacks->size();
    RunSeconds(10);
    EXPECT_EQ(attacks->size(), ended) << "both ended";
    gunman.EngageOpponent(true);
    gunman.StartRoutine(gunman.Attack());
    RunSeconds(1.5);
    // Exactly one more attack: engaging again starts the new routine alone and does not revive the
    // two that ended.
    EXPECT_EQ(attacks->size(), ended + 1);
}
