// The hunters' animator controllers, built from the parts every boss shares.
#include <memory>

#include "platform/animation/AnimatorController.h"
#include "scenes/bosses/BossAnimatorKit.h"
#include "scenes/bosses/BossScenes.h"

namespace boss_scenes {

using namespace animator_kit;

// ---- the hunters ---------------------------------------------------------------------------------------------------

std::shared_ptr<const engine::AnimatorController> KotaroOyajiAnimator() {
    // BaseCommon runs first because later lines refer to states that this function does not create
    // itself: Idle, Big Hit Reaction and the three dodges. Moving it down would leave those names
    // without a state behind them.
    Controller c("Kotaro Oyaji");
    BaseCommon(c, kWalkSpeed);
    c.Bools({"OpeningScenario"});
    c.Triggers({"AttackAfterHeavyHit"});
    AnimatorState& opening = c.State("OpeningScenario", 3, true);
    At(opening, 0.5f, "EnableDeadGopherBloodEffects");
    // One bool drives both directions: set, it leads into the opening state; cleared, it leads
    // back. No timed exit is added, so the scene lasts as long as the bool stays set and not for
    // the state's length of 3.
    c.When("Idle", "OpeningScenario", {If("OpeningScenario")});
    c.When("OpeningScenario", "Idle", {IfNot("OpeningScenario")});
    AnimatorState& slash = BaseAttack(c, "UninterruptedAttack1", true);
    At(slash, 0.4f, "SpawnUninterruptedAttackSlash");
    Call(slash, 0.7f, "SpawnSparkEffects");
    BaseAttack(c, "CloseRangeAttack1");
    Call(BaseAttack(c, "CloseRangeAttack2"), 0.6f, "InstantiateEarthImpactEffects");
    BaseAttack(c, "CloseRangeAttack3");
    AnimatorState& leap = BaseAttack(c, "LongRangeAttack1");
    Call(leap, 0.2f, "LeapTowardsOpponentForStealth");
    Call(leap, 1.1f, "InstantiateEarthImpactEffects");
    Call(BaseAttack(c, "LongRangeAttack2"), 0.5f, "SpawnGreatSwordFierySlices");
    AnimatorState& counter = BaseAttack(c, "AttackAfterHeavyHit");
    OnEnter(counter, "IsInAttackAnimationTrue");
    // The state and its trigger share a name. This transition lets the counter start straight out
    // of the hit reaction, without passing through Idle first.
    c.When("Big Hit Reaction", "AttackAfterHeavyHit", {If("AttackAfterHeavyHit")});
    // Find fetches dodge states that already exist and hangs the dust on them, so these names must
    // match the existing ones exactly, spaces included.
    for (const char* dodge : {"Dodge Left", "Dodge Right", "Dodge Back"}) Call(c.Find(dodge), 0.1f, "SpawnDodgeDust");
    return c.Done("Idle");
}

std::shared_ptr<const engine::AnimatorController> KuroHadanAnimator() {
    Controller c("Kuro Hadan");
    BaseCommon(c, kWalkSpeed);
    c.Ints({"RandomAttack"});
    BaseAttack(c, "UninterruptedAttack1", true);
    BaseAttack(c, "CloseRangeAttack1");
    BaseAttack(c, "CloseRangeAttack2");
    BaseAttack(c, "CloseRangeAttack3");
    // The second back dodge ends in a counter cut.
    AnimatorState& counter = BaseDodge(c, "Dodge Back 2");
    // BaseDodge hands back a reference to the state held by the controller, so the length is
    // changed in place. The two events below then bound the part of the dodge in which the weapon
    // can hit.
    counter.length = 1.2f;
    At(counter, 0.6f, "AttackTrue");
    At(counter, 0.8f, "AttackFalse");
    return c.Done("Idle");
}

std::shared_ptr<const engine::AnimatorController> SakamotoRoninAnimator() {
    Controller c("Sakamoto Ronin");
    BaseCommon(c, kWalkSpeed);
    Equip(c);
    c.Floats({"Strafe"});
    c.Ints({"RandomAttack"});
    c.Triggers({"GetTired"});
    OnEnter(c.Find("Walk"), "StartedStrafing");
    At(BaseAttack(c, "UninterruptedAttack1", true), 0.4f, "SpawnAttackSlash");
    BaseAttack(c, "CloseRangeAttack1");
    BaseAttack(c, "CloseRangeAttack2");
    // The kick is made with State and not BaseAttack, so its closing events and its way back to
    // Idle are spelled out here. KickAttackFalse comes at 0.6 and again on exit: a kick cut off
    // between 0.35 and 0.6 still ends its hit window.
    AnimatorState& kick = c.State("KickAttack", 1);
    At(kick, 0.35f, "KickAttackTrue");
    At(kick, 0.6f, "KickAttackFalse");
    OnExit(kick, "KickAttackFalse");
    OnExit(kick, "NonInterruptibleFalse");
    OnExit(kick, "IsInAttackAnimationFalse");
    c.After("KickAttack", "Idle");
    // The long sequence that tires it: three slashes thrown from afar.
    AnimatorState& tired = c.State("TiredLongRangeAttack", 3);
    // The slashes are spaced evenly, a quarter of the clip apart. With a length of 3 they fall at
    // 0.6, 1.35 and 2.1.
    At(tired, 0.2f, "SpawnSwordSlash1");
    At(tired, 0.45f, "SpawnSwordSlash2");
    At(tired, 0.7f, "SpawnSwordSlash3");
    // Raised on exit and not at a fixed point, so the boss is told that the sequence is over even
    // when the clip is cut short.
    OnExit(tired, "LongRangeAttackDone");
    OnExit(tired, "IsInAttackAnimationFalse");
    c.When("CloseRangeAttack2", "TiredLongRangeAttack", {If("GetTired")});
    c.After("TiredLongRangeAttack", "Idle");
    for (const char* dodge : {"Dodge Left", "Dodge Right", "Dodge Back"}) Call(c.Find(dodge), 0.1f, "SpawnDodgeDust");
    // The controllers built with Equip start in Unequip Idle, while the others in this group start
    // in Idle. Equip therefore has to stay as long as this start state is named.
    return c.Done("Unequip Idle");
}

std::shared_ptr<const engine::AnimatorController> YasukeMasashigeAnimator() {
    Controller c("Yasuke Masashige");
    // The spear hunter walks on its agent: its clips carry it nowhere.
    BaseCommon(c, 0);
    Call(Equip(c), 0.6f, "EnableWeapon");
    AnimatorState& uninterrupted = BaseAttack(c, "UninterruptedAttack1", true);
    At(uninterrupted, 0.3f, "SpawnFireEffects");
    for (const char* attack : {"CloseRangeAttack1", "CloseRangeAttack2", "CloseRangeAttack3"}) {
        AnimatorState& s = BaseAttack(c, attack);
        Call(s, 0.5f, "ExtendSpear");
        Call(s, 0.9f, "ResetSpear");
    }
    AnimatorState& thrown = BaseAttack(c, "LongRangeAttack1");
    Call(thrown, 0.4f, "SetSpearRotation");
    Call(thrown, 0.6f, "InstantiateDustSlash");
    BaseDodge(c, "Dodge Back 2");
    BaseDodge(c, "Dodge Forward");
    return c.Done("Unequip Idle");
}

std::shared_ptr<const engine::AnimatorController> YasunaTadayukiAnimator() {
    Controller c("Yasuna Tadayuki");
    BaseCommon(c, 0);
    AnimatorState& equip = Equip(c);
    At(equip, 0.5f, "EnableWeaponAndHandEffects");
    Call(BaseAttack(c, "CloseRangeAttack1"), 0.6f, "SpawnAOEAttack");
    AnimatorState& stones = BaseAttack(c, "CloseRangeAttack2");
    Call(stones, 0.6f, "SpawnStoneAttack");
    At(stones, 0.9f, "Teleport");
    AnimatorState& fire = BaseAttack(c, "LongRangeAttack1");
    // The same event is raised twice, so one clip throws two fire balls, 0.5 apart.
    Call(fire, 0.5f, "SpawnFireBall");
    Call(fire, 1.0f, "SpawnFireBall");
    AnimatorState& beams = BaseAttack(c, "LongRangeAttack2");
    Call(beams, 0.5f, "SpawnMagicBeams");
    Call(beams, 1.1f, "SpawnBigFireBall");
    // This state shares its name with the event raised at 0.9 of the stone attack, but no
    // transition here joins the two. The navmesh goes off on entering and comes back on leaving,
    // which also covers a teleport that is cut short.
    AnimatorState& teleport = c.State("Teleport", 1.3f);
    OnEnter(teleport, "DisableNavmesh");
    OnExit(teleport, "EnableNavmesh");
    c.After("Teleport", "Idle");
    return c.Done("Unequip Idle");
}

// The first hunter's events are toggles: each pair is raised on entering and on leaving the state, so a cut
// clip never leaves it immortal or uninterruptible.
std::shared_ptr<const engine::AnimatorController> SurdoiMiAnimator() {
    // Built without BaseCommon or BaseAttack: the parameters, states and transitions are all
    // listed here. A change to those shared helpers does not reach this boss.
    Controller c("Surdoi Mi Lv. 1");
    c.Bools({"Follow", "Dead", "ContinueAttack"});
    c.Triggers({"Attack", "Dodge", "DodgeAttack"});
    c.Ints({"AttackType"});
    c.State("Idle", 1, true);
    c.State("Walk", 1, true, kWalkSpeed);
    c.When("Idle", "Walk", {If("Follow")});
    c.When("Walk", "Idle", {IfNot("Follow")});

    // Builds an attack with its hit window from 0.35 to 0.6 of the clip, and closes the window
    // again on exit in case the clip is cut inside it. It adds no transitions, so the way in and
    // out is left to the caller, who can also hang more events on the returned state.
    const auto attack = [&c](const char* name, float length) -> AnimatorState& {
        AnimatorState& s = c.State(name, length);
        // Call takes a time on the clip's own scale, hence the multiplication, while At takes a
        // share of the clip. For a length of 2 the dodge window opens at 0.5 and the weapon goes
        // live at 0.7; for 1.2 they come at 0.3 and 0.42.
        Call(s, 0.25f * length, "EnablePerfectDodgeDuration", 0.4f);
        At(s, 0.35f, "AttackTrue");
        At(s, 0.6f, "AttackFalse");
        OnExit(s, "AttackFalse");
        OnExit(s, "IsInAttackAnimation");
        return s;
    };
    attack("Attack1", kAttackLength);
    attack("ContinuedAttack", 1.2f);
    attack("Attack3", 1.2f);
    AnimatorState& uninterrupted = attack("Attack 2", 2);
    OnEnter(uninterrupted, "NonInterruptible");
    OnExit(uninterrupted, "NonInterruptible");
    Call(uninterrupted, 1.2f, "InstantiateEarthImpactEffects");
    Call(uninterrupted, 1.2f, "EnableCameraShake", 0);
    // AttackType decides which attack the shared trigger starts. Type 1 begins Attack1 from Idle
    // or Walk; type 2 is answered only while Attack1 plays, and leads on to Attack3. The trigger
    // with type 2 in Idle matches none of these transitions.
    c.When("Idle", "Attack1", {If("Attack"), Equals("AttackType", 1)});
    c.When("Walk", "Attack1", {If("Attack"), Equals("AttackType", 1)});
    c.When("Attack1", "Attack3", {If("Attack"), Equals("AttackType", 2)});
    c.When("Attack1", "ContinuedAttack", {If("ContinueAttack")}, 0.1f);
    c.After("Attack1", "Idle");
    c.After("ContinuedAttack", "Idle");
    c.After("Attack3", "Idle");
    c.After("Attack 2", "Idle");

    AnimatorState& dodge = c.State("Dodge", kDodgeLength);
    OnEnter(dodge, "AttackFalse");
    // Dodge names three things here: the state, the trigger that starts it and the event. The
    // event is raised once on entering and once on leaving, and both are needed for the toggle to
    // end where it began.
    OnEnter(dodge, "Dodge");
    OnExit(dodge, "Dodge");
    OnExit(dodge, "IsInAttackAnimation");
    c.When("", "Dodge", {If("Dodge")});
    attack("DodgeAttack", 1.2f);
    c.When("Dodge", "DodgeAttack", {If("DodgeAttack")});
    c.When("Idle", "DodgeAttack", {If("DodgeAttack")});
    c.After("Dodge", "Idle");
    c.After("DodgeAttack", "Idle");

    for (const char* reaction :
         {"Big_From_Right", "Big_From_Left", "Big_From_Front", "Big Hit Reaction", "Knockdown Reaction 1"}) {
        AnimatorState& s = c.State(reaction, kReactionLength);
        // A hit can break off an attack while the weapon is live, so the reaction switches the
        // weapon off as it starts.
        OnEnter(s, "AttackFalse");
        OnExit(s, "IsInAttackAnimation");
        c.After(reaction, "Idle");
    }
    // Unlike the attacks and reactions, Death gets no After, so the end of its clip does not lead
    // back to Idle.
    c.State("Death", 2);
    c.When("", "Death", {If("Dead")});
    return c.Done("Idle");
}

}  // namespace boss_scenes
