/*
 * Runs the burst logic behind a trailing health bar. Damage sums the hit, lowers the health slider
 * and starts Drain, which moves the delay slider after it and later clears the counter. The flag
 * inDelay divides the work: while it is set, Drain owns the delay slider, and otherwise Update
 * lets the subclass correct it through CatchUp.
 */
#include "player/SubhealthBar.h"

#include <cmath>

#include "platform/controller/DamageRecord.h"
#include "platform/controller/Health.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

// The sum is rounded before it is padded: 6.5 gives "07" and 12.4 gives "12". A negative sum gets
// no leading zero.
std::string SubhealthBar::CounterText(float sum, const std::string& damageType, bool showType) {
    const long long whole = std::llround(sum);
    std::string text = engine::Str(whole >= 0 && whole < 10 ? "0" : "", whole);
    if (showType && !damageType.empty()) text += engine::Str(" : by ", damageType);
    return text;
}

void SubhealthBar::Damage(const engine::DamageRecord& record) {
    if (IgnoresDamage()) return;
    damage += record.damageValue;
    engine::Text* counter = _damageCounter.get();
    engine::Slider* health = _healthSlider.get();
    if (!counter || !health) {
        // A bar without its widgets would fail on every hit; it leaves instead.
        engine::Log::Warning(typeName(), " on ", name(), ": its counter or health slider is missing; the bar removes itself");
        engine::Destroy(this);
        return;
    }
    counter->text = CounterSign() + CounterText(damage, record.damageType, _showDamageType);
    health->SetValue(health->value() - record.damageValue);
    const engine::Health* source = healthControl.get();
    // A hit during a drain starts no second one; the running loop reads the health slider again
    // each frame and so follows it down.
    if (!inDelay && source && source->gameObject().activeInHierarchy() && gameObject().activeInHierarchy()) {
        // A counter still waiting to clear from the last burst belongs to this one now.
        StopDrain();
        m_drain = StartRoutine(Drain());
    }
}

engine::Routine SubhealthBar::Drain() {
    inDelay = true;
    co_await engine::Seconds(kDrainDelay);
    float running = _damageDelay ? _damageDelay->value() : 0;
    // The speed is fixed once, after the delay: a gap of 40 drains at 60 per second.
    const float speed = _damageDelay && _healthSlider ? std::fabs(running - _healthSlider->value()) * kDrainSpeed : 0;
    while (_damageDelay && _healthSlider && running > _healthSlider->value()) {
        const float target = _healthSlider->value();
        _damageDelay->SetValue(running);
        OnDrainStep(running);
        const float step = engine::Time::deltaTime() * speed;
        // With running 61, target 60 and step 2, the bar snaps to 60 and running drops to 58,
        // which ends the loop on the next frame unless another hit has lowered the target further.
        if (running - step < target) {
            running = target;
            _damageDelay->SetValue(target);
            OnDrainCaughtUp();
        }
        running -= step;
        co_await engine::NextFrame();
    }
    // Cleared before the counter's wait, so that a new hit in that time can start its own drain
    // and cancel this one.
    inDelay = false;
    co_await engine::RealSeconds(_damageCounterTimer);
    ClearCounter();
}

void SubhealthBar::Update() {
    if (inDelay) return;
    const engine::Slider* delay = _damageDelay.get();
    const engine::Slider* health = _healthSlider.get();
    if (delay && health && delay->value() != health->value()) CatchUp();
}

void SubhealthBar::ClearCounter() {
    damage = 0;
    if (engine::Text* counter = _damageCounter.get()) counter->text.clear();
}

void SubhealthBar::StopDrain() {
    if (m_drain.valid()) StopRoutine(m_drain);
    m_drain = {};
    inDelay = false;
}
