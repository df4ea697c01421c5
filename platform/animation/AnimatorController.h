#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EntryPoints.h"

namespace engine {

// An animator controller is plain data, written by scene and template code and shared between the animators
// that run it (hold it in a shared_ptr<const AnimatorController>). Animators read it when it is set on them;
// change a controller only before handing it out.

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // a bool is true, a trigger is set
    IfNot,     // a bool is false
    Greater,   // a float or int is above the threshold
    Less,      // below it
    Equals,    // an int equals the threshold
    NotEqual,  // an int differs from it
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// A call by name on the animator's object (GameObject::SendMessage) when playback passes `time` seconds into the
// state.
struct ClipEvent {
    float time = 0;
    std::string function;
    Arg argument;  // nothing, an int, a float, a bool or a text
};

enum class ReceiverEventTiming {
    AtTime,   // when playback passes normalizedTime, like a clip event
    OnEnter,  // when the state starts
    OnExit,   // when the state ends
};

// A named event with a text argument, raised on every AnimationEventSink component of the animator's object.
struct ReceiverEvent {
    std::string name;
    std::string argument;
    float normalizedTime = 0;
    ReceiverEventTiming timing = ReceiverEventTiming::AtTime;
};

struct AnimatorState {
    std::string name;
    std::vector<std::string> tags;
    float length = 1;  // seconds at speed 1; 0 or less reads as 1 with a warning
    bool loop = false;
    float speed = 1;   // multiplies the animator's speed; below 0 reads as 0
    std::vector<ClipEvent> events;
    std::vector<ReceiverEvent> receiverEvents;
    // Metres per second the state carries its object along its facing, times the animator's speed and the
    // layer's weight.
    float rootMotionSpeed = 0;
    // Whatever the owner of the controller wants to keep per state (attack windows and the like).
    std::any data;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;         // normalised time of the source state
    float duration = 0.25f;     // seconds, or a fraction of the source state's length
    bool fixedDuration = true;
    float offset = 0;           // normalised time the destination starts at
    bool canTransitionToSelf = false;  // for transitions from any state
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in this order, those from any state first
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace engine
