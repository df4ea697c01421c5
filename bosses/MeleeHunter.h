#pragma once

#include <string_view>

#include "bosses/BaseBossAI.h"

// The shape the four close-combat hunters share on the boss base: a choice step that runs only while none of
// the hunter's busy flags is set, a close-range attack chosen by chance, a dodge of the opponent's attacks, a
// move after the opponent's revival and an escape from continuous hits. How each hunter differs in these is its
// `Rules`, set in its constructor; its own movement and attacks are its frame step.
class MeleeHunter : public BaseBossAI {
    KIRUE_ENTRY_POINTS(MeleeHunter, BaseBossAI)
public:
    // The base's flags that keep a hunter from choosing.
    enum Busy : unsigned {
        kAttackTriggered = 1u << 0,
        kGettingDamage = 1u << 1,
        kOpponentDead = 1u << 2,
        kStaggered = 1u << 3,
        kDodging = 1u << 4,
        kUninterrupted = 1u << 5,
    };
    // What counts as attacking when a dodge is asked for.
    enum class AttackingTest { IsAttacking, AttackTriggered, AttackTriggeredOrLongRange };
    enum class DodgeMove { AnySide, Back, RandomAttackThenAnySide };

    struct CloseRangeChoice {
        // Below (or at most, when inclusive) this distance the attack starts.
        float range = 3;
        bool inclusive = false;
        // A first draw above this: "UninterruptedAttack1".
        float uninterruptedAbove = 0.7f;
        // Else a second draw below this: "CloseRangeAttack1", or with `pair` "CloseRangeAttack1" or
        // "CloseRangeAttack3" at even odds; else "CloseRangeAttack2".
        float firstBelow = 0.5f;
        bool pair = true;
        bool secondIsUninterruptible = false;
        // Stop following and face the opponent first.
        bool facesFirst = true;
    };
    struct Revival {
        bool stopsFollowing = true;
        // The dodge's delay after the base's resume; a back dodge at once when not above 0.
        double dodgeDelay = 0.5;
    };
    struct ContinuousHits {
        bool uninterruptible = false;
        bool attackTriggered = false;
        bool stopsFollowing = false;
        // "Dodge Back" below this draw (no draw at 1 or more, nor at 0 or less), else "Dodge Back 2", after a random
        // "RandomAttack" of 0 to 2 when asked.
        float dodgeBackBelow = 1;
        bool randomAttackFirst = false;
    };
    struct Rules {
        unsigned busy = 0;
        CloseRangeChoice closeRange;
        AttackingTest attacking = AttackingTest::IsAttacking;
        DodgeMove dodge = DodgeMove::Back;
        Revival revival;
        ContinuousHits continuousHits;
    };
    static constexpr float kDodgeRange = 3;
    static constexpr float kCrossFade = 0.25f;

    int DodgeChances = 100;
    bool isEquiping = false;

    // ---- overrides of the base -------------------------------------------------------------------------------
    void OnOpponentAttack() override;
    void OnOpponentRevived() override;
    void OnGettingContinuousDamage() override;

    // ---- shared operations -----------------------------------------------------------------------------------
    void Dodge();
    virtual void FollowOpponent(bool active);
    void CloseRangeAttack();
    void SetIsEquipingBool(bool active) { isEquiping = active; }
    // An attack state of the hunter: the attack flag set, then the cross-fade.
    void StartAttack(std::string_view state);

protected:
    explicit MeleeHunter(Rules rules) : m_rules(rules) {}
    const Rules& rules() const { return m_rules; }
    // Whether the choice may run: the base step ran, the fight is on and no busy flag is set.
    bool Free();
    // The hunter's own busy flags, beyond the base's.
    virtual bool OwnBusy() const { return false; }
    // A long attack sequence under way (the Ronin's), for the attacking test.
    virtual bool LongRangeAttackRunning() const { return false; }
    bool InCloseRange(float distance) const;

private:
    bool Attacking() const;
    Rules m_rules;
};

KIRUE_ENTRIES(MeleeHunter, KIRUE_ENTRY(MeleeHunter, Dodge), KIRUE_ENTRY(MeleeHunter, FollowOpponent),
              KIRUE_ENTRY(MeleeHunter, SetIsEquipingBool))
