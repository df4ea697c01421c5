#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

// Receives the receiver events of the states an animator on the same object plays.
class AnimationEventSink {
public:
    virtual ~AnimationEventSink() = default;
    virtual void OnAnimatorEvent(std::string_view name, std::string_view argument) = 0;
};

// What an animator plays on one layer, as seen at the moment it was asked for. Empty (no name, no tags) when the
// layer plays nothing there, for example the next state outside a transition.
class AnimatorStateInfo {
public:
    AnimatorStateInfo() = default;

    bool valid() const { return m_state != nullptr; }
    const std::string& name() const;
    // The state's name, or the layer's name and the state's joined by a dot ("Base Layer.Attack").
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
    const std::vector<std::string>& tags() const;
    // Seconds played over the length; counts up past 1 (a looping state's whole part is the loops done).
    float normalizedTime() const { return m_normalizedTime; }
    float length() const { return m_length; }
    bool loop() const;
    int layer() const { return m_layer; }
    // The state's own data record (empty when it has none).
    const std::any& data() const;

private:
    friend class Animator;
    std::shared_ptr<const AnimatorController> m_controller;  // keeps the names below alive
    const AnimatorLayer* m_layerData = nullptr;
    const AnimatorState* m_state = nullptr;
    int m_layer = -1;
    float m_normalizedTime = 0;
    float m_length = 0;
};

enum class AnimatorUpdateMode {
    Normal,        // scaled time: stands still at time scale 0
    UnscaledTime,  // unscaled time: menu animators that run while the game is paused
};

// Bones of a humanoid model, found as named objects below the animator's object.
enum class HumanBodyBones { Hips, Spine, Chest, Neck, Head, LeftHand, RightHand, Count };
std::string_view BoneName(HumanBodyBones bone);

// Plays a controller's state machine, one state (or one transition) per layer. It advances in the animation step
// (frame step 8) by the frame's delta (scaled or unscaled as its update mode says) times its speed; a speed of 0
// freezes it: no time passes, no transition is taken and no event fires.
//
// Requests (Play, CrossFade, Rebind) take effect at the animator's next step, in the order: state-entered notices
// of states started at set-up, the request, time, transition ends, transitions taken. A state started in a step
// (at set-up, by a request or by a transition) stands at its start offset at the end of that step; its time runs
// from the next step on. A layer's events of one step
// go out after all its layers have stepped, in this order per layer: the source state's, then the destination's,
// each in time order, with entered and exited notices where the states change. Each clip and receiver event fires
// once per pass of playback over its time, whatever the frame rate; a looping state fires them on every loop.
// During a transition the source stays the current state (name, tags) until it ends; both advance and fire.
// Playing or cross-fading to a state restarts it at the given offset, also when it is the current one.
//
// An animator switched off and on again starts over from its controller's defaults, parameters included.
class Animator : public Component {
public:
    // ---- set-up ----------------------------------------------------------------------------------------------
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return m_controller; }
    // Empty without a controller.
    std::string_view controllerName() const;

    float speed = 1;  // below 0 reads as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyRootMotion = true;
    bool humanoid = false;
    bool isHuman() const { return humanoid; }

    // ---- playback --------------------------------------------------------------------------------------------
    // layer -1: the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    // A transition over a fraction of the current state's length, starting the state at a normalised offset.
    void CrossFade(std::string_view state, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = 0);
    void CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer = -1,
                              float fixedTimeOffset = 0);
    // Back to the controller's defaults: parameters and layer weights at once, default states at the next step.
    void Rebind();

    // ---- parameters ------------------------------------------------------------------------------------------
    // A name the controller lacks, or of another type, is logged once and ignored (a read gives 0 or false).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetInteger(name, value); }
    int GetInt(std::string_view name) const { return GetInteger(name); }
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // ---- layers and states ---------------------------------------------------------------------------------
    int layerCount() const { return int(m_layers.size()); }
    int GetLayerIndex(std::string_view name) const;  // -1 when there is none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // A humanoid animator's bone: the first object of the bone's name below this object; none on other models.
    Transform* GetBoneTransform(HumanBodyBones bone) const;

    // Raised per layer when a state starts (a transition's destination: when the transition starts) and when one
    // ends (a transition's source: when the transition ends). The info's layer() tells which layer.
    Event<const AnimatorStateInfo&> stateEntered;
    Event<const AnimatorStateInfo&> stateExited;

    // ---- the engine's side ---------------------------------------------------------------------------------
    void OnEnable() override;
    void OnDisable() override;
    // One animation step of deltaTime seconds (before the animator's speed); the animation system calls it.
    void Advance(float deltaTime);

private:
    struct TimelineEntry {
        double time;
        const ClipEvent* clip;         // one of the two is set
        const ReceiverEvent* receiver;
    };
    struct StateRun {
        const AnimatorState* data = nullptr;
        double length = 1;
        float speed = 1;
        std::vector<TimelineEntry> timeline;  // in time order
        std::vector<const ReceiverEvent*> onEnter, onExit;
    };
    struct Condition {
        int parameter;  // -1: unknown, never holds
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        const AnimatorTransition* data;
    };
    struct LayerData {
        const AnimatorLayer* data = nullptr;
        std::vector<StateRun> states;
        std::map<std::string, int, std::less<>> byName;
        int defaultState = -1;
        std::vector<Transition> transitions;  // those from any state first
    };
    struct Playback {
        int state = -1;
        double time = 0;
        bool fresh = true;  // has not advanced yet: its start time is still ahead
        std::uint64_t startStep = 0;  // the step that started it, in which it holds still
        double lastFrom = 0, lastTo = 0;  // the span it advanced over in this step
        bool lastInclusive = false, advanced = false;
    };
    struct Request {
        enum class Kind { Play, CrossFade } kind = Kind::Play;
        int state = -1;
        float duration = 0;
        bool fixedDuration = true;
        float offset = 0;
        bool fixedOffset = false;
    };
    struct LayerRun {
        Playback current, next;  // next.state >= 0 during a transition
        double transitionDuration = 0, transitionElapsed = 0;
        float weight = 1;
        bool needsEnter = true;
        std::optional<Request> request;
    };
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Message {
        enum class Kind { Clip, Receiver, Entered, Exited } kind;
        const ClipEvent* clip = nullptr;
        const ReceiverEvent* receiver = nullptr;
        AnimatorStateInfo info;
    };

    void Compile();
    void ResetRuntime();
    void Queue(std::string_view state, int layer, const Request& request, const char* call);
    int ParameterIndex(std::string_view name, AnimatorParameterType type, const char* call) const;
    void WarnOnce(std::string key, const std::string& text) const;

    AnimatorStateInfo Info(int layer, const Playback& p) const;
    void Enter(int layer, Playback& p);
    void Exit(int layer, Playback& p);
    void CutTransition(int layer);
    void Apply(int layer, const Request& r);
    void AdvancePlayback(int layer, Playback& p, double delta);
    bool Holds(int layer, const Transition& t, const LayerRun& run) const;
    bool CrossedExitTime(int layer, const Playback& p, float exitTime) const;
    void TakeTransition(int layer, const Transition& t);
    void Dispatch();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<LayerData> m_layerData;
    std::vector<LayerRun> m_layers;
    std::map<std::string, int, std::less<>> m_parameterIndex;
    std::vector<Value> m_values;
    std::vector<Message> m_messages;
    std::uint64_t m_generation = 0;
    std::uint64_t m_step = 0;
    bool m_everEnabled = false;
    mutable std::set<std::string, std::less<>> m_warned;
    mutable std::array<Ref<Transform>, std::size_t(HumanBodyBones::Count)> m_bones;
};

}  // namespace engine
