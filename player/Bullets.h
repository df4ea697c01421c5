#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Sprite.h"
#include "player/ItemKindNames.h"

namespace engine {
class Image;
class MeleeInput;
}  // namespace engine
class PlayerEvents;

// The gun's three bullet kinds, on the player object: the carried and stored counts (the satchel rule), the
// loaded kind with its reload time, and the loaded bullet's picture in the HUD's gun slot. The gun itself is a
// special-attack item, which fires the loaded kind.
class Bullets : public engine::Component {
    KIRUE_ENTRY_POINTS(Bullets, engine::Component)
public:
    enum class AllBullets { None = 0, CommonBullet = 1, SilverBullet = 2, BeastBullet = 3 };
    static constexpr std::array<std::string_view, 4> kNames{"None", "CommonBullet", "SilverBullet", "BeastBullet"};
    static constexpr std::string_view Name(AllBullets kind) { return item_kinds::NameOf(kNames, kind); }

    static constexpr std::string_view kCurrentBullet = "CurrentBullet";
    static constexpr std::string_view kTutorialShowed = "TutorialShowed";
    static constexpr float kCommonReloadTime = 2.1f;
    // As the clip is long, not 4/3.
    static constexpr float kSilverReloadTime = 1.3333f;
    static constexpr float kBeastReloadTime = 2.1f;
    static constexpr float kEquipVolume = 0.5f;
    static constexpr double kDelayedStart = 0.1;

    // The loaded kind, kept in step with "CurrentBullet"; None means no bullet is chosen.
    static inline AllBullets currentBullet = AllBullets::None;
    // The kind of the shot in progress, from the gun's fire until its clip's shoot event spawns the bullet.
    static inline AllBullets lastShotBullet = AllBullets::None;
    // Indexed by kind; the trade page charges this many of the currency it shows.
    static inline std::array<int, 4> BulletsPrices{};

    // ---- scene values ----------------------------------------------------------------------------------------
    // The HUD pictures, each named exactly as a kind.
    std::vector<engine::SpriteRef> GameplayUIBulletSprites;

    // ---- state -------------------------------------------------------------------------------------------------
    float CurrentBulletReloadTime = kCommonReloadTime;
    engine::Ref<engine::Image> BulletUIImage;
    engine::Ref<PlayerEvents> playerEvents;
    engine::Ref<engine::MeleeInput> tpInput;

    // ---- operations ------------------------------------------------------------------------------------------------
    // Adds the units by the satchel rule, then refreshes the special-attack button.
    void IncreaseBullet(AllBullets bullet, int count);
    // Loads the kind (None unloads): stores it, sets the reload time and picture, refreshes the special-attack
    // button and plays the equip sound (the unequip sound for None).
    void EquipBullet(AllBullets bullet);
    // The loaded kind's reload time; None keeps the last.
    void SetCurrentBulletReloadTime();
    // The loaded kind's picture; with no picture of its name the image keeps its picture.
    void UpdateUIBulletImage();
    // The rest's refill: storage back into the satchel, kind by kind, then the button is refreshed.
    void RestoreBulletsQuantityFromStorage();
    static void RestoreBulletsQuantityFromStorageForMainMenuShrine();
    void DelayedStart();

    // The stored count of a kind; a missing key counts as 0.
    static int Quantity(AllBullets bullet);

    void Awake() override;

private:
    void EquipBulletEntry(int bullet);
    void RefreshSpecialAttackButton();
};

KIRUE_ENTRIES(Bullets, ::engine::Entry<&Bullets::EquipBulletEntry>("EquipBullet"),
              KIRUE_ENTRY(Bullets, SetCurrentBulletReloadTime), KIRUE_ENTRY(Bullets, UpdateUIBulletImage),
              KIRUE_ENTRY(Bullets, RestoreBulletsQuantityFromStorage), KIRUE_ENTRY(Bullets, DelayedStart))
