// The parts every boss object carries, and the canvases a boss fight shows.
#include <string>

#include "bosses/BaseBossAI.h"
#include "bosses/SurdoiMi.h"
#include "enemies/EnemyPreferences.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "scenes/CombatTemplates.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"
#include "scenes/bosses/BossScenes.h"
#include "scenes/hud/HudParts.h"
#include "scenes/world/LootScenes.h"

namespace boss_scenes {

namespace {

constexpr int kMaximumHealth = 1000;
constexpr double kUninterruptedWarningSeconds = 1.5;
// One above the ordinary HUD, so the boss bar is drawn over it where they overlap.
constexpr int kBossHudOrder = ui_build::kHudOrder + 1;
// Below the rate-us pop-up, which sits above the loading screen.
constexpr int kBossDeadCanvasOrder = ui_build::kFadeOrder - 1;
constexpr int kHuntedMessageOrder = ui_build::kWorldPromptOrder;

// The text starts empty. TakeBar later finds these labels by object name, so the name is what ties
// a label to its field on the boss.
engine::Text* Label(const std::string& name, engine::Transform& parent, engine::Vector2 at, int size = 28) {
    return ui_build::AddText(ui_build::RectObject(name, parent, at, {300, 40}), "", size);
}

engine::GameObject& Picture(const std::string& name, engine::Transform& parent, engine::Vector2 at,
                            engine::Vector2 size, engine::Color color) {
    auto& object = ui_build::RectObject(name, parent, at, size);
    ui_build::AddImage(object, color, false);
    return object;
}

}  // namespace

engine::GameObject& Part(engine::Transform& parent, std::string name, engine::Vector3 at) {
    auto& object = engine::Engine::Current().CreateGameObject(std::move(name), &parent);
    // The position is local to the parent, so the offsets of nested parts add up.
    object.transform().SetLocalPosition(at);
    return object;
}

engine::GameObject& Part(engine::GameObject& parent, std::string name, engine::Vector3 at) {
    return Part(parent.transform(), std::move(name), at);
}

// Walks the tree depth first and returns the first match, testing a child's name before going down
// into it. With duplicate names, a deep match in an earlier branch wins over a shallow one in a
// later branch. The root's own name is not tested.
engine::Transform& Bone(engine::GameObject& root, const std::string& name) {
    engine::Transform* found = nullptr;
    // The lambda has to call itself, which is why it is held in a std::function and captured by
    // reference. Once found is set, the loop condition ends the search at every level.
    std::function<void(engine::Transform&)> search = [&](engine::Transform& t) {
        for (int i = 0; i < t.childCount() && !found; ++i) {
            engine::Transform* child = t.GetChild(i);
            if (child->gameObject().name() == name) found = child;
            else search(*child);
        }
    };
    search(root.transform());
    // An unknown name gives the root and no error, so a part meant for a misspelled bone ends up
    // hanging from the boss's root.
    return found ? *found : root.transform();
}

engine::GameObject& ExtraHitBox(engine::Transform& parent, std::string name, bool trail) {
    // The offset of 0.6 is half the box's depth of 1.2, so the box begins at the parent's origin
    // and reaches 1.2 forward.
    engine::GameObject& box = Part(parent, std::move(name), {0, 0, 0.6f});
    auto* area = box.AddComponent<engine::BoxCollider>();
    area->size = {0.4f, 0.4f, 1.2f};
    // A trigger reports overlaps without pushing what it touches.
    area->isTrigger = true;
    auto* hit = box.AddComponent<engine::HitBox>();
    hit->tags = {"Player", "CompanionAI"};
    hit->damage.damageValue = 15;
    hit->damage.reactionID = 1;
    // The name was moved into Part above, so it is read back from the box. The trail hangs under
    // the same parent and not under the box, so switching the box object off does not switch off
    // the trail object.
    if (trail) Part(parent, box.name() + "Trail").AddComponent<engine::TrailRenderer>();
    return box;
}

// Builds the object tree and returns plain pointers into it. The parts belong to the engine's
// hierarchy under the root; BossBody owns nothing and is meant to be passed on to TakeBody once
// the boss component exists.
BossBody BuildBossBody(engine::GameObject& root, const BodyLayout& layout) {
    BossBody body;
    root.SetTag("Enemy");
    root.SetLayer(engine::Layers::Enemy);
    // The preferences start before the boss: a boss at level 0 takes its health from the boss's own start.
    auto* preferences = root.AddComponent<EnemyPreferences>();
    preferences->isBoss = true;
    preferences->Level = 0;

    // Each bone's offset is relative to the one above: 0.9, 0.2 and 0.3 put the chest at 1.4, the
    // hands at the same height and the head at 1.8, which is also the top of the capsule below.
    engine::GameObject& hips = Part(root, "Hips", {0, 0.9f, 0});
    engine::GameObject& spine = Part(hips, "Spine", {0, 0.2f, 0});
    engine::GameObject& chest = Part(spine, "Chest", {0, 0.3f, 0});
    Part(chest, "Head", {0, 0.4f, 0});
    Part(chest, "LeftHand", {-0.5f, 0, 0.3f});
    engine::GameObject& rightHand = Part(chest, "RightHand", {0.5f, 0, 0.3f});
    preferences->BodyRenderer = &Part(root, "Body");
    preferences->BodyRenderer->AddComponent<engine::SkinnedMeshRenderer>()->boundsOffset = {0, 0.9f, 0};

    auto* animator = root.AddComponent<engine::Animator>();
    animator->humanoid = true;
    animator->SetController(layout.animator);
    root.AddComponent<engine::Health>()->SetMaxHealth(kMaximumHealth);
    root.AddComponent<engine::AnimationEventReceiver>()->SetEntryCount(layout.receiverEntries);
    if (layout.agent) root.AddComponent<engine::NavMeshAgent>()->speed = 1.5f;
    auto* rigidbody = root.AddComponent<engine::Rigidbody>();
    // A kinematic body is not pushed about by collisions or gravity, so the boss's place is
    // decided by its agent, its clips or its code.
    rigidbody->isKinematic = true;
    rigidbody->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    // Half the height of 1.8, so the capsule stands on the root's origin and reaches from 0 to
    // 1.8.
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.35f;
    capsule->height = 1.8f;

    // No trail is asked for, because it would be called WeaponDamageColliderTrail. TakeBar looks
    // for WeaponTrail beside the weapon, and the next line makes it under that name.
    body.weapon = &ExtraHitBox(rightHand.transform(), "WeaponDamageCollider", false);
    Part(rightHand, "WeaponTrail").AddComponent<engine::TrailRenderer>();

    auto& hud = ui_build::CanvasObject("BossHud", kBossHudOrder, &root.transform());
    auto& bar = ui_build::RectObject("HealthBar", hud.transform(), {0, -440}, {900, 30});
    ui_build::AddImage(bar, engine::Color(0.5f, 0, 0, 1), false);
    hud_parts::AddAnimator(bar, "BossHealthBar", {{"Idle", true}, {"HealthBarDamageAnim", false}}, {});
    // The names of these three labels must match the ones TakeBar looks up; a rename has to be
    // made in both places.
    Label("EnemyName", bar.transform(), {0, 40});
    Label("CurrentHealth", bar.transform(), {-60, -40});
    Label("MaximumHealth", bar.transform(), {60, -40});
    body.healthBar = &bar;

    engine::GameObject& warning = Picture("UnInterruptedImage", hud.transform(), {0, -380}, {80, 80}, {1, 0.2f, 0, 1});
    auto* sound = warning.AddComponent<engine::AudioSource>();
    sound->clip = engine::MakeAudioClip("UnInterruptedAttackWarning", kUninterruptedWarningSeconds);
    // The warning is hidden until something activates it. The boss gets the object itself, so
    // picture and sound are reached through one pointer.
    warning.SetActive(false);
    body.uninterruptedImage = &warning;
    // Without these parts finisherImage, staggeredBar and stun stay null in the result. The
    // SurdoiMi overload of TakeBody reads none of them.
    if (layout.staggerParts) {
        engine::GameObject& prompt = Picture("FinisherMoveImage", hud.transform(), {0, -320}, {80, 80}, {1, 1, 1, 1});
        prompt.SetActive(false);
        body.finisherImage = &prompt;
        auto& stagger = ui_build::RectObject("staggeredBar", hud.transform(), {0, -470}, {600, 12});
        ui_build::AddImage(stagger, engine::Color(0.9f, 0.8f, 0.1f, 1), false);
        // The slider only displays a value; the player cannot drag it.
        stagger.AddComponent<engine::Slider>()->interactable = false;
        auto& fill = ui_build::FullScreenObject("Fill", stagger.transform());
        ui_build::AddImage(fill, engine::Color(1, 0.9f, 0.2f, 1), false);
        hud_parts::AddOneShotAnimator(fill, "StaggerFill", {"SprintOnClickGlowAnimation"});
        body.staggeredBar = &stagger;
        engine::GameObject& stun = Picture("StunObject", hud.transform(), {0, -260}, {120, 60}, {1, 1, 0.3f, 1});
        stun.SetActive(false);
        body.stun = &stun;
    }
    return body;
}

namespace {

// The templates every boss takes: the loot chest, the one-shot audio, the orb, the shake, blood and flashes.
template <class Boss>
void TakeEffects(Boss& boss) {
    boss.LeftBloodSlashVFX = templates::Effect("LeftBloodSlashVFX", 1);
    boss.RightBloodSlashVFX = templates::Effect("RightBloodSlashVFX", 1);
    boss.MiddleBloodSlashVFX = templates::Effect("MiddleBloodSlashVFX", 1);
    boss.GreatSwordSABloodDamageVFX = templates::Effect("GreatSwordSABloodDamageVFX", 1);
    boss.HitEffect = templates::Effect("HitEffect", 0.5);
    boss.BigHitEffects = templates::Effect("BigHitEffects", 0.8);
    boss.ManaBallPrefab = templates::ManaBall();
}

// Written as a template so that both TakeBody overloads can fill fields of the same names on
// different boss classes. A class that lacks one of these fields fails to compile.
template <class Boss>
void TakeBar(Boss& boss, const BossBody& body) {
    boss.OpponentTag = "Player";
    boss.WeaponDamageCollider = body.weapon;
    // The trail is a sibling of the weapon, so the search starts from the weapon's parent. If
    // there is no weapon, parent or trail, WeaponTrail keeps the value it had.
    if (body.weapon && body.weapon->transform().parent())
        if (engine::Transform* trail = body.weapon->transform().parent()->Find("WeaponTrail"))
            boss.WeaponTrail = trail->gameObject().GetComponent<engine::TrailRenderer>();
    boss.HealthBar = body.healthBar;
    if (engine::GameObject* bar = body.healthBar) {
        boss.EnemyName = bar->transform().Find("EnemyName")->gameObject().GetComponent<engine::Text>();
        boss.CurrentHealth = bar->transform().Find("CurrentHealth")->gameObject().GetComponent<engine::Text>();
        boss.MaximumHealth = bar->transform().Find("MaximumHealth")->gameObject().GetComponent<engine::Text>();
    }
    boss.UnInterruptedImage = body.uninterruptedImage;
}

}  // namespace

// The shared bar and effects come first, then the fields that only this overload sets. The effect
// fields receive templates to spawn from later, while the body fields point at objects that
// already exist under the boss.
void TakeBody(BaseBossAI& boss, const BossBody& body) {
    TakeBar(boss, body);
    TakeEffects(boss);
    boss.MiddleGushBloodSlashVFX = templates::Effect("MiddleGushBloodSlashVFX", 1);
    boss.FinisherMoveImage = body.finisherImage;
    // The check is needed because the slider is fetched through the bar object, which is null when
    // the layout leaves out the stagger parts. The finisher and stun pointers are copied as they
    // are, null included.
    if (body.staggeredBar) boss.staggeredBar = body.staggeredBar->GetComponent<engine::Slider>();
    boss.StunObject = body.stun;
    boss.LootItemPrefab = templates::LootItem();
    boss.AudioSourcePrefab = templates::AudioSourcePrefab();
    boss.LightCameraShake = templates::Effect("LightCameraShake", 1);
    boss.BossDeadCanvas = templates::BossDeadCanvas();
    // Set here explicitly, so the boss begins with detection off and something else has to turn it
    // on.
    boss.DetectOpponent = false;
}

void TakeBody(SurdoiMi& boss, const BossBody& body) {
    TakeBar(boss, body);
    TakeEffects(boss);
    boss.StartFightSound = engine::MakeAudioClip("SurdoiMiStartFight", 2);
    // The order matters to code that picks a shake by index: the light one is at 0, the heavy one
    // at 1.
    boss.CameraShakes = {templates::Effect("LightCameraShake", 1), templates::Effect("HeavyCameraShake", 1)};
    boss.EarthImpactEffects = templates::Effect("EarthImpactEffects", 2);
}

}  // namespace boss_scenes

namespace templates {

// The template pairs a name with a function that fills in the root object it is given, so nothing
// is built until the template is used.
engine::Template BossDeadCanvas() {
    return {"BossDeadCanvas", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                // The order constant lives in the unnamed namespace within boss_scenes. The
                // qualified name reaches it from here, but only inside this source file.
                root.AddComponent<engine::Canvas>()->sortingOrder = boss_scenes::kBossDeadCanvasOrder;
                auto& banner = ui_build::RectObject("BossDeadBanner", root.transform(), {0, 200}, {900, 120});
                ui_build::AddImage(banner, engine::Color(0.6f, 0, 0, 0.8f), false);
                // The canvas removes itself after a delay of 4, and the banner goes with it as its
                // child. Whoever spawns it has nothing to clean up, but should not keep a pointer
                // to it beyond that.
                engine::Destroy(&root, 4);
            }};
}

engine::Template HuntedMessageCanvas() {
    return {"HuntedMessageCanvas", [](engine::GameObject& root) {
                root.AddComponent<engine::RectTransform>();
                root.AddComponent<engine::Canvas>()->sortingOrder = boss_scenes::kHuntedMessageOrder;
                auto& message = ui_build::RectObject("HuntedMessage", root.transform(), {0, 250}, {1000, 100});
                ui_build::AddImage(message, engine::Color(0.4f, 0, 0, 0.8f), false);
                // Built like the death banner but gone sooner, after 3 instead of 4.
                engine::Destroy(&root, 3);
            }};
}

}  // namespace templates
