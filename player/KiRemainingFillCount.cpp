/*
 * Counts secondsLeft down by unscaled frame time, on an object kept across scene loads.
 */
#include "player/KiRemainingFillCount.h"

void KiRemainingFillCount::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void KiRemainingFillCount::Start() { KiRemainingFillCountObjectExists = true; }

void KiRemainingFillCount::Update() {
    if (StartCountDownTimer) secondsLeft -= engine::Time::unscaledDeltaTime();
}
