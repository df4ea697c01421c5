// The ministers, the Werewolf, Surdoi Mi's second phase and the final boss on the body every boss has, with
// their own parts and effects; the two that talk before their fight carry their dialogue panel as a child canvas
// named after them ("SurdoiMiDialogueCanvas", "TaguchiDialogueCanvas").
#include <algorithm>
#include <string>

#include "bosses/Minister1.h"
#include "bosses/Minister2.h"
#include "bosses/Minister3.h"
#include "bosses/SurdoiMiLevel2.h"
#include "bosses/TaguchiSensei.h"
#include "bosses/Werewolf.h"
#include "platform/controller/Controller.h"
#include "platform/effects/Effects.h"
#include "platform/ui/Canvas.h"
#include "scenes/CombatTemplates.h"
#include "scenes/UiBuild.h"
#include "scenes/bosses/BossScenes.h"
#include "scenes/bosses/FinalBossScenes.h"

namespace boss_scenes {

namespace {

using templates::Effect;

// Over the HUD, which a dialogue hides, and the boss bar.
constexpr int kDialogueOrder = ui_build::kStoryOrder;
constexpr int kWerewolfDetectRange = 15;

// Plain pointers to the objects DialogueCanvas has just made. The scene holds those objects, since
// the canvas hangs under the boss, so a caller copies the pointers into the boss's own fields and
// lets the struct go. The skip pointer stays null when no skip button was asked for.
struct DialogueParts {
    engine::GameObject* canvas = nullptr;
    engine::Text* text = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* next = nullptr;
    engine::Button* skip = nullptr;
};

// "<prefix>DialogueCanvas" (hidden, faded through its canvas group) with "<prefix>DialogueText",
// "<prefix>DialogueNextButton" and, when asked, "<prefix>SkipDialoguesButton".
DialogueParts DialogueCanvas(engine::GameObject& boss, const std::string& prefix, bool skip) {
    DialogueParts parts;
    // Parented to the boss, so the panel belongs to that boss's hierarchy; the prefix keeps its
    // object names apart from another boss's.
    auto& canvas = ui_build::CanvasObject(prefix + "DialogueCanvas", kDialogueOrder, &boss.transform());
    parts.canvas = &canvas;
    // The group sits on the canvas rather than on the panel, so its alpha also covers the skip
    // button, which is a child of the canvas. It starts at 0, so switching the canvas on is not
    // enough to see it; the alpha has to be raised as well.
    parts.group = canvas.AddComponent<engine::CanvasGroup>();
    parts.group->SetAlpha(0);
    auto& panel = ui_build::RectObject(prefix + "DialoguePanel", canvas.transform(), {0, -250}, {1800, 300});
    ui_build::AddImage(panel, engine::Color(0, 0, 0, 0.75f));
    // Taking positions as the centres of the rectangles, the text runs from x -850 to 650 and the
    // next button from 680 to 880. That leaves 30 units between them and keeps both within the
    // panel's half width of 900, so widening one means moving the other.
    parts.text = ui_build::AddText(ui_build::RectObject(prefix + "DialogueText", panel.transform(), {-100, 20}, {1500, 220}),
                                   "", 40);
    parts.next = ui_build::AddButton(prefix + "DialogueNextButton", panel.transform(), {780, -90}, {200, 100}, "NEXT");
    if (skip)
        parts.skip = ui_build::AddButton(prefix + "SkipDialoguesButton", canvas.transform(), {820, 350}, {200, 100}, "SKIP");
    // Switching off the canvas takes the panel and the buttons with it, so no button is active
    // before the canvas is turned on.
    canvas.SetActive(false);
    return parts;
}

// Hands back the object it was given, so a part can be made and hidden in one expression and still
// receive components afterwards.
engine::GameObject& Hidden(engine::GameObject& object) {
    object.SetActive(false);
    return object;
}

}  // namespace

// ---- the ministers -------------------------------------------------------------------------------------------------

Minister& BuildMinister(engine::GameObject& root, int minister, engine::GameObject& closeGateTrigger) {
    // The entry counts of ministers 1, 2 and 3, in that order. Taking one from the number gives
    // the index, so minister 2 reads index 1 and gets 16. The clamp holds the index between 0 and
    // 2, so no number can read outside the array.
    constexpr int kEntries[] = {21, 16, 15};
    BodyLayout layout{MinisterAnimator(minister), kEntries[std::clamp(minister, 1, 3) - 1]};
    // A minister stands where it guards.
    layout.agent = false;
    // The body comes first because the later steps look up bones on the root and hand the finished
    // parts to the boss component.
    const BossBody body = BuildBossBody(root, layout);
    Minister* boss = nullptr;
    // Each branch works through a pointer of the concrete type, as the effects to fill differ from
    // one minister to the next, then stores it in the common pointer for the settings after the
    // branches.
    if (minister == 1) {
        auto* first = root.AddComponent<Minister1>();
        TakeBody(*first, body);
        // The box hangs from the hips, so it follows that bone and not one of a foot. It is
        // switched off at once and stays inactive until something turns it on.
        engine::GameObject& foot = ExtraHitBox(Bone(root, "Hips"), "FootDamageCollider", false);
        foot.SetActive(false);
        first->FootDamageCollider = &foot;
        first->KickHitEffects = Effect("KickHitEffects", 1);
        first->CloseRangeAttackKickSlash = Effect("CloseRangeAttackKickSlash", 1.5);
        first->LongRangeAttack1Slash = Effect("LongRangeAttack1Slash", 1.5);
        first->LongRangeAttack2Slash = Effect("LongRangeAttack2Slash", 1.5);
        first->FootSlash = Effect("FootSlash", 1.5);
        first->AreaAttack = Effect("AreaAttack", 2);
        first->AreaAttack2 = Effect("AreaAttack2", 2);
        boss = first;
    } else if (minister == 2) {
        auto* second = root.AddComponent<Minister2>();
        TakeBody(*second, body);
        second->LongRangeAttack1Slash = Effect("LongRangeAttack1Slash", 1.5);
        second->FootSlash = Effect("FootSlash", 1.5);
        second->AreaAttack = Effect("AreaAttack", 2);
        second->AreaAttack2 = Effect("AreaAttack2", 2);
        boss = second;
    } else {
        auto* third = root.AddComponent<Minister3>();
        TakeBody(*third, body);
        third->LongRangeAttack1Slash = Effect("LongRangeAttack1Slash", 1.5);
        third->LongRangeAttack2Effects = Effect("LongRangeAttack2Effects", 2);
        third->SparkEffects = Effect("SparkEffects", 1);
        third->EarthImpactEffects = Effect("EarthImpactEffects", 2);
        boss = third;
    }
    // These settings are common to the three, so a new one for every minister belongs here and not
    // in a branch. The trigger is made by the caller and only referred to.
    boss->CloseGateTrigger = &closeGateTrigger;
    boss->DetectOpponent = true;
    return *boss;
}

// ---- the Werewolf ---------------------------------------------------------------------------------------------------

Werewolf& BuildWerewolf(engine::GameObject& root) {
    BodyLayout layout{WerewolfAnimator(), 13};
    layout.agent = false;
    const BossBody body = BuildBossBody(root, layout);
    // The beast gets no effects or extra hit boxes here, only what BuildBossBody makes and
    // TakeBody passes on.
    auto* beast = root.AddComponent<Werewolf>();
    TakeBody(*beast, body);
    beast->DetectOpponent = true;
    // The player who rings the bell tree beside it is within its reach.
    beast->DetectRange = kWerewolfDetectRange;
    return *beast;
}

// ---- the final boss ----------------------------------------------------------------------------------------------

TaguchiSensei& BuildTaguchiSensei(engine::GameObject& root) {
    BodyLayout layout{TaguchiSenseiAnimator(), 21};
    // It moves only by teleporting.
    layout.agent = false;
    const BossBody body = BuildBossBody(root, layout);
    auto* boss = root.AddComponent<TaguchiSensei>();
    TakeBody(*boss, body);
    // The weapon in a holder of its own, which the teleport hides with the body.
    engine::GameObject& katana = Part(Bone(root, "RightHand"), "Katana");
    katana.AddComponent<engine::Renderer>();
    // The holder now stands between the hand and the weapon, so switching the holder off takes the
    // weapon along. The weapon must exist by now, and body.weapon still points at the same object
    // after the move.
    body.weapon->transform().SetParent(&katana.transform(), false);
    // Needs a child named "Body" on the root, because the result of Find is used at once. Only the
    // renderer may be absent, and then the list is left as it was.
    if (auto* skin = root.transform().Find("Body")->gameObject().GetComponent<engine::SkinnedMeshRenderer>())
        boss->Body.push_back(skin);
    boss->TeleportEffects = Effect("TeleportEffects", 1.5);
    boss->CloseRangeAttack1Slash = Effect("CloseRangeAttack1Slash", 1.5);
    boss->CloseRangeAttack2Slash = Effect("CloseRangeAttack2Slash", 1.5);
    boss->MidRangeAttack1Slash1 = Effect("MidRangeAttack1Slash1", 1.5);
    boss->MidRangeAttack1Slash2 = Effect("MidRangeAttack1Slash2", 1.5);
    boss->LongRangeAttack1Slash1 = Effect("LongRangeAttack1Slash1", 1.5);
    boss->LongRangeAttack1Slash2 = Effect("LongRangeAttack1Slash2", 1.5);
    boss->KickEffects = Effect("KickEffects", 1);
    boss->MidRangeAttack2Slash1 = Effect("MidRangeAttack2Slash1", 1.5);
    // True asks for the skip button, so the skip pointer copied below is set.
    const DialogueParts dialogue = DialogueCanvas(root, "Taguchi", true);
    boss->Canvas = dialogue.canvas;
    boss->DialogueText = dialogue.text;
    boss->DialoguePanelCanvasGroup = dialogue.group;
    boss->DialogueNextButton = dialogue.next;
    boss->SkipDialoguesButton = dialogue.skip;
    // Hidden before the particle system is added, so the system joins an object that is already
    // inactive, one unit above the root's origin.
    engine::GameObject& heal = Hidden(Part(root, "HealVFX", {0, 1, 0}));
    heal.AddComponent<engine::ParticleSystem>();
    boss->HealVFX = &heal;
    // This controller is for the ending's camera; the boss's own animator got its controller
    // through the layout.
    boss->cutsceneAnimator = TaguchiEndingCamera();
    boss->DetectOpponent = true;
    return *boss;
}

}  // namespace boss_scenes

namespace templates {

engine::Template SurdoiMiLevel2() {
    // The lambda does the building on whatever root it is given and captures nothing, so each
    // object made from the template gets parts of its own. Unlike the builders above, it leaves
    // the layout's agent setting at its default.
    return {"SurdoiMiLevel2", [](engine::GameObject& root) {
                const auto body = boss_scenes::BuildBossBody(root, {boss_scenes::SurdoiMiLevel2Animator(), 29});
                // The leading colons pick the global class, since inside this namespace the plain
                // name means the template function.
                auto* boss = root.AddComponent<::SurdoiMiLevel2>();
                boss_scenes::TakeBody(*boss, body);
                boss->UninterruptedAttack1Slash1 = Effect("UninterruptedAttack1Slash1", 1.5);
                boss->UninterruptedAttack1Slash2 = Effect("UninterruptedAttack1Slash2", 1.5);
                boss->UninterruptedAttack1Slash3 = Effect("UninterruptedAttack1Slash3", 1.5);
                boss->LongRangeAttack1RocksVFX = Effect("LongRangeAttack1RocksVFX", 2);
                boss->LongRangeAttack1GatherVFX = Effect("LongRangeAttack1GatherVFX", 1.5);
                boss->LongRangeAttack1SlashVFX = Effect("LongRangeAttack1SlashVFX", 1.5);
                boss->LongRangeAttack2SlashVFX = Effect("LongRangeAttack2SlashVFX", 1.5);
                boss->CloseRangeAttack1Slash1 = Effect("CloseRangeAttack1Slash1", 1.5);
                boss->CloseRangeAttack1Slash2 = Effect("CloseRangeAttack1Slash2", 1.5);
                boss->EarthImpactEffects = Effect("EarthImpactEffects", 2);
                boss->ThrustVFX = Effect("ThrustVFX", 1);
                boss->CloseRangeAttack3Slash1 = Effect("CloseRangeAttack3Slash1", 1.5);
                boss->CloseRangeAttack3Slash2 = Effect("CloseRangeAttack3Slash2", 1.5);
                boss->FireCracks = Effect("FireCracks", 2);
                boss->DodgeDustEffects = Effect("DodgeDustEffects", 1);
                // The fire that takes the weapon at the power-up, off until then.
                engine::GameObject& fire = boss_scenes::Part(boss_scenes::Bone(root, "RightHand"), "WeaponFireEffects");
                auto* effect = fire.AddComponent<engine::MeshEffectUpdater>();
                effect->meshObject = body.weapon;
                // Only the object holding the effect is switched off. The boss keeps the
                // component, so showing the fire also means activating the object it sits on.
                fire.SetActive(false);
                boss->WeaponFireEffects = effect;
                // No skip button is asked for, so the skip pointer comes back null and is not
                // copied.
                const auto dialogue = boss_scenes::DialogueCanvas(root, "SurdoiMi", false);
                boss->Canvas = dialogue.canvas;
                boss->DialogueText = dialogue.text;
                boss->DialoguePanelCanvasGroup = dialogue.group;
                boss->DialogueNextButton = dialogue.next;
            }};
}

}  // namespace templates
