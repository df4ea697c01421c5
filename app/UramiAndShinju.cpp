/*
 * Keeps the Urami and Shinju balances in Prefs and mirrors them on the HUD. A credit or debit
 * first stores the new balance, then sets a target that Update counts the shown number towards. It
 * then rescans the cost curve and redraws the bar, in that order, because the bar reads the
 * position and remainder left by the scan. Start prepares the stored values, and DelayedStart
 * fetches the HUD parts later, outside the main menu.
 */
#include "app/UramiAndShinju.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/SceneNames.h"
#include "app/StoredValues.h"
#include "app/WalletDisplay.h"
#include "platform/animation/Animator.h"
#include "platform/controller/MeleeInput.h"
#include "platform/effects/Effects.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "player/HUDController.h"

using engine::Prefs;
namespace display = wallet_display;

namespace {

constexpr std::string_view kOwner = "UramiAndShinju";
constexpr std::string_view kTutorialShowed = "TutorialShowed";
constexpr double kShineStep = 0.3;
constexpr float kSoulHeight = 0.5f;
constexpr double kSoulTargetLifetime = 3;
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Saturates instead of wrapping: sums are formed in 64 bits and brought back here.
int ToInt(long long value) { return int(std::clamp<long long>(value, kIntMin, kIntMax)); }

// The cost of one Shinju as a stored Urami amount: beyond the 32-bit range it is held at the range's end.
int CappedCost(std::int64_t n) {
    const std::int64_t cost = UramiAndShinju::Cost(n);
    if (cost > kIntMax || cost < kIntMin)
        engine::Log::Warning(kOwner, ": the cost at ", n, " is ", cost, "; it is capped to ", ToInt(cost));
    return ToInt(cost);
}

}  // namespace

// Worked values: position 10 costs 20 + 306 + 1056 - 895 = 487, position 11 costs 663 and position
// 12 costs 847. Below position 7 the result is negative, for example -147 at 6.
std::int64_t UramiAndShinju::Cost(std::int64_t n) {
    const double x = double(n);
    const double cost = 0.02 * x * x * x + 3.06 * x * x + 105.6 * x - 895;
    // The nearest whole number, a half going to the even neighbour; held inside the 64-bit range.
    constexpr double kLimit = 9.0e18;
    // Casting a double outside the 64-bit range is undefined in C++, so the clamp must come before
    // the cast.
    return std::int64_t(std::nearbyint(std::clamp(cost, -kLimit, kLimit)));
}

int UramiAndShinju::StoredPlayerLevel() { return stored_values::IntInRange(kOwner, kPlayerLevel, 10, 1, kIntMax); }
int UramiAndShinju::StoredShinju() { return stored_values::IntInRange(kOwner, kShinju, 0, 0, kIntMax); }

bool UramiAndShinju::InMainMenu() const {
    const engine::Scene* scene = gameObject().scene();
    return scene && scene->name() == scene_names::kMainMenu;
}

void UramiAndShinju::Start() {
    if (!tpInput) tpInput = GetComponent<engine::MeleeInput>();
    // A fresh game starts with the Urami of its first course.
    if (Prefs::GetInt(kTutorialShowed) == 0) {
        // While the tutorial flag is 0, every start overwrites the three balances, so nothing
        // gained earlier carries over.
        Prefs::SetInt(kUrami, Prefs::GetInt(kSurdoiMiTutorial) == 0 ? kFreshUrami : kFreshUramiAfterSurdoiMi);
        Prefs::SetInt(kShinju, 0);
        Prefs::SetInt(kCurrentShinjuIndex, 0);
    }
    if (!Prefs::HasKey(kUrami)) Prefs::SetInt(kUrami, 0);
    if (!Prefs::HasKey(kShinju)) Prefs::SetInt(kShinju, 0);
    // Seeded from the Shinju balance, so that key has to be settled first.
    if (!Prefs::HasKey(kCurrentShinjuIndex)) Prefs::SetInt(kCurrentShinjuIndex, Prefs::GetInt(kShinju));
    currentUrami = Prefs::GetInt(kUrami);
    // Runs in the main menu too, so the static RemainingUrami is filled there without any HUD.
    UramiRemainedAfterPossibleConversionToShinju();
    if (!InMainMenu()) Invoke("DelayedStart", 0.1);
}

void UramiAndShinju::DelayedStart() {
    HUDController* controller = HUDController::OfPlayerInput(
        tpInput.get(), {"tpInput is not assigned.", "tpInput.hud is not assigned.", "HUDController is missing."});
    // Without a controller the HUD references stay empty. The balances still change in Prefs,
    // while the display code skips the missing parts.
    if (!controller) return;
    UramiText = controller->UramiText;
    UramiGainedText = controller->UramiGainedText;
    ShinjuAvailableForConversionText = controller->ShinjuQuantityText;
    ShinjuImage = controller->ShinjuImage;
    ShinjuIncreaseAnim = controller->ShinjuIncreaseAnim;
    UramiIncreaseAnim = controller->UramiIncreaseAnim;
    UramiBar = controller->UramiBar;
    allShineObjects = controller->allShineObjects;
    DisableUramiGainedText();
    UpdateUramiSliderValue();
}

// ---- credits and debits ------------------------------------------------------------------------------------------

void UramiAndShinju::IncreaseUrami(int amount) {
    const engine::Vector3 at = transform().position();
    IncreaseUrami(amount, at.x, at.y, at.z);
}

void UramiAndShinju::IncreaseUrami(int amount, float x, float y, float z) {
    display::Credit({*this, UramiGainedText.get(), "DisableUramiGainedText", "UramiGainedText"}, amount,
                    display::Unreadable::Hide);
    // Widened before adding, so a balance near the 32-bit limit stops at 2147483647 rather than
    // overflowing.
    const int stored = ToInt((long long)Prefs::GetInt(kUrami) + amount);
    Prefs::SetInt(kUrami, stored);
    // The new stored balance is the one target: a count-down still pending would end below it.
    TotalUrami = stored;
    // currentUrami keeps the balance the count began from until Update finishes, so a further
    // credit during a count just moves the target. One direction runs at a time.
    m_countUp = true;
    m_countDown = false;

    // The souls fly from the dead enemy to the player's chest.
    if (UramiVFX) {
        auto* animator = GetComponent<engine::Animator>();
        // Without an animator or a chest bone, the player's own transform takes its place.
        engine::Transform* chest = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Chest) : nullptr;
        const engine::Vector3 from(x, y + kSoulHeight, z);
        if (engine::GameObject* souls = engine::Instantiate(UramiVFX, chest ? chest : &transform())) {
            const engine::Vector3 toward = from - souls->transform().position();
            // A direction of almost zero length gives no usable rotation, so the effect then keeps
            // the one it has.
            if (toward.SqrMagnitude() > 1e-8f) souls->transform().SetRotation(engine::Quaternion::LookRotation(toward));
            // The constraint takes a transform as its source, not a point, so a temporary object
            // marks where the souls came from. It removes itself after kSoulTargetLifetime.
            engine::GameObject& target = engine::Engine::Current().CreateGameObject("UramiVFXTarget");
            target.transform().SetPosition(from);
            engine::Destroy(&target, kSoulTargetLifetime);
            if (auto* constraint = souls->GetComponent<engine::LookAtConstraint>())
                constraint->AddSource({&target.transform(), 1});
        }
    }
    UramiRemainedAfterPossibleConversionToShinju();
    UpdateUramiSliderValue();
    display::PlayGlow(UramiIncreaseAnim.get(), "UramiIncreaseAnim", false);
}

// The balance is not tested here: spending 50 from 30 stores -20. Callers must check that the
// amount is affordable.
void UramiAndShinju::DecreaseUrami(int amount) {
    display::Debit({*this, UramiGainedText.get(), "DisableUramiGainedText", "UramiGainedText"}, amount);
    const int stored = ToInt((long long)Prefs::GetInt(kUrami) - amount);
    Prefs::SetInt(kUrami, stored);
    DecreasedUrami = stored;
    m_countDown = true;
    m_countUp = false;
    UramiRemainedAfterPossibleConversionToShinju();
    UpdateUramiSliderValue();
}

// Takes no Urami for the added Shinju. A higher Shinju count also moves the start of the cost scan
// up by the same amount, so UpdateValues has to rescan.
void UramiAndShinju::IncreaseShinju(int amount) {
    Prefs::SetInt(kShinju, ToInt((long long)Prefs::GetInt(kShinju) + amount));
    Prefs::SetInt(kCurrentShinjuIndex, ToInt((long long)Prefs::GetInt(kCurrentShinjuIndex) + amount));
    UpdateValues();
}

// Drops a running count and jumps to the stored balance, for when Prefs changed without an
// animation.
void UramiAndShinju::UpdateValues() {
    currentUrami = Prefs::GetInt(kUrami);
    m_countUp = m_countDown = false;
    TotalUrami = DecreasedUrami = 0;
    UramiRemainedAfterPossibleConversionToShinju();
    // Computed here as well because UpdateUramiSliderValue, which also sets it, returns early in
    // the main menu.
    ShinjuAvailableForConversion = ToInt((long long)ShinjuValueIndex - StoredPlayerLevel() - StoredShinju());
    if (!InMainMenu()) UpdateUramiSliderValue();
}

void UramiAndShinju::DisableUramiGainedText() {
    if (engine::Text* text = UramiGainedText.get()) {
        text->gameObject().SetActive(false);
        // A debit leaves the text red, so the colour is reset along with hiding it.
        text->color = engine::Color::White();
    }
}

// ---- the cost curve ---------------------------------------------------------------------------------------------

int UramiAndShinju::RequiredUramiForNextShinjuConversion() {
    const std::int64_t n = std::int64_t(StoredPlayerLevel()) + StoredShinju();
    ShinjuValueIndex = ToInt(n);
    return CappedCost(n);
}

// Reaching a level is priced at the position below it: level 11 costs Cost(10) = 487.
int UramiAndShinju::UramiRequiredForLevel(int level) { return CappedCost(std::int64_t(level) - 1); }

// In 64 bits: the positions and the Urami left can pass the 32-bit range on the way (a cost below 0 adds).
void UramiAndShinju::UramiRemainedAfterPossibleConversionToShinju() {
    std::int64_t n = std::int64_t(StoredPlayerLevel()) + StoredShinju();
    std::int64_t remaining = Prefs::GetInt(kUrami);
    // Buys one Shinju at a time until the next is too dear. At level 10 with no Shinju, 1200 Urami
    // pay 487 and 663, leaving 50 at position 12, where 847 is needed. That makes 12 - 10 = 2
    // affordable. The loop ends because costs are positive from position 7 on and keep rising up
    // to the cap.
    while (true) {
        const int cost = CappedCost(n);
        if (remaining < cost) break;
        remaining -= cost;
        ++n;
    }
    RemainingUrami = ToInt(remaining);
    ShinjuValueIndex = ToInt(n);
}

void UramiAndShinju::UpdateUramiSliderValue() {
    if (InMainMenu()) return;
    // Shows the balance a count starts from, not the stored one; Update then moves the number on.
    display::ShowCounter(UramiText.get(), currentUrami, "UramiText is null");
    engine::Slider* bar = UramiBar.get();
    if (!bar) {
        engine::Log::Warning("ShinjuValueIndex or UramiBar is null");
    } else {
        if (ShinjuValueIndex > kFirstCurvePosition) {
            // The bar's full length is the price of the next Shinju and its value is the Urami
            // left over, such as 50 of 847.
            const float maximum = float(CappedCost(ShinjuValueIndex));
            // The scan reached a higher position on the curve.
            if (bar->maxValue() < maximum) display::PlayGlow(ShinjuIncreaseAnim.get(), "ShinjuIncreaseAnim");
            bar->SetMaxValue(maximum);
        }
        bar->SetValue(float(RemainingUrami));
    }
    if (engine::Text* available = ShinjuAvailableForConversionText.get()) {
        ShinjuAvailableForConversion = ToInt((long long)ShinjuValueIndex - StoredPlayerLevel() - StoredShinju());
        available->text = std::to_string(ShinjuAvailableForConversion);
    } else {
        engine::Log::Warning("ShinjuAvailableForConversionText is null");
    }
    engine::GameObject* image = ShinjuImage.get();
    engine::GameObject* glow = ShinjuIncreaseAnim.get();
    if (!image || !glow) engine::Log::Warning("ShinjuImage or ShinjuIncreaseAnim is null");
    const bool available = ShinjuAvailableForConversion > 0;
    if (image) image->SetActive(available);
    if (glow) glow->SetActive(available);
    // The previous sequence is stopped first, or two would play over each other after quick
    // changes.
    StopRoutine(m_shine);
    if (available) m_shine = StartRoutine(ShineRoutine());
    else StopShines();
}

void UramiAndShinju::StopShines() {
    for (const auto& shine : allShineObjects)
        if (shine) shine->Stop();
}

// Plays the first three shines 0.3 s apart, at about 0.3, 0.6 and 0.9 s, after stopping any still
// running. A shorter list plays none.
engine::Routine UramiAndShinju::ShineRoutine() {
    if (allShineObjects.size() < 3) {
        engine::Log::Warning("allShineObjects is null");
        co_return;
    }
    StopShines();
    for (std::size_t i = 0; i < 3; ++i) {
        co_await engine::Seconds(kShineStep);
        if (engine::ShineEffect* shine = allShineObjects[i].get()) shine->Play();
    }
}

// ---- the counter ---------------------------------------------------------------------------------------------------

void UramiAndShinju::Update() {
    if (!m_countUp && !m_countDown) return;
    const bool up = m_countUp;
    const int target = up ? TotalUrami : DecreasedUrami;
    // References, so that StepCount writes straight into the fields of the chosen direction.
    float& progress = up ? increaseUramiInterpolateValue : decreaseUramiInterpolateValue;
    float& value = up ? increaseUramiLerpValues : decreaseUramiLerpValues;
    const bool ended = display::StepCount(currentUrami, target, up, progress, value, engine::Time::deltaTime());
    // The last step prints the integer target, because a float holds whole numbers exactly only up
    // to 16777216.
    if (engine::Text* text = UramiText.get()) text->text = std::to_string(ended ? target : int(value));
    if (!ended) return;
    // The finished target becomes the start of the next count, and the progress returns to 0 so
    // that count begins afresh.
    currentUrami = target;
    progress = 0;
    value = 0;
    (up ? TotalUrami : DecreasedUrami) = 0;
    m_countUp = m_countDown = false;
}
