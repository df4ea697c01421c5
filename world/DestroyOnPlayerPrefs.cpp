#include "world/DestroyOnPlayerPrefs.h"

#include "platform/store/Prefs.h"

using engine::Prefs;

void DestroyOnPlayerPrefs::ActivatePlayerPref() { Prefs::SetInt(name(), kDone); }

void DestroyOnPlayerPrefs::OnEnable() {
    if (!Prefs::HasKey(name())) {
        Prefs::SetInt(name(), kNotYet);
        return;
    }
    auto stored = Prefs::Get(name());
    const int* flag = stored ? std::get_if<int>(&*stored) : nullptr;
    if (!flag) {
        // Left as it is: the flag counts as not yet done, so nothing is hidden for good on a bad value.
        engine::Log::Warning("DestroyOnPlayerPrefs: stored \"", name(), "\" ", stored ? engine::ToText(*stored) : "?",
                             " is not a flag; it counts as not done");
        return;
    }
    if (*flag != kDone) return;
    OnPlayerPrefActivated.Raise();
    if (DisableAfter) gameObject().SetActive(false);
    if (DestroyAfter) engine::Destroy(&gameObject());
}
