// The melee enemies' templates: the root's components as the behaviour finds them, the humanoid bones, the
// weapons with their hit boxes and trails, the effects, the loot drop and the overhead HUD.
#include "scenes/enemies/MeleeEnemies.h"

#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "scenes/CombatTemplates.h"

namespace enemy_scenes {

namespace {

using Type = EnemyAI::EnemyType;

// The hit box hangs on the root, not on the blade, so its reach does not depend on the swing.
// Centred 1.25 ahead and 2 long, it covers 0.25 to 2.25.
void AddSword(EnemyAI& enemy, engine::GameObject& root, engine::Transform& hand) {
    auto& sword = Child(hand.gameObject(), "Sword");
    enemy.Sword = &sword;
    enemy.SwordTrail = Trail(sword);
    auto& sheath = Child(root, "SwordSheath", {-0.2f, 1, 0});
    Child(sheath, "SheathedSword");
    enemy.SwordSheath = &sheath;
    enemy.SwordHitBox = &HitBoxObject(root, "SwordHitBox", {0, 1.1f, 1.25f});
}

void AddDualSwords(EnemyAI& enemy, engine::GameObject& root, engine::Transform& right) {
    // Looked up beside the right hand, so both hands must share a parent and the left one must
    // exist: it is used without a null test.
    engine::Transform* left = right.parent()->Find("LeftHand");
    // The four lists run in parallel: index 0 is the right hand's "DualSword1" with its box at
    // 0.3, index 1 the left's "DualSword2" at -0.3. The boxes are 0.6 wide, so they meet in the
    // middle.
    for (int i = 0; i < 2; ++i) {
        auto& sword = Child(i == 0 ? right.gameObject() : left->gameObject(), "DualSword" + std::to_string(i + 1));
        enemy.DualSwords.emplace_back(&sword);
        enemy.DualSwordsTrail.push_back(Trail(sword));
        enemy.DualSwordsInHolder.emplace_back(&Child(root, "DualSwordInHolder" + std::to_string(i + 1), {0, 1.2f, -0.2f}));
        enemy.DualSwordsHitBoxes.emplace_back(
            &HitBoxObject(root, "DualSwordHitBox" + std::to_string(i + 1), {i == 0 ? 0.3f : -0.3f, 1.1f, 1.25f}));
    }
}

void AddGreatSword(EnemyAI& enemy, engine::GameObject& root, engine::Transform& hand) {
    // The great sword sits in a grip of its own, which the second great-sword controller turns.
    auto& grip = Child(hand.gameObject(), "GreatSwordGrip");
    auto& sword = Child(grip, "GreatSword");
    enemy.GreatSword = &sword;
    enemy.GreatSwordTrail = Trail(sword);
    enemy.GreatSwordHolder = &Child(root, "GreatSwordHolder", {0, 1.3f, -0.2f});
    enemy.GreatSwordHitBox = &HitBoxObject(root, "GreatSwordHitBox", {0, 1.1f, 1.35f});
}

}  // namespace

void BuildMeleeEnemy(engine::GameObject& root, const MeleeKind& kind) {
    engine::Transform& hand = HumanoidBones(root);
    EnemyBody body;
    body.controller = MeleeAnimatorController(kind.controller);
    body.eventSlots = EnemyAI::kAnimationEventSlots;
    body.level = kind.level;
    BuildEnemyRoot(root, body);

    auto* enemy = root.AddComponent<EnemyAI>();
    enemy->enemyType = kind.type;
    enemy->Patrol = kind.patrol;
    enemy->RunAfterOpponent = kind.runAfterOpponent;
    // Computed once from where the root stands now, so the root must be placed before it is built;
    // moving it later leaves the patrol point behind.
    enemy->PatrolPosition = root.transform().position() + kind.patrolOffset;
    AddSharedEffects(*enemy, root);
    enemy->KickHitEffects = templates::Effect("KickHitEffects", 1);
    enemy->EarthImpactEffects = templates::Effect("EarthImpactEffects", 1.5);
    enemy->DustExplosionEffects = templates::Effect("DustExplosionEffects", 1.5);
    enemy->PoisonBullet = templates::Effect("PoisonBullet", 3);

    // Weapons: the kinds that choose by controller carry every set, the others theirs only.
    const std::string& controller = kind.controller;
    // The controller's name decides the set, and case counts. "Great" wins over "Dual" if a name
    // holds both, and a name with neither means the single sword.
    const bool great = controller.find("Great") != std::string::npos;
    const bool dual = !great && controller.find("Dual") != std::string::npos;
    const bool everySet = kind.type == Type::Normal || (kind.type == Type::Gopher && dual);
    // The tests are independent, so sets add up: an Assassin with a dual controller gets the sword
    // and the pair, a Gopher with the same controller gets all three, and a Fat with a great one
    // gets just the great sword.
    if (everySet || (!great && !dual) || kind.type == Type::Assassin) AddSword(*enemy, root, hand);
    if (everySet || dual) AddDualSwords(*enemy, root, hand);
    if (everySet || great) AddGreatSword(*enemy, root, hand);
    if (kind.type == Type::Fat) {
        auto& foot = HitBoxObject(root, "FootHitBox", {0, 0.4f, 1.2f});
        // The behaviour keeps the component here, where the weapons' boxes are kept as objects.
        enemy->FootHitBox = foot.GetComponent<engine::HitBox>();
    }
    BuildEnemyHud(root);
}

}  // namespace enemy_scenes

namespace templates {

engine::Template MeleeEnemy(std::string name, enemy_scenes::MeleeKind kind) {
    return {std::move(name), [kind](engine::GameObject& root) { enemy_scenes::BuildMeleeEnemy(root, kind); }};
}

// Being Normal, it carries every weapon set although its controller is the sword's. Members of the
// kind not listed here keep their defaults.
engine::Template PracticeEnemy() {
    return MeleeEnemy("PracticeEnemy", {EnemyAI::EnemyType::Normal, enemy_scenes::kSwordController, 10});
}

}  // namespace templates
