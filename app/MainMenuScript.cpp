/*
 * Drives the main menu: its labels and panels, the two currency counters and the start of a new
 * game. Start creates missing balances, wires the buttons and shows the stored values. A currency
 * change goes to the store at once; for gains, and for spent Chings, it also leaves a target and a
 * pending flag, and Update moves the displayed number there over the next frames. A new game
 * begins with a difficulty method, which sets the mode and calls StartNewGame; that reads the
 * values to keep, erases the store and writes them back.
 */
#include "app/MainMenuScript.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "app/ChingsAndDivineChings.h"
#include "app/DropDownFucntionsForLocalization.h"
#include "app/GameDifficulty.h"
#include "app/GameServices.h"
#include "app/LoadLevel.h"
#include "app/PrivacyPanel.h"
#include "app/SceneEssentials.h"
#include "app/StoredValues.h"
#include "app/StoryCutscenes.h"
#include "app/SyncGraphicSettings.h"
#include "app/UramiAndShinju.h"
#include "app/WalletDisplay.h"
#include "app/services/GamesService.h"
#include "platform/animation/Animator.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/localization/Localization.h"
#include "platform/services/ServiceConfig.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/CharacterAndCostumes.h"
#include "player/Elixirs.h"
#include "player/SetPlayerStates.h"
#include "player/SwordStorageSystem.h"
#include "player/WeaponManager.h"

using engine::Prefs;
using engine::PrefValue;
namespace display = wallet_display;

namespace {

constexpr std::string_view kOwner = "MainMenuScript";
constexpr std::string_view kChings = ChingsAndDivineChings::kChings;
constexpr std::string_view kDivineChings = ChingsAndDivineChings::kDivineChings;
constexpr int kMaxInt = std::numeric_limits<int>::max();

using Carried = engine::PrefEntries;

// The change is a long long so that a debit can widen its int before negating it; the negative of
// the lowest int does not fit an int. Callers take the returned value as the new balance.
int AddToStored(std::string_view key, long long change) { return display::AddToStored(key, change, kOwner); }

// Only the Chings text is set back to white; the Divine Chings text keeps the colour it has. Start
// uses this too, so no gain text is visible when the menu opens.
void HideGained(const engine::Ref<engine::Text>& text, bool whiteAgain) {
    if (engine::Text* t = text.get()) {
        t->gameObject().SetActive(false);
        if (whiteAgain) t->color = engine::Color::White();
    }
}

// What the store holds under each key that it holds: a key that was never stored stays missing, so that its
// owner creates it with its own default instead of a 0 the erase would leave.
template <class Keys>
void Read(const Keys& keys, Carried& into) {
    // Values keep their stored type on the way through, so WriteBack restores an int as an int.
    // Entries are appended, which lets CarrySwordInventory add to a list that is already filled.
    for (const auto& key : keys)
        if (std::optional<PrefValue> value = Prefs::Get(key)) into.emplace_back(std::string(key), std::move(*value));
}

void WriteBack(const Carried& values) {
    for (const auto& [key, value] : values) Prefs::Set(key, value);
}

// A table of None, A and B gives four keys: AQuantity, AStorage, BQuantity and BStorage. Since the
// name is part of the stored key, renaming an entry cuts it off from what is already stored.
template <class Names>
void AddItemKeys(const Names& names, std::vector<std::string>& keys) {
    // Entry 0 is None: it has no stock.
    for (std::size_t kind = 1; kind < names.size(); ++kind) {
        keys.push_back(engine::Str(names[kind], "Quantity"));
        keys.push_back(engine::Str(names[kind], "Storage"));
    }
}

}  // namespace

// A value that must survive every new game belongs in this list; what is in neither list, and is
// not written by StartNewGame itself, is lost with the erase. Chings are in neither, so even a new
// game plus drops them, while Divine Chings stay.
const std::vector<std::string_view>& MainMenuScript::KeysKeptByEveryNewGame() {
    static const std::vector<std::string_view> keys{
        SyncGraphicSettings::kDefaultDeviceResolutionWidth,
        SyncGraphicSettings::kDefaultDeviceResolutionHeight,
        SyncGraphicSettings::kLowResolution,
        SyncGraphicSettings::kShadows,
        SyncGraphicSettings::kBloom,
        kDivineChings,
        DropDownFucntionsForLocalization::kCurrentLanguageIndex,
        engine::Localization::kStoredLanguageKey,
    };
    return keys;
}

// Built once, on the first call. kGameEnded is among the keys, so the Hard button stays usable
// after a new game plus; an Easy or Normal game drops it, and the next Start disables that button.
// The sword inventory is not listed because its keys depend on stored counts; StartNewGame and
// CarrySwordInventory handle it.
const std::vector<std::string>& MainMenuScript::KeysCarriedByNewGamePlus() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (std::string_view key : {
                 // progress
                 UramiAndShinju::kShinju, SetPlayerStates::kPlayerLevel, kGameEnded,
                 std::string_view("CoreStatHealth"), std::string_view("CoreStatSkills"),
                 std::string_view("CoreStatAwareness"), std::string_view("CoreStatBody"),
                 std::string_view("CoreStatLuck"),
                 // player stats
                 SetPlayerStates::kMaxHealth, SetPlayerStates::kAttackPower, SetPlayerStates::kMana,
                 SetPlayerStates::kManaPerHit, SetPlayerStates::kUramiMulitplier, std::string_view("ManaUpgradeBarValue"),
                 SetPlayerStates::kUramiDeathStabMulitplier, SetPlayerStates::kElixirDuration,
                 SetPlayerStates::kSatchelCapacity, SetPlayerStates::kEnemyVulnerableState,
                 SetPlayerStates::kPerfectDodgeWindow, SetPlayerStates::kCommonTreasureChances,
                 SetPlayerStates::kEnemyLootChances, SetPlayerStates::kRareItemsLootChances,
                 // weapons
                 WeaponManager::kEquippedSwordStorageIndex, WeaponManager::kEquippedGreatSwordStorageIndex,
                 WeaponManager::kEquippedDualSwordStorageIndex, WeaponManager::kLastEquippedWeaponType,
                 std::string_view("SwordSpecialAttackIndex"), std::string_view("TwinSwordsSpecialAttackIndex"),
                 std::string_view("GreatSwordSpecialAttackIndex"),
                 // the equipped items
                 Abilities::kAbilityAIndex, Abilities::kAbilityBIndex, Abilities::kLastEquippedAbility,
                 Elixirs::kElixirAIndex, Elixirs::kElixirBIndex, Elixirs::kLastEquippedElixir, Bullets::kCurrentBullet,
                 // looks
                 CharacterAndCostumes::kCurrentCostumeIndex, CharacterAndCostumes::kCurrentCharacterIndex,
             })
            k.emplace_back(key);
        // The item, costume and character keys are derived from their owners' tables and counts,
        // so a new entry there is carried without a change here.
        AddItemKeys(Abilities::kNames, k);
        AddItemKeys(Elixirs::kNames, k);
        AddItemKeys(Bullets::kNames, k);
        for (int costume = 0; costume < CharacterAndCostumes::kCostumeCount; ++costume)
            k.emplace_back(CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCostumes(costume)));
        for (int character = 0; character < CharacterAndCostumes::kCharacterCount; ++character)
            k.emplace_back(CharacterAndCostumes::NameOf(CharacterAndCostumes::AllCharacters(character)));
        return k;
    }();
    return keys;
}

// ---- the menu's first frame and its frames ----------------------------------------------------------------------

void MainMenuScript::Start() {
    // A level that was never stored is only displayed as kShownLevelWhenMissing; no key is created
    // for it, unlike the two balances below.
    if (PlayerLevelText)
        PlayerLevelText->text = Prefs::HasKey(SetPlayerStates::kPlayerLevel)
                                    ? std::to_string(stored_values::Int(kOwner, SetPlayerStates::kPlayerLevel,
                                                                        kShownLevelWhenMissing))
                                    : std::to_string(kShownLevelWhenMissing);
    // Done before the balances are read further down. StartNewGame erases kChings without
    // restoring it, so a missing key is a normal case here and starts at 0.
    if (!Prefs::HasKey(kChings)) Prefs::SetInt(kChings, 0);
    if (!Prefs::HasKey(kDivineChings)) Prefs::SetInt(kDivineChings, 0);
    // Any value but 0 opens the shrine button, and a missing flag leaves it locked.
    if (ShrineButton) ShrineButton->interactable = stored_values::Int(kOwner, SceneEssentials::kTutorialDone, 0) != 0;

    const std::string newGame = engine::Localization::GetPhrase(kNewGameButtonPhrase);
    if (stored_values::Int(kOwner, kGameEnded, 0) == 1) {
        if (NewGameText) NewGameText->text = engine::Str(newGame, kNewGamePlusSuffix);
        if (NewGameDescriptionText) NewGameDescriptionText->text = std::string(kNewGamePlusDescription);
    } else {
        if (NewGameText) NewGameText->text = newGame;
        // Hard is the new game plus: it needs a finished game.
        if (HardGameSelectButton) HardGameSelectButton->interactable = false;
    }

    // The avatar and the close button share one handler because it toggles the panel.
    if (AvatarButton) AvatarButton->onClick.Add(this, &MainMenuScript::OpenClosePlayerStatesPanel);
    if (PlayerStatesPanelCloseButton)
        PlayerStatesPanelCloseButton->onClick.Add(this, &MainMenuScript::OpenClosePlayerStatesPanel);
    if (ExitButton) ExitButton->onClick.Add(this, std::function<void()>([] { engine::Device::Quit(); }));

    // These are the starting points of later counts, so they have to match what the counters show.
    currentChings = Prefs::GetInt(kChings);
    currentDivineChings = Prefs::GetInt(kDivineChings);
    display::ShowCounter(ChingsText.get(), currentChings, "ChingsText is not assigned.");
    display::ShowCounter(DivineChingsText.get(), currentDivineChings, "DivineChingsText is not assigned.");
    HideGained(ChingsGainedText, true);
    HideGained(DivineChingsGainedText, false);
    if (PlayerStatesPanel) PlayerStatesPanel->SetActive(false);
    if (ExitPanel) ExitPanel->SetActive(false);
}

// Escape is handled before the early return, so the exit panel also reacts while no count is
// pending.
void MainMenuScript::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && ExitPanel)
        ExitPanel->SetActive(!ExitPanel->activeSelf());
    if (!m_chingsCountUp && !m_chingsCountDown && !m_divineCountUp) return;
    const float delta = engine::Time::deltaTime();
    bool chingsEnded = false;
    CountChings(delta, chingsEnded);
    // The frame in which the Chings count ends gives the Divine Chings count no step.
    if (!chingsEnded) CountDivineChings(delta);
}

// A pending flag marks a count, not a target of 0: spending every Chings still counts down to 0.
void MainMenuScript::CountChings(float delta, bool& ended) {
    if (!m_chingsCountUp && !m_chingsCountDown) return;
    // IncreaseChings and DecreaseChings each clear the other's flag, so at most one direction is
    // pending and the later call decides it. The references then let one piece of code serve both
    // sets of fields.
    const bool up = m_chingsCountUp;
    int& target = up ? TotalChings : DecreasedChings;
    float& progress = up ? increaseChingsInterpolateValue : decreaseChingsInterpolateValue;
    float& value = up ? increaseChingsLerpValues : decreaseChingsLerpValues;
    ended = display::StepCount(currentChings, target, up, progress, value, delta);
    // The cast cuts off the fraction, so a value of 149.7 reads 149. The last step shows the
    // target itself, and the counter ends exactly on the balance.
    if (ChingsText) ChingsText->text = std::to_string(ended ? target : int(value));
    if (!ended) return;
    // Until this point IncreaseChings changes only the target: from 100, a gain of 50 aims at 150,
    // and a second gain of 50 during the count aims at 200 without resetting the progress.
    currentChings = target;
    // Cleared so that the next count begins from its start and not at the end of this one.
    progress = value = 0;
    target = 0;
    m_chingsCountUp = m_chingsCountDown = false;
}

// Works as CountChings does, but only upwards, since DecreaseDivineChings shows the new balance at
// once.
void MainMenuScript::CountDivineChings(float delta) {
    if (!m_divineCountUp) return;
    const bool ended = display::StepCount(currentDivineChings, TotalDivineChings, true, DivineChingsInterpolateValue,
                                          DivineChingsLerpValues, delta);
    if (DivineChingsText) DivineChingsText->text = std::to_string(ended ? TotalDivineChings : int(DivineChingsLerpValues));
    if (!ended) return;
    currentDivineChings = TotalDivineChings;
    DivineChingsInterpolateValue = DivineChingsLerpValues = 0;
    TotalDivineChings = 0;
    m_divineCountUp = false;
}

// ---- currencies ---------------------------------------------------------------------------------------------------

wallet_display::GainedText MainMenuScript::ChingsGained() {
    // The first string is the name of the method further down that hides this text, so the two
    // must be renamed together. The same holds for DivineChingsGained.
    return {*this, ChingsGainedText.get(), "DisableChingsGainedText", "ChingsGainedText"};
}

wallet_display::GainedText MainMenuScript::DivineChingsGained() {
    return {*this, DivineChingsGainedText.get(), "DisableDivineChingsGainedText", "DivineChingsGainedText"};
}

// The store has the new balance before the first counting step, so leaving the menu during the
// count loses nothing but the animation.
void MainMenuScript::IncreaseChings(int amount) {
    display::Credit(ChingsGained(), amount, display::Unreadable::Replace);
    TotalChings = AddToStored(kChings, amount);
    m_chingsCountUp = true;
    m_chingsCountDown = false;
    display::PlayGlow(ChingsIncreaseAnim.get(), "ChingsIncreaseAnim");
}

// With 100 stored and an amount of 30, the change passed on is -30 and the counter runs down to
// the balance that comes back. The amount is therefore given as a positive number.
void MainMenuScript::DecreaseChings(int amount) {
    display::Debit(ChingsGained(), amount);
    DecreasedChings = AddToStored(kChings, -(long long)amount);
    m_chingsCountDown = true;
    m_chingsCountUp = false;
}

void MainMenuScript::IncreaseDivineChings(int amount) {
    display::Credit(DivineChingsGained(), amount, display::Unreadable::Replace);
    TotalDivineChings = AddToStored(kDivineChings, amount);
    m_divineCountUp = true;
    display::PlayGlow(DivineChingsIncreaseAnim.get(), "DivineChingsIncreaseAnim");
}

void MainMenuScript::DecreaseDivineChings(int amount) {
    display::Debit(DivineChingsGained(), amount);
    // Shown at once; a count-up still pending would climb back to the balance before the spend.
    currentDivineChings = AddToStored(kDivineChings, -(long long)amount);
    m_divineCountUp = false;
    display::ShowCounter(DivineChingsText.get(), currentDivineChings, "DivineChingsText is not assigned.");
}

void MainMenuScript::DisableChingsGainedText() { HideGained(ChingsGainedText, true); }
void MainMenuScript::DisableDivineChingsGainedText() { HideGained(DivineChingsGainedText, false); }

// ---- sounds and panels ----------------------------------------------------------------------------------------

void MainMenuScript::PlayAudio2D(const engine::AudioClipRef& clip, float volume) {
    if (!AudioSourcePrefab) {
        engine::Log::Warning("AudioSourcePrefab is not assigned.");
        return;
    }
    // Each call gets its own object and source, so sounds can overlap instead of cutting each
    // other off. The blend of 0 makes the sound 2D, and the position it is created at has no
    // effect on what is heard.
    engine::GameObject* object = engine::Instantiate(AudioSourcePrefab, transform().position(), transform().rotation());
    auto* source = object ? object->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) return;
    source->clip = clip;
    source->SetVolume(volume);
    source->SetSpatialBlend(0);
    source->Play();
}

void MainMenuScript::PlayErrorAudio() { PlayAudio2D(ErrorSFX, 1); }

void MainMenuScript::OpenClosePlayerStatesPanel() {
    if (!PlayerStatesPanel) {
        engine::Log::Warning("PlayerStatesPanel is not assigned.");
        return;
    }
    const bool open = !PlayerStatesPanel->activeSelf();
    // The panel is activated before its animator is told to play, and closing plays nothing.
    PlayerStatesPanel->SetActive(open);
    if (!open) return;
    if (auto* animator = PlayerStatesPanel->GetComponent<engine::Animator>()) animator->Play(kStatesPanelOpenState);
}

void MainMenuScript::CommunityLink() {
    // Looked up at each call, so the hub installed at that moment decides the address. Without a
    // configured one the button only logs a warning.
    const std::string url = GameServices().Config().Get(engine::service_keys::kCommunityInvite);
    if (url.empty()) {
        engine::Log::Warning(kOwner, ": no community page is configured under ", engine::service_keys::kCommunityInvite, ".");
        return;
    }
    engine::Device::OpenURL(url);
}

void MainMenuScript::OpenLeaderboard() { GamesService::ShowLeaderboard(); }

// ---- the new game -------------------------------------------------------------------------------------------------

void MainMenuScript::SetGameDifficultyToEasy() {
    // The mode has to be set first: StartNewGame reads currentDifficultyMode to choose between a
    // plain new game and a new game plus. The same order holds in the other two difficulty
    // methods.
    GameDifficulty::SetDifficulty(GameDifficulty::DifficultyMode::Easy);
    StartNewGame();
}

void MainMenuScript::SetGameDifficultyToNormal() {
    GameDifficulty::SetDifficulty(GameDifficulty::DifficultyMode::Normal);
    StartNewGame();
}

void MainMenuScript::SetGameDifficultyToHard() {
    GameDifficulty::SetDifficulty(GameDifficulty::DifficultyMode::Hard);
    StartNewGame();
}

// One batch: a kill in the middle leaves the old save or the new one, never the erase without what it carries.
void MainMenuScript::StartNewGame() {
    const bool plus = GameDifficulty::currentDifficultyMode == GameDifficulty::DifficultyMode::Hard;
    engine::Log::Info(kOwner, ": a new game", plus ? " plus" : "", " on ",
                      GameDifficulty::ModeName(GameDifficulty::currentDifficultyMode));
    // Stays open until the function returns, so it also covers the flags written at the very end.
    // Closing it earlier would split the erase from part of what follows.
    engine::Prefs::Batch batch;
    Carried kept;
    // All reading, including the sword inventory, has to be finished before DeleteAll, since
    // afterwards these keys are gone.
    Read(KeysKeptByEveryNewGame(), kept);
    Carried carried;
    if (plus) {
        Read(KeysCarriedByNewGamePlus(), carried);
        CarrySwordInventory(carried);
    }
    Prefs::DeleteAll();

    if (plus) {
        TargetOfNewGame(scene_names::kCreekGarden);
        Prefs::SetInt(StoryCutscenes::kFirstLevelStory, 0);  // seen
        Prefs::SetInt(SetPlayerStates::kTutorialShowed, 1);
        Prefs::SetInt(GameDifficulty::kDifficultyMode, int(GameDifficulty::currentDifficultyMode));
        WriteBack(carried);
        if (SwordStorageSystem* store = SwordStorageSystem::instance.get()) {
            // The store object still holds the swords in memory, so they are written after the
            // erase and the lists are cleared only then. Clearing first would write an empty
            // inventory.
            store->UpdatePlayerPrefs();
            store->InventorySwords.clear();
            store->WeaponsDurability.clear();
        }
    }

    // Outside the branch above, because these keys return on every difficulty.
    WriteBack(kept);
    // These flags get fixed values instead of being carried over, whatever was stored before; the
    // stored kFPS, for instance, goes back to kDefaultFPS with each new game.
    Prefs::SetInt(PrivacyPanel::kPrivacyPanelShown, 1);
    Prefs::SetInt(SyncGraphicSettings::kGraphicsSettingFirstTime, 1);
    Prefs::SetInt(SyncGraphicSettings::kFPS, SyncGraphicSettings::kDefaultFPS);
    Prefs::SetInt(PrivacyPanel::kDifficultyPanelShown, 1);
    // The key is the name of the panel's object, so renaming that object in the scene changes the
    // key.
    if (UpdatePanel) Prefs::SetInt(UpdatePanel->name(), 0);
    else engine::Log::Warning("UpdatePanel is not assigned.");
}

// The swords come from the menu's sword store; without one, from the stored inventory keys as they are, so
// that no sword is lost with the erase.
void MainMenuScript::CarrySwordInventory(Carried& carried) {
    // Carried stays as it is in this case, which is the usual path when the menu has a sword
    // store.
    if (SwordStorageSystem::instance) return;  // written from the store's lists after the erase
    engine::Log::Warning(kOwner, ": no sword store in the menu; the stored sword inventory is carried as it is");
    // A count beyond what the store holds names keys that are not there.
    const int stored = int(std::min<std::size_t>(Prefs::Entries().size(), kMaxInt));
    const int names = stored_values::IntInRange(kOwner, SwordStorageSystem::kInventorySwordsCount, 0, 0, stored);
    const int durabilities = stored_values::IntInRange(kOwner, SwordStorageSystem::kWeaponsDurabilityCount, 0, 0, stored);
    // The counts travel with their slots, as the slots are found only by counting up to them.
    // Names and durabilities have separate counts that may differ, and Read skips a slot that has
    // no stored value.
    std::vector<std::string> keys{std::string(SwordStorageSystem::kInventorySwordsCount),
                                  std::string(SwordStorageSystem::kWeaponsDurabilityCount)};
    for (int slot = 0; slot < names; ++slot) keys.push_back(SwordStorageSystem::InventorySwordKey(slot));
    for (int slot = 0; slot < durabilities; ++slot) keys.push_back(SwordStorageSystem::WeaponDurabilityKey(slot));
    Read(keys, carried);
}

void MainMenuScript::TargetOfNewGame(std::string_view scene) {
    // LoadLevel::LoadScene uses a SceneToLoad that is not empty as its target, so this must run
    // before that call. Only a new game plus comes here; otherwise the panel's LoadLevel keeps the
    // target it has.
    LoadLevel* loadLevel = NewGamePanel ? NewGamePanel->GetComponent<LoadLevel>() : nullptr;
    if (!loadLevel) {
        engine::Log::Warning(kOwner, ": NewGamePanel has no LoadLevel; the new game's scene is not set");
        return;
    }
    loadLevel->SceneToLoad = std::string(scene);
}
