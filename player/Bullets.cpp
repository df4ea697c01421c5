#include "player/Bullets.h"

#include "app/StoredValues.h"
#include "platform/store/Prefs.h"
#include "player/PlayerEvents.h"
#include "player/Satchel.h"

void Bullets::Awake() {
    currentBullet = AllBullets::None;
    if (engine::Prefs::HasKey(kCurrentBullet))
        currentBullet = AllBullets(stored_values::IntInRange("Bullets", kCurrentBullet, 0, 0, int(kNames.size()) - 1));
    else
        engine::Prefs::SetInt(kCurrentBullet, int(currentBullet));
}

void Bullets::IncreaseBullet(AllBullets bullet, int count) {
    if (bullet == AllBullets::None) return;
    satchel::Add(Name(bullet), count);
}

void Bullets::EquipBullet(AllBullets bullet) {
    currentBullet = bullet;
    engine::Prefs::SetInt(kCurrentBullet, int(bullet));
    if (auto* events = GetComponent<PlayerEvents>())
        events->PlayAudio2D(bullet != AllBullets::None ? events->OnEquipSound : events->OnUnequipSound, 0.5f);
}

void Bullets::RestoreBulletsQuantityFromStorage() { RestoreBulletsQuantityFromStorageForMainMenuShrine(); }

void Bullets::RestoreBulletsQuantityFromStorageForMainMenuShrine() {
    for (std::size_t kind = 1; kind < kNames.size(); ++kind) satchel::Refill(kNames[kind]);
}
