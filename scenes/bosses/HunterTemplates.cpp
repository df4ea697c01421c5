// The six hunters the arena sends, in the order of its `Hunters` list. Each is a boss body with the hunter's own
// component, its extra parts and effects; the names are the save's keys ("Kuro Hadan" + "One").
#include <string>
#include <vector>

#include "bosses/KotaruOyaji.h"
#include "bosses/KuroHadan.h"
#include "bosses/SakamotoRonin.h"
#include "bosses/SurdoiMi.h"
#include "bosses/YasukeMasashige.h"
#include "bosses/YasunaTadayuki.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/effects/ProjectileMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/CombatTemplates.h"
#include "scenes/bosses/BossScenes.h"

namespace templates {

namespace {

using boss_scenes::BodyLayout;
using boss_scenes::BuildBossBody;
using boss_scenes::Part;

// A spell that flies by itself, hurting the player's side.
engine::Template FireBall() {
    // A fire ball is moved by its ProjectileMover and not by physics, and it hurts through a
    // trigger, so it passes through what it touches instead of pushing it. Nothing in the building
    // steps aims it, so its direction has to come from how the root is placed when it is created.
    return {"FireBall", [](engine::GameObject& root) {
                auto* body = root.AddComponent<engine::Rigidbody>();
                // Kinematic and without gravity, so neither forces nor falling disturb the path
                // the mover gives it.
                body->isKinematic = true;
                body->useGravity = false;
                auto* sphere = root.AddComponent<engine::SphereCollider>();
                sphere->radius = 0.4f;
                sphere->isTrigger = true;
                auto* hit = root.AddComponent<engine::HitBox>();
                // Only objects with these tags are meant to be hurt, which leaves other enemies
                // out.
                hit->tags = {"Player", "CompanionAI"};
                hit->damage.damageValue = 20;
                hit->damage.reactionID = 1;
                root.AddComponent<engine::ParticleSystem>();
                root.AddComponent<engine::ProjectileMover>()->speed = 12;
                // Bounds the life of a ball that hits nothing. At speed 12 for 4 seconds it covers
                // about 48 units, so a change to the speed also changes its reach.
                engine::Destroy(&root, 4);
            }};
}

}  // namespace

engine::Template KotaroOyaji() {
    // The name is spelled differently from the class KotaruOyaji. As it serves as a save key,
    // bringing the two into line would lose the link to existing saves.
    return {"Kotaro Oyaji", [](engine::GameObject& root) {
                const auto body = BuildBossBody(root, BodyLayout{boss_scenes::KotaroOyajiAnimator(), 15});
                // Placed beside and ahead of the root and not on a bone, so the animation of the
                // body does not carry it. The blood is a child of the gopher and therefore moves
                // and switches off with it.
                engine::GameObject& gopher = Part(root, "DeadGopher", {0.8f, 0, 1});
                engine::GameObject& blood = Part(gopher, "BloodEffects");
                blood.AddComponent<engine::ParticleSystem>();
                auto* boss = root.AddComponent<KotaruOyaji>();
                boss_scenes::TakeBody(*boss, body);
                boss->OpponentDetectedSFX = engine::MakeAudioClip("KotaroOyajiDetected", 1.5);
                boss->EarthImpactEffects = Effect("EarthImpactEffects", 2);
                boss->FierySlashesEffects = Effect("FierySlashesEffects", 2);
                boss->SparkEffects = Effect("SparkEffects", 1);
                boss->UninterruptedSlashEffects = Effect("UninterruptedSlashEffects", 1.5);
                boss->DodgeDustEffects = Effect("DodgeDustEffects", 1);
                boss->DeadGopher = &gopher;
                boss->BloodEffects = &blood;
            }};
}

engine::Template KuroHadan() {
    return {"Kuro Hadan", [](engine::GameObject& root) {
                const auto body = BuildBossBody(root, BodyLayout{boss_scenes::KuroHadanAnimator(), 13});
                // The second katana's box goes on the left hand, so it follows that hand through
                // the attack clips. The bone is kept in a variable because the trail is looked up
                // under it further down.
                engine::Transform& leftHand = boss_scenes::Bone(root, "LeftHand");
                engine::GameObject& left = boss_scenes::ExtraHitBox(leftHand, "LeftHandKatanaDamageCollider", true);
                // The class is named with leading colons because KuroHadan alone means this
                // template function here.
                auto* boss = root.AddComponent<::KuroHadan>();
                boss_scenes::TakeBody(*boss, body);
                boss->LeftHandKatanaDamageCollider = &left;
                // The trail is found by the hit box's name with "Trail" added, so renaming the box
                // above means renaming it here too. ExtraHitBox has to run first, with true as its
                // last argument, for the trail to be there; the result of Find is used without a
                // check.
                boss->LeftHandKatanaTrail =
                    leftHand.Find("LeftHandKatanaDamageColliderTrail")->gameObject().GetComponent<engine::TrailRenderer>();
            }};
}

engine::Template SakamotoRonin() {
    // The name holds the long "ō", and as a save key it has to match letter for letter wherever it
    // is written.
    return {"Sakamoto Rōnin", [](engine::GameObject& root) {
                const auto body = BuildBossBody(root, BodyLayout{boss_scenes::SakamotoRoninAnimator(), 23});
                engine::Transform& hand = boss_scenes::Bone(root, "RightHand");
                // The handle hangs from the hips and the blade from the right hand, as two
                // separate objects, so the boss can show or hide either without touching the
                // other.
                engine::GameObject& handle = Part(boss_scenes::Bone(root, "Hips"), "KatanaHandle", {0.3f, 0, 0});
                engine::GameObject& blade = Part(hand, "KatanaBlade", {0, 0, 0.5f});
                engine::GameObject& foot = boss_scenes::ExtraHitBox(boss_scenes::Bone(root, "Hips"), "FootHitBox", false);
                auto* boss = root.AddComponent<::SakamotoRonin>();
                boss_scenes::TakeBody(*boss, body);
                boss->KatanaHandle = &handle;
                boss->KatanaBlade = &blade;
                boss->FootHitBox = &foot;
                boss->DodgeDustEffects = Effect("DodgeDustEffects", 1);
                boss->UninterruptedAttackSlash = Effect("UninterruptedAttackSlash", 1.5);
                // The list holds the slashes in the order of their numbers, so index 0 is
                // "SwordSlash1" and index 2 is "SwordSlash3".
                boss->SwordSlashes = {Effect("SwordSlash1", 1.5), Effect("SwordSlash2", 1.5), Effect("SwordSlash3", 1.5)};
            }};
}

engine::Template SurdoiMiLv1() {
    // The name comes from the class's own constant, so code that looks the hunter up through that
    // constant keeps matching if it changes.
    return {std::string(SurdoiMi::kObjectName), [](engine::GameObject& root) {
                BodyLayout layout{boss_scenes::SurdoiMiAnimator(), 5};
                // The only hunter of the six that changes the layout's defaults: it gets neither
                // an agent nor the stagger parts. It also gets no effects or extra parts here.
                layout.agent = false;
                layout.staggerParts = false;
                const auto body = BuildBossBody(root, layout);
                auto* boss = root.AddComponent<SurdoiMi>();
                boss_scenes::TakeBody(*boss, body);
            }};
}

engine::Template YasukeMasashige() {
    return {"Yasuke Masashige", [](engine::GameObject& root) {
                const auto body = BuildBossBody(root, BodyLayout{boss_scenes::YasukeMasashigeAnimator(), 16});
                engine::Transform& hand = boss_scenes::Bone(root, "RightHand");
                // The mesh hangs from a bone of its own, 0.8 units out from the hand, and the boss
                // receives both. Turning or moving the bone swings the whole spear, while the mesh
                // can be changed by itself.
                engine::GameObject& bone = Part(hand, "SpearBone");
                engine::GameObject& mesh = Part(bone, "WeaponMesh", {0, 0, 0.8f});
                mesh.AddComponent<engine::Renderer>();
                auto* boss = root.AddComponent<::YasukeMasashige>();
                boss_scenes::TakeBody(*boss, body);
                boss->WeaponMesh = &mesh;
                boss->weaponBone = &bone.transform();
                boss->FireEffects = Effect("FireEffects", 2);
                boss->DustSlashEffects = Effect("DustSlashEffects", 1.5);
            }};
}

engine::Template YasunaTadayuki() {
    return {"Yasuna Tadayuki", [](engine::GameObject& root) {
                const auto body = BuildBossBody(root, BodyLayout{boss_scenes::YasunaTadayukiAnimator(), 20});
                // The two effects sit on opposite hands, so each follows its own bone. The boss
                // keeps the objects and not their particle systems, which lets it switch each one
                // as a whole.
                engine::GameObject& amulet = Part(boss_scenes::Bone(root, "RightHand"), "WeaponAmuletEffects");
                amulet.AddComponent<engine::ParticleSystem>();
                engine::GameObject& hands = Part(boss_scenes::Bone(root, "LeftHand"), "HandEffects");
                hands.AddComponent<engine::ParticleSystem>();
                auto* boss = root.AddComponent<::YasunaTadayuki>();
                boss_scenes::TakeBody(*boss, body);
                // The root needs a child named "Body", since the result of Find is used at once;
                // without a skinned renderer on it the list simply gains nothing.
                if (auto* skin = root.transform().Find("Body")->gameObject().GetComponent<engine::SkinnedMeshRenderer>())
                    boss->Body.push_back(skin);
                boss->WeaponAmuletEffects = &amulet;
                boss->HandEffects = &hands;
                boss->TeleportEffects = Effect("TeleportEffects", 1.5);
                // This stores the template, not a ball. Nothing flies until the boss creates an
                // object from it, and each ball then gets its own hit box and lifetime.
                boss->FireBall = FireBall();
                boss->AOEAttack = Effect("AOEAttack", 2);
                boss->MagicBeams = Effect("MagicBeams", 2);
                boss->StoneAttack = Effect("StoneAttack", 2);
            }};
}

// The position in the list matters to whoever picks by index: "Kotaro Oyaji" is 0 and "Yasuna
// Tadayuki" is 5. Inserting a hunter in the middle shifts those after it. The templates are made
// afresh on each call.
std::vector<engine::Template> Hunters() {
    return {KotaroOyaji(), KuroHadan(), SakamotoRonin(), SurdoiMiLv1(), YasukeMasashige(), YasunaTadayuki()};
}

}  // namespace templates
