#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Sprite.h"
#include "player/Abilities.h"
#include "player/Bullets.h"
#include "player/Elixirs.h"
#include "world/InteractionPrompt.h"
#include "world/LootItems.h"

namespace engine {
class Button;
}
class RewardAdsManagerScript;
class Shrine;

// The loot chest: up to three loot items with their quantities, given to the player. The same component serves
// the chests placed in a level, enemy and boss drops, breakables and the reward trees. A chest waits for the
// player to come close and press its loot button, or opens the moment it starts (give directly). Opening fills
// the slots left empty, grants every slot and shows one panel per item with an okay button, all in one store
// batch. The chest goes when the player confirms, rests at a shrine, or 60 s after it appeared.
class LootSystem : public engine::Component {
    KIRUE_ENTRY_POINTS(LootSystem, engine::Component)
public:
    using LootItems = loot::LootItems;

    static constexpr double kDestroyAfterSeconds = 60;
    static constexpr double kAutoConfirmSeconds = 10;
    static constexpr double kVfxLifetime = 0.32;
    static constexpr double kDestroyAfterOkay = 0.1;
    static constexpr float kButtonAnchorHeight = 0.5f;
    // The tutorial's silver-bullet enemy drops this chest; while the tutorial runs, its prompt also switches the
    // player's roll off.
    static constexpr std::string_view kSilverBulletTutorialChest = "SilverBulletTutorialEnemy Loot Item(Clone)";
    static constexpr std::string_view kCrateAddedToast = "Crate Added to Slot in Main Menu";
    static constexpr std::string_view kChingsDoubled = "Chings Doubled";
    static constexpr std::string_view kElixirDoubled = "Elixir Doubled";
    static constexpr std::string_view kSpecialAttackDoubled = "Special Attack Doubled";

    // ---- set in the scene or by the creator right after creating the chest ------------------------------
    LootItems Item1 = LootItems::None;
    LootItems Item2 = LootItems::None;
    LootItems Item3 = LootItems::None;
    std::array<int, 3> ItemsQuantity{};
    float MaxAngleForInteraction = 90;
    float InteractRange = 2;
    bool GiveDirectly = false;
    bool DestroyAfterMinute = true;
    bool DestroyOnRest = true;

    engine::Ref<engine::GameObject> Canvas;
    engine::Ref<engine::Button> InteractButton;
    engine::Ref<engine::GameObject> Item1Panel;
    engine::Ref<engine::GameObject> Item2Panel;
    engine::Ref<engine::GameObject> Item3Panel;
    engine::Ref<engine::Button> OkayButton;
    // Activating it plays the okay sound.
    engine::Ref<engine::GameObject> AudioSourceObjectForOkayButtonSound;
    engine::Ref<engine::GameObject> VFX;
    std::vector<engine::SpriteRef> LootItemsSprites;
    engine::Event<> OnLoot;

    // ---- run time ----------------------------------------------------------------------------------------
    engine::Vector3 PositionOfInteractButton;
    bool InteractButtonClicked = false;
    // The slots shown and granted: 1 to 3, decided at the opening.
    int ItemsToGiveQuantity = 0;
    // Written when a Double button is pressed, read when its ad pays.
    int DoubleQuantity = 0;
    Elixirs::AllElixir ElixirToGiveOnAd = Elixirs::AllElixir::None;
    Abilities::AllSpecialAttacks SpecialAttackToGiveOnAd = Abilities::AllSpecialAttacks::None;

    LootItems& Item(int slot);  // slot 0 to 2
    engine::GameObject* ItemPanel(int slot) const;

    // ---- the chest -----------------------------------------------------------------------------------------
    void OnInteractButtonClick();
    void GiveItemsToPlayer();
    void OnOkayButtonClick();
    void OnOkayButtonClickwait();
    void DestroyMe();
    void DestroyMe(Shrine& shrine);
    float CheckDistance() const;

    // ---- the panels' buttons ---------------------------------------------------------------------------------
    void EquipBullet(Bullets::AllBullets bullet, engine::Ref<engine::Button> button);
    void EquipSpecialAttack(Abilities::AllSpecialAttacks specialAttack, engine::Ref<engine::Button> button);
    void EquipElixir(Elixirs::AllElixir elixir, engine::Ref<engine::Button> button);
    void ShowAdForDoubleChings(int amount, engine::Ref<engine::Button> button);
    void ShowAdForDoubleElixir(int amount, Elixirs::AllElixir elixir, engine::Ref<engine::Button> button);
    void ShowAdForDoubleSpecialAttack(int amount, Abilities::AllSpecialAttacks specialAttack,
                                      engine::Ref<engine::Button> button);
    void DoubleChingsOnAd();
    void DoubleElixirOnAd();
    void DoubleSpecialAttackOnAd();
    void RemoveOnAdCompletedListenerForChings(RewardAdsManagerScript& manager);
    void RemoveOnAdCompletedListenerForElixirs(RewardAdsManagerScript& manager);
    void RemoveOnAdCompletedListenerForSpecialAttacks(RewardAdsManagerScript& manager);

    void Start() override;
    void Update() override;

private:
    void DestroyMeEntry() { DestroyMe(); }
    // The slots given, for the timeline ("Chings 30, Shuriken 3").
    std::string Contents() const;
    void Open();
    void GiveItem(int slot);
    void BuildPanel(int slot);
    void BindPanelButton(int slot, engine::Button* equip, engine::Button* dbl);
    static engine::Routine GiveCrateNotificationWithDelay(double seconds);
    template <class Handler, class Reward>
    void ClaimDouble(engine::Ref<engine::Button> button, Handler handler, Reward reward);

    InteractionPrompt m_prompt;
    bool m_subscribedToRest = false;
};

KIRUE_ENTRIES(LootSystem, KIRUE_ENTRY(LootSystem, OnInteractButtonClick), KIRUE_ENTRY(LootSystem, GiveItemsToPlayer),
              KIRUE_ENTRY(LootSystem, OnOkayButtonClick), KIRUE_ENTRY(LootSystem, OnOkayButtonClickwait),
              ::engine::Entry<&LootSystem::DestroyMeEntry>("DestroyMe"), KIRUE_ENTRY(LootSystem, DoubleChingsOnAd),
              KIRUE_ENTRY(LootSystem, DoubleElixirOnAd), KIRUE_ENTRY(LootSystem, DoubleSpecialAttackOnAd))
