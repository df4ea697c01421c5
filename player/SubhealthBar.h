#pragma once

#include <string>

#include "platform/controller/Health.h"
#include "platform/core/Engine.h"

namespace engine {
class Slider;
class Text;
struct DamageRecord;
}  // namespace engine

// A health bar with a trailing sub-health bar, shared by the player's bar and the current-enemy bar: a hit
// lowers the health slider at once, the damage-delay slider behind it waits half a second and then drains down
// to it in two thirds of a second, and a counter shows the damage summed over the burst until 1.5 s of real time
// after the drain.
class SubhealthBar : public engine::Component {
public:
    static constexpr double kDrainDelay = 0.5;  // scaled seconds
    // The gap closes at this many times its size per second.
    static constexpr float kDrainSpeed = 1.5f;

    engine::Ref<engine::Slider> _healthSlider;
    engine::Ref<engine::Slider> _damageDelay;
    engine::Ref<engine::Text> _damageCounter;
    // Real seconds the counter stays once the delay bar has caught up.
    float _damageCounterTimer = 1.5f;
    // Appends " : by " and the hit's damage type to the counter.
    bool _showDamageType = true;
    engine::Ref<engine::Health> healthControl;
    // A drain runs.
    bool inDelay = false;
    // Damage summed since the counter was last cleared.
    float damage = 0;

    // The counter's text for a sum: at least two digits, no decimals ("07"), then the type when shown.
    static std::string CounterText(float sum, const std::string& damageType, bool showType);

    void Damage(const engine::DamageRecord& record);

    void Update() override;

protected:
    // The counter's sign: "-" on the enemy bar, none on the player's.
    virtual const char* CounterSign() const { return ""; }
    // The enemy bar takes no damage while its enemy is immortal.
    virtual bool IgnoresDamage() const { return false; }
    // The delay bar shows this value during the drain.
    virtual void OnDrainStep(float value) {}
    // The drain has snapped to the health value.
    virtual void OnDrainCaughtUp() {}
    // Every frame while no drain runs and the delay bar is off the health value.
    virtual void CatchUp() = 0;
    void ClearCounter();
    void StopDrain();

private:
    engine::Routine Drain();
    engine::Routine m_drain;
};
