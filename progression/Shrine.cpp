/*
 * Sets up a shrine when its scene starts, places the player for the way the scene was entered, and
 * carries out a rest. Awake wires the menu and, outside the main menu, fetches the player before
 * PlaceOnEntry reads the load direction and the stored per-scene keys to choose a position and the
 * active blocks. Rest writes those same keys, so a rest decides what a later entry does. The block
 * methods each build a full on/off mask and hand it to SetBlocks. The trigger callbacks only keep
 * the flag that tells whether the player is near.
 */
#include "progression/Shrine.h"
#include "progression/ShrineSteps.h"

#include <algorithm>

#include "app/ChingsAndDivineChings.h"
#include "app/GameServices.h"
#include "app/SceneNames.h"
#include "app/SliderOnPointerUpEvent.h"
#include "app/StoredValues.h"
#include "app/UramiAndShinju.h"
#include "app/services/RewardAdsManagerScript.h"
#include "enemies/EnableEnemiesNearPlayer.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/controller/Controller.h"
#include "platform/device/Memory.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/Abilities.h"
#include "player/AnimationEvents.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "player/HUDController.h"
#include "player/KiBar.h"
#include "player/PlayerEvents.h"
#include "player/SwordStorageSystem.h"

using engine::Prefs;
using Type = LoadLevel::LoadLevelType;

using namespace shrine_steps;

namespace {

constexpr std::string_view kOwner = "Shrine";

}  // namespace

// ---- scene entry ---------------------------------------------------------------------------------------------------

// The scene's set-up has created the player before any shrine is created, so placement can move it here, before
// anything of the scene has had a frame.
void Shrine::Awake() {
    m_inMainMenu = engine::SceneManager::GetActiveScene().name() == scene_names::kMainMenu;
    ShrineTutorialGate();
    AttachListeners();
    HidePages();
    SetActive(Canvas, false);
    if (engine::Image* fade = FadeInFadeOutImage.get()) fade->gameObject().SetActive(false);

    // Worked out once, from where the shrine stands at entry. The anchor is added along the world
    // axes and does not turn with the shrine: a shrine at (10, 0, 5) gets its prompt at (10, 1.5,
    // 5.7).
    PositionOfShrineButton = transform().position() + kPromptAnchor;
    CurrentUrami = StoredInt(UramiAndShinju::kUrami);

    // The menu's Ki bar has to be set here, because this return also skips DelayedStart, which
    // looks the bar up in the other scenes. Placement, the damage handler and the attachment to a
    // block are skipped with it.
    if (m_inMainMenu) {
        KiBar = MainMenuKiBar;
        return;
    }

    TakePlayer();
    SetActive(PrayVFX, false);
    SetEmission(engine::Color(0, 0, 0, 2));
    Invoke("DelayedStart", kDelayedStart);

    // Placement needs the player, so it follows TakePlayer. Its early returns leave only
    // PlaceOnEntry, so the shrine is attached to its block whichever row matched.
    PlaceOnEntry();
    if (engine::Transform* block = Parent.get()) transform().SetParent(block, true);
}

void Shrine::AttachListeners() {
    // An unassigned button is passed over silently, so a scene may leave out parts of the menu.
    const auto bind = [this](const engine::Ref<engine::Button>& button, void (Shrine::*handler)()) {
        if (engine::Button* b = button.get()) b->onClick.Add(this, handler);
    };
    bind(RestButton, &Shrine::OnRestButtonClicked);
    bind(ConvertUramiButton, &Shrine::OnConvertUramiButtonClicked);
    bind(LevelUpgradeButton, &Shrine::OnLevelUpgradeButtonClicked);
    bind(FastTravelButton, &Shrine::OnFastTravelButtonClicked);
    bind(ExitButton, &Shrine::OnExitButtonClicked);
    // The two buttons inside the rest page act at once, unlike the tab buttons above: this one
    // goes straight to Rest, which checks the Ki itself.
    bind(RestPanelRestButton, &Shrine::Rest);
    bind(RestPanelWatchAdButton, &Shrine::ShowAd);
    if (engine::Slider* slider = ShinjuConversionSlider.get()) {
        slider->onValueChanged.Add(this, &Shrine::OnShinjuConversionSliderUpdate);
        // The release event comes from a separate component on the slider's own object. Without it
        // value changes still arrive, but OnSliderPointerUp is not called from here.
        if (auto* release = slider->GetComponent<SliderOnPointerUpEvent>())
            release->OnSliderPointerUp.Add(this, &Shrine::OnSliderPointerUp);
        else
            engine::Log::Warning("Shrine: the conversion slider has no SliderOnPointerUpEvent.");
    }
}

void Shrine::HidePages() {
    for (const engine::Ref<engine::GameObject>* page : {&RestPanel, &ConvertUramiPanel, &LevelUpgradePanel, &FastTravelPanel})
        SetActive(*page, false);
    if (engine::CanvasGroup* menu = ShrineMenu.get()) menu->gameObject().SetActive(false);
}

void Shrine::TakePlayer() {
    // References already assigned win; only the empty ones are looked up, the motor and the input
    // on the player's own object.
    if (!Player) Player = PlayerEvents::Player;
    engine::GameObject* player = Player.get();
    if (!player) {
        engine::Log::Warning("Shrine: the player is missing.");
        return;
    }
    if (!tpController) tpController = player->GetComponent<engine::Motor>();
    if (!tpInput) tpInput = player->GetComponent<engine::MeleeInput>();
    if (engine::Motor* motor = tpController.get()) motor->onReceiveDamage.Add(this, &Shrine::OnPlayerRecieveDamage);
    m_prompt.TakePlayer(kOwner);
}

// Invoked by name from Awake, so a rename must also change the string there. The prompt's button
// gets its click handler only now, one second after entry.
void Shrine::DelayedStart() {
    if (engine::GameObject* prompt = ShrineButton.get())
        if (auto* button = prompt->GetComponent<engine::Button>()) button->onClick.Add(this, &Shrine::OnShrineButtonClick);
    // The member KiBar hides the class of the same name inside Shrine, so the template argument
    // needs the leading ::. In KiBar::instance below, the lookup before :: skips data members and
    // finds the class.
    if (HUDController* hud = HUDController::instance.get())
        if (engine::GameObject* bar = hud->KiBar.get()) KiBar = bar->GetComponent<::KiBar>();
    if (!KiBar) KiBar = KiBar::instance;
}

// The motor belongs to the player and the ad event is static, so both can outlive this shrine. A
// handler left in either would refer to a destroyed object.
void Shrine::OnDestroy() {
    if (engine::Motor* motor = tpController.get()) motor->onReceiveDamage.Remove(this, &Shrine::OnPlayerRecieveDamage);
    RewardAdsManagerScript::OnAdNotAvailable.Remove(this, &Shrine::OnAdNotAvailable);
}

bool Shrine::InMainMenu() const { return m_inMainMenu; }

// Joins the active scene's name and the suffix with nothing between: in a scene named CreekGarden,
// the checkpoint key is CreekGardenCurrentShrineIndex. Renaming a scene therefore loses its stored
// keys.
std::string Shrine::SceneKey(std::string_view suffix) const {
    return engine::Str(engine::SceneManager::GetActiveScene().name(), suffix);
}

// The rows of the placement table, first match wins. Every shrine of the scene decides the rows that depend on
// the scene alone (coming back, next level, interconnected, no checkpoint) identically; only the checkpoint
// shrine places the player by a checkpoint.
void Shrine::PlaceOnEntry() {
    const Type direction = LoadLevel::loadLevelType;
    const std::string checkpointKey = SceneKey(kCurrentShrineIndex);
    const std::string comingBackKey = SceneKey(kComingBackFromNextLevel);
    const std::string interconnectedKey = SceneKey(kInterconnectedGate);
    // Both flags are read before a row writes anything. What a row writes must still lead the next
    // shrine of the scene to the same row, since each shrine runs this table in turn.
    const bool comingBack = StoredInt(comingBackKey) == 1;
    const bool interconnected = StoredInt(interconnectedKey) == 1;
    const auto walkIn = [this] {
        engine::Log::Info(gameObject().name(), ": the player walks in");
        if (engine::GameObject* player = Player.get())
            if (auto* animator = player->GetComponent<engine::Animator>()) animator->CrossFadeInFixedTime(kWalkState, 0);
        PlayerEvents::CinematicEntry = true;
    };

    // The row stores its own flag, so later entries repeat it even without the PreviousLevel
    // direction, until Rest writes 0. A NextLevel entry is kept out of it, whatever the flag says.
    if (direction == Type::PreviousLevel || (comingBack && direction != Type::NextLevel)) {
        SetPlayerPosition(std::string(kComingBackFromNextLevel));
        EnableOnlyLastBlock();
        Prefs::SetInt(comingBackKey, 1);
        walkIn();
        return;
    }
    if (direction == Type::NextLevel) {
        EnableOnlyFirstBlock();
        // Forgets the checkpoint of an earlier visit. Until the player rests here, an entry that
        // reaches the checkpoint rows finds none and starts at the first blocks again.
        Prefs::DeleteKey(checkpointKey);
        walkIn();
        return;
    }
    // Sticky like the coming-back row: the stored 1 brings later entries back to the gate until a
    // rest clears it.
    if (direction == Type::InterconnectedLevel || interconnected) {
        SetPlayerPosition(std::string(kInterconnectedGate));
        EnableOnlyInterconnectedGateBlock();
        engine::Prefs::Batch batch;
        Prefs::SetInt(interconnectedKey, 1);
        Prefs::SetInt(comingBackKey, 0);
        walkIn();
        return;
    }
    const bool tutorialDone = StoredInt(kTutorialDone) == 1;
    if (StoredInt(kTutorialShowed) == 1 && !tutorialDone) {
        DisableExtraBlocks();
        SetPlayerPosition("Shrine");
        return;
    }
    // Reached only when TutorialShowed is not 1, as the row above has returned otherwise. The
    // player is not moved here; only the blocks and the first rewards are handled.
    if (StoredInt(kFinalAttack) == 1 && !tutorialDone) {
        DisableExtraBlocks();
        // Every shrine of the scene meets this row; one great sword per entry is the first level's reward.
        if (SwordStorageSystem* swords = SwordStorageSystem::instance.get()) {
            const auto& owned = swords->InventorySwords;
            if (std::find(owned.begin(), owned.end(), WeaponManager::AllWeaponNames::GreatSword1Lvl1) == owned.end())
                swords->AddSword(WeaponManager::AllWeaponNames::GreatSword1Lvl1);
        } else {
            engine::Log::Warning("Shrine: the sword inventory is missing.");
        }
        const int chings = StoredInt(kChings);
        // A player with 40 Chings ends with 140, while one with 100 gets nothing. Since the sum is
        // stored at once, the next shrine meeting this row reads 140 and does not pay again.
        if (chings <= kFirstRunChings - 1) {
            Prefs::SetInt(kChings, chings + kFirstRunChings);
            if (engine::GameObject* player = Player.get())
                if (auto* wallet = player->GetComponent<ChingsAndDivineChings>()) wallet->UpdateValues();
        }
        return;
    }
    // A checkpoint key that holds no whole number names no shrine: the scene starts as if it had none.
    std::optional<int> checkpoint;
    if (auto stored = Prefs::Get(checkpointKey)) {
        if (const int* index = std::get_if<int>(&*stored)) checkpoint = *index;
        else engine::Log::Warning("Shrine: \"", checkpointKey, "\" is not a shrine's number; the level starts anew");
    }
    if (!checkpoint) {
        EnableOnlyFirstBlock();
        walkIn();
        return;
    }
    // With a stored 3, shrine 3 moves the player and picks the blocks, while shrines 1 and 2 fall
    // through and change nothing. Indexes must therefore be unique within a scene.
    if (*checkpoint == ShrineIndex) {
        SetPlayerPosition("Shrine");
        DisableExtraBlocks();
    }
}

// The two key suffixes double as names of targets; any other string, such as "Shrine", means
// beside this shrine. If the chosen location is unassigned, the player stays where it was.
void Shrine::SetPlayerPosition(const std::string& target) {
    engine::GameObject* player = Player.get();
    if (!player) {
        engine::Log::Warning("Shrine: the player is missing.");
        return;
    }
    engine::Transform& body = player->transform();
    const auto placeAt = [&](const engine::Ref<engine::Transform>& location, std::string_view field) {
        if (engine::Transform* spot = location.get()) body.SetPositionAndRotation(spot->position(), spot->rotation());
        else engine::Log::Warning("Shrine: ", field, " is not assigned.");
    };
    if (target == kComingBackFromNextLevel) {
        placeAt(ComingBackFromNextLevelPlayerLocation, "ComingBackFromNextLevelPlayerLocation");
    } else if (target == kInterconnectedGate) {
        placeAt(InterconnectedGatePlayerLocation, "InterconnectedGatePlayerLocation");
    } else {
        const engine::Vector3 shrine = transform().position();
        // For a shrine at (10, 0, 5) whose right is (1, 0, 0), the spot is (12, 0, 5) and the
        // facing is (-2, 0, 0), back at the shrine. Clearing y keeps the player upright when the
        // shrine is tilted.
        const engine::Vector3 spot = shrine + transform().right() * kBesideShrine;
        engine::Vector3 toward = shrine - spot;
        toward.y = 0;
        body.SetPositionAndRotation(spot, engine::Quaternion::LookRotation(toward));
    }
    // Hands the moved transform to physics now, so that queries do not still find the player at
    // the old place until the next step.
    engine::Physics::SyncTransforms();
}

// ---- level blocks ----------------------------------------------------------------------------------------------------

// Only blocks that exist are switched; a gap in the list keeps its place in the count.
void Shrine::SetBlocks(const std::vector<bool>& active) {
    // Entries left false are switched off, not left alone, so a caller must mark each block it
    // wants to keep.
    for (std::size_t i = 0; i < Blocks.size() && i < active.size(); ++i)
        if (engine::GameObject* block = Blocks[i].get()) block->SetActive(active[i]);
}

void Shrine::EnableOnlyFirstBlock() {
    std::vector<bool> active(Blocks.size(), false);
    // Two blocks stay on, not one: five blocks give on, on, off, off, off. A list of one block
    // keeps just that one.
    for (std::size_t i = 0; i < active.size() && i < 2; ++i) active[i] = true;
    SetBlocks(active);
}

void Shrine::EnableOnlyLastBlock() {
    // Calling back() on an empty vector is undefined, so this return has to come first. Five
    // blocks give off, off, off, on, on.
    if (Blocks.empty()) return;
    std::vector<bool> active(Blocks.size(), false);
    active.back() = true;
    if (active.size() >= 2) active[active.size() - 2] = true;
    SetBlocks(active);
}

void Shrine::EnableOnlyInterconnectedGateBlock() {
    const engine::GameObject* gateBlock = InterconnectedGateBlock.get();
    if (!gateBlock) {
        engine::Log::Warning("Shrine: InterconnectedGateBlock is not assigned.");
        return;
    }
    std::vector<bool> active(Blocks.size(), false);
    // Blocks are matched by name, not by identity, so blocks sharing the gate block's name are all
    // switched on. An empty entry stays false.
    for (std::size_t i = 0; i < Blocks.size(); ++i)
        active[i] = Blocks[i] && Blocks[i]->name() == gateBlock->name();
    SetBlocks(active);
}

// A block whose name holds "HT" keeps the block before it: the two are one stretch of the level.
void Shrine::DisableExtraBlocks() {
    const engine::Transform* parent = Parent.get();
    if (!parent) {
        engine::Log::Warning("Shrine: Parent is not assigned.");
        return;
    }
    const std::string& name = parent->gameObject().name();
    const bool keepsOneBefore = name.find(kBlockKeptBefore) != std::string::npos;
    std::vector<bool> active(Blocks.size(), false);
    // With blocks A, B, HT1 and a parent named HT1, the mask becomes off, on, on. The parent's
    // name must equal a block's name, or the mask stays all false and the existing blocks are
    // switched off.
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
        if (!Blocks[i] || Blocks[i]->name() != name) continue;
        active[i] = true;
        if (keepsOneBefore && i > 0) active[i - 1] = true;
    }
    SetBlocks(active);
}

// ---- rest ----------------------------------------------------------------------------------------------------------

void Shrine::Rest() {
    // The price is checked before anything is written, so a refused rest leaves the checkpoint as
    // it was. Exactly the required amount is enough: with a price of 10, 9 is refused and 10
    // passes. During the tutorial a refusal still leads on to the conversion step.
    if (StoredInt(KiBar::kKi) < KiRequiredForResting) {
        if (engine::GameObject* player = Player.get())
            if (auto* events = player->GetComponent<PlayerEvents>()) events->PlayAudio2D(events->ErrorSFX);
        if (engine::Animator* glow = CurrentKiGlow.get()) glow->Play(kEnableAndFadeOutOnce);
        if (!ShrineTutorialDone) StartConvertUramiButtonTutorial();
        return;
    }

    {
        engine::Prefs::Batch batch;
        // Clearing the two entry flags matters as much as storing the index: either one left at 1
        // would match an earlier row of PlaceOnEntry, and the checkpoint would not be reached. The
        // braces end the batch before OnReset is raised.
        Prefs::SetInt(SceneKey(kCurrentShrineIndex), ShrineIndex);
        Prefs::SetInt(SceneKey(kInterconnectedGate), 0);
        Prefs::SetInt(SceneKey(kComingBackFromNextLevel), 0);
    }
    if (engine::AudioSource* sound = ResetAudio.get()) sound->Play();
    OnReset.Raise(*this);

    // A second rest during the fade would otherwise leave two routines setting the same image's
    // alpha.
    StopRoutine(m_restFade);
    m_restFade = StartRoutine(RestFade());
    if (KiBar) KiBar::DecreaseKi(KiRequiredForResting);
    // Read from storage again, after the price is taken, so that the label and its colour show
    // what is left.
    ShowKi(StoredInt(KiBar::kKi));

    // There is no player to take components from here, so the static variants refill the items.
    // Healing, enemies, the quest, the tutorial step and the memory release below are for levels
    // only.
    if (m_inMainMenu) {
        Elixirs::RestoreElixirQuantityFromStorageForMainMenuShrine();
        Abilities::RestoreAbilitiesQuantityFromStorageForMainMenuShrine();
        Bullets::RestoreBulletsQuantityFromStorageForMainMenuShrine();
        return;
    }

    ResetPlayerHealth();
    if (engine::GameObject* player = Player.get()) {
        if (auto* elixirs = player->GetComponent<Elixirs>()) elixirs->RestoreElixirQuantityFromStorage();
        if (auto* abilities = player->GetComponent<Abilities>()) abilities->RestoreAbilitiesQuantityFromStorage();
        if (auto* bullets = player->GetComponent<Bullets>()) bullets->RestoreBulletsQuantityFromStorage();
        if (auto* enemies = player->GetComponent<EnableEnemiesNearPlayer>())
            enemies->Invoke("ResetEnemies", kResetEnemiesAfter);
    }

    // The gate keeper's quest in CreekGarden asks for one rest before its kills count.
    if (StoredInt(kCreekGardenGate5Lock) != 1 && StoredInt(kCreekGardenGate5DialoguesDone) == 1 &&
        StoredInt(kPlayerHasRestedCreekGardenGate5) != 1) {
        // Stored once: the condition above then fails on later rests, so the objective is not
        // refreshed again from here.
        Prefs::SetInt(kPlayerHasRestedCreekGardenGate5, 1);
        if (HUDController* hud = HUDController::instance.get()) hud->UpdateGateKeeperQuestObjective();
        else engine::Log::Info("HUDController is missing.");
    }

    if (!ShrineTutorialDone) StartConvertUramiButtonTutorial();
    // The rest's fade covers the screen: the moment to release memory unnoticed.
    engine::Memory::RequestFullRelease();
}

void Shrine::ResetPlayerHealth() {
    engine::GameObject* player = Player.get();
    engine::Motor* motor = tpController.get();
    if (!player || !motor) {
        engine::Log::Warning("Shrine: the player's controller is missing.");
        return;
    }
    motor->ChangeHealth(float(motor->maxHealth()));
    if (auto* events = player->GetComponent<AnimationEvents>()) events->OnHeal.Raise();
}

// Only the alpha of the image's colour moves: the image keeps its tint.
engine::Routine Shrine::RestFade() {
    // Each wait can outlast the image, for example when the scene changes, so it is checked again
    // after every frame before use.
    const engine::Ref<engine::Image> image = FadeInFadeOutImage;
    if (!image) co_return;
    image->gameObject().SetActive(true);
    float alpha = 0;
    image->SetAlpha(alpha);
    while (alpha <= 1) {
        co_await engine::NextFrame();
        if (!image) co_return;
        // Progress follows elapsed time, not frames: at 60 frames a second and FadeIn 0.5, each
        // frame adds about 0.033, so the screen is covered after about 30 frames. The last step
        // may pass 1, hence the clamp.
        alpha += engine::Time::deltaTime() / FadeIn;
        image->SetAlpha(std::min(alpha, 1.f));
    }
    // Drops the overshoot of the fade-in, so the fade-out starts at exactly full cover.
    alpha = 1;
    while (alpha >= 0) {
        co_await engine::NextFrame();
        if (!image) co_return;
        alpha -= engine::Time::deltaTime() / FadeOut;
        image->SetAlpha(std::max(alpha, 0.f));
    }
    image->gameObject().SetActive(false);
}

void Shrine::ShowKi(int ki) {
    engine::Text* text = CurrentKiText.get();
    if (!text) return;
    text->text = engine::Str(ki);
    // Uses the same comparison as Rest, so a red number means that a rest would be refused.
    text->color = ki < KiRequiredForResting ? kRed : engine::Color::White();
}

// ---- the trigger ------------------------------------------------------------------------------------------------------

bool Shrine::IsPlayer(const engine::Collider& other) const {
    const engine::GameObject* player = Player.get();
    // Compares roots, so a collider on any child of the player counts. This holds only while the
    // player's object is itself a root; without a player no collider matches.
    return player && &other.transform().root() == &player->transform();
}

void Shrine::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) PlayerIsInRange = true;
}

void Shrine::OnTriggerExit(engine::Collider& other) {
    if (IsPlayer(other)) PlayerIsInRange = false;
}
