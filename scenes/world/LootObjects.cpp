// The level's loot objects: breakables, the reward trees and the crystals, each with its prompt canvas above the
// HUD. Models, clips and effects are stand-ins known by name.
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Breakable.h"
#include "platform/controller/Health.h"
#include "platform/effects/Effects.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Graphic.h"
#include "scenes/CombatTemplates.h"
#include "scenes/UiBuild.h"
#include "scenes/world/LootScenes.h"
#include "world/ElixirTree.h"
#include "world/ExplosiveForceForBreakableObjects.h"
#include "world/GiveLootOnBroken.h"
#include "world/HealingCrystal.h"
#include "world/KiCrystal.h"
#include "world/LightFade.h"
#include "world/TreeTreasureBox.h"

namespace loot_scenes {

namespace {

// Fills root objects made by the caller with the components, children and prompts of the level's
// loot objects. The two trees share BuildRewardObject and the two crystals share BuildCrystal;
// their builders add the specific script first, because the shared helper writes its parts into
// that script. Prompt canvases are filled first and switched off last. The templates at the end
// are recipes whose lambdas run on each object made from them. E() asks for the current engine at
// every call, so no reference is kept from one engine to the next.
engine::Engine& E() { return engine::Engine::Current(); }

// Makes a child with a particle system. Passing false leaves it switched off until game code
// activates it.
engine::GameObject& Effect(const std::string& name, engine::Transform& parent, bool active = true) {
    auto& effect = E().CreateGameObject(name, &parent);
    effect.AddComponent<engine::ParticleSystem>();
    effect.SetActive(active);
    return effect;
}

// The prompt above the HUD; the builders hide it once filled, until its object offers it.
engine::GameObject& PromptCanvas(engine::GameObject& root) {
    return ui_build::CanvasObject("Canvas", ui_build::kWorldPromptOrder, &root.transform());
}

// Idle, a hit, the break and the restore; the hit and the restore go back to the idle.
std::shared_ptr<const engine::AnimatorController> RewardObjectAnimator() {
    // Each call makes a new controller, so no two reward objects share one. It is handed out as
    // const and cannot be changed through the returned pointer.
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "RewardObject";
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    // States are tied together by name: this default and the two ends of each transition must
    // match the names in the list below exactly.
    layer.defaultState = "Idle";
    for (const char* state : {"Idle", "GetHit", "Broken", "Reset"}) {
        engine::AnimatorState s;
        s.name = state;
        s.length = 0.6f;
        // The two resting states loop. A hit and the restore play once, for 0.6 seconds.
        s.loop = std::string_view(state) == "Idle" || std::string_view(state) == "Broken";
        layer.states.push_back(s);
    }
    for (const char* back : {"GetHit", "Reset"}) {
        engine::AnimatorTransition t;
        t.from = back;
        t.to = "Idle";
        // The way back to the idle depends on the clip's exit time and not on a condition, then
        // blends for 0.1 seconds. Broken has no transition out, so it holds until game code plays
        // another state.
        t.hasExitTime = true;
        t.duration = 0.1f;
        layer.transitions.push_back(t);
    }
    c->layers.push_back(std::move(layer));
    return c;
}

// What both reward trees hold: the body that takes hits, its glowing renderer, the effects and the prompt with
// the reset button and the health bar.
void BuildRewardObject(engine::GameObject& root, HittableRewardObject& object, int health) {
    root.AddComponent<engine::Animator>()->SetController(RewardObjectAnimator());
    root.AddComponent<engine::Health>()->SetMaxHealth(health);
    // Keeps the source silent when the object wakes; a sound has to be asked for.
    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    root.AddComponent<engine::CapsuleCollider>();
    auto* body = root.AddComponent<engine::Renderer>();
    // The materials are made anew for each object, so changing the glow of one tree leaves the
    // others alone. Glow is at index 0 and Bark at index 1.
    body->materials = {std::make_shared<engine::Material>("Glow"), std::make_shared<engine::Material>("Bark")};
    object.renderers = {body};
    object.LootItemPrefab = templates::LootItem();
    object.GetHitAudioClip = engine::MakeAudioClip("GetHitAudioClip", 0.4);
    object.OnBrokenAudioClip = engine::MakeAudioClip("OnBrokenAudioClip", 1.0);
    object.OnResetAudioClip = engine::MakeAudioClip("OnResetAudioClip", 1.0);
    object.IdleVFX = Effect("IdleVFX", root.transform());
    object.OpenVFX = Effect("OpenVFX", root.transform(), false);

    auto& canvas = PromptCanvas(root);
    object.Canvas = canvas;
    object.ResetButton = ui_build::AddButton("ResetButton", canvas.transform(), {0, 0}, {160, 160}, "RESET");
    // Hidden separately from the canvas, so showing the canvas brings up the health bar without
    // the reset button.
    object.ResetButton->gameObject().SetActive(false);
    auto& bar = ui_build::RectObject("HealthBar", canvas.transform(), {0, 0}, {240, 24});
    ui_build::AddImage(bar, engine::Color::Red(), false);
    object.HealthBar = bar;
    canvas.SetActive(false);
}

// The crystal's parts: its own glow, the trigger volume the player walks into, the two children that vanish
// after use (the solid body, the rays and light), and the prompt.
void BuildCrystal(engine::GameObject& root, InteractableCrystal& crystal) {
    // The root and its child have different jobs: the root carries the glow material and the
    // trigger, while what blocks the player is on the child. The root can therefore go on sensing
    // the player after the children are switched off.
    root.AddComponent<engine::Renderer>()->materials = {std::make_shared<engine::Material>("Crystal")};
    auto* volume = root.AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    // The trigger spans heights 0 to 3 and reaches 2 units to each side. The solid body below
    // reaches 0.4, so a player standing against it is still inside the trigger.
    volume->size = {4, 3, 4};
    volume->center = {0, 1.5f, 0};

    auto& body = E().CreateGameObject("CrystalBody", &root.transform());
    auto* solid = body.AddComponent<engine::BoxCollider>();
    solid->size = {0.8f, 2, 0.8f};
    solid->center = {0, 1, 0};
    // The list holds the solid collider and leaves the trigger out, so code that goes through it
    // does not touch the trigger.
    crystal.BoxColliders = {solid};
    // Rays, fireflies and light share one parent, so a single switch turns them all off.
    auto& glow = E().CreateGameObject("CrystalEffects", &root.transform());
    crystal.VerticalRay = Effect("VerticalRay", glow.transform()).GetComponent<engine::ParticleSystem>();
    crystal.FireFlies = Effect("FireFlies", glow.transform()).GetComponent<engine::ParticleSystem>();
    crystal.Light = glow.AddComponent<engine::Light>();

    auto& canvas = PromptCanvas(root);
    crystal.Canvas = canvas;
    crystal.InteractButton = ui_build::AddButton("InteractButton", canvas.transform(), {0, 0}, {160, 160}, "USE");
    // A child of the button, so the ad mark hides with it and can also be switched on its own.
    auto& ad = ui_build::RectObject("AdImage", crystal.InteractButton->transform(), {60, 60}, {48, 48});
    ui_build::AddImage(ad, engine::Color::White(), false);
    crystal.AdImage = ad;
    canvas.SetActive(false);
}

}  // namespace

// Builds a weak or a strong breakable from the same parts; the flag changes the box size, the
// button's caption and the setting passed to GiveLootOnBroken.
void BuildBreakable(engine::GameObject& root, bool strong) {
    root.SetLayer(engine::Layers::Breakable);
    // The body holds the sight ray's start (half a unit up), so the ray does not stop at the object itself.
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = strong ? engine::Vector3{1.4f, 1.4f, 1.4f} : engine::Vector3{0.8f, 1.2f, 0.8f};
    // Half the height as centre puts the box's bottom on the root's origin. The strong box spans 0
    // to 1.4 and the weak one 0 to 1.2, so both contain the height of 0.5.
    box->center = {0, box->size.y / 2, 0};
    // The name is built from the root's, so the root must have its final name before this runs.
    // The pieces stay off until they replace the whole object.
    auto& pieces = E().CreateGameObject(root.name() + "Pieces", &root.transform());
    pieces.SetActive(false);
    auto* breakable = root.AddComponent<engine::Breakable>();
    breakable->brokenObject = pieces;

    auto* loot = root.AddComponent<GiveLootOnBroken>();
    loot->StrongBreakableObject = strong;
    loot->LootItemPrefab = templates::LootItem();
    loot->ManaBallPrefab = templates::ManaBall();
    loot->StrongAlmightPushVFX = templates::StrongAlmightPushVFX();

    auto& canvas = PromptCanvas(root);
    loot->Canvas = canvas;
    auto* button = ui_build::AddButton("LootButton", canvas.transform(), {0, 0}, {160, 160}, strong ? "HOLD" : "PUSH");
    // A strong object reads the interact input, which its button holds while pressed.
    button->gameObject().AddComponent<engine::OnScreenButton>()->buttonName = "Interact";
    loot->LootButton = button->gameObject();
    auto& background = ui_build::RectObject("buttonHoldDownTimeBackground", button->transform(), {0, 0}, {180, 180});
    ui_build::AddImage(background, engine::Color(0, 0, 0, 0.5f), false);
    // The fill is a child of the background and equal in size, so hiding the background hides
    // both.
    auto& fill = ui_build::RectObject("buttonHoldDownTimeImage", background.transform(), {0, 0}, {180, 180});
    loot->buttonHoldDownTimeImage = ui_build::AddImage(fill, engine::Color::White(), false);
    // Starts the hold indicator empty; it would otherwise show as a full image before any press.
    loot->buttonHoldDownTimeImage->SetFillAmount(0);
    loot->buttonHoldDownTimeBackground = background;
    canvas.SetActive(false);
}

void BuildElixirTree(engine::GameObject& root) {
    auto* tree = root.AddComponent<ElixirTree>();
    // The script goes in as its HittableRewardObject base, so the helper fills the shared fields
    // and the tree's own three are set afterwards. This tree has 80 health, the treasure box 60.
    BuildRewardObject(root, *tree, 80);
    tree->FullTree = E().CreateGameObject("FullTree", &root.transform());
    tree->BrokenTree = E().CreateGameObject("BrokenTree", &root.transform());
    tree->Leaves = E().CreateGameObject("Leaves", &root.transform());
}

// Uses the shared parts alone and adds no fields of its own.
void BuildTreeTreasureBox(engine::GameObject& root) {
    auto* box = root.AddComponent<TreeTreasureBox>();
    BuildRewardObject(root, *box, 60);
}

void BuildHealingCrystal(engine::GameObject& root) {
    auto* crystal = root.AddComponent<HealingCrystal>();
    crystal->LifeElixirVFX = {"LifeElixirVFX", [](engine::GameObject& effect) {
                                  effect.AddComponent<engine::ParticleSystem>();
                                  // Scheduled as the effect is built, so each copy removes itself
                                  // after 2 seconds and the crystal need not keep track of it.
                                  engine::Destroy(&effect, 2);
                              }};
    BuildCrystal(root, *crystal);
}

// Built like the healing crystal, but with its own script and its own effect, which also lasts 2
// seconds.
void BuildKiCrystal(engine::GameObject& root) {
    auto* crystal = root.AddComponent<KiCrystal>();
    crystal->KiElixirVFX = {"KiElixirVFX", [](engine::GameObject& effect) {
                                effect.AddComponent<engine::ParticleSystem>();
                                engine::Destroy(&effect, 2);
                            }};
    BuildCrystal(root, *crystal);
}

}  // namespace loot_scenes

namespace templates {

// The force script sits on the effect object itself, so it disappears together with the particles
// after 2 seconds.
engine::Template AlmightyPushEffects() {
    return {"AlmightyPushEffects", [](engine::GameObject& root) {
                root.AddComponent<engine::ParticleSystem>();
                root.AddComponent<ExplosiveForceForBreakableObjects>();
                engine::Destroy(&root, 2);
            }};
}

// Unlike the push effect above, this one schedules no removal, since it lasts as long as the hold;
// ending it is up to the code that made it.
engine::Template StrongAlmightPushVFX() {
    return {"StrongAlmightPushVFX", [](engine::GameObject& root) {
                root.AddComponent<engine::ParticleSystem>();
                auto& light = engine::Engine::Current().CreateGameObject("LightFade", &root.transform());
                light.AddComponent<engine::Light>();
                light.AddComponent<LightFade>();
                // The light is a separate child that starts switched off, so it neither shines nor
                // begins to fade until it is activated.
                light.SetActive(false);
            }};
}

}  // namespace templates
