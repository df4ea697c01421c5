// The gunmen's templates and their animator controller: the long gun in the hand with its blow's hit box and on
// the back, the hand gun and its holster, the kick's hit box, the three bullets, and the clips that show the
// guns, fire them and open the hit boxes.
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/Bullet.h"
#include "scenes/CombatTemplates.h"
#include "scenes/enemies/EnemyAnimatorParts.h"
#include "scenes/enemies/EnemyKinds.h"
#include "scenes/enemies/EnemyParts.h"

namespace enemy_scenes {

namespace {

using namespace animator_parts;

// Written over the damage HitBoxObject leaves on the long gun's box; the kick's box keeps what
// that helper gave it.
constexpr float kGunBlowDamage = 12;
constexpr float kBulletDamage = 8;
// Metres per physics step: slow enough that its trigger meets a body it passes through.
constexpr float kBulletSpeed = 0.5f;
// Counted on the bullet's root, so the flash and the flying part go together, also when the shot
// meets nothing.
constexpr double kBulletLifetime = 5;
// Offset of the flying part from the bullet's root: a root placed at the shooter's feet sends the
// shot off 1.4 up and 0.6 ahead.
constexpr engine::Vector3 kMuzzle{0.2f, 1.4f, 0.6f};

// A bullet: its root the muzzle flash, its child "FireBullet" the flying part with its hit box.
engine::Template EnemyBullet(const char* name) {
    // The builder captures nothing: the name only labels the template, so the gunmen's three
    // bullets share one build, speed and damage.
    return {name, [](engine::GameObject& root) {
                root.AddComponent<engine::ParticleSystem>();
                auto& fire = Child(root, "FireBullet", kMuzzle);
                auto* body = fire.AddComponent<engine::Rigidbody>();
                // Kinematic and without gravity, so no force bends its path; the pace is the one
                // handed to Bullet below.
                body->isKinematic = true;
                body->useGravity = false;
                auto* sphere = fire.AddComponent<engine::SphereCollider>();
                sphere->radius = 0.1f;
                sphere->isTrigger = true;
                auto* box = fire.AddComponent<engine::HitBox>();
                box->tags = {"Player", "CompanionAI"};
                box->damage.damageValue = kBulletDamage;
                box->damage.reactionID = 1;
                fire.AddComponent<::Bullet>()->BulletSpeed = kBulletSpeed;
                engine::Destroy(&root, kBulletLifetime);
            }};
}

// The states a hit, a side effect or a death goes to leave no blow or hit box running.
void EndsAttacks(engine::AnimatorState& s) {
    // Appended, so events the state already has are kept. They are raised on entering, so they do
    // not depend on the earlier clip reaching its own "AttackFalse".
    for (const char* event : {"AttackFalse", "InterruptibleFalse"}) s.receiverEvents.push_back(OnEnter(event));
}

// A shot shows its gun, fires halfway and hides the gun again. Call takes seconds, hence the
// fractions times the length: the 0.8 s hand gun shot shows at 0.04 s, fires at 0.4 s and hides at
// 0.76 s.
engine::AnimatorState Shot(std::string name, float length, const char* show, const char* fire, const char* hide) {
    engine::AnimatorState s = State(std::move(name), length);
    s.events = {Call(0.05f * length, show), Call(0.5f * length, fire), Call(0.95f * length, hide)};
    return s;
}

}  // namespace

// Movement and reactions play in the base layer, attacks and dodges in the upper one, so a gunman
// can shoot while it walks or aims. The name is all that differs between the controllers built
// here; their graphs are the same.
std::shared_ptr<const engine::AnimatorController> GunAnimatorController(const std::string& name) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    Bools(*c, {"Relax", "Follow", "Run", "Engage", "isStaggered", "Dead"});
    Triggers(*c, {"Attack", "MeleeAttack", "Dodge", "Walk"});
    Ints(*c, {"AttackType", "MeleeAttackType", "DodgeDirection"});

    engine::AnimatorLayer base;
    base.name = "Base Layer";
    base.defaultState = "Relax";
    auto& states = base.states;
    states.push_back(State("Relax", 2, true));
    engine::AnimatorState idle = State("Idle", 1, true);
    EndsAttacks(idle);
    idle.receiverEvents.push_back(OnEnter("isGettingDamageFalse"));
    states.push_back(idle);
    states.push_back(State("Walk", 1, true));
    states.push_back(State("Run", 0.7f, true));
    states.push_back(State("Aim", 1, true));
    // No transition below leads into these reactions, so they have to be entered by name from
    // outside the graph; the transitions only bring them back.
    AddHitReactions(states,
                    {{"Big_From_Right", 0.7f}, {"Big_From_Left", 0.7f}, {"Big_From_Front", 0.7f},
                     {"Big Hit Reaction", 0.9f}, {"Knockdown Reaction 1", 2.0f}},
                    EndsAttacks);
    AddItemReactions(states, EndsAttacks);
    AddDeaths(states, EndsAttacks);
    auto& t = base.transitions;
    t.push_back(When("", "Death", {Is("Dead")}));
    t.push_back(When("Relax", "Idle", {Not("Relax")}));
    t.push_back(When("Idle", "Relax", {Is("Relax")}));
    // Idle is the hub. Walk may pass straight to Run, but Run goes back through Idle: with
    // "Follow" still set when "Run" clears, the path is Run, Idle, Walk.
    t.push_back(When("Idle", "Walk", {Is("Follow")}));
    t.push_back(When("Idle", "Run", {Is("Run")}));
    t.push_back(When("Idle", "Aim", {Is("Engage")}));
    t.push_back(When("Walk", "Run", {Is("Run")}));
    t.push_back(When("Walk", "Idle", {Not("Follow")}));
    t.push_back(When("Run", "Idle", {Not("Run")}));
    t.push_back(When("Aim", "Idle", {Not("Engage")}));
    // Spelled out by name: a reaction added above needs its name here too, or it has no way back
    // to Idle. Death is left out on purpose, as nothing leads out of it.
    for (const char* done : {"Big_From_Right", "Big_From_Left", "Big_From_Front", "Big Hit Reaction",
                             "Knockdown Reaction 1", "Smoked", "Paralyzed", "Befriended"})
        t.push_back(AfterClip(done, "Idle"));
    // The references to its states and transitions point into this layer, so everything must be
    // added before the move.
    c->layers.push_back(std::move(base));

    // The upper body: the shots by "AttackType", the kick and the gun's blow by "MeleeAttackType", the dodges and
    // side walks by "DodgeDirection". Its weight goes at a finisher death.
    engine::AnimatorLayer upper;
    upper.name = "UpperBody";
    upper.defaultState = "Empty";
    auto& u = upper.states;
    u.push_back(State("Empty", 1, true));
    u.push_back(Shot("HandGunShot", 0.8f, "EnableHandGun", "ShootHandGun", "DisableHandGun"));
    u.push_back(Shot("GunShot", 1.0f, "EnableBigGun", "Shoot", "DisableBigGun"));
    u.push_back(Shot("GunShotKneel", 1.2f, "EnableBigGun", "Shoot", "DisableBigGun"));
    u.push_back(Shot("RifleShot", 1.5f, "EnableBigGun", "ShootRifle", "DisableBigGun"));
    // Up close the long-range gunman clubs with its gun, through every hit.
    engine::AnimatorState strike = State("GunStrike", 0.8f);
    // At takes a fraction of the clip, unlike Call. In these 0.8 s the blow is live from 0.24 s to
    // 0.48 s and the gun is put away at 0.76 s.
    strike.receiverEvents = {At("EnableWeapon", 0), At("InterruptibleTrue", 0.05f), At("AttackTrue", 0.3f),
                             At("AttackFalse", 0.6f), At("InterruptibleFalse", 0.9f), At("DisableWeapon", 0.95f)};
    u.push_back(strike);
    // The name comes from the behaviour's own constant, so the state and the code that refers to
    // it cannot drift apart.
    engine::AnimatorState kick = State(std::string(GunEnemyAI::kFootAttackState), 0.9f);
    kick.receiverEvents = {At("FootAttack", 0.3f), At("AttackFalse", 0.6f)};
    // In seconds, while the line above counts in fractions: the foot strikes at 0.27 s of the 0.9
    // s clip, the effect follows at 0.3 s and the blow ends at 0.54 s.
    kick.events = {Call(0.3f, "KickEffects")};
    u.push_back(kick);
    engine::AnimatorState blow = State("Gun Melee Attack", 0.9f);
    blow.receiverEvents = {At("EnableWeapon", 0), At("MeleeAttack", 0.35f), At("AttackFalse", 0.6f),
                           At("DisableWeapon", 0.95f)};
    u.push_back(blow);
    // The order is the meaning of "DodgeDirection": 0 back, 1 left, 2 right, 3 walk left, 4 walk
    // right. Reordering the rows changes which clip a number plays.
    const std::pair<const char*, float> dodges[] = {{"DodgeBack", 0.7f}, {"DodgeLeft", 0.7f}, {"DodgeRight", 0.7f},
                                                    {"WalkLeft", 1.2f}, {"WalkRight", 1.2f}};
    for (const auto& [dodge, length] : dodges) u.push_back(State(dodge, length));

    auto& ut = upper.transitions;
    // "AttackType" counts from 1, the array from 0: type 4 picks shots[3], "RifleShot". Type 0
    // matches no shot, and a new shot needs both an entry here and a higher bound in the loop.
    const char* shots[] = {"HandGunShot", "GunShot", "GunShotKneel", "RifleShot", "GunStrike"};
    for (int type = 1; type <= 5; ++type) ut.push_back(When("Empty", shots[type - 1], {Is("Attack"), Equals("AttackType", type)}));
    ut.push_back(When("Empty", std::string(GunEnemyAI::kFootAttackState), {Is("MeleeAttack"), Equals("MeleeAttackType", 0)}));
    ut.push_back(When("Empty", "Gun Melee Attack", {Is("MeleeAttack"), Equals("MeleeAttackType", 1)}));
    for (int direction = 0; direction < 3; ++direction)
        ut.push_back(When("Empty", dodges[direction].first, {Is("Dodge"), Equals("DodgeDirection", direction)}));
    // The side walks need the "Walk" trigger beside "Dodge"; direction 3 with "Dodge" alone starts
    // nothing.
    for (int direction = 3; direction < 5; ++direction)
        ut.push_back(When("Empty", dodges[direction].first, {Is("Dodge"), Is("Walk"), Equals("DodgeDirection", direction)}));
    // Runs after all the upper states are in, so each of them but "Empty" gets its way back
    // without being listed. It reads one vector and grows another, which keeps the iteration
    // valid.
    for (const auto& state : u)
        if (state.name != "Empty") ut.push_back(AfterClip(state.name, "Empty"));
    c->layers.push_back(std::move(upper));
    return c;
}

// The bones come first because the guns hang from the hand they return, and the behaviour must
// exist before the shared effects can be attached to it.
void BuildGunEnemy(engine::GameObject& root, const GunKind& kind) {
    engine::Transform& hand = HumanoidBones(root);
    EnemyBody body;
    body.controller = GunAnimatorController(kind.longRange ? kLongRangeGunController : kGunController);
    // Taken from the behaviour, so the receiver has as many slots as that class counts on rather
    // than the body's default 13.
    body.eventSlots = GunEnemyAI::kAnimationEventSlots;
    body.level = kind.level;
    BuildEnemyRoot(root, body);

    auto* enemy = root.AddComponent<GunEnemyAI>();
    enemy->enemyType = kind.type;
    enemy->RunAfterOpponent = kind.runAfterOpponent;
    AddSharedEffects(*enemy, root);
    enemy->KickHitEffects = templates::Effect("KickHitEffects", 1);
    enemy->Bullet = EnemyBullet("Bullet");
    enemy->RifleBullet = EnemyBullet("RifleBullet");
    enemy->HandGunBullet = EnemyBullet("HandGunBullet");

    // The long gun's blow reaches ahead of the gunman from its hand.
    auto& gun = Child(hand.gameObject(), "Weapon2");
    // Hung on the gun, so the box moves with the hand. The helper's object must carry a HitBox,
    // since the result is used without a null test.
    HitBoxObject(gun, "Weapon2HitBox", {-0.4f, -0.3f, 1.0f}).GetComponent<engine::HitBox>()->damage.damageValue =
        kGunBlowDamage;
    enemy->Weapon2 = &gun;
    // The holders hang on the root and not on the hand, so a stowed gun keeps its place while the
    // arm moves.
    enemy->WeaponHolder2 = &Child(root, "WeaponHolder2", {0, 1.3f, -0.2f});
    enemy->HandGun = &Child(hand.gameObject(), "HandGun");
    enemy->HandGunHolder = &Child(root, "HandGunHolder", {0.25f, 0.9f, 0});
    enemy->HitBox = &HitBoxObject(root, "HitBox", {0, 0.6f, 1.1f}, {0.5f, 0.5f, 1.6f});
    BuildEnemyHud(root);
}

}  // namespace enemy_scenes

namespace templates {

// The kind is captured by copy, so the template can be built long after the caller's value is
// gone.
engine::Template GunEnemy(std::string name, enemy_scenes::GunKind kind) {
    return {std::move(name), [kind](engine::GameObject& root) { enemy_scenes::BuildGunEnemy(root, kind); }};
}

}  // namespace templates
