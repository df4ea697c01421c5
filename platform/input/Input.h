#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Vector2.h"

namespace engine {

class TouchStick;

enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Mouse0, Mouse1, Mouse2,
    Count
};

// "Escape", "LeftShift", "A", "Alpha1", "Mouse0"; none for a name the layer does not know.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string_view KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// What the UI layer is told about the touches of a frame, in the order they happened.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int fingerId = 0;
    Vector2 position;
};

// The input of the frame. Everything is injected (tests, the runner's script, the on-screen controls) and
// takes effect when the frame samples it at step 5, so a press reads as "went down" for exactly one frame and a
// press and release between two frames still shows as one frame down.
class InputSystem final : public EngineSystem {
public:
    void SampleInput() override;
    // Samples once per frame, whoever asks first (the UI layer needs the touches before it routes them).
    void SampleFrame();

    // ---- keys ----
    void SetKey(KeyCode key, bool held);
    void PressKey(KeyCode key);
    bool GetKey(KeyCode key) const { return Slot(key).held; }
    bool GetKeyDown(KeyCode key) const { return Slot(key).down; }
    bool GetKeyUp(KeyCode key) const { return Slot(key).up; }

    // ---- on-screen virtual buttons ----
    void SetButton(std::string_view name, bool held);
    void PressButton(std::string_view name);
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    double GetButtonHeldTime(std::string_view name) const;

    // ---- axes: the on-screen stick plus directly injected axes ----
    void SetStick(Vector2 axes);
    Vector2 rawStick() const { return m_stick; }
    void SetAxis(std::string_view name, float value);
    float GetAxis(std::string_view name) const;
    void AddStick(TouchStick* stick);
    void RemoveStick(TouchStick* stick);
    TouchStick* activeStick() const { return m_sticks.empty() ? nullptr : m_sticks.front(); }

    // ---- touches ----
    int BeginTouch(Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    void EndTouch(int fingerId);
    // A touch that the UI layer has just routed as a tap in this frame: it shows as begun now, ended next frame.
    int AddTapTouch(Vector2 position);
    const std::vector<Touch>& touches() const { return m_touches; }
    const std::vector<PointerInput>& pointerInputs() const { return m_framePointers; }

private:
    struct ButtonSlot {
        bool wanted = false;
        bool pressedSinceSample = false;
        bool held = false, down = false, up = false;
        double downTime = 0;
    };
    struct LiveTouch {
        int fingerId;
        Vector2 position;
        Vector2 lastPosition;
        bool began = false;
        bool ended = false;
        bool endAfterFrame = false;
    };

    static void Sample(ButtonSlot& slot, double now);
    const ButtonSlot& Slot(KeyCode key) const { return m_keys[std::size_t(key)]; }
    const ButtonSlot* Button(std::string_view name) const;
    void SampleTouches();

    std::uint64_t m_sampledFrame = ~std::uint64_t(0);
    ButtonSlot m_keys[std::size_t(KeyCode::Count)];
    std::unordered_map<std::string, ButtonSlot> m_buttons;
    Vector2 m_stickWanted;
    Vector2 m_stick;
    std::unordered_map<std::string, float> m_axes;
    std::vector<TouchStick*> m_sticks;  // in enable order; the first one is the player's

    int m_nextFinger = 1;
    std::vector<PointerInput> m_pendingPointers;
    std::vector<PointerInput> m_framePointers;
    std::vector<LiveTouch> m_live;
    std::vector<Touch> m_touches;
};

// The static facade the game and the runner call; all of it acts on the current engine's input.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // 0 = left, 1 = right, 2 = middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // Unscaled seconds since the button went down; 0 while it is up.
    static double GetButtonHeldTime(std::string_view name);

    // "Horizontal" and "Vertical" read the on-screen stick (as its flags allow) plus any injected value,
    // clamped to -1..1; other names read their injected value.
    static float GetAxis(std::string_view name);

    static int touchCount();
    static Touch GetTouch(int index);

    // ---- injection ----
    static void HoldKey(KeyCode key, bool held);
    static void PressKey(KeyCode key);  // down for the next frame only
    static void SetVirtualButton(std::string_view name, bool held);
    static void PressVirtualButton(std::string_view name);  // down for the next frame only
    static void SetStick(float x, float y);
    static void SetAxis(std::string_view name, float value);
    static int BeginTouch(Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);

    static InputSystem& System();
};

}  // namespace engine
