/*
 * Runs the player's HUD: it wires the buttons, follows the player's health, death and lock-on
 * through events, shows quest progress and opens the pause menu on a chosen page. Start finds the
 * panels and publishes the static instance that the kill and debug entry points use, and
 * Initialize then binds the HUD to a player's motor. Quest progress lives in the stored values and
 * the texts are rebuilt from them. Update only keeps the enemy bar in step with the locked enemy.
 * The menu, the paused overlay and the kill's slow motion share the canvas order or the global
 * time scale.
 */
#include "player/HUDController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/DisableOnLowEndDevices.h"
#include "app/services/RewardAdsManagerScript.h"
#include "bosses/BattleGround.h"
#include "enemies/EnemyPreferences.h"
#include "menus/PauseMenu.h"
#include "menus/PauseMenuOptionsPanelScript.h"
#include "menus/RelocateUIButtons.h"
#include "menus/TutorialScript.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/input/TouchControls.h"
#include "platform/localization/Localization.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "player/AnimationEvents.h"
#include "player/AutoLockOn.h"
#include "player/DeathScreen.h"
#include "player/PlayerEvents.h"
#include "player/ShowCurrentEnemyHealthOnPlayerCanvas.h"
#include "app/StoredValues.h"
#include "player/SubhealthForPlayer.h"
#include "player/WeaponManager.h"

using engine::Prefs;

namespace {

// The reader's name handed to stored_values with each read made here.
constexpr std::string_view kReader = "HUDController";
constexpr std::string_view kLegacyDungeon = "LegacyDungeon";
constexpr std::string_view kMinistryTownNight = "MinistryTownNight";
constexpr const char* kHealthBarDamageState = "HealthBarDamageAnim";
constexpr const char* kGlowState = "SprintOnClickGlowAnimation";
constexpr const char* kFadeOutState = "FadeOutCanvasGroup";

// A missing object is skipped without a word, so callers can pass optional widgets unchecked.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// A key that was never stored reads as 0, which the quest and notification code treats as not
// done.
int StoredInt(std::string_view key) { return stored_values::Int(kReader, key, 0); }

std::string Phrase(std::string_view key) { return engine::Localization::GetPhrase(key); }

// The first object of that name below the root, depth first, inactive ones included.
engine::GameObject* FindBelow(engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        // A child is tested before its own children, and a whole branch is searched before the
        // next sibling. The root itself is never compared.
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// ---- start ------------------------------------------------------------------------------------------------------------

void HUDController::Start() {
    SetActive(fpsObject, ShowFPS);
    if (engine::GameObject* panel = deathPanel.get()) {
        // The panel is only deactivated, so its DeathScreen can still be fetched and kept for
        // Initialize.
        panel->SetActive(false);
        deathScreen = panel->GetComponent<::DeathScreen>();
    }
    if (engine::GameObject* mask = DamageScreen.get()) {
        DamageScreenMask = mask;
        // The image is remembered now because UpdateDamageImage takes it out of the mask for a
        // moment and must not depend on finding it as a child.
        if (mask->transform().childCount() > 0) DamageScreenImage = &mask->transform().GetChild(0)->gameObject();
    }
    if (engine::GameObject* bar = EnemyHealthBar.get()) {
        EnemyHealthManager = bar->GetComponent<ShowCurrentEnemyHealthOnPlayerCanvas>();
        bar->SetActive(false);
    }
    for (const engine::Ref<engine::GameObject>* hidden :
         {&DebugPanel, &PauseMenuPanel, &DivineElixirScreenEffects, &ExitPracticeButton, &PracticeButtonTitle,
          &PausePanel, &MobileControlsForRelocating})
        SetActive(*hidden, false);

    if (engine::Text* level = PlayerLevelText.get()) level->text = engine::Str(StoredInt(kPlayerLevel));
    // The HUD started last becomes the one that the kill counter and DebugMessage reach.
    instance = this;

    // Wrapped in a lambda because PauseMenu takes an argument, which a click does not supply.
    if (engine::Button* pause = pauseButton.get())
        pause->onClick.Add(this, std::function<void()>([this] { PauseMenu(true); }));
    if (engine::Button* overlay = PausePanel ? PausePanel->GetComponent<engine::Button>() : nullptr)
        overlay->onClick.Add(this, &HUDController::DisablePausedPanel);
    if (engine::Button* quests = QuestsButton.get()) quests->onClick.Add(this, &HUDController::OpenQuestsPanel);
    // This event belongs to the ads class and not to this HUD, so OnDestroy has to take the
    // handler off again.
    RewardAdsManagerScript::OnAdCompleted.Add(this, &HUDController::DisablePausedPanelOnAdCompleted);

    // A tutorial already shown is destroyed rather than hidden, so nothing can bring it back in
    // this scene.
    if (StoredInt(kTutorialShowed) == 1)
        if (engine::Animator* tutorial = TutorialAnimator.get()) engine::Destroy(&tutorial->gameObject());

    // The dungeon has no quests to show.
    if (engine::SceneManager::GetActiveScene().name() == kLegacyDungeon)
        if (engine::Button* quests = QuestsButton.get()) {
            quests->gameObject().SetActive(false);
            quests->onClick.Remove(this, &HUDController::OpenQuestsPanel);
        }

    // Moves the buttons to the places the player chose before.
    SetButtonPositions();
    CheckForPauseMenuNotifications();
    PauseMenuOptionsPanelScript::ApplyStoredCameraSensitivity(touchPad.get());
}

HUDController* HUDController::OfPlayerInput(const engine::MeleeInput* input, const Missing& missing) {
    engine::GameObject* hud = input ? input->hud.get() : nullptr;
    HUDController* controller = hud ? hud->GetComponent<HUDController>() : nullptr;
    // The links are checked from input to HUD to controller, and only the first missing one is
    // reported. An empty line in Missing silences that case; the result is null either way.
    const std::string_view line = !input ? missing.input : !hud ? missing.hud : !controller ? missing.controller : "";
    if (!line.empty()) engine::Log::Write(missing.level, std::string(line));
    return controller;
}

void HUDController::OnEnable() {
    // Both pop-ups start out transparent; their animations bring the alpha up.
    const auto tint = [](const engine::Ref<engine::Animator>& popUp, engine::Color color) {
        // The search includes inactive children, so a pop-up text that is switched off is coloured
        // too.
        if (engine::Animator* animator = popUp.get())
            if (auto* text = animator->GetComponentInChildren<engine::Text>(true)) text->color = color;
    };
    // Green for a gain of mana and red for a loss, both with alpha 0.
    tint(ManaBarPopUpTextAnimator, engine::Color(0, 0.6f, 0, 0));
    tint(ManaBarDecreasePopUpTextAnimator, engine::Color(0.9f, 0, 0, 0));
    SetActive(QuestUpdateScreenEffects, false);
}

void HUDController::OnDestroy() {
    RewardAdsManagerScript::OnAdCompleted.Remove(this, &HUDController::DisablePausedPanelOnAdCompleted);
}

// ---- the player ---------------------------------------------------------------------------------------------------------

void HUDController::Initialize(engine::Motor& player) {
    // A HUD bound a second time first leaves the earlier motor, or that motor's damage and death
    // would still drive this HUD.
    if (engine::Motor* previous = Player.get()) {
        previous->onReceiveDamage.Remove(this, &HUDController::onReceiveDamage);
        previous->onDead.Remove(this, &HUDController::onDead);
        previous->onCompleteDeath.Remove(this, &HUDController::OnCompleteDeath);
        previous->onRevived.Remove(this, &HUDController::OnRevived);
    }
    Player = &player;
    player.onReceiveDamage.Add(this, &HUDController::onReceiveDamage);
    player.onDead.Add(this, &HUDController::onDead);
    player.onCompleteDeath.Add(this, &HUDController::OnCompleteDeath);
    player.onRevived.Add(this, &HUDController::OnRevived);
    // Healing redraws the damage mask, and the attack power events switch the icon. Without the
    // component the HUD still works, but misses these updates.
    if (auto* events = player.GetComponent<AnimationEvents>()) {
        events->OnHeal.Add(this, &HUDController::UpdateDamageImage);
        events->OnAttackPowerIncreased.Add(this, &HUDController::EnableAttackPowerIncreaseIcon);
        events->OnAttackPowerNormal.Add(this, &HUDController::DisableAttackPowerIncreaseIcon);
    } else {
        engine::Log::Warning("HUDController: the player's animation events are missing.");
    }
    if (auto* lockOn = player.GetComponent<AutoLockOn>()) {
        lockOn->OnEnableStrafing.Add(this, &HUDController::OnEnableStrafing);
        lockOn->OnDisableStrafing.Add(this, &HUDController::OnDisableStrafing);
    }

    if (auto* subhealth = GetComponent<SubhealthForPlayer>())
        subhealth->Initialize(player);
    else
        engine::Log::Warning("HUDController: the player's sub-health bar is missing.");
    if (::DeathScreen* screen = deathScreen.get()) screen->Initialize(player);

    ShowTouchControls(true);
    // The events report only changes, so the current state is drawn once here.
    UpdateDamageImage();
    SetActive(AttackPowerIncreasedImage, false);
    UpdateQuestText();
    // With no gate-keeper quest stored, this step leaves the quest panel as it is.
    if (Prefs::HasKey(kCurrentQuestGateName)) UpdateGateKeeperQuestObjective();
}

void HUDController::onReceiveDamage(const engine::DamageRecord&) {
    UpdateDamageImage();
    // The mask is redrawn from the new health first; the bar's animation is only the visual accent
    // of the hit.
    if (engine::Animator* bar = PlayerHealthBar.get()) bar->Play(kHealthBarDamageState);
}

void HUDController::onDead(engine::GameObject&) {
    ShowTouchControls(false);
    // A dialogue may have hidden the HUD; the death screen lives in it.
    if (engine::Transform* parent = transform().parent()) parent->gameObject().SetActive(true);
    // The fade-in, the fade-out and the revival share this one handle, so no two fades can pull
    // the panel's alpha in different directions.
    StopRoutine(m_deathPanelFade);
    m_deathPanelFade = StartRoutine(DeathPanelFadeIn());
    // The stored health is set to the maximum at death, so whatever reads it afterwards finds a
    // full bar and not an empty one.
    if (const engine::Motor* player = Player.get()) Prefs::SetInt(kCurrentHealth, player->maxHealth());
}

void HUDController::OnCompleteDeath() {
    StopRoutine(m_deathPanelFade);
    m_deathPanelFade = StartRoutine(DeathPanelFadeOut());
}

void HUDController::OnRevived() {
    // Stopped before the panel is hidden: a fade-in still waiting out its delay would otherwise
    // switch the panel on again after the revival.
    StopRoutine(m_deathPanelFade);
    UpdateDamageImage();
    SetActive(deathPanel, false);
    ShowTouchControls(true);
}

void HUDController::EnableAttackPowerIncreaseIcon() { SetActive(AttackPowerIncreasedImage, true); }

void HUDController::DisableAttackPowerIncreaseIcon() { SetActive(AttackPowerIncreasedImage, false); }

void HUDController::OnEnableStrafing() {
    if (engine::TouchStick* stick = touchStick.get()) {
        // While the player strafes, the stick stays on screen even without a finger on it;
        // OnDisableStrafing restores the hiding.
        stick->hideOnRelease = false;
        stick->Show();
    }
}

void HUDController::OnDisableStrafing() {
    if (engine::TouchStick* stick = touchStick.get()) {
        stick->hideOnRelease = true;
        stick->Hide();
    }
}

// The mask's opening narrows with the health (scale 2 at full health, 1 at none) while the image inside keeps
// its size: it is taken out of the mask while the mask scales, then put back at its centre.
void HUDController::UpdateDamageImage() {
    engine::GameObject* mask = DamageScreenMask.get();
    const engine::Motor* player = Player.get();
    if (!mask || !player) return;
    // A maximum of 0 counts as no health instead of dividing by zero. With 50 of 200 the ratio is
    // 0.25 and the scale 1.25; the clamp keeps the scale within 1 and 2 even if the health lies
    // outside its range.
    const float ratio = player->maxHealth() > 0 ? player->currentHealth() / float(player->maxHealth()) : 0;
    const float scale = 1 + std::clamp(ratio, 0.f, 1.f);
    engine::GameObject* image = DamageScreenImage.get();
    // Passing true keeps the image's place and size in the world as it changes parent; as a child
    // it would be scaled along with the mask.
    if (image) image->transform().SetParent(mask->transform().parent(), true);
    mask->transform().SetLocalScale({scale, scale, scale});
    if (image) {
        image->transform().SetParent(&mask->transform(), true);
        // Back in first place, where Start looks for the image.
        image->transform().SetAsFirstSibling();
        image->transform().SetLocalPosition(engine::Vector3::Zero());
    }
}

engine::Routine HUDController::DeathPanelFadeIn() {
    co_await engine::Seconds(kDeathPanelDelay);
    SetActive(deathPanel, true);
    // Low-end devices skip the frame-by-frame fade and show the panel at full alpha at once.
    if (DisableOnLowEndDevices::isLowEndDevice) {
        if (auto* group = deathPanel ? deathPanel->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(1);
    } else {
        float alpha = 0;
        // The panel is looked up anew in each round, because it may be gone after a wait. With a
        // fade of 2 s and frames of 0.1 s, alpha would grow by 0.05 a frame.
        while (alpha <= 1) {
            if (auto* group = deathPanel ? deathPanel->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(alpha);
            alpha += engine::Time::deltaTime() / kDeathPanelFadeInSeconds;
            co_await engine::NextFrame();
        }
        // The loop's last alpha can lie just below 1, so the end value is set exactly.
        if (auto* group = deathPanel ? deathPanel->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(1);
    }
    // Reached on both paths only after the panel is fully visible, so its controls are not enabled
    // during the fade.
    if (::DeathScreen* screen = deathScreen.get()) screen->EnableInteractions();
}

engine::Routine HUDController::DeathPanelFadeOut() {
    // The fade needs an active panel. It ends transparent but still active; OnRevived is what
    // switches it off.
    SetActive(deathPanel, true);
    if (DisableOnLowEndDevices::isLowEndDevice) {
        if (auto* group = deathPanel ? deathPanel->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(0);
        co_return;
    }
    float alpha = 1;
    while (alpha >= 0) {
        if (auto* group = deathPanel ? deathPanel->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(alpha);
        alpha -= engine::Time::deltaTime() / kDeathPanelFadeOutSeconds;
        co_await engine::NextFrame();
    }
    if (auto* group = deathPanel ? deathPanel->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(0);
}

// ---- every frame: the current-enemy bar ------------------------------------------------------------------------------------

void HUDController::Update() { TrackCurrentEnemy(); }

// Enemies that show their own overhead bar never use the HUD's. A dead enemy still locked gets no bar back once
// its bar has drained away and let it go.
void HUDController::TrackCurrentEnemy() {
    engine::GameObject* bar = EnemyHealthBar.get();
    if (!bar) return;
    engine::GameObject* enemy = AutoLockOn::currentEnemy.get();
    // Without a locked enemy the bar goes, and the health it last showed stays bound until another
    // enemy replaces it.
    if (!enemy) {
        if (bar->activeSelf()) bar->SetActive(false);
        return;
    }
    engine::Health* health = enemy->GetComponent<engine::Health>();
    const auto* preferences = enemy->GetComponent<EnemyPreferences>();
    // An enemy without EnemyPreferences is treated as having its own bar, so the HUD's stays
    // hidden for it.
    const bool ownBar = !preferences || preferences->ShowHealthBar;
    if (!bar->activeSelf() && !ownBar && health && !health->isDead())
        bar->SetActive(true);
    else if (bar->activeSelf() && ownBar)
        bar->SetActive(false);
    ShowCurrentEnemyHealthOnPlayerCanvas* manager = EnemyHealthManager.get();
    // The bar is bound again only when the health component differs, so Initialize does not run
    // every frame. The new health is assigned first because Initialize follows on the same
    // manager.
    if (bar->activeSelf() && manager && health && manager->healthControl.get() != health) {
        manager->healthControl = health;
        manager->Initialize();
    }
}

// ---- the main quest ------------------------------------------------------------------------------------------------------

void HUDController::UpdateQuestText() {
    const int hunters = StoredInt(kNumberOfHuntersDefeated);
    const int ministers = StoredInt(kNumberOfMinistersDefeated);
    // The quest index is only ever raised here, and it is read again before each test because an
    // earlier one may have changed it. With index 4 and 6 hunters defeated it becomes 5, and in
    // the ministry town the next test lifts it on to 8.
    if (hunters > 5 && StoredInt(kMainQuestIndex) <= 4) Prefs::SetInt(kMainQuestIndex, 5);
    if (engine::SceneManager::GetActiveScene().name() == kMinistryTownNight && StoredInt(kMainQuestIndex) <= 7)
        Prefs::SetInt(kMainQuestIndex, 8);
    if (ministers > 2 && StoredInt(kMainQuestIndex) <= 9) Prefs::SetInt(kMainQuestIndex, 10);

    const bool hunterSpawned = StoredInt(kSpawnHunter) == 1;
    // Builds the phrase key, so step 4 looks up "Quests/Main Quest Index 4 Objective".
    const auto objective = [](int step) { return Phrase(engine::Str("Quests/Main Quest Index ", step, " Objective")); };
    std::string text;
    switch (StoredInt(kMainQuestIndex)) {
        case 1: text = objective(1); break;
        case 2: text = hunterSpawned ? objective(2) : Phrase("Quests/Wait for Hunter Bar Objective"); break;
        // Steps that share an objective text are grouped: 5 repeats the text of 3, and 10 repeats
        // that of 8.
        case 3:
        case 5: text = objective(3); break;
        case 4:
            text = hunterSpawned ? engine::Str(objective(4), " ", hunters, "/6")
                                 : Phrase("Quests/Wait for Hunter Bar Objective");
            break;
        case 6: text = objective(6); break;
        case 7: text = objective(7); break;
        case 8:
        case 10: text = objective(8); break;
        // With 2 ministers defeated, the objective ends in "2/3". The third one lifts the index to
        // 10 above, so this counter never shows 3/3.
        case 9: text = engine::Str(objective(9), " ", ministers, "/3"); break;
        // Index 0, and any index without a case of its own, shows the opening objective.
        default: text = objective(0); break;
    }
    // The index was updated before this point, so the stored progress moves on even when the text
    // widget is missing.
    if (engine::Text* quest = QuestText.get()) quest->text = text;
    // While hunters may come, the arena of the scene is asked for one.
    const int step = StoredInt(kMainQuestIndex);
    if (hunterSpawned && (step == 2 || step == 4)) BattleGround::HunterBarTimeIsOver();
}

// ---- the gate-keeper quest ----------------------------------------------------------------------------------------------------

void HUDController::UpdateGateKeeperQuestObjective() {
    // The gate's name is also the variable part of the keys for its dialogues and kills, so each
    // gate keeps its own progress.
    const std::string gate = stored_values::Text(kReader, kCurrentQuestGateName, "");
    const int dialogues = StoredInt(engine::Str(gate, kDialoguesDone));
    const std::string killsKey = engine::Str(kGopherKilledIn, gate);
    // The stored number counts down to 0; the texts turn it into kills done by subtracting it from
    // the quest's total.
    int left = StoredInt(killsKey);
    engine::Log::Info("HUDController: gate ", gate, ", dialogues done ", dialogues, ", kills left ", left);
    engine::Text* text = GateOpenQuestText.get();
    const auto show = [text](const std::string& objective) {
        if (text) text->text = objective;
    };
    const auto kills = [](int killed, const std::string& total) {
        return engine::Str(Phrase("GatekeeperQuests/Kill"), " ", killed, total);
    };
    const std::string returnToKeeper = Phrase("GatekeeperQuests/Return to the Gate Keeper");

    // Any value other than exactly 1 means that the talk which starts the quest is not on record.
    if (dialogues != 1) {
        // The deserted castle's keeper gives no quest by talking: its quest runs from the start.
        if (gate != kDesertedCastleGate1) {
            SetActive(GateOpenQuestPanel, false);
            return;
        }
        SetActive(GateOpenQuestPanel, true);
        gophersToKill = left;
        // With 5 left the line reads 3/8. At 0 or below the kills are done, and the player is sent
        // to the keeper, who has not been spoken to yet.
        show(left <= 0 ? std::string("Find The Gate Kepper")
                       : kills(8 - left, engine::Str("/8 ", Phrase("Gatekeeper/Fat Silent Blade"))));
        return;
    }

    SetActive(GateOpenQuestPanel, true);
    gophersToKill = left;
    // The rest and the kills banked before it belong to the gate-5 quest alone.
    hasPlayerRested = gate == kCreekGardenGate5 && StoredInt(kPlayerHasRestedCreekGardenGate5) == 1;
    // Kills made before the rest are taken off once. With 12 left and 3 banked, 9 remain and the
    // text shows 3/12. The bank is then cleared, so the next refresh subtracts 0 and cannot count
    // them twice.
    if (hasPlayerRested) {
        left -= StoredInt(kCreekGardenGobler);
        Prefs::SetInt(killsKey, left);
        gophersToKill = left;
        Prefs::SetInt(kCreekGardenGobler, 0);
    }
    engine::Log::Info("HUDController: rested ", hasPlayerRested, ", kills left ", left);

    // Here the rest comes before everything else: until it is done the text asks for it, whatever
    // the count says.
    if (gate == kCreekGardenGate5) {
        const std::string rest = Phrase("GatekeeperQuests/Go to Shrine and REST");
        if (left > 0)
            show(hasPlayerRested ? kills(12 - left, "/12 Gophers") : rest);
        else
            show(hasPlayerRested ? returnToKeeper : rest);
    } else if (gate == kCreekGardenGate4) {
        // The enemy streaming's radius widens to 50 m here once the streaming exists.
        show(left > 0 ? kills(2 - left, engine::Str("/2 ", Phrase("GatekeeperQuests/Assassins"))) : returnToKeeper);
    } else if (gate == kMangleWoodsGate2) {
        // The total in the text must match the number the count starts from, here 6, or the kills
        // shown would be wrong.
        show(left > 0 ? kills(6 - left, engine::Str("/6 ", Phrase("Gatekeeper/Fiery Demon Hunters"))) : returnToKeeper);
    } else if (gate == kDesertedCastleGate1) {
        show(left > 0 ? kills(8 - left, engine::Str("/8 ", Phrase("Gatekeeper/Fat Silent Blade"))) : returnToKeeper);
    }
}

// For callers that do not name a gate: the kill goes to the quest running now.
void HUDController::OnGateKeeperQuestEnemyKill() {
    OnGateKeeperQuestEnemyKill(stored_values::Text(kReader, kCurrentQuestGateName, ""));
}

// Works on the instance and not on this object, so the kill reaches the current HUD from wherever
// it is reported.
void HUDController::OnGateKeeperQuestEnemyKill(std::string_view gate) {
    HUDController* hud = instance.get();
    if (!hud) {
        engine::Log::Warning("HUDController is missing.");
        return;
    }
    // The gate-5 quest counts only after its rest (the enemies bank the kills before it); the other quests
    // count from the start.
    const bool counts = gate == kCreekGardenGate5 ? StoredInt(kPlayerHasRestedCreekGardenGate5) == 1
                                                  : gate == kCreekGardenGate4 || gate == kMangleWoodsGate2 ||
                                                        gate == kDesertedCastleGate1;
    // A kill that does not count has no effect at all: no change of the number, no glow, no sound
    // and no slow motion.
    if (!counts) return;
    const std::string killsKey = engine::Str(kGopherKilledIn, gate);
    const int left = StoredInt(killsKey) - 1;
    // Stored before the refresh, because UpdateGateKeeperQuestObjective reads the count from the
    // stored values and not from gophersToKill.
    Prefs::SetInt(killsKey, left);
    // The HUD shows the running quest: a kill of another gate's quest changes only that quest's count.
    if (gate == stored_values::Text(kReader, kCurrentQuestGateName, "")) {
        hud->gophersToKill = left;
        hud->UpdateGateKeeperQuestObjective();
    }

    if (engine::Animator* glow = hud->GateOpenQuestAnim.get()) glow->CrossFadeInFixedTime(kGlowState, 0);
    if (engine::GameObject* panel = hud->GateOpenQuestPanel.get())
        if (auto* sound = panel->GetComponent<engine::AudioSource>()) sound->Play();
    // Switched off and on again so that effects still running from the last kill start over.
    SetActive(hud->QuestUpdateScreenEffects, false);
    SetActive(hud->QuestUpdateScreenEffects, true);
    engine::Time::SetTimeScale(kKillSlowMotion);
    // Each counted kill holds the slow motion for a full second of real time.
    hud->m_resetTimeScale.Cancel();
    // Timed in real seconds, as a scaled timer would itself be stretched by the slow motion. The
    // earlier timer is cancelled first, or it would end the new kill's slow motion too soon.
    hud->m_resetTimeScale = hud->InvokeRealtime(kKillSlowMotionSeconds, [hud] { hud->ResetTimeScale(); });
}

// Only the kill's own slow motion ends here: a menu opened meanwhile keeps the game still.
void HUDController::ResetTimeScale() {
    if (engine::Time::timeScale() == kKillSlowMotion) engine::Time::SetTimeScale(1);
    // The effects fade out through their animator and the object stays active; the next kill
    // switches it off and on.
    if (engine::GameObject* effects = QuestUpdateScreenEffects.get())
        if (auto* animator = effects->GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime(kFadeOutState, 0);
}

// ---- the pause menu ---------------------------------------------------------------------------------------------------------

void HUDController::PauseMenu(bool active) {
    // One method serves both directions, so that whatever opening hides, closing shows again: the
    // enemy's overhead HUD, the touch controls, the counter and the canvas order.
    engine::GameObject* enemy = AutoLockOn::currentEnemy.get();
    engine::GameObject* overhead = enemy ? FindBelow(enemy->transform(), kEnemyHudObject) : nullptr;
    if (overhead) {
        // The aim image is switched off on opening and on closing alike; nothing here switches it
        // back on.
        if (engine::GameObject* aim = FindBelow(enemy->transform(), kAimImage)) aim->SetActive(false);
        // Remembered because the lock-on may have let the enemy go by the time the menu closes;
        // the closing branch below then still restores this HUD.
        enemyhud = overhead;
        overhead->SetActive(!active);
    } else {
        engine::Log::Info(kAimNotFound);
    }

    engine::Log::Info("Pause menu Open");
    if (active) {
        // Raised before the panel becomes active, so listeners run ahead of the menu's own
        // appearance.
        OnPauseMenuOpen.Raise();
    } else {
        SetActive(enemyhud, true);
        OnPauseMenuClose.Raise();
    }

    ShowShinjuCounter(!active);
    // The order is raised for the open menu and put back to the play value on closing. The paused
    // overlay uses the same two values.
    SetSortingOrder(active ? kMenuSortingOrder : kPlaySortingOrder);
    ShowTouchControls(!active);
    SetActive(PauseMenuPanel, active);

    if (active) {
        engine::GameObject* player = PlayerEvents::Player.get();
        if (auto* hub = player ? player->GetComponent<PlayerEvents>() : nullptr) hub->PlayAudio(PauseMenuSFX);
    } else if (!TutorialScript::TutorialShowed) {
        // Closing the menu also tells the tutorial, as long as it has not been shown to its end.
        TutorialScript::OnPauseMenuClose();
    }
    // What the player did in the menu may have changed the stored flag, so the mark on the button
    // is refreshed at each opening and closing.
    CheckForPauseMenuNotifications();
}

void HUDController::CheckForPauseMenuNotifications() {
    engine::Button* button = PauseMenuButton.get();
    if (!button || button->transform().childCount() == 0) return;
    // The notification mark is the button's first child; a button without children was turned away
    // above.
    button->transform().GetChild(0)->gameObject().SetActive(StoredInt(kFaithTreeShowNotification) == 1);
}

void HUDController::OpenElixirEquipMenu() { OpenEquipmentList(kElixirList); }

void HUDController::OpenSwordAbilitiesEquipMenu() {
    // The list must fit the class in hand, since each class has special attacks of its own.
    switch (WeaponManager::weaponType) {
        case WeaponManager::WeaponType::Sword: OpenEquipmentList(kSwordAttacksList); break;
        case WeaponManager::WeaponType::GreatSword: OpenEquipmentList(kGreatSwordAttacksList); break;
        case WeaponManager::WeaponType::TwinSwords: OpenEquipmentList(kTwinSwordAttacksList); break;
        default:
            // Empty-handed: the menu opens on no list.
            Prefs::SetInt(kPauseMenuCurrentSelectedMenu, 0);
            PauseMenu(true);
            break;
    }
}

void HUDController::OpenSpecialAttacksEquipMenu() { OpenEquipmentList(kSpecialAttacksList); }

void HUDController::OpenBulletsEquipMenu() { OpenEquipmentList(kBulletsList); }

void HUDController::OpenEquipmentList(int list) {
    // Reset before the menu opens, so anything that reads the selection while opening finds 0 and
    // not the entry of an earlier visit.
    Prefs::SetInt(kPauseMenuCurrentSelectedMenu, 0);
    PauseMenu(true);
    // The list is opened after PauseMenu(true), when the panel is already active.
    if (auto* menu = PauseMenuPanel ? PauseMenuPanel->GetComponent<::PauseMenu>() : nullptr)
        menu->OnEquipmentItemsPanelOpen(list);
    else
        engine::Log::Warning("HUDController: the pause menu is missing.");
}

void HUDController::OpenQuestsPanel() {
    // The quests button does nothing until the tutorial has been shown.
    if (!TutorialScript::TutorialShowed) return;
    PauseMenu(true);
    OpenMenuPage(kQuestsPage);
}

// Only turns the page; the callers open the menu first.
void HUDController::OpenMenuPage(int page) {
    if (auto* menu = PauseMenuPanel ? PauseMenuPanel->GetComponent<::PauseMenu>() : nullptr)
        menu->OpenMenuItemPanelOnPauseMenuOpen(page);
    else
        engine::Log::Warning("HUDController: the pause menu is missing.");
}

// ---- button relocation -------------------------------------------------------------------------------------------------------

void HUDController::RelocateButtons() {
    // The panel is hidden directly and not through PauseMenu(false), so no close event is raised
    // and the ordinary touch controls stay hidden while their movable copies are shown.
    ShowShinjuCounter(true);
    SetActive(MobileControlsForRelocating, true);
    SetActive(PauseMenuPanel, false);
}

void HUDController::CloseRelocateButtons() {
    // The new places are applied first, so the real buttons already stand there when the controls
    // come back after the menu.
    SetButtonPositions();
    ShowShinjuCounter(false);
    SetActive(MobileControlsForRelocating, false);
    // Opens the menu in full again, including its event and sound, and then returns to the options
    // page the player came from.
    PauseMenu(true);
    OpenMenuPage(kOptionsPage);
}

void HUDController::SetButtonPositions() {
    const auto place = [](engine::GameObject* button, std::string_view name) -> std::optional<engine::Vector3> {
        // The flag is tested first, because a button that was never moved has no position of its
        // own to read.
        if (!button || StoredInt(engine::Str(name, kPositionChanged)) != 1) return std::nullopt;
        // Zero is a valid coordinate, so the fallback for an unreadable value has to be something
        // no stored position can be.
        const float unread = std::numeric_limits<float>::quiet_NaN();
        const float x = stored_values::Float(kReader, engine::Str(name, kXAxisPosition), unread);
        const float y = stored_values::Float(kReader, engine::Str(name, kYAxisPosition), unread);
        if (std::isnan(x) || std::isnan(y)) {
            // A button moved to a place that cannot be read stays where the scene put it.
            engine::Log::Warning("HUDController: the stored position of ", name, " is not two numbers; it is not moved");
            return std::nullopt;
        }
        const engine::Vector3 at{x, y, 0};
        button->transform().SetLocalPosition(at);
        return at;
    };
    using Buttons = RelocateUIButtons::UIButtons;
    const auto name = [](Buttons b) { return RelocateUIButtons::NameOf(b); };
    place(AttackButton.get(), name(Buttons::AttackButton));
    // These references name a component and not the object, so the object is taken from them only
    // when they are set.
    place(DodgeButton ? &DodgeButton->gameObject() : nullptr, name(Buttons::DodgeButton));
    place(ElixirButton.get(), name(Buttons::ElixirButton));
    place(LockOnButton ? &LockOnButton->gameObject() : nullptr, name(Buttons::LockOnButton));
    place(SwordSpecialAttackButton.get(), name(Buttons::SwordSpecialAttackButton));
    // The reload image lies outside the button, so its parent is moved to the same place, but only
    // when the button was really moved.
    if (const auto at = place(SpecialAttackButton.get(), name(Buttons::SpecialAttackButton)))
        if (engine::Image* reload = GunReloadTimeImage.get())
            if (engine::Transform* parent = reload->transform().parent()) parent->SetLocalPosition(*at);
}

// ---- the paused overlay and the debug panel ------------------------------------------------------------------------------------

void HUDController::OnApplicationPause(bool paused) {
    // Coming back to the app does not resume the game: the overlay stays until it is tapped or a
    // reward ad is completed.
    if (!paused) return;
    // Nothing to pause while the game already stands still or the death screen is up.
    if (engine::Time::timeScale() == 0 || (deathPanel && deathPanel->activeInHierarchy())) return;
    SetActive(PausePanel, true);
    SetSortingOrder(kMenuSortingOrder);
    // Stops scaled time, while timers on real time keep running.
    engine::Time::SetTimeScale(0);
}

// The divine elixir's immortal mode runs at its own pace; a short no-damage window does not.
void HUDController::DisablePausedPanel() {
    SetActive(PausePanel, false);
    SetSortingOrder(kPlaySortingOrder);
    engine::GameObject* player = PlayerEvents::Player.get();
    const auto* events = player ? player->GetComponent<AnimationEvents>() : nullptr;
    // Without a player, or without its animation events, the game resumes at normal speed.
    engine::Time::SetTimeScale(events && events->divineModeActive ? kDivineTimeScale : 1.f);
}

// Takes the overlay down without a tap once the ad is done, and lets time run at 1.
void HUDController::DisablePausedPanelOnAdCompleted(RewardAdsManagerScript&) {
    SetActive(PausePanel, false);
    SetSortingOrder(kPlaySortingOrder);
    engine::Time::SetTimeScale(1);
}

void HUDController::DebugMessage(const std::string& Message) {
    HUDController* hud = instance.get();
    engine::GameObject* panel = hud ? hud->DebugPanel.get() : nullptr;
    // With no HUD or no panel the message still reaches the log.
    if (!panel) {
        engine::Log::Info(Message);
        return;
    }
    panel->SetActive(true);
    // The text is expected on the panel's first child; without it the panel opens but the message
    // is not shown.
    if (panel->transform().childCount() > 0)
        if (auto* text = panel->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()) text->text = Message;
}

// ---- widgets of the registry ---------------------------------------------------------------------------------------------------------

void HUDController::EnableStaminaBlockForAnimation(int index) {
    // The index comes from outside, so a negative one or one past the end is reported and dropped
    // before the array is read.
    if (index < 0 || index >= int(ManaBlocksForAnimation.size())) {
        engine::Log::Warning("HUDController: no mana block ", index, " for the animation.");
        return;
    }
    engine::GameObject* block = ManaBlocksForAnimation[std::size_t(index)].get();
    if (!block) {
        engine::Log::Warning("HUDController: mana block ", index, " is missing.");
        return;
    }
    // The block's animation plays when it becomes active; a block still shown from an earlier gain restarts.
    block->SetActive(false);
    // Activation is what starts the animation, so the call before it matters only for a block that
    // was still on.
    block->SetActive(true);
}

void HUDController::ShowTouchControls(bool shown) { SetActive(MobileControls, shown); }

void HUDController::SetSortingOrder(int order) {
    // The order is set on the root canvas, so the whole HUD moves in front of or behind other
    // canvases together.
    if (engine::Canvas* canvas = engine::RootCanvasOf(gameObject())) canvas->sortingOrder = order;
}

void HUDController::ShowShinjuCounter(bool shown) {
    // The text's parent is switched, so the whole counter disappears and not just its number.
    if (engine::Text* quantity = ShinjuQuantityText.get())
        if (engine::Transform* counter = quantity->transform().parent()) counter->gameObject().SetActive(shown);
}
