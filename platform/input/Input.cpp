/*
 * Collects injected keys, virtual buttons, stick positions and pointer events, and turns them into
 * the state that queries read during a frame. Setters record wishes in slots or a pending queue;
 * SampleFrame then runs once per frame and derives the held, down and up flags, the latched stick
 * and the touch list. Because the queries read the sampled copy, a key or touch injected in
 * mid-frame stays unseen until the next sample. The static Input functions forward to the
 * InputSystem of the current engine.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>

#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {

// Indexed by KeyCode value, so the names must stay in the order of the enum: a name out of place
// shifts every lookup after it.
constexpr std::array<std::string_view, std::size_t(KeyCode::Count)> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Escape", "Space", "Return", "Tab", "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Mouse0", "Mouse1", "Mouse2",
};

std::optional<KeyCode> MouseKey(int button) {
    // Buttons outside 0..2 give no key. The sum relies on Mouse0, Mouse1 and Mouse2 being
    // consecutive in KeyCode, so button 2 becomes Mouse2.
    if (button < 0 || button > 2) return std::nullopt;
    return KeyCode(int(KeyCode::Mouse0) + button);
}

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    // Starts at 1, so the text "None" is reported as unknown and does not come back as
    // KeyCode::None.
    for (std::size_t i = 1; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return KeyCode(i);
    return std::nullopt;
}

std::string_view KeyName(KeyCode key) {
    auto i = std::size_t(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "None";
}

// ---- sampling -------------------------------------------------------------------------------------------------

void InputSystem::SampleInput() { SampleFrame(); }

void InputSystem::SampleFrame() {
    auto& engine = Engine::Current();
    const std::uint64_t frame = engine.clocks().frameCount;
    // A second sample in the same frame would find the slots already held and wipe their down
    // flags, so only the first caller does the work.
    if (frame == m_sampledFrame) return;
    m_sampledFrame = frame;
    const double now = engine.clocks().unscaledTime;
    for (auto& slot : m_keys) Sample(slot, now);
    for (auto& [name, slot] : m_buttons) Sample(slot, now);
    m_stick = m_stickWanted;
    SampleTouches();
}

void InputSystem::Sample(ButtonSlot& slot, double now) {
    // A press released again before this sample still counts as one frame down; it comes up next frame.
    bool held = slot.wanted || slot.pressedSinceSample;
    slot.pressedSinceSample = false;
    // Down and up are the edges between the previous sample and this one. A tap between samples
    // reads as down now and up in the next sample; a release followed by a new press between two
    // samples reads as held throughout, with neither edge.
    slot.down = held && !slot.held;
    slot.up = !held && slot.held;
    if (slot.down) slot.downTime = now;
    slot.held = held;
}

void InputSystem::SampleTouches() {
    // Touches that ended were reported as Ended in the last sample, so they go before new events
    // are applied. The loop below then resets the per-frame state, which makes the deltas relative
    // to the last sample.
    std::erase_if(m_live, [](const LiveTouch& t) { return t.ended; });
    for (auto& t : m_live) {
        t.began = false;
        t.lastPosition = t.position;
        if (t.endAfterFrame) {
            t.endAfterFrame = false;
            t.ended = true;
        }
    }
    // Skips touches that ended in this pass, so a Move queued after the Up of the same finger
    // changes nothing. The pointer goes into m_live and must not be kept across a push_back.
    auto find = [&](int id) -> LiveTouch* {
        for (auto& t : m_live)
            if (t.fingerId == id && !t.ended) return &t;
        return nullptr;
    };
    for (const auto& p : m_pendingPointers) {
        switch (p.kind) {
        case PointerInput::Kind::Down:
            m_live.push_back({p.fingerId, p.position, p.position, true, false, false});
            break;
        case PointerInput::Kind::Move:
            if (auto* t = find(p.fingerId)) t->position = p.position;
            break;
        case PointerInput::Kind::Up:
            if (auto* t = find(p.fingerId)) {
                // Released in the frame it began: it shows as begun now and as ended in the next frame.
                if (t->began) t->endAfterFrame = true;
                else t->ended = true;
            }
            break;
        }
    }
    // The UI layer reads this frame's events from m_framePointers, while later calls fill the
    // emptied queue for the next sample.
    m_framePointers.swap(m_pendingPointers);
    m_pendingPointers.clear();

    m_touches.clear();
    for (const auto& t : m_live) {
        // Began wins over the other phases, so a touch that began and moved before the sample
        // shows as Began with a delta that is not zero. Ended wins over Moved in the same way.
        TouchPhase phase = t.began ? TouchPhase::Began
                           : t.ended ? TouchPhase::Ended
                           : (t.position == t.lastPosition ? TouchPhase::Stationary : TouchPhase::Moved);
        m_touches.push_back({t.fingerId, t.position, t.position - t.lastPosition, phase});
    }
}

// ---- keys and buttons -----------------------------------------------------------------------------------------

void InputSystem::SetKey(KeyCode key, bool held) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    auto& slot = m_keys[std::size_t(key)];
    // Only a change from released to held sets the latch; repeating held = true each frame gives
    // no further down edge.
    if (held && !slot.wanted) slot.pressedSinceSample = true;
    slot.wanted = held;
}

void InputSystem::PressKey(KeyCode key) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    // Leaves wanted alone, so the key comes up by itself at the next sample unless SetKey holds
    // it. On a key that is already held this has no effect.
    m_keys[std::size_t(key)].pressedSinceSample = true;
}

void InputSystem::SetButton(std::string_view name, bool held) {
    // Creates the slot on first use; the sampling loop then visits it every frame.
    auto& slot = m_buttons[std::string(name)];
    if (held && !slot.wanted) slot.pressedSinceSample = true;
    slot.wanted = held;
}

void InputSystem::PressButton(std::string_view name) { m_buttons[std::string(name)].pressedSinceSample = true; }

const InputSystem::ButtonSlot* InputSystem::Button(std::string_view name) const {
    // Looks up without inserting, so asking for a name that was never injected gives null and the
    // queries below answer false or 0.
    auto it = m_buttons.find(std::string(name));
    return it == m_buttons.end() ? nullptr : &it->second;
}

bool InputSystem::GetButton(std::string_view name) const {
    const auto* b = Button(name);
    return b && b->held;
}
bool InputSystem::GetButtonDown(std::string_view name) const {
    const auto* b = Button(name);
    return b && b->down;
}
bool InputSystem::GetButtonUp(std::string_view name) const {
    const auto* b = Button(name);
    return b && b->up;
}
double InputSystem::GetButtonHeldTime(std::string_view name) const {
    const auto* b = Button(name);
    // downTime keeps its old value after a release, hence the check of held first.
    if (!b || !b->held) return 0;
    return Engine::Current().clocks().unscaledTime - b->downTime;
}

// ---- axes -----------------------------------------------------------------------------------------------------

void InputSystem::SetStick(Vector2 axes) {
    // Each axis is clamped on its own, so a diagonal of (1, 1) is kept and is longer than 1.
    m_stickWanted = {Mathf::Clamp(axes.x, -1.f, 1.f), Mathf::Clamp(axes.y, -1.f, 1.f)};
}

void InputSystem::SetAxis(std::string_view name, float value) { m_axes[std::string(name)] = value; }

float InputSystem::GetAxis(std::string_view name) const {
    float value = 0;
    if (auto it = m_axes.find(std::string(name)); it != m_axes.end()) value = it->second;
    // Only the first registered stick counts. With an injected "Horizontal" of 0.5 and a stick at
    // 0.8 the sum is 1.3, and the clamp returns 1.
    if (const TouchStick* stick = activeStick()) {
        Vector2 axes = stick->Axes();
        if (name == "Horizontal") value += axes.x;
        else if (name == "Vertical") value += axes.y;
    }
    return Mathf::Clamp(value, -1.f, 1.f);
}

void InputSystem::AddStick(TouchStick* stick) {
    // Keeps each stick listed once and in its first position, as the front entry is the active
    // one. The list does not own the sticks, so a stick must be removed before it is destroyed.
    if (std::find(m_sticks.begin(), m_sticks.end(), stick) == m_sticks.end()) m_sticks.push_back(stick);
}

void InputSystem::RemoveStick(TouchStick* stick) { std::erase(m_sticks, stick); }

// ---- touches --------------------------------------------------------------------------------------------------

int InputSystem::BeginTouch(Vector2 position) {
    // Ids count up from 1 and are not reused, so a late event for an old finger cannot reach a
    // newer touch.
    int id = m_nextFinger++;
    m_pendingPointers.push_back({PointerInput::Kind::Down, id, position});
    return id;
}

void InputSystem::MoveTouch(int fingerId, Vector2 position) {
    m_pendingPointers.push_back({PointerInput::Kind::Move, fingerId, position});
}

void InputSystem::EndTouch(int fingerId) {
    Vector2 at;
    bool known = false;
    // The newest queued position wins over the sampled one. After a Down at (10, 10) and a Move to
    // (30, 10) in the same frame, the Up lands at (30, 10). An id found in neither list is
    // ignored.
    for (auto it = m_pendingPointers.rbegin(); it != m_pendingPointers.rend() && !known; ++it)
        if (it->fingerId == fingerId) at = it->position, known = true;
    for (const auto& t : m_live)
        if (!known && t.fingerId == fingerId && !t.ended) at = t.position, known = true;
    if (!known) return;
    m_pendingPointers.push_back({PointerInput::Kind::Up, fingerId, at});
}

int InputSystem::AddTapTouch(Vector2 position) {
    // Samples first, because a sample later in this frame would age the new touch and show it as
    // Ended at once. The touch list is then already built, so the touch goes into both vectors.
    SampleFrame();
    int id = m_nextFinger++;
    m_live.push_back({id, position, position, true, false, true});
    m_touches.push_back({id, position, {}, TouchPhase::Began});
    return id;
}

// ---- facade ---------------------------------------------------------------------------------------------------

InputSystem& Input::System() { return Engine::Current().System<InputSystem>(); }

bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
bool Input::GetMouseButton(int button) {
    auto key = MouseKey(button);
    // An out-of-range button yields an empty optional, which makes the result false before any
    // slot is read.
    return key && System().GetKey(*key);
}
bool Input::GetMouseButtonDown(int button) {
    auto key = MouseKey(button);
    return key && System().GetKeyDown(*key);
}
bool Input::GetMouseButtonUp(int button) {
    auto key = MouseKey(button);
    return key && System().GetKeyUp(*key);
}

bool Input::GetButton(std::string_view name) { return System().GetButton(name); }
bool Input::GetButtonDown(std::string_view name) { return System().GetButtonDown(name); }
bool Input::GetButtonUp(std::string_view name) { return System().GetButtonUp(name); }
double Input::GetButtonHeldTime(std::string_view name) { return System().GetButtonHeldTime(name); }
float Input::GetAxis(std::string_view name) { return System().GetAxis(name); }

int Input::touchCount() { return int(System().touches().size()); }
Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    // A bad index is logged and gives a default Touch with fingerId 0, an id that the counter
    // never hands out.
    if (index < 0 || std::size_t(index) >= touches.size()) {
        Log::Error("Input::GetTouch: index ", index, " is out of range (", touches.size(), " touches)");
        return {};
    }
    return touches[std::size_t(index)];
}

void Input::HoldKey(KeyCode key, bool held) { System().SetKey(key, held); }
void Input::PressKey(KeyCode key) { System().PressKey(key); }
void Input::SetVirtualButton(std::string_view name, bool held) { System().SetButton(name, held); }
void Input::PressVirtualButton(std::string_view name) { System().PressButton(name); }
void Input::SetStick(float x, float y) { System().SetStick({x, y}); }
void Input::SetAxis(std::string_view name, float value) { System().SetAxis(name, value); }
int Input::BeginTouch(Vector2 position) { return System().BeginTouch(position); }
void Input::MoveTouch(int fingerId, Vector2 position) { System().MoveTouch(fingerId, position); }
void Input::EndTouch(int fingerId) { System().EndTouch(fingerId); }

}  // namespace engine
