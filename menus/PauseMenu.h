#pragma once

#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/CharacterAndCostumes.h"
#include "player/Elixirs.h"
#include "player/WeaponManager.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine
class HUDController;
class PauseMenuAbilityItemBlock;
class PauseMenuBulletItemBlock;
class PauseMenuElixirItemBlock;
class PauseMenuOptionsPanelScript;
class PauseMenuSpecialAttackItemBlock;
class PauseMenuSwordItemBlock;

// The pause menu on the HUD's "PauseMenuPanel". While the panel is active the game stands still (time scale 0)
// and the menu's animators run on real time. Six tabs, the last one remembered across openings (options never
// is); one back button whose meaning depends on the depth: inside an equipment list or the graphics sub-panel
// it steps back, at the top it plays the close animation, whose end closes the menu through the HUD.
//
// The equipment tab is this component's own: the overview of fourteen blocks, the lists of each kind with
// their info panels and equip buttons, and the sword special-attack grid with its level bar. Its parts are
// written in the files PauseMenuOverview.cpp, PauseMenuLists.cpp, PauseMenuInfoPanels.cpp and
// PauseMenuAbilityGrid.cpp. The other tabs are pages of their own.
class PauseMenu : public engine::Component {
    KIRUE_ENTRY_POINTS(PauseMenu, engine::Component)
public:
    static constexpr std::string_view kPauseMenuCurrentSelectedMenu = "PauseMenuCurrentSelectedMenu";
    static constexpr std::string_view kFaithTreeShowNotification = "FaithTreeShowNotification";
    static constexpr std::string_view kFaithTreeOpenedFirstTime = "FaithTreeOpenedFirstTime";
    static constexpr std::string_view kCloseAnimation = "PauseMenuCloseAnim";
    static constexpr std::string_view kInventoryEnableAnimation = "PauseMenuInventoryPanelEnableNewAnim";

    enum Tab { EquipmentTab = 0, FaithTreeTab = 1, MapTab = 2, StatsTab = 3, OptionsTab = 4, QuestsTab = 5 };
    static constexpr int kTabCount = 6;
    // The lists of OnEquipmentItemsPanelOpen.
    enum List {
        KatanaList = 0,
        DualKatanaList = 1,
        GreatKatanaList = 2,
        KatanaAbilitiesGrid = 3,
        DualKatanaAbilitiesGrid = 4,
        GreatKatanaAbilitiesGrid = 5,
        ElixirAList = 6,
        ElixirBList = 7,
        SpecialAttackAList = 8,
        SpecialAttackBList = 9,
        BulletsList = 10,
        CharacterList = 11,
        CostumeList = 12,
    };

    // 0 at the top level of a tab; 1 inside an equipment list or the options page's graphics sub-panel.
    static inline int PanelDepth = 0;

    // ---- the frame ------------------------------------------------------------------------------------------
    engine::Ref<HUDController> hudController;
    engine::Ref<PauseMenuOptionsPanelScript> pauseMenuOptionsPanelScript;
    // One selection image and one page per tab, in tab order; page 0 carries the equipment entry animation.
    std::vector<engine::Ref<engine::GameObject>> MenuBarSelectionImages;
    std::vector<engine::Ref<engine::GameObject>> AllMenuItemsPanels;
    engine::Ref<engine::GameObject> FaithTreeNotificationIcon;
    engine::Template FaithTreeIntroductionPanel;
    engine::Ref<engine::GameObject> Player;
    int currentOpenMenuIndex = 0;
    // The selection images of the open list's rows (or the grid's cells), in creation order.
    std::vector<engine::Ref<engine::Image>> AllItemBlocksSelectedImages;

    // ---- sword cards ------------------------------------------------------------------------------------------
    std::vector<engine::SpriteRef> AllSwordSprites;
    std::vector<engine::SpriteRef> AllClanSprites;
    std::vector<engine::SpriteRef> AllClanBackgroundSprites;
    // Level pictures of list rows; level strips of the overview cards.
    std::vector<engine::SpriteRef> AllLevelSprites;
    std::vector<engine::SpriteRef> AllLevelStripSprites;

    // ---- the equipment overview ---------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> EquipmentPanel;
    engine::Ref<PauseMenuSwordItemBlock> EquipmentKatanaBlock;
    engine::Ref<PauseMenuSwordItemBlock> EquipmentGreatKatanaBlock;
    engine::Ref<PauseMenuSwordItemBlock> EquipmentDualKatanaBlock;
    engine::Ref<PauseMenuElixirItemBlock> EquipmentElixirABlock;
    engine::Ref<PauseMenuElixirItemBlock> EquipmentElixirBBlock;
    engine::Ref<PauseMenuAbilityItemBlock> EquipmentKatanaAbilityBlock;
    engine::Ref<PauseMenuAbilityItemBlock> EquipmentGreatKatanaAbilityBlock;
    engine::Ref<PauseMenuAbilityItemBlock> EquipmentDualKatanaAbilityBlock;
    engine::Ref<PauseMenuSpecialAttackItemBlock> EquipmentSpecialAttackABlock;
    engine::Ref<PauseMenuSpecialAttackItemBlock> EquipmentSpecialAttackBBlock;
    engine::Ref<PauseMenuBulletItemBlock> EquipmentBulletBlock1;
    engine::Ref<PauseMenuBulletItemBlock> EquipmentBulletBlock2;
    engine::Ref<PauseMenuAbilityItemBlock> EquipmentCharacterBlock;
    engine::Ref<PauseMenuAbilityItemBlock> EquipmentCostumeBlock;
    std::vector<engine::SpriteRef> AllElixirSprites;
    std::vector<engine::SpriteRef> AllSwordAbilitiesIconSprites;
    std::vector<engine::SpriteRef> AllSpecialAttackIconSprites;
    std::vector<engine::SpriteRef> AllBulletsIconSprites;
    std::vector<engine::SpriteRef> AllCharacterIconSprites;
    std::vector<engine::SpriteRef> AllCostumesNewIconSprites;

    // ---- the lists ------------------------------------------------------------------------------------------------
    engine::Ref<engine::GameObject> EquipmentSwordListPanel;
    engine::Ref<engine::GameObject> EquipmentElixirListPanel;
    engine::Ref<engine::GameObject> EquipmentSpecialAttackListPanel;
    engine::Ref<engine::GameObject> EquipmentBulletsListPanel;
    engine::Ref<engine::GameObject> EquipmentAbilitiesListPanel;
    engine::Ref<engine::GameObject> EquipmentCharacterListPanel;
    engine::Ref<engine::GameObject> EquipmentCostumeListPanel;
    engine::Ref<engine::GameObject> EquipmentSwordListScrollViewContent;
    engine::Ref<engine::GameObject> EquipmentElixirListScrollViewContent;
    engine::Ref<engine::GameObject> EquipmentSpecialAttackListScrollViewContent;
    engine::Ref<engine::GameObject> EquipmentBulletsListScrollViewContent;
    engine::Ref<engine::GameObject> EquipmentAbilitiesListScrollViewContent;
    engine::Ref<engine::GameObject> EquipmentCharacterListScrollViewContent;
    engine::Ref<engine::GameObject> EquipmentCostumeListScrollViewContent;
    // Each is the first child of its content and shows while the list is empty.
    engine::Ref<engine::GameObject> KatanaListMessageText;
    engine::Ref<engine::GameObject> ElixirListMessageText;
    engine::Ref<engine::GameObject> SpecialAttacksListMessageText;
    engine::Ref<engine::GameObject> BulletsListMessageText;
    engine::Ref<engine::Text> EquipmentSwordListPanelHeading;
    // Row templates; the ability block also makes the character and costume rows and the grid's cells.
    engine::Template SwordItemBlock;
    engine::Template ElixirItemBlock;
    engine::Template SpecialAttackItemBlock;
    engine::Template BulletItemBlock;
    engine::Template AbilitiesItemBlock;
    std::vector<engine::SpriteRef> AllSpecialAttackSprites;
    std::vector<engine::SpriteRef> AllBulletsSprites;
    std::vector<engine::SpriteRef> AllCharactersSprites;
    std::vector<engine::SpriteRef> AllCostumesSprites;
    engine::AudioClipRef OnSwordItemBlockClickSound;

    // ---- the sword info panel (its parent is the Equip button's) --------------------------------------------------
    engine::Ref<engine::Text> SwordInfoPanelLevelText;
    engine::Ref<engine::Image> SwordInfoPanelSwordImage;
    engine::Ref<engine::GameObject> SwordInfoPanelSwordMotiSlotsPanel;
    engine::Ref<engine::Text> SwordInfoPanelSwordDurabilityText;
    engine::Ref<engine::Text> SwordInfoPanelSwordAttackPowerText;
    engine::Ref<engine::Button> SwordInfoPanelEquipButton;
    engine::Ref<engine::Button> SwordInfoPanelUnequipButton;
    engine::Template GreenMotiSlot;
    engine::Template BlueMotiSlot;
    engine::Template YellowMotiSlot;
    engine::Ref<engine::GameObject> WeaponSlot1;
    engine::Ref<engine::GameObject> WeaponSlot2;
    engine::Ref<engine::GameObject> WeaponSlot3;
    int CurrentSelectedWeaponStorageIndex = 0;
    WeaponManager::WeaponType CurrentSelectedWeaponType = WeaponManager::WeaponType::None;

    // ---- the item info panels -------------------------------------------------------------------------------------
    engine::Ref<engine::Image> ElixirInfoPanelElixirImage;
    engine::Ref<engine::Text> ElixirInfoPanelDescriptionText;
    engine::Ref<engine::Button> ElixirInfoPanelEquipButton;
    engine::Ref<engine::Button> ElixirInfoPanelUnequipButton;
    engine::Ref<engine::Text> ElixirInfoPanelQuantityText;
    engine::Ref<engine::Image> SpecialAttacksInfoPanelSpecialAttackImage;
    engine::Ref<engine::Text> SpecialAttacksInfoPanelDescriptionText;
    // Its parent is the attack-power row.
    engine::Ref<engine::Text> SpecialAttacksInfoPanelAttackPowerText;
    engine::Ref<engine::Button> SpecialAttacksInfoPanelEquipButton;
    engine::Ref<engine::Button> SpecialAttacksInfoPanelUnequipButton;
    engine::Ref<engine::Text> SpecialAttacksInfoPanelQuantityText;
    engine::Ref<engine::Image> BulletsInfoPanelBulletImage;
    engine::Ref<engine::Text> BulletsInfoPanelDescriptionText;
    engine::Ref<engine::Text> BulletsInfoPanelAccuracyText;
    engine::Ref<engine::Text> BulletsInfoPanelAttackPowerText;
    engine::Ref<engine::Text> BulletsInfoPanelTriggerSpeedText;
    engine::Ref<engine::Button> BulletsInfoPanelEquipButton;
    engine::Ref<engine::Button> BulletsInfoPanelUnequipButton;
    engine::Ref<engine::Text> BulletsInfoPanelQuantityText;
    engine::Ref<engine::Image> CharacterInfoPanelCharacterImage;
    engine::Ref<engine::Button> CharacterInfoPanelEquipButton;
    engine::Ref<engine::Text> CostumeInfoPanelDescriptionName;
    engine::Ref<engine::Image> CostumeInfoPanelCostumeImage;
    engine::Ref<engine::Text> CostumeInfoPanelDescriptionText;
    engine::Ref<engine::Button> CostumeInfoPanelEquipButton;
    std::vector<engine::SpriteRef> AllCostumesIconSprites;
    // Enumeration values; the slots are 0 for A and 1 for B.
    int CurrentSelectedElixir = 0;
    int CurrentSelectedElixirSlotIndex = 0;
    int CurrentSelectedSpecialAttack = 0;
    int CurrentSelectedSpecialAttackSlotIndex = 0;
    int CurrentSelectedBullet = 0;
    int CurrentSelectedCharacter = 0;
    int CurrentSelectedCostume = 0;

    // ---- the sword special-attack grid and its level bar ------------------------------------------------------------
    // Row template: the level label first, a marker holder second (its first child is the marker), then cells.
    engine::Template AbilitiesLevelGrid;
    // Both children of the grid's content; the fill's fourth child is its tip.
    engine::Ref<engine::RectTransform> AbilitiesPanelLevelBarOuter;
    engine::Ref<engine::RectTransform> AbilitiesPanelLevelBarInner;
    int MaxAbilitiesLevelRequirement = 0;
    // Rows by level; entries below 10 stay empty.
    std::vector<engine::Ref<engine::GameObject>> AllAbilitiesLevelGrid;
    std::vector<engine::SpriteRef> AllSwordAbilitiesSprites;
    // One animated preview per attack, named by kind and attack ("GreatSwordDragonBreath").
    std::vector<engine::Ref<engine::GameObject>> AllSwordAbilitiesGIFObjects;
    engine::Ref<engine::Text> AbilitiesInfoPanelManaRequiredText;
    engine::Ref<engine::Text> AbilitiesInfoPanelAttackPowerText;
    engine::Ref<engine::Text> AbilitiesInfoPanelLevelRequiredText;
    engine::Ref<engine::Text> AbilitiesInfoPanelAwarenessRequiredText;
    engine::Ref<engine::Button> AbilitiesInfoPanelEquipButton;
    engine::Ref<engine::Button> AbilitiesInfoPanelUnequipButton;
    engine::Ref<engine::Button> AbilitiesInfoPanelLockedButton;
    int currentSelectedSwordSpecialAttack = 0;
    int currentSelectedGreatSwordSpecialAttack = 0;
    int currentSelectedDualSwordsSpecialAttack = 0;

    // ---- the frame's operations --------------------------------------------------------------------------------------
    // Selects a tab without the faith tree's test: the menu's opening and the HUD.
    void OpenMenuItemPanelOnPauseMenuOpen(int Index);
    // The menu bar's buttons.
    void OpenMenuItemPanel(int Index);
    void OnFaithTreePanelOpen();
    void OnMapPanelOpen();
    void OnStatesPanelOpen();
    void OnOptionsPanelOpen();
    void OnQuestsPanelOpen();
    void GoBack();
    // The close animation's end: the HUD closes the menu.
    void OnCloseAnimationEnd();
    // The same close, for callers that close at once.
    void DisablePauseMenuObject();

    // ---- sword cards ---------------------------------------------------------------------------------------------------
    static WeaponManager::WeaponType ReturnWeaponType(WeaponManager::AllWeaponNames WeaponName);
    // Fills an overview card (level strips) or a list row (level pictures); another kind leaves it untouched.
    void SetEquipmentSwordBlockAccordingToWeaponType(WeaponManager::WeaponType weaponType,
                                                     WeaponManager::AllWeaponNames WeaponName, int StorageIndex,
                                                     PauseMenuSwordItemBlock& itemBlock);
    void SetSwordBlockAccordingToWeaponType(WeaponManager::WeaponType weaponType, WeaponManager::AllWeaponNames WeaponName,
                                            int StorageIndex, PauseMenuSwordItemBlock& itemBlock);
    void SetSwordBlockAccordingToSwordName(WeaponManager::AllWeaponNames WeaponName, int StorageIndex,
                                           PauseMenuSwordItemBlock& itemBlock);

    // ---- the overview ------------------------------------------------------------------------------------------------
    void OnEquipmentPanelOpen(bool PlayAnim);
    void SetElixirBlockAccordingToElixir(Elixirs::AllElixir elixir, PauseMenuElixirItemBlock& itemBlock);
    void SetEquipmentAbilityBlockAccordingToAbilityIndex(int AbilityIndex, WeaponManager::WeaponType weaponType,
                                                         PauseMenuAbilityItemBlock& itemBlock);
    void SetEquipmentSpecialAttackBlockAccordingToSpecialAttackName(Abilities::AllSpecialAttacks specialAttack,
                                                                    PauseMenuSpecialAttackItemBlock& itemBlock);
    void SetEquipmentBulletBlockAccordingToBulletType(Bullets::AllBullets bullet, PauseMenuBulletItemBlock& itemBlock);
    void SetEquipmentCharacterBlockAccordingToCharacterIndex(int character, PauseMenuAbilityItemBlock& itemBlock);
    void SetEquipmentCostumeBlockAccordingToCostumeIndex(int costume, PauseMenuAbilityItemBlock& itemBlock);

    // ---- the lists -----------------------------------------------------------------------------------------------------
    void OnEquipmentItemsPanelOpen(int Index);
    void ShowAllInventorySwords(WeaponManager::WeaponType weaponType);
    // Slot 1 is A, 2 is B.
    void ShowAllElixirs(int SlotIndex);
    void ShowAllSpecialAttacks(int SlotIndex);
    void ShowAllBullets();
    void ShowAllCharacters();
    void ShowAllCostumes();
    void SetSpecialAttackBlockAccordingToSpecialAttackName(Abilities::AllSpecialAttacks specialAttack,
                                                           PauseMenuSpecialAttackItemBlock& itemBlock);
    void SetBulletBlockAccordingToBulletType(Bullets::AllBullets bullet, PauseMenuBulletItemBlock& itemBlock);
    void SetCharacterBlockAccordingToCharacterIndex(int character, PauseMenuAbilityItemBlock& itemBlock);
    void SetCostumeBlockAccordingToCostumeIndex(int costume, PauseMenuAbilityItemBlock& itemBlock);

    // ---- the info panels -------------------------------------------------------------------------------------------------
    void OnSwordItemBlockClicked(WeaponManager::WeaponType weaponType, WeaponManager::AllWeaponNames WeaponIndex, int Level,
                                 int StorageIndex, engine::Image* itemBlockSelectedImage);
    void OnSwordInfoPanelEquipButtonClick();
    void OnSwordInfoPanelUnequipButtonClick();
    // The attack a sword shows at a durability: its full attack while it holds 40 % of its maximum, below that
    // half of it falling in a line to 0 at durability 0 (single precision).
    static int ShownSwordAttack(int attack, int durability, int maximumDurability);
    void OnElixirItemBlockClicked(Elixirs::AllElixir elixir, int slot, engine::Image* itemBlockSelectedImage);
    void OnSpecialAttacksItemBlockClicked(Abilities::AllSpecialAttacks specialAttack, int slot,
                                          engine::Image* itemBlockSelectedImage);
    void OnBulletItemBlockClicked(Bullets::AllBullets bullet, engine::Image* itemBlockSelectedImage);
    void OnCharacterItemBlockClicked(int character, engine::Image* itemBlockSelectedImage);
    void OnCostumeItemBlockClicked(int costume, engine::Image* itemBlockSelectedImage);
    void OnElixirInfoPanelEquipButtonClick();
    void OnElixirInfoPanelUnequipButtonClick();
    void OnSpecialAttacksInfoPanelEquipButtonClick();
    void OnSpecialAttacksInfoPanelUnequipButtonClick();
    void OnBulletsInfoPanelEquipButtonClick();
    void OnBulletsInfoPanelUnequipButtonClick();
    void OnCharacterInfoPanelEquipButtonClick();
    void OnCostumeInfoPanelEquipButtonClick();

    // ---- the special-attack grid ---------------------------------------------------------------------------------------
    void OnEquipmentAbilitiesPanelOpen(WeaponManager::WeaponType weaponType);
    void SetAbilityBlockAccordingToAbilityIndex(int AbilityIndex, WeaponManager::WeaponType weaponType,
                                                PauseMenuAbilityItemBlock& itemBlock);
    void OnSwordAbilitiesItemBlockClicked(WeaponManager::WeaponType weaponType, std::string_view abilityName,
                                          int AbilityIndex, engine::Image* itemBlockSelectedImage);
    void OnAbilitiesInfoPanelEquipButtonClick();
    void OnAbilitiesInfoPanelUnequipButtonClick();
    void OnAbilitiesInfoPanelLockButtonClick();
    // Real time, while the game stands still: the bar grows for 1.58 s towards the level within reach.
    engine::Routine InitializeLevelBar();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Old rows leave the content before they are destroyed, so that within the same frame the first row of a
    // new build is the content's second child (the tutorial attaches its listeners there).
    static void ClearRows(const engine::Ref<engine::GameObject>& content, const engine::GameObject* keep);
    void RebuildSwordList();
    void ShowTab(int Index);
    void PlayClickSound();
    void PlayErrorSound();
    void Highlight(const engine::Image* selected);

    engine::Ref<engine::Animator> m_animator;
    engine::Routine m_levelBar;
    // Only a menu that stopped the game starts it again: a panel torn down with its scene leaves the time alone.
    bool m_holdsTime = false;
};

KIRUE_ENTRIES(PauseMenu, KIRUE_ENTRY(PauseMenu, OpenMenuItemPanelOnPauseMenuOpen), KIRUE_ENTRY(PauseMenu, OpenMenuItemPanel),
              KIRUE_ENTRY(PauseMenu, OnFaithTreePanelOpen), KIRUE_ENTRY(PauseMenu, OnMapPanelOpen),
              KIRUE_ENTRY(PauseMenu, OnStatesPanelOpen), KIRUE_ENTRY(PauseMenu, OnOptionsPanelOpen),
              KIRUE_ENTRY(PauseMenu, OnQuestsPanelOpen), KIRUE_ENTRY(PauseMenu, GoBack),
              KIRUE_ENTRY(PauseMenu, OnCloseAnimationEnd), KIRUE_ENTRY(PauseMenu, DisablePauseMenuObject),
              KIRUE_ENTRY(PauseMenu, OnEquipmentPanelOpen), KIRUE_ENTRY(PauseMenu, OnEquipmentItemsPanelOpen),
              KIRUE_ENTRY(PauseMenu, ShowAllElixirs), KIRUE_ENTRY(PauseMenu, ShowAllSpecialAttacks),
              KIRUE_ENTRY(PauseMenu, ShowAllBullets), KIRUE_ENTRY(PauseMenu, ShowAllCharacters),
              KIRUE_ENTRY(PauseMenu, ShowAllCostumes), KIRUE_ENTRY(PauseMenu, OnSwordInfoPanelEquipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnSwordInfoPanelUnequipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnElixirInfoPanelEquipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnElixirInfoPanelUnequipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnSpecialAttacksInfoPanelEquipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnSpecialAttacksInfoPanelUnequipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnBulletsInfoPanelEquipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnBulletsInfoPanelUnequipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnCharacterInfoPanelEquipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnCostumeInfoPanelEquipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnAbilitiesInfoPanelEquipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnAbilitiesInfoPanelUnequipButtonClick),
              KIRUE_ENTRY(PauseMenu, OnAbilitiesInfoPanelLockButtonClick))
