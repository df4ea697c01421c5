#include "player/Bullets.h"

#include "app/StoredValues.h"
#include "platform/controller/Controller.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "player/Abilities.h"
#include "player/HUDController.h"
#include "player/PlayerEvents.h"
#include "player/Satchel.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "Bullets";
constexpr std::array<int, 4> kPrices{0, 40, 200, 1};

}  // namespace

int Bullets::Quantity(AllBullets bullet) {
    return stored_values::Int(kOwner, satchel::QuantityKey(Name(bullet)), 0);
}

void Bullets::Awake() {
    playerEvents = GetComponent<PlayerEvents>();
    tpInput = GetComponent<engine::MeleeInput>();
    currentBullet = AllBullets::None;
    // Until the first level's course is over every player starts unloaded and without silver bullets.
    if (stored_values::Int(kOwner, kTutorialShowed, 0) == 0) {
        Prefs::SetInt(kCurrentBullet, int(AllBullets::None));
        Prefs::SetInt(satchel::QuantityKey(Name(AllBullets::SilverBullet)), 0);
    }
    if (Prefs::HasKey(kCurrentBullet))
        currentBullet = AllBullets(stored_values::IntInRange(kOwner, kCurrentBullet, 0, 0, int(kNames.size()) - 1));
    else
        Prefs::SetInt(kCurrentBullet, int(currentBullet));
    SetCurrentBulletReloadTime();
    BulletsPrices = kPrices;
    Invoke("DelayedStart", kDelayedStart);
}

void Bullets::DelayedStart() {
    HUDController* hud = HUDController::OfPlayerInput(
        tpInput.get(), {"HUDController is missing or not assigned properly.",
                        "HUDController is missing or not assigned properly.",
                        "HUDController is missing or not assigned properly.", engine::LogLevel::Error});
    if (!hud) return;
    BulletUIImage = hud->BulletImage;
    if (!BulletUIImage) {
        engine::Log::Error("BulletUIImage is not assigned in HUDController.");
        return;
    }
    UpdateUIBulletImage();
}

void Bullets::IncreaseBullet(AllBullets bullet, int count) {
    if (bullet == AllBullets::None) return;
    satchel::Add(Name(bullet), count);
    RefreshSpecialAttackButton();
}

void Bullets::EquipBulletEntry(int bullet) {
    if (!item_kinds::FromInt<AllBullets>(kNames, bullet)) {
        engine::Log::Warning(kOwner, ": no bullet kind ", bullet, " to load.");
        return;
    }
    EquipBullet(AllBullets(bullet));
}

void Bullets::EquipBullet(AllBullets bullet) {
    currentBullet = bullet;
    Prefs::SetInt(kCurrentBullet, int(bullet));
    SetCurrentBulletReloadTime();
    UpdateUIBulletImage();
    RefreshSpecialAttackButton();
    if (PlayerEvents* events = playerEvents.get())
        events->PlayAudio2D(bullet != AllBullets::None ? events->OnEquipSound : events->OnUnequipSound, kEquipVolume);
}

void Bullets::SetCurrentBulletReloadTime() {
    switch (currentBullet) {
        case AllBullets::CommonBullet: CurrentBulletReloadTime = kCommonReloadTime; break;
        case AllBullets::SilverBullet: CurrentBulletReloadTime = kSilverReloadTime; break;
        case AllBullets::BeastBullet: CurrentBulletReloadTime = kBeastReloadTime; break;
        case AllBullets::None: break;
    }
}

void Bullets::UpdateUIBulletImage() {
    if (engine::Image* image = BulletUIImage.get()) image->SetSpriteByName(GameplayUIBulletSprites, Name(currentBullet));
}

void Bullets::RestoreBulletsQuantityFromStorage() {
    RestoreBulletsQuantityFromStorageForMainMenuShrine();
    RefreshSpecialAttackButton();
}

void Bullets::RestoreBulletsQuantityFromStorageForMainMenuShrine() {
    for (std::size_t kind = std::size_t(AllBullets::CommonBullet); kind < kNames.size(); ++kind)
        satchel::Refill(kNames[kind]);
}

// The gun's count on the special-attack button is the loaded bullet's.
void Bullets::RefreshSpecialAttackButton() {
    if (auto* abilities = GetComponent<Abilities>()) abilities->SetCurrentAbility();
}
