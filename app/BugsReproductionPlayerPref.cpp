#include "app/BugsReproductionPlayerPref.h"

#include "platform/store/Prefs.h"

using engine::Prefs;

void BugsReproductionPlayerPref::Awake() {
    if (Prefs::GetInt(kElixirsPlayerprefsNameUpdated) == 1) return;
    // Only old keys that exist are copied: a new game plus erases the flag but carries the counts under the
    // new names, and copying a missing old key as 0 would wipe them.
    engine::Prefs::Batch batch;
    for (const auto& [oldKey, newKey] : kRenamedKeys)
        if (Prefs::HasKey(oldKey)) Prefs::SetInt(newKey, Prefs::GetInt(oldKey));
    Prefs::SetInt(kElixirsPlayerprefsNameUpdated, 1);
}
