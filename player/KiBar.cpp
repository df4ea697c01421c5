#include "player/KiBar.h"

#include <algorithm>

#include "platform/store/Prefs.h"

using engine::Prefs;

void KiBar::Awake() {
    instance = this;
    if (!Prefs::HasKey(kKi)) Prefs::SetInt(kKi, EachIncrementValue);
}

void KiBar::IncreaseKi(int amount, bool) {
    const int ki = Prefs::GetInt(kKi);
    if (ki >= MaxValue) return;
    Prefs::SetInt(kKi, int(std::min<long long>((long long)ki + amount, MaxValue)));
}
