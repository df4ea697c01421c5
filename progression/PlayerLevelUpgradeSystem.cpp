/*
 * Keeps a working copy of the player's stats in Values and treats the stored stats as the
 * confirmed baseline, so a pending point is simply the difference between the two. Loading fills
 * Values from the store, the up and down clicks change Values alone, and the confirm writes them
 * back, after which nothing is pending. UpClick and DownClick must stay exact mirrors, because a
 * down click works out what its point had changed from the current and stored values, not from a
 * record of clicks. Start binds the buttons, and a delayed step then opens OnEnable for reloading
 * the page.
 */
#include "progression/PlayerLevelUpgradeSystem.h"

#include <algorithm>

#include "app/SceneNames.h"
#include "app/services/AttributionEventsManager.h"
#include "app/services/GamesService.h"
#include "platform/animation/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/PlayerEvents.h"
#include "player/SetPlayerStates.h"
#include "progression/Shrine.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "PlayerLevelUpgradeSystem";
constexpr const char* kGlowOnce = "EnableAndFadeOutOnce";

// The levels whose confirm adds a step to the swordsman achievement.
constexpr std::array<int, 7> kSwordsmanLevels{11, 12, 13, 14, 16, 18, 20};

}  // namespace

// ---- reading and writing the store ------------------------------------------------------------------------------------

// A stat that is missing or not a whole number reads as its starting value, so that a confirm can never store a
// maximum health of 0 for a key the page could not read. The Shinju and the core stats start at 0 and are
// created by the page itself, so only a value of another type is worth a warning there.
int PlayerLevelUpgradeSystem::Stored(Value v) const {
    const std::string_view key = kKeys[v];
    // The range test relies on Health to Luck standing next to each other in the Value enum; a
    // value put between them would also start at 0.
    const bool startsAtZero = v == CurrentShinju || (v >= Health && v <= Luck);
    const int fallback = startsAtZero ? 0 : SetPlayerStates::StartingValue(key);
    const auto stored = Prefs::Get(key);
    if (const int* number = stored ? std::get_if<int>(&*stored) : nullptr) return *number;
    // A missing key that starts at 0 stays silent here; a value of the wrong type is reported for
    // every key.
    if (stored || !startsAtZero)
        engine::Log::Warning(kOwner, ": \"", key, "\" is ", stored ? "not a whole number" : "missing", "; ", fallback,
                             " is used");
    return fallback;
}

void PlayerLevelUpgradeSystem::UpdateAllIntegerValuesFromPlayerPrefs() {
    // The Mana bar is loaded separately below because it has no entry in Value or kKeys.
    for (int v = 0; v < kValueCount; ++v) Values[v] = Stored(Value(v));
    const auto bar = Prefs::Get(kManaUpgradeBarValue);
    const int* stored = bar ? std::get_if<int>(&*bar) : nullptr;
    if (bar && !stored) engine::Log::Warning(kOwner, ": \"", kManaUpgradeBarValue, "\" is not a whole number; 0 is used");
    SetManaBar(stored ? *stored : 0);
}

void PlayerLevelUpgradeSystem::UpdateAllTextValuesFromIntegerValues() {
    for (int v = 0; v < kValueCount; ++v)
        if (engine::Text* t = text(Value(v))) t->text = engine::Str(Values[v]);
    // The Shinju colour is decided here, so this has to run after ResetColours, which paints every
    // text white first.
    if (engine::Text* shinju = text(CurrentShinju)) shinju->color = Values[CurrentShinju] > 0 ? kWhite : kRed;
}

// ---- life of the page ---------------------------------------------------------------------------------------------------

void PlayerLevelUpgradeSystem::Awake() {
    UpdateAllIntegerValuesFromPlayerPrefs();
    ResetColours();
    UpdateAllTextValuesFromIntegerValues();
}

void PlayerLevelUpgradeSystem::Start() {
    m_audio = GetComponent<engine::AudioSource>();
    {
        // Missing core stats are created at 0, the same value Stored already gave for them in
        // Awake, so the loaded page stays correct. Existing keys are left alone.
        engine::Prefs::Batch batch;
        for (std::string_view key : {kCoreStatHealth, kCoreStatSkills, kCoreStatAwareness, kCoreStatBody, kCoreStatLuck})
            if (!Prefs::HasKey(key)) Prefs::SetInt(key, 0);
    }
    const auto bind = [this](const engine::Ref<engine::Button>& button, void (PlayerLevelUpgradeSystem::*handler)()) {
        if (engine::Button* b = button.get()) b->onClick.Add(this, handler);
    };
    bind(UpgradeButton, &PlayerLevelUpgradeSystem::OnUpgradeButtonClick);
    bind(HealthUpButton, &PlayerLevelUpgradeSystem::OnHealthUpButtonClick);
    bind(HealthDownButton, &PlayerLevelUpgradeSystem::OnHealthDownButtonClick);
    bind(SkillsUpButton, &PlayerLevelUpgradeSystem::OnSkillsUpButtonClick);
    bind(SkillsDownButton, &PlayerLevelUpgradeSystem::OnSkillsDownButtonClick);
    bind(AwarenessUpButton, &PlayerLevelUpgradeSystem::OnAwarenessUpButtonClick);
    bind(AwarenessDownButton, &PlayerLevelUpgradeSystem::OnAwarenessDownButtonClick);
    bind(BodyUpButton, &PlayerLevelUpgradeSystem::OnBodyUpButtonClick);
    bind(BodyDownButton, &PlayerLevelUpgradeSystem::OnBodyDownButtonClick);
    bind(LuckUpButton, &PlayerLevelUpgradeSystem::OnLuckUpButtonClick);
    bind(LuckDownButton, &PlayerLevelUpgradeSystem::OnLuckDownButtonClick);

    BindDescription(MaxHealthButton, "Hunter's maximum health.");
    BindDescription(AttackPowerButton, "Attack Power refers to how much basic damage you deal to enemies.");
    BindDescription(ManaButton, "How many blocks of Mana you can use.\nTotal blocks are 5.");
    BindDescription(ManaPerHitButton, "The amount of Mana you gain on hitting an enemy.");
    BindDescription(UramiMultiplierButton, "Increases the Urami you gain from defeated enemies.");
    BindDescription(UramiMultiplierDeathStabButton, "Increases the Urami you gain from enemies defeated with DeathStab.");
    BindDescription(ElixirDurationButton, "The duration in which Elixir's effect lasts on hunter.");
    BindDescription(SatchelCapacityButton, "Total amount of quantifiable items you can keep.");
    BindDescription(EnemyVulnerableStateButton, "The percentage of health at which enemy is open to DeathStab.");
    BindDescription(PerfectDodgeTimingButton,
                    "Increases the opening time in which you can perfect dodge enemies attacks.");
    BindDescription(CommonTreasureChancesButton,
                    "Increases the chances of finding common treasure through out the world.");
    BindDescription(EnemyLootChancesButton, "Increases the chances of defeated enemies dropping loot.");
    BindDescription(RareItemLootChancesButton, "Increases the chances of rare items in loot dropped from defeated enemies.");

    ResetButtons();
    // OnEnable does nothing until this delayed call has run, so the values loaded by Awake stand
    // for the first half second.
    Invoke("DelayedStart", kDelayedStart);
}

void PlayerLevelUpgradeSystem::DelayedStart() {
    if (Shrine* shrine = ShrineScript.get()) Player = shrine->Player;
    // The flag has to be set before the call below, or OnEnable would return at once and the page
    // would not be reloaded.
    StartFunctionExecuted = true;
    OnEnable();
}

// Shown again, the page forgets the points not confirmed.
void PlayerLevelUpgradeSystem::OnEnable() {
    if (!StartFunctionExecuted) return;
    UpdateAllIntegerValuesFromPlayerPrefs();
    ResetColours();
    UpdateAllTextValuesFromIntegerValues();
    ResetButtons();
}

void PlayerLevelUpgradeSystem::ResetButtons() {
    // This changes only the buttons and leaves Values as they are, so callers must first have made
    // Values equal to the store, by loading or by confirming.
    if (engine::Button* confirm = UpgradeButton.get()) confirm->gameObject().SetActive(false);
    for (const engine::Ref<engine::Button>* down :
         {&HealthDownButton, &SkillsDownButton, &AwarenessDownButton, &BodyDownButton, &LuckDownButton})
        if (engine::Button* b = down->get()) b->interactable = false;
}

void PlayerLevelUpgradeSystem::BindDescription(const engine::Ref<engine::Button>& button, std::string_view description) {
    engine::Button* b = button.get();
    if (!b) return;
    // The handler keeps a view of the description, not a copy, so the text has to outlive the
    // button. The string literals passed by Start do; a temporary string would not.
    b->onClick.Add(this, [this, description] { Describe(description); });
}

void PlayerLevelUpgradeSystem::Describe(std::string_view description) {
    PlaySound(StatClickSound, 1);
    Shrine* shrine = ShrineScript.get();
    // Without a shrine or its text the click still sounds, but no description is shown.
    if (engine::Text* t = shrine ? shrine->DescriptionText.get() : nullptr) t->text = std::string(description);
}

void PlayerLevelUpgradeSystem::PlaySound(const engine::AudioClipRef& clip, float pitch) {
    engine::AudioSource* source = m_audio.get();
    if (!source || !clip) return;
    // The up and down clicks and the descriptions share one source, so each sound sets its own
    // pitch; otherwise a description would play at the pitch of 3 left by the last up or down
    // click.
    source->SetPitch(pitch);
    source->PlayOneShot(clip);
}

// ---- the Mana bar -------------------------------------------------------------------------------------------------------

int PlayerLevelUpgradeSystem::ManaBarMaximum() const {
    const engine::Slider* bar = ManaUpgradeBar.get();
    // Without a slider the maximum is 0, and ManaBarMaximum() - 1 in DownClick then gives -1.
    return bar ? int(bar->maxValue()) : 0;
}

int PlayerLevelUpgradeSystem::ManaBarValue() const {
    const engine::Slider* bar = ManaUpgradeBar.get();
    return bar ? int(bar->value()) : m_manaBar;
}

void PlayerLevelUpgradeSystem::SetManaBar(int value) {
    if (engine::Slider* bar = ManaUpgradeBar.get()) {
        bar->SetValue(float(value));
        // The field takes what the slider holds after the set, which need not be the number asked
        // for, so both agree from here on.
        m_manaBar = int(bar->value());
    } else {
        m_manaBar = value;
    }
}

// ---- up and down ----------------------------------------------------------------------------------------------------------

PlayerLevelUpgradeSystem::Value PlayerLevelUpgradeSystem::ValueOf(Core stat) {
    switch (stat) {
        case Core::Health: return Health;
        case Core::Skills: return Skills;
        case Core::Awareness: return Awareness;
        case Core::Body: return Body;
        case Core::Luck: return Luck;
    }
    return Health;
}

engine::Button* PlayerLevelUpgradeSystem::DownButtonOf(Core stat) const {
    switch (stat) {
        case Core::Health: return HealthDownButton.get();
        case Core::Skills: return SkillsDownButton.get();
        case Core::Awareness: return AwarenessDownButton.get();
        case Core::Body: return BodyDownButton.get();
        case Core::Luck: return LuckDownButton.get();
    }
    return nullptr;
}

// The derived values one point of a core stat moves, up (+1) or down (-1), apart from the exceptions of Skills and
// Awareness that the clicks handle.
void PlayerLevelUpgradeSystem::RaiseDerived(Core stat, int by) {
    switch (stat) {
        // One Health point is worth 8 maximum health: two up clicks add 16, and a down click with
        // by = -1 takes 8 back.
        case Core::Health: Values[MaxHealth] += kHealthPerPoint * by; break;
        case Core::Skills:
            Values[AttackPower] += by;
            Values[SatchelCapacity] += by;
            Values[UramiMultiplierDeathStab] += by;
            break;
        case Core::Awareness:
            Values[UramiMultiplier] += by;
            Values[PerfectDodgeTiming] += by;
            break;
        case Core::Body:
            Values[ManaPerHit] += by;
            Values[ElixirDuration] += by;
            break;
        case Core::Luck:
            Values[CommonTresureChances] += by;
            Values[EnemyLootChances] += by;
            Values[RareItemsLootChances] += by;
            break;
    }
}

void PlayerLevelUpgradeSystem::UpClick(Core stat) {
    // With no Shinju left the click changes no value; it only gives the error sound and the glow.
    if (Values[CurrentShinju] <= 0) {
        if (engine::GameObject* player = Player.get())
            if (auto* events = player->GetComponent<PlayerEvents>()) events->PlayAudio2D(events->ErrorSFX);
        if (engine::Animator* glow = ShinjuValueGlow.get()) glow->Play(kGlowOnce);
    } else {
        const Value core = ValueOf(stat);
        // Spent Shinju, gained levels and core points move together one for one. DownClick
        // reverses the same three, so the level tells whether anything is pending.
        --Values[CurrentShinju];
        ++Values[PlayerLevel];
        ++Values[core];
        RaiseDerived(stat, 1);
        // The vulnerable state stops at 30 while Skills goes on: at 29 a point makes it 30, and
        // the next point leaves it there. That is why it is handled here and not in RaiseDerived.
        if (stat == Core::Skills && Values[EnemyVulnerableState] < kEnemyVulnerableStateCap) ++Values[EnemyVulnerableState];
        if (stat == Core::Awareness) {
            // Read after the increment, so the thresholds below compare the Awareness this click
            // has reached.
            const int awareness = Values[Awareness];
            // The bar gains one step per point while a Mana block is still to be won. It moves
            // before the block check, which then overwrites it when this point completes a block.
            if (Values[Mana] <= kMaxManaBlocks - 1) SetManaBar(ManaBarValue() + 1);
            // RaiseDerived has already added 1 to both values, so an even point from 20 on takes
            // it back: point 20 gives nothing, 21 gives one, 22 nothing again.
            if (awareness >= kAwarenessHalfRateFrom && awareness % 2 == 0) {
                --Values[UramiMultiplier];
                --Values[PerfectDodgeTiming];
            }
            // One Mana block per click at most.
            int& mana = Values[Mana];
            // Going from Awareness 4 to 5 with 2 blocks gives the third and empties the bar; the
            // fourth comes at 10 and the fifth at 15, where the bar stays full. With 1 block at
            // Awareness 5 the click gives the second, and the third waits for the next click,
            // because the branches exclude each other.
            if (mana <= 2 && awareness >= 5) {
                ++mana;
                SetManaBar(0);
            } else if (mana == 3 && awareness >= 10) {
                mana = 4;
                SetManaBar(0);
            } else if (mana == 4 && awareness >= 15) {
                mana = 5;
                SetManaBar(ManaBarMaximum());
            }
        }
        UpdateAllTextValuesFromIntegerValues();
        ColourTexts();
        if (engine::Button* down = DownButtonOf(stat)) down->interactable = true;
        if (engine::Button* confirm = UpgradeButton.get()) confirm->gameObject().SetActive(true);
        PlaySound(CoreStatsUpDownSound, kUpDownPitch);
    }
    Shrine* shrine = ShrineScript.get();
    // Tested after both branches: the confirm tutorial starts when a click spends the last Shinju,
    // and also when a click finds none left.
    if (shrine && !shrine->ShrineTutorialDone && Values[CurrentShinju] == 0) shrine->StartUpgradeConfirmButtonTutorial();
}

void PlayerLevelUpgradeSystem::DownClick(Core stat) {
    const Value core = ValueOf(stat);
    // Only a pending point can be undone.
    if (Values[core] <= Stored(core)) return;
    // Taken before the decrement, because the bar step below depends on which point is being
    // undone, not on the Awareness left after it.
    const int awarenessBefore = Values[Awareness];
    ++Values[CurrentShinju];
    --Values[PlayerLevel];
    --Values[core];
    RaiseDerived(stat, -1);
    if (stat == Core::Skills) {
        // The point undone raised the vulnerable state only if it was below the cap then.
        const int pendingAfter = Values[Skills] - Stored(Skills);
        // With 29 stored and two points pending, only the first raised the state, to 30. Undoing
        // the second leaves one pending, 29 + 1 is not below 30, and the state stays; undoing the
        // first leaves none, 29 is below 30, and it returns to 29.
        if (Stored(EnemyVulnerableState) + pendingAfter < kEnemyVulnerableStateCap) --Values[EnemyVulnerableState];
    }
    if (stat == Core::Awareness) {
        const int awareness = Values[Awareness];
        // Points above the fifteenth leave the bar alone on the way down, as the up clicks do once
        // all 5 blocks are held.
        if (awarenessBefore <= 15) SetManaBar(ManaBarValue() - 1);
        // Awareness is already lowered here, so an odd 19 or 21 means that point 20 or 22 was
        // undone. Those had raised nothing, so what RaiseDerived just took off is given back.
        if (awareness >= kAwarenessHalfRateFrom - 1 && awareness % 2 == 1) {
            ++Values[UramiMultiplier];
            ++Values[PerfectDodgeTiming];
        }
        int& mana = Values[Mana];
        // Reverses the block thresholds: the fifth block goes when Awareness falls to 14, the
        // fourth at 9, the third at 4. At most one block goes per click, and the bar is set one
        // step short of full, since the point just undone was the one that completed it.
        if (mana >= 3) {
            if (awareness <= 4) {
                --mana;
                SetManaBar(ManaBarMaximum() - 1);
            } else if (mana != 3) {
                if (awareness <= 9) {
                    --mana;
                    SetManaBar(ManaBarMaximum() - 1);
                } else if (awareness <= 14 && mana >= 5) {
                    --mana;
                    SetManaBar(ManaBarMaximum() - 1);
                }
            }
        }
    }
    UpdateAllTextValuesFromIntegerValues();
    ColourTexts();
    if (Stored(core) >= Values[core])
        if (engine::Button* down = DownButtonOf(stat)) down->interactable = false;
    // Each pending point of whichever stat adds a level, so a level back at the stored one means
    // nothing is left to confirm.
    if (Stored(PlayerLevel) >= Values[PlayerLevel])
        if (engine::Button* confirm = UpgradeButton.get()) confirm->gameObject().SetActive(false);
    PlaySound(CoreStatsUpDownSound, kUpDownPitch);
}

// A value the page has raised above the stored one shows green, the level cyan; the rest is white and yellow.
void PlayerLevelUpgradeSystem::ColourTexts() {
    // The loop starts after PlayerLevel, which leaves the Shinju with the white or red that the
    // text update gave it.
    for (int v = PlayerLevel + 1; v < kValueCount; ++v)
        if (engine::Text* t = text(Value(v))) t->color = Values[v] > Stored(Value(v)) ? kGreen : kWhite;
    if (engine::Text* level = text(PlayerLevel))
        level->color = Values[PlayerLevel] > Stored(PlayerLevel) ? kLevelCyan : kLevelYellow;
}

void PlayerLevelUpgradeSystem::ResetColours() {
    for (int v = 0; v < kValueCount; ++v)
        if (engine::Text* t = text(Value(v))) t->color = kWhite;
    if (engine::Text* level = text(PlayerLevel)) level->color = kLevelYellow;
}

void PlayerLevelUpgradeSystem::OnHealthUpButtonClick() { UpClick(Core::Health); }
void PlayerLevelUpgradeSystem::OnHealthDownButtonClick() { DownClick(Core::Health); }
void PlayerLevelUpgradeSystem::OnSkillsUpButtonClick() { UpClick(Core::Skills); }
void PlayerLevelUpgradeSystem::OnSkillsDownButtonClick() { DownClick(Core::Skills); }
void PlayerLevelUpgradeSystem::OnAwarenessUpButtonClick() { UpClick(Core::Awareness); }
void PlayerLevelUpgradeSystem::OnAwarenessDownButtonClick() { DownClick(Core::Awareness); }
void PlayerLevelUpgradeSystem::OnBodyUpButtonClick() { UpClick(Core::Body); }
void PlayerLevelUpgradeSystem::OnBodyDownButtonClick() { DownClick(Core::Body); }
void PlayerLevelUpgradeSystem::OnLuckUpButtonClick() { UpClick(Core::Luck); }
void PlayerLevelUpgradeSystem::OnLuckDownButtonClick() { DownClick(Core::Luck); }

// ---- confirm ---------------------------------------------------------------------------------------------------------------

PlayerLevelUpgradeSystem::AchievementSteps PlayerLevelUpgradeSystem::StepsOfConfirm(int storedAwareness,
                                                                                    int pageAwareness, int storedMana,
                                                                                    int pageMana, int storedLevel,
                                                                                    int pageLevel) {
    AchievementSteps steps;
    // Each point newly reached counts once towards every achievement whose limit it is within.
    // From 4 stored to 11 on the page, the points 5 to 11 give 1 vigilance step, 6 super and 7
    // hyper.
    for (int point = storedAwareness + 1; point <= pageAwareness; ++point) {
        if (point <= 5) ++steps.vigilance;
        if (point <= 10) ++steps.superVigilance;
        if (point <= 20) ++steps.hyperVigilance;
    }
    if (pageMana > storedMana) steps.manaHungry = pageMana - storedMana;
    // Levels are walked one by one so that a confirm over several levels misses none: from 10 to
    // 13 gives 3 steps, while from 14 to 15 gives none, as 15 is not in the list.
    for (int level = storedLevel + 1; level <= pageLevel; ++level)
        if (std::find(kSwordsmanLevels.begin(), kSwordsmanLevels.end(), level) != kSwordsmanLevels.end())
            ++steps.ultimateSwordsman;
    return steps;
}

void PlayerLevelUpgradeSystem::OnUpgradeButtonClick() {
    // The steps have to be worked out before the batch below writes the page's values, because
    // afterwards Stored would return those same values and every difference would be 0.
    const AchievementSteps steps = StepsOfConfirm(Stored(Awareness), Values[Awareness], Stored(Mana), Values[Mana],
                                                  Stored(PlayerLevel), Values[PlayerLevel]);
    const auto report = [](const std::string& id, int count) {
        if (count > 0) GamesService::IncrementAchievement(id, count);
    };
    for (int i = 0; i < steps.vigilance; ++i) GamesService::IncrementAchievement(GamesService::VigilanceID, 1);
    for (int i = 0; i < steps.superVigilance; ++i) GamesService::IncrementAchievement(GamesService::SuperVigilanceID, 1);
    for (int i = 0; i < steps.hyperVigilance; ++i) GamesService::IncrementAchievement(GamesService::HyperVigilanceID, 1);
    report(GamesService::ManaHungryID, steps.manaHungry);
    for (int i = 0; i < steps.ultimateSwordsman; ++i)
        GamesService::IncrementAchievement(GamesService::UltimateSwordsmanID, 1);
    GamesService::AddScoreToLeaderboard(Stored(PlayerLevel));

    {
        engine::Prefs::Batch batch;
        for (int v = 0; v < kValueCount; ++v) {
            Prefs::SetInt(kKeys[v], Values[v]);
            // Called right after the level is written, while the batch is still open, so the flags
            // of the level events are set within the same batch as the stats.
            if (v == PlayerLevel) LevelUpAttributionEvent(Values[v]);
        }
        // The bar needs its own write, as the loop covers only the keys in kKeys.
        Prefs::SetInt(kManaUpgradeBarValue, ManaBarValue());
    }
    ResetColours();

    Shrine* shrine = ShrineScript.get();
    if (shrine) {
        shrine->StatesUpdated = true;
        if (engine::GameObject* dot = shrine->LevelUpgradeNotificationImage.get()) dot->SetActive(Values[CurrentShinju] > 0);
    }
    // The store now equals Values, so no point can be undone any more and the confirm has nothing
    // to do.
    ResetButtons();

    const bool mainMenu = engine::SceneManager::GetActiveScene().name() == scene_names::kMainMenu;
    if (LevelupVFX) {
        // The effect goes to the player during play; in the main menu, or when no player is known,
        // it appears at the page's own place.
        if (engine::GameObject* player = Player.get(); player && !mainMenu)
            engine::Instantiate(LevelupVFX, &player->transform());
        else
            engine::Instantiate(LevelupVFX, transform().position(), transform().rotation());
    }
    if (mainMenu && shrine) shrine->UpdateMainMenuStats();

    // The rest concerns the shrine's tutorial: once it is done a confirm unlocks the achievement,
    // and until then the confirm leads on to the exit button step.
    if (!shrine) return;
    if (shrine->ShrineTutorialDone) GamesService::UnlockAchievement(GamesService::TryAndStopMeID);
    else shrine->StartExitButtonTutorial();
}

void PlayerLevelUpgradeSystem::LevelUpAttributionEvent(int level) {
    using Milestone = AttributionEventsManager::Milestone;
    const std::pair<int, std::pair<std::string_view, Milestone>> events[] = {
        {15, {kLvl15, Milestone::ReachLevel15}}, {20, {kLvl20, Milestone::ReachLevel20}}, {30, {kLvl30, Milestone::ReachLevel30}}};
    for (const auto& [reached, event] : events) {
        // A stored 1 marks an event as sent. Each threshold is tested separately, so a confirm
        // from level 14 to 21 sends both the 15 and the 20 event, and later confirms skip them.
        if (level < reached || Prefs::GetInt(event.first, 0) == 1) continue;
        Prefs::SetInt(event.first, 1);
        AttributionEventsManager::SendMilestone(event.second);
    }
}
