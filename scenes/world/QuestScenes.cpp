/*
 * Builds the gates, speakers, scrolls and time-gated objects of a level and fills the fields their
 * scripts work with. Except for the NPC, whose root comes from the caller, a builder places a root
 * object, adds the script component, then hangs colliders, visuals, prompt and panels on that root
 * and stores references to them. Prompts and dialogue panels start inactive and stay so until
 * something activates them. A gate has to be built before its keeper, who takes both his reference
 * and his name from it.
 */
#include "scenes/world/QuestScenes.h"

#include <memory>

#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Breakable.h"
#include "platform/effects/Effects.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "scenes/ItemTemplates.h"
#include "scenes/UiBuild.h"
#include "scenes/world/LootScenes.h"
#include "world/GateOpenQuest.h"
#include "world/GateOpenSystem.h"
#include "world/NPC.h"
#include "world/StoryScrolll.h"
#include "world/SystemTimeBasedInteraction.h"
#include "world/TaguchiSenseiDialogues.h"

namespace quest_scenes {

namespace {

// Asks for the current engine on each call instead of keeping a reference, so an engine must be
// current whenever a builder runs.
engine::Engine& E() { return engine::Engine::Current(); }

engine::GameObject& Placed(const std::string& name, engine::Vector3 position, float yaw = 0,
                           engine::Transform* parent = nullptr) {
    auto& object = E().CreateGameObject(name, parent);
    object.transform().SetPositionAndRotation(position, engine::Quaternion::Euler(0, yaw, 0));
    return object;
}

// The prompt above the HUD with its one button; hidden until its object offers it.
engine::GameObject& Prompt(engine::GameObject& root, const std::string& label) {
    auto& canvas = ui_build::CanvasObject("Canvas", ui_build::kWorldPromptOrder, &root.transform());
    ui_build::AddButton("InteractButton", canvas.transform(), {0, 0}, {160, 160}, label);
    canvas.SetActive(false);
    return canvas;
}

// Looks the button up by the name Prompt gave it and dereferences the result unchecked, so the
// canvas has to come from Prompt and the two names must change together.
engine::GameObject& ButtonOf(engine::GameObject& canvas) { return canvas.transform().Find("InteractButton")->gameObject(); }

// A dialogue panel over the HUD (which it hides) with its canvas group, its text and its two buttons.
struct DialogueParts {
    engine::GameObject* panel;
    engine::Text* text;
    engine::Button* next;
    engine::Button* skip;
};
// The panel is hidden twice over: it is inactive and its canvas group has alpha 0. Whoever shows
// it must activate it and raise the alpha too. The caller chooses the object names because the
// mentor's differ from those of the keeper and the NPC.
DialogueParts Dialogue(engine::GameObject& root, const std::string& panelName, const std::string& nextName,
                       const std::string& skipName) {
    auto& panel = ui_build::CanvasObject(panelName, ui_build::kWorldPromptOrder, &root.transform());
    panel.AddComponent<engine::CanvasGroup>()->SetAlpha(0);
    // The box comes first among the panel's children, so the text and buttons added after it lie
    // on top of it.
    auto& box = ui_build::RectObject("DialogueBox", panel.transform(), {0, -250}, {1600, 260});
    ui_build::AddImage(box, engine::Color(0, 0, 0, 0.8f));
    DialogueParts parts{&panel, nullptr, nullptr, nullptr};
    parts.text = ui_build::AddText(ui_build::RectObject("DialogueText", panel.transform(), {0, -240}, {1300, 200}), "", 34);
    parts.next = ui_build::AddButton(nextName, panel.transform(), {680, -330}, {220, 90}, "NEXT");
    parts.skip = ui_build::AddButton(skipName, panel.transform(), {680, 330}, {220, 90}, "SKIP");
    panel.SetActive(false);
    return parts;
}

// The prompt and the dialogue panel of a keeper or a quest NPC, which name their parts alike.
template <class Speaker>
void AddTalk(engine::GameObject& root, Speaker& speaker) {
    // The speaker type needs fields with exactly these names, or the template fails to compile.
    // The mentor's fields are named differently, which is why BuildMentor does the same wiring by
    // hand.
    auto& canvas = Prompt(root, "TALK");
    speaker.Canvas = canvas;
    speaker.InteractButton = ButtonOf(canvas);
    const DialogueParts parts = Dialogue(root, "DialoguePanel", "NextDialogueButton", "SkipDialogueButton");
    speaker.DialoguePanel = parts.panel;
    speaker.DialogueText = parts.text;
    speaker.NextDialogueButton = parts.next;
    speaker.SkipDialogueButton = parts.skip;
}

// A standing character's body, which the player bumps into.
void Body(engine::GameObject& root) {
    auto* body = root.AddComponent<engine::CapsuleCollider>();
    // The centre is half the height, so the capsule runs from 0 to 1.8 above the root, and the
    // root's position is the spot where the feet stand.
    body->center = {0, 0.9f, 0};
    body->radius = 0.4f;
    body->height = 1.8f;
    root.AddComponent<engine::Renderer>()->material().name = "Character";
}

// Makes a one-layer controller that rests in a looping "Idle" state. Each name in `triggered`
// serves three times: as a two-second state, as a trigger parameter and as the condition of the
// transition into that state. GateController's four names thus give five states, four parameters
// and four transitions. An empty list leaves "Idle" alone, which is the base that the keeper and
// the shaking button extend.
std::shared_ptr<const engine::AnimatorController> Controller(const std::string& name,
                                                             const std::vector<std::string>& triggered,
                                                             const std::vector<engine::AnimatorParameter>& extra = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = name;
    c->parameters = extra;
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    layer.defaultState = "Idle";
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    layer.states.push_back(idle);
    for (const std::string& state : triggered) {
        engine::AnimatorState s;
        s.name = state;
        s.length = 2;
        layer.states.push_back(s);
        c->parameters.push_back({state, engine::AnimatorParameterType::Trigger});
        engine::AnimatorTransition t;
        t.to = state;
        t.conditions = {{state, engine::AnimatorConditionMode::If}};
        t.duration = 0.1f;
        layer.transitions.push_back(t);
    }
    c->layers.push_back(std::move(layer));
    return c;
}

std::shared_ptr<const engine::AnimatorController> GateController() {
    return Controller("Gate", {GateOpenSystem::kOpenGate, GateOpenSystem::kOpenSmallGate, GateOpenSystem::kOpenGateQuick,
                               GateOpenSystem::kNullAnimation});
}

std::shared_ptr<const engine::AnimatorController> KeeperController() {
    // Controller returns a pointer to a const controller, so the keeper's additions go onto a copy
    // of it.
    auto c = std::make_shared<engine::AnimatorController>(*Controller("GateKeeper", {}));
    c->parameters.push_back({GateOpenQuest::kScared, engine::AnimatorParameterType::Bool});
    engine::AnimatorState salute;
    salute.name = GateOpenQuest::kSalute;
    salute.length = 2;
    salute.loop = true;
    // Index 0 is the "Base Layer" that Controller always adds. No transition leads to the salute,
    // so the controller never reaches it by itself; it has to be played by its state name.
    c->layers[0].states.push_back(salute);
    return c;
}

}  // namespace

// The component is added before its fields are filled, so code that runs inside AddComponent would
// still see the defaults. The gate's own object sits under the frame with no offset of its own:
// position and yaw belong to the frame.
GateOpenSystem& BuildGate(const GateLayout& layout) {
    auto& frame = Placed(layout.name + "Gateway", layout.position, layout.yaw);
    auto& root = E().CreateGameObject(layout.name, &frame.transform());
    auto* gate = root.AddComponent<GateOpenSystem>();
    gate->GateName = layout.name;
    gate->BigGate = layout.big;
    gate->Locked = layout.locked;
    gate->KeyRequiredGate = layout.keyRequired;
    gate->UseOpenedGatePlayerPrefs = layout.remembered;
    gate->interstitialAd = layout.interstitialAd;
    // The frame was created without a parent; the level block reaches the gate only through this
    // field.
    gate->ParentObject = layout.block;

    // The solid box across the way, which the player touches to be offered the button.
    auto* box = root.AddComponent<engine::BoxCollider>();
    // The width sets both the box and the doors. A big gate is 4 wide with its doors at -1 and 1,
    // a small one 2 wide with doors at -0.5 and 0.5, so each door is centred on its half of the
    // way.
    const float width = layout.big ? 4.f : 2.f;
    box->size = {width, 3, 0.5f};
    box->center = {0, 1.5f, 0};
    for (const char* door : {"LeftDoor", "RightDoor"}) {
        // The string_view makes this a comparison of characters; comparing the two char pointers
        // would compare addresses.
        const float side = std::string_view(door) == "LeftDoor" ? -1.f : 1.f;
        auto& leaf = E().CreateGameObject(door, &root.transform());
        leaf.transform().SetLocalPosition({side * width / 4, 1.5f, 0});
        leaf.AddComponent<engine::Renderer>()->material().name = "GateDoor";
        (side < 0 ? gate->LeftDoor : gate->RightDoor) = leaf;
    }
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(GateController());
    gate->GateAnimator = animator;
    auto& sound = E().CreateGameObject("GateOpenSoundAudioSource", &root.transform());
    gate->GateOpenSoundAudioSource = sound.AddComponent<engine::AudioSource>();
    // Keeps the source silent when the gate appears. It has no clip yet: the big and the small
    // sound are handed over separately below.
    gate->GateOpenSoundAudioSource->playOnAwake = false;
    gate->BigGateOpenSound = engine::MakeAudioClip("BigGateOpenSound", 4);
    gate->SmallGateOpenSound = engine::MakeAudioClip("SmallGateOpenSound", 2);

    auto& canvas = Prompt(root, layout.keyRequired ? "UNLOCK" : "OPEN");
    gate->Canvas = canvas;
    gate->InteractButton = ButtonOf(canvas);
    // The key message has a canvas of its own, so it can be shown or hidden independently of the
    // prompt.
    auto& message = ui_build::CanvasObject("MessageCanvas", ui_build::kWorldPromptOrder, &root.transform());
    ui_build::AddText(ui_build::RectObject("MessageText", message.transform(), {0, 200}, {900, 80}),
                      "You need the key of this gate", 36);
    message.SetActive(false);
    gate->MessageCanvas = message;
    return *gate;
}

// The name is built from the gate's GateName, so a gate called "North" gets "NorthKeeper". The
// gate must therefore already carry its final name.
GateOpenQuest& BuildKeeper(GateOpenSystem& gate, const KeeperLayout& layout) {
    auto& root = Placed(gate.GateName + "Keeper", layout.position, layout.yaw);
    auto* keeper = root.AddComponent<GateOpenQuest>();
    keeper->Gate = gate;
    keeper->EnemiesToKill = layout.enemiesToKill;
    keeper->NPCDialogues = layout.lines;
    keeper->NPCObjectiveDialogue = layout.objective;
    keeper->NPCQuestCompletedDialogue = layout.completed;
    keeper->interstitialAd = true;
    keeper->RestingIntroductionPanel = templates::RestingIntroductionPanel();
    auto* range = root.AddComponent<engine::SphereCollider>();
    // A trigger reports the player without stopping him, and the keeper gets no solid collider
    // here, unlike the NPC and the mentor. With its centre 1 above the ground, the sphere of
    // radius 2.5 reaches about 2.3 at ground level, the root of 6.25 - 1.
    range->isTrigger = true;
    range->center = {0, 1, 0};
    range->radius = 2.5f;
    root.AddComponent<engine::Animator>()->SetController(KeeperController());
    root.AddComponent<engine::Renderer>()->material().name = "GateKeeper";

    AddTalk(root, *keeper);
    return *keeper;
}

// The caller positions the root and sets the dialogue lines afterwards. The reward is a child
// placed at (1, 0, 1) in the root's space, so it turns and moves with the NPC.
NPC& BuildNPC(engine::GameObject& root) {
    auto* npc = root.AddComponent<NPC>();
    Body(root);
    AddTalk(root, *npc);
    auto& reward = E().CreateGameObject("QuestOneRewardItem", &root.transform());
    reward.transform().SetLocalPosition({1, 0, 1});
    reward.AddComponent<engine::Renderer>()->material().name = "QuestReward";
    reward.SetActive(false);
    npc->QuestOneRewardItem = reward;
    return *npc;
}

TaguchiSenseiDialogues& BuildMentor(engine::Vector3 position, float yaw) {
    auto& root = Placed("Mentor", position, yaw);
    auto* mentor = root.AddComponent<TaguchiSenseiDialogues>();
    Body(root);
    auto& canvas = Prompt(root, "TALK");
    mentor->Canvas = canvas;
    mentor->InteractButton = ButtonOf(canvas);
    const DialogueParts parts = Dialogue(root, "Panel", "DialogueNextButton", "SkipDialoguesButton");
    mentor->Panel = parts.panel;
    // Dialogue put this canvas group on the panel with alpha 0. The mentor receives it directly,
    // while the keeper and the NPC are given just the panel.
    mentor->DialoguePanelCanvasGroup = parts.panel->GetComponent<engine::CanvasGroup>();
    mentor->DialogueText = parts.text;
    mentor->DialogueNextButton = parts.next;
    mentor->SkipDialoguesButton = parts.skip;
    return *mentor;
}

StoryScrolll& BuildStoryScroll(const std::string& name, engine::Vector3 position) {
    auto& root = Placed(name, position);
    auto* scroll = root.AddComponent<StoryScrolll>();
    auto* range = root.AddComponent<engine::BoxCollider>();
    range->isTrigger = true;
    // Half the height of 2, so the trigger stands on the ground and reaches 1.5 to each side of
    // the scroll.
    range->center = {0, 1, 0};
    range->size = {3, 2, 3};
    root.AddComponent<engine::Renderer>()->material().name = "Scroll";

    auto& canvas = Prompt(root, "READ");
    scroll->Canvas = canvas;
    engine::GameObject& button = ButtonOf(canvas);
    scroll->InteractButton = button;
    // The badge is a child of the button, so it disappears along with it. The `false` lets taps
    // through to the button beneath.
    auto& badge = ui_build::RectObject("AdImage", button.transform(), {60, 60}, {48, 48});
    ui_build::AddImage(badge, engine::Color(1, 0.8f, 0, 1), false);
    scroll->AdImage = badge;

    auto& panel = ui_build::CanvasObject("StoryPanel", ui_build::kWorldPromptOrder, &root.transform());
    // The parchment must be added before the text and the close button; as a later sibling it
    // would cover both.
    ui_build::AddImage(ui_build::FullScreenObject("Parchment", panel.transform()), engine::Color(0.9f, 0.85f, 0.7f, 1));
    ui_build::AddText(ui_build::RectObject("StoryText", panel.transform(), {0, 60}, {1400, 600}),
                      "The hunters of the valley kept their oath for three hundred years.", 34);
    scroll->CloseButton = ui_build::AddButton("CloseButton", panel.transform(), {0, -420}, {260, 100}, "CLOSE");
    panel.SetActive(false);
    scroll->StoryPanel = panel;
    return *scroll;
}

// `strong` picks the size, the material and the prompt's label, and decides whether the button
// feeds the interact input. The rest is built alike for both kinds.
SystemTimeBasedInteraction& BuildTimeGatedObject(const std::string& name, engine::Vector3 position, bool strong) {
    auto& root = Placed(name, position);
    root.SetLayer(engine::Layers::Breakable);
    auto* object = root.AddComponent<SystemTimeBasedInteraction>();
    object->StrongBreakableObject = strong;
    object->TimerStartEndSound = engine::MakeAudioClip("TimerStartEndSound", 1);
    object->StrongAlmightPushVFX = templates::StrongAlmightPushVFX();
    auto* body = root.AddComponent<engine::BoxCollider>();
    body->size = strong ? engine::Vector3{1.4f, 2.2f, 0.6f} : engine::Vector3{1.2f, 1.2f, 1.2f};
    // Half the chosen height keeps the box on the ground: 1.1 for the strong door, 0.6 for the
    // stone.
    body->center = {0, body->size.y / 2, 0};
    root.AddComponent<engine::Renderer>()->material().name = strong ? "StrongDoor" : "HeavyStone";
    // The push or the blow breaks it, as it breaks every breakable round the player.
    auto& pieces = E().CreateGameObject(name + "Pieces", &root.transform());
    // The pieces stay hidden while the object is whole. Breakable holds them as the object that
    // stands for the broken state.
    pieces.SetActive(false);
    root.AddComponent<engine::Breakable>()->brokenObject = pieces;

    auto& canvas = Prompt(root, strong ? "HOLD" : "PUSH");
    object->Canvas = canvas;
    engine::GameObject& button = ButtonOf(canvas);
    object->InteractButton = button;
    auto shake = std::make_shared<engine::AnimatorController>(*Controller("InteractButton", {}));
    engine::AnimatorState shaking;
    shaking.name = SystemTimeBasedInteraction::kShakeState;
    shaking.length = 0.5f;
    shake->layers[0].states.push_back(shaking);
    // The way back has no condition and goes by exit time, so the button returns to "Idle" once
    // the half-second shake has run. Without it the state machine would stay in the shake. "Idle"
    // must match the state name that Controller uses.
    engine::AnimatorTransition back;
    back.from = shaking.name;
    back.to = "Idle";
    back.hasExitTime = true;
    shake->layers[0].transitions.push_back(back);
    button.AddComponent<engine::Animator>()->SetController(shake);
    // A strong object reads the interact input, which its button holds while pressed.
    if (strong) button.AddComponent<engine::OnScreenButton>()->buttonName = "Interact";
    auto& background = ui_build::RectObject("buttonHoldDownTimeBackground", button.transform(), {0, 0}, {180, 180});
    ui_build::AddImage(background, engine::Color(0, 0, 0, 0.5f), false);
    // The fill hangs under the background, so hiding the background hides both. It starts at 0,
    // which shows an empty gauge before the first press.
    auto& fill = ui_build::RectObject("buttonHoldDownTimeImage", background.transform(), {0, 0}, {180, 180});
    object->buttonHoldDownTimeImage = ui_build::AddImage(fill, engine::Color::White(), false);
    object->buttonHoldDownTimeImage->SetFillAmount(0);
    object->buttonHoldDownTimeBackground = background;
    // The badge, the timer and the pop-up hang from the canvas, not from the button, so they can
    // stay visible while the button is hidden. On the scroll the badge goes with the button.
    auto& badge = ui_build::RectObject("AdImage", canvas.transform(), {70, 70}, {48, 48});
    ui_build::AddImage(badge, engine::Color(1, 0.8f, 0, 1), false);
    object->AdImage = badge;
    object->timerText = ui_build::AddText(ui_build::RectObject("timerText", canvas.transform(), {0, -110}, {300, 50}), "", 30);
    auto& popUp = ui_build::RectObject("MinutesReducedPopUp", canvas.transform(), {0, 120}, {300, 60});
    object->MinutesReducedText = ui_build::AddText(ui_build::RectObject("MinutesReducedText", popUp.transform(), {0, 0},
                                                                         {300, 60}),
                                                   "", 30);
    return *object;
}

}  // namespace quest_scenes

namespace templates {

// BuildKeeper stores this template in each keeper. The panel's name is also the start of its close
// button's name, so renaming one affects the other.
engine::Template RestingIntroductionPanel() {
    return IntroductionPanel("RestingIntroductionPanel",
                             "Resting at a shrine heals you, refills your satchel and brings the fallen enemies back. "
                             "Some gate keepers ask you to rest before their quest counts.");
}

}  // namespace templates
