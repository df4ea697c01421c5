/*
 * Turns a controller's data into tables linked by index, then runs one state machine per layer
 * over them and sends out the resulting events. Compile builds the fixed tables and ResetRuntime
 * the changing state beside them, so m_layers runs parallel to m_layerData and m_values to the
 * controller's parameters. Play, CrossFade and Rebind leave a request on a layer, which Advance
 * picks up at the next step. Advance moves playback, ends and takes transitions, and queues
 * messages on the way; Dispatch delivers them once the layers are done. The tables point into the
 * controller, so they are valid just as long as m_controller holds it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

// The info getters return references, so the empty results need storage that outlives the call.
const std::string kNoName;
const std::vector<std::string> kNoTags;
const std::any kNoData;

// Indexed by the enum's value, so the order here has to follow HumanBodyBones.
constexpr std::array<std::string_view, std::size_t(HumanBodyBones::Count)> kBoneNames = {
    "Hips", "Spine", "Chest", "Neck", "Head", "LeftHand", "RightHand"};

// A whole frame can pass over many loops of a very short state; past this many only the last ones fire.
constexpr long long kMaxLoopsPerStep = 1000;

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

}  // namespace

std::string_view BoneName(HumanBodyBones bone) {
    // A value outside the table, Count included, gives an empty name; a negative one turns into a
    // huge index and fails the same test.
    auto i = std::size_t(bone);
    return i < kBoneNames.size() ? kBoneNames[i] : std::string_view();
}

// ---- AnimatorStateInfo ------------------------------------------------------------------------------------------

const std::string& AnimatorStateInfo::name() const { return m_state ? m_state->name : kNoName; }

bool AnimatorStateInfo::IsName(std::string_view name) const {
    if (!m_state) return false;
    if (name == m_state->name) return true;
    if (!m_layerData) return false;
    const std::string& layer = m_layerData->name;
    // Compares the joined form without building it. For layer "Base Layer" (10 characters) and
    // state "Attack" (6) the name must have 17, with the dot at index 10 and the state from 11.
    // The length test comes first, which keeps the index and the substring in range.
    return name.size() == layer.size() + 1 + m_state->name.size() && name.starts_with(layer) &&
           name[layer.size()] == '.' && name.substr(layer.size() + 1) == m_state->name;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
    if (!m_state) return false;
    for (const std::string& t : m_state->tags)
        if (t == tag) return true;
    return false;
}

const std::vector<std::string>& AnimatorStateInfo::tags() const { return m_state ? m_state->tags : kNoTags; }
bool AnimatorStateInfo::loop() const { return m_state && m_state->loop; }
const std::any& AnimatorStateInfo::data() const { return m_state ? m_state->data : kNoData; }

// ---- set-up -------------------------------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The order matters: Compile reads the new controller, and ResetRuntime sizes the layers from
    // what Compile built. Resetting also drops pending requests and undelivered messages, which
    // refer to the old tables.
    m_controller = std::move(controller);
    Compile();
    ResetRuntime();
}

std::string_view Animator::controllerName() const {
    return m_controller ? std::string_view(m_controller->name) : std::string_view();
}

void Animator::Compile() {
    // Entries that can't be used are logged and then replaced or dropped, so a faulty controller
    // still plays with what remains.
    m_layerData.clear();
    m_parameterIndex.clear();
    if (!m_controller) return;
    const AnimatorController& controller = *m_controller;
    auto warn = [&](const auto&... parts) { Log::Warning("animator controller \"", controller.name, "\": ", parts...); };

    // emplace keeps the first index when a name comes twice. The duplicate still has its slot in
    // m_values, so later indices stay right.
    for (std::size_t i = 0; i < controller.parameters.size(); ++i)
        if (!m_parameterIndex.emplace(controller.parameters[i].name, int(i)).second)
            warn("parameter \"", controller.parameters[i].name, "\" is declared twice; the first is used");

    for (const AnimatorLayer& layer : controller.layers) {
        LayerData ld;
        ld.data = &layer;
        for (std::size_t k = 0; k < layer.states.size(); ++k) {
            const AnimatorState& s = layer.states[k];
            StateRun run;
            run.data = &s;
            run.length = s.length;
            // Written as a negation so that NaN is caught too. The length is a divisor for
            // normalised time and loop counts, so it must be finite and above 0.
            if (!(s.length > 0) || !std::isfinite(s.length)) {
                warn("state \"", s.name, "\" has length ", s.length, "; 1 s is used");
                run.length = 1;
            }
            // A speed that is negative, NaN or infinite becomes 0: the state can be entered, but
            // its time stands still.
            run.speed = s.speed > 0 && std::isfinite(s.speed) ? s.speed : 0;
            // Clip events are placed in seconds and pulled into the state's span: one at 3 s in a
            // state of 2 s fires at 2 s.
            for (const ClipEvent& e : s.events)
                run.timeline.push_back({std::clamp(double(e.time), 0.0, run.length), &e, nullptr});
            for (const ReceiverEvent& e : s.receiverEvents) {
                switch (e.timing) {
                    case ReceiverEventTiming::AtTime:
                        // Receiver events are placed by fraction: 0.25 of a 2 s state is 0.5 s.
                        run.timeline.push_back(
                            {std::clamp(double(e.normalizedTime), 0.0, 1.0) * run.length, nullptr, &e});
                        break;
                    case ReceiverEventTiming::OnEnter: run.onEnter.push_back(&e); break;
                    case ReceiverEventTiming::OnExit: run.onExit.push_back(&e); break;
                }
            }
            // Being stable, the sort leaves events of equal time in the order they were added:
            // clip events before receiver events, each in the controller's order.
            std::stable_sort(run.timeline.begin(), run.timeline.end(),
                             [](const TimelineEntry& a, const TimelineEntry& b) { return a.time < b.time; });
            // A second state of the same name is still stored, which keeps the positions in
            // ld.states equal to those in layer.states; it just can't be reached by name.
            if (!ld.byName.emplace(s.name, int(k)).second)
                warn("layer \"", layer.name, "\" has two states named \"", s.name, "\"; the first is used");
            ld.states.push_back(std::move(run));
        }
        if (!layer.states.empty()) {
            ld.defaultState = 0;
            if (!layer.defaultState.empty()) {
                auto it = ld.byName.find(layer.defaultState);
                if (it != ld.byName.end())
                    ld.defaultState = it->second;
                else
                    warn("layer \"", layer.name, "\" has no default state \"", layer.defaultState,
                         "\"; its first state is used");
            }
        }
        // Transitions from any state are tried before those from the current one.
        for (int anyPass = 1; anyPass >= 0; --anyPass) {
            for (const AnimatorTransition& t : layer.transitions) {
                // The first pass keeps the transitions without a source, the second those with
                // one. Within each group the controller's order stays, and it sets the priority,
                // since Advance takes the first transition that holds.
                if (t.from.empty() != bool(anyPass)) continue;
                Transition tr{-1, -1, {}, &t};
                auto to = ld.byName.find(t.to);
                if (to == ld.byName.end()) {
                    warn("a transition leads to \"", t.to, "\", which layer \"", layer.name, "\" lacks; it is dropped");
                    continue;
                }
                tr.to = to->second;
                if (!t.from.empty()) {
                    auto from = ld.byName.find(t.from);
                    if (from == ld.byName.end()) {
                        warn("a transition starts from \"", t.from, "\", which layer \"", layer.name,
                             "\" lacks; it is dropped");
                        continue;
                    }
                    tr.from = from->second;
                }
                // With nothing to test, Holds would be true at every step and the source state
                // would be left as soon as it was reached.
                if (t.conditions.empty() && !t.hasExitTime) {
                    warn("the transition from \"", t.from.empty() ? "any state" : t.from, "\" to \"", t.to,
                         "\" has neither a condition nor an exit time; it is dropped");
                    continue;
                }
                for (const AnimatorCondition& c : t.conditions) {
                    auto p = m_parameterIndex.find(c.parameter);
                    if (p == m_parameterIndex.end())
                        warn("a transition to \"", t.to, "\" tests the missing parameter \"", c.parameter,
                             "\"; it never holds");
                    // The condition is kept with index -1 instead of being left out. Without it
                    // the transition would have one test fewer and could be taken when it should
                    // not be.
                    tr.conditions.push_back({p == m_parameterIndex.end() ? -1 : p->second, c.mode, c.threshold});
                }
                ld.transitions.push_back(std::move(tr));
            }
        }
        m_layerData.push_back(std::move(ld));
    }
}

void Animator::ResetRuntime() {
    ++m_generation;  // events of a step still being dispatched belong to the old run
    // Unlike Rebind, this takes effect at once: playback, transitions, requests and undelivered
    // messages are all discarded, and no exited notice goes out for the states that were playing.
    m_values.clear();
    if (m_controller)
        for (const AnimatorParameter& p : m_controller->parameters)
            m_values.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    m_layers.assign(m_layerData.size(), LayerRun{});
    for (std::size_t i = 0; i < m_layerData.size(); ++i) {
        LayerRun& run = m_layers[i];
        run.weight = std::clamp(m_layerData[i].data->defaultWeight, 0.0f, 1.0f);
        run.current.state = m_layerData[i].defaultState;
        // The entered notice waits for the first step, because Enter stamps the step number and
        // queues messages that Advance then dispatches. A layer without states has nothing to
        // enter.
        run.needsEnter = run.current.state >= 0;
    }
    m_messages.clear();
}

void Animator::Rebind() {
    if (!m_controller) return;
    // The running states stay as they are until the next step. They are then left through an
    // ordinary request, so their exit events do go out, and m_generation stays the same.
    m_values.clear();
    for (const AnimatorParameter& p : m_controller->parameters)
        m_values.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        m_layers[i].weight = std::clamp(m_layerData[i].data->defaultWeight, 0.0f, 1.0f);
        if (m_layerData[i].defaultState >= 0) {
            // A default request is a Play at offset 0. It takes the layer's single request slot,
            // so it replaces an earlier Play or CrossFade, and a later one replaces it.
            Request r;
            r.state = m_layerData[i].defaultState;
            m_layers[i].request = r;
        }
    }
}

void Animator::OnEnable() {
    Engine::Current().System<AnimationSystem>().Add(*this);
    // The first enabling keeps what was set beforehand, such as parameters or a Play made right
    // after SetController. Later ones start over.
    if (m_everEnabled) ResetRuntime();
    m_everEnabled = true;
}

void Animator::OnDisable() {
    // The system is looked up here, not demanded, since it may no longer be there. Playback is
    // left untouched, so the state getters still give the last position while the animator is off.
    if (auto* system = Engine::Current().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::WarnOnce(std::string key, const std::string& text) const {
    // The keys last as long as the animator, also across a change of controller. The set is
    // mutable because const getters warn as well.
    if (m_warned.insert(std::move(key)).second) Log::Warning(text);
}

// ---- requests -------------------------------------------------------------------------------------------------

void Animator::Queue(std::string_view state, int layer, const Request& request, const char* call) {
    if (!m_controller) {
        WarnOnce(Str(call, "/no controller"), Str(call, ": the animator on ", name(), " has no controller"));
        return;
    }
    // A negative layer searches the layers in order and stops at the first that has the state. A
    // layer number beyond the last finds nothing and ends in the warning below, like an unknown
    // state.
    int foundLayer = -1, foundState = -1;
    if (layer < 0) {
        for (std::size_t i = 0; i < m_layerData.size() && foundState < 0; ++i)
            if (auto it = m_layerData[i].byName.find(state); it != m_layerData[i].byName.end()) {
                foundLayer = int(i);
                foundState = it->second;
            }
    } else if (std::size_t(layer) < m_layerData.size()) {
        foundLayer = layer;
        if (auto it = m_layerData[std::size_t(layer)].byName.find(state); it != m_layerData[std::size_t(layer)].byName.end())
            foundState = it->second;
    }
    if (foundState < 0) {
        std::string text = Str(call, ": the controller \"", controllerName(), "\" has no state \"", state, "\"");
        if (layer >= 0) text += Str(" on layer ", layer);
        WarnOnce(text, text);
        return;
    }
    // Each layer holds one request, so of several calls before the next step the last one wins.
    Request r = request;
    r.state = foundState;
    m_layers[std::size_t(foundLayer)].request = r;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Request r;
    r.kind = Request::Kind::Play;
    // The offset is a fraction of the target state's length: 0.5 in a 2 s state starts it at 1 s.
    r.offset = normalizedTime;
    r.fixedOffset = false;
    Queue(state, layer, r, "Animator.Play");
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    Request r;
    r.kind = Request::Kind::CrossFade;
    // The two fractions have different bases: the duration is measured on the state being left,
    // the offset on the one being started. Apply resolves both, as the state being left is known
    // for certain only then.
    r.duration = normalizedTransitionDuration;
    r.fixedDuration = false;
    r.offset = normalizedTimeOffset;
    r.fixedOffset = false;
    Queue(state, layer, r, "Animator.CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view state, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset) {
    Request r;
    r.kind = Request::Kind::CrossFade;
    // Here duration and offset are both in seconds and don't depend on the length of either state.
    r.duration = fixedTransitionDuration;
    r.fixedDuration = true;
    r.offset = fixedTimeOffset;
    r.fixedOffset = true;
    Queue(state, layer, r, "Animator.CrossFadeInFixedTime");
}

// ---- parameters ------------------------------------------------------------------------------------------------

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type, const char* call) const {
    // Setters and getters share this lookup. It returns -1 after logging, and callers then write
    // nothing or return their default. The call's name is part of the warning key, so a read and a
    // write of the same wrong name are each reported once.
    auto it = m_parameterIndex.find(name);
    if (it == m_parameterIndex.end()) {
        std::string text = Str(call, ": the controller \"", controllerName(), "\" has no parameter \"", name, "\"");
        WarnOnce(text, text);
        return -1;
    }
    if (m_values[std::size_t(it->second)].type != type) {
        std::string text = Str(call, ": parameter \"", name, "\" is a ",
                               TypeName(m_values[std::size_t(it->second)].type), ", not a ", TypeName(type));
        WarnOnce(text, text);
        return -1;
    }
    return it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Float, "Animator.SetFloat"); i >= 0)
        m_values[std::size_t(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float, "Animator.GetFloat");
    return i >= 0 ? m_values[std::size_t(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Int, "Animator.SetInteger"); i >= 0)
        m_values[std::size_t(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Int, "Animator.GetInteger");
    return i >= 0 ? m_values[std::size_t(i)].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Bool, "Animator.SetBool"); i >= 0)
        m_values[std::size_t(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool, "Animator.GetBool");
    return i >= 0 && m_values[std::size_t(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
    // A trigger uses the same flag as a bool, so setting it twice before a transition takes it
    // counts as once. TakeTransition clears it.
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger, "Animator.SetTrigger"); i >= 0)
        m_values[std::size_t(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, AnimatorParameterType::Trigger, "Animator.ResetTrigger"); i >= 0)
        m_values[std::size_t(i)].b = false;
}

// ---- layers and states ---------------------------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_layerData.size(); ++i)
        if (m_layerData[i].data->name == name) return int(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || std::size_t(layer) >= m_layers.size()) return 0;
    return m_layers[std::size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || std::size_t(layer) >= m_layers.size()) {
        std::string text = Str("Animator.SetLayerWeight: the animator on ", name(), " has no layer ", layer);
        WarnOnce(text, text);
        return;
    }
    // NaN and infinity both become 0, so an infinite weight does not end up as 1. The weight
    // scales root motion in Advance; a layer at weight 0 still plays, changes state and fires
    // events.
    m_layers[std::size_t(layer)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

AnimatorStateInfo Animator::Info(int layer, const Playback& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const LayerData& ld = m_layerData[std::size_t(layer)];
    const StateRun& s = ld.states[std::size_t(p.state)];
    // The info is a snapshot that shares ownership of the controller, so its name, tags and data
    // stay readable after SetController has replaced it.
    info.m_controller = m_controller;
    info.m_layerData = ld.data;
    info.m_state = s.data;
    info.m_layer = layer;
    info.m_length = float(s.length);
    // Divides by the compiled length, which is above 0. 3 s into a 2 s state gives 1.5, that is
    // halfway through the second loop if it loops.
    info.m_normalizedTime = float(p.time / s.length);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || std::size_t(layer) >= m_layers.size()) return {};
    return Info(layer, m_layers[std::size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || std::size_t(layer) >= m_layers.size()) return {};
    return Info(layer, m_layers[std::size_t(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && std::size_t(layer) < m_layers.size() && m_layers[std::size_t(layer)].next.state >= 0;
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    auto index = std::size_t(bone);
    if (!humanoid || index >= m_bones.size()) return nullptr;
    const std::string_view wanted = BoneName(bone);
    Ref<Transform>& cached = m_bones[index];
    // The cached bone is checked again on each call, because objects can be renamed or moved to
    // another parent. While it passes it is kept, even if another object of that name now comes
    // earlier in the hierarchy.
    if (cached && cached->gameObject().name() == wanted && cached->IsChildOf(transform()) &&
        cached.get() != &transform())
        return cached.get();
    // Goes depth first: a child is tested before its own children, and its whole branch before the
    // next sibling. The animator's own object is not a candidate.
    std::function<Transform*(Transform&)> search = [&](Transform& t) -> Transform* {
        for (int i = 0; i < t.childCount(); ++i) {
            Transform* child = t.GetChild(i);
            if (child->gameObject().name() == wanted) return child;
            if (Transform* deeper = search(*child)) return deeper;
        }
        return nullptr;
    };
    Transform* found = search(transform());
    cached = found;
    return found;
}

// ---- the step -------------------------------------------------------------------------------------------------

void Animator::Enter(int layer, Playback& p) {
    // The stamp makes AdvancePlayback skip this playback for the rest of the step, so a state
    // started now stands at its offset until the next one. The info is taken here and thus shows
    // the start position. The entered notice goes before the state's own enter events; Exit
    // mirrors that order.
    p.startStep = m_step;
    m_messages.push_back({Message::Kind::Entered, nullptr, nullptr, Info(layer, p)});
    for (const ReceiverEvent* e : m_layerData[std::size_t(layer)].states[std::size_t(p.state)].onEnter)
        m_messages.push_back({Message::Kind::Receiver, nullptr, e, {}});
}

void Animator::Exit(int layer, Playback& p) {
    for (const ReceiverEvent* e : m_layerData[std::size_t(layer)].states[std::size_t(p.state)].onExit)
        m_messages.push_back({Message::Kind::Receiver, nullptr, e, {}});
    m_messages.push_back({Message::Kind::Exited, nullptr, nullptr, Info(layer, p)});
}

// A transition cut short by a request: its destination takes over where it has got to.
void Animator::CutTransition(int layer) {
    LayerRun& run = m_layers[std::size_t(layer)];
    if (run.next.state < 0) return;
    // The destination was entered when the transition began, so just the source's exit is queued
    // here. The destination keeps its time and its events go on from there.
    Exit(layer, run.current);
    run.current = run.next;
    run.next = {};
    run.transitionDuration = run.transitionElapsed = 0;
}

void Animator::Apply(int layer, const Request& r) {
    LayerRun& run = m_layers[std::size_t(layer)];
    const LayerData& ld = m_layerData[std::size_t(layer)];
    // Done first, so that run.current is the state really being left, on whose length a normalised
    // duration is measured.
    CutTransition(layer);
    const StateRun& dest = ld.states[std::size_t(r.state)];
    double offset = r.fixedOffset ? double(r.offset) : double(r.offset) * dest.length;
    // Negative and NaN offsets become 0. There is no upper limit: a normalised 1.5 starts a
    // looping state in the middle of its second loop.
    if (!(offset > 0)) offset = 0;
    if (r.kind == Request::Kind::CrossFade && run.current.state >= 0) {
        double duration = r.fixedDuration ? double(r.duration)
                                          : double(r.duration) * ld.states[std::size_t(run.current.state)].length;
        // A fade of 0.25 from a 2 s state lasts 0.5 s. A duration of zero or less, or NaN, falls
        // through to the immediate switch below.
        if (duration > 0) {
            run.next = {r.state, offset};
            run.transitionDuration = duration;
            run.transitionElapsed = 0;
            Enter(layer, run.next);
            return;
        }
    }
    // Also runs when the target is the current state, so a restart sends both exit and enter
    // events.
    if (run.current.state >= 0) Exit(layer, run.current);
    run.current = {r.state, offset};
    Enter(layer, run.current);
}

void Animator::AdvancePlayback(int layer, Playback& p, double delta) {
    const StateRun& s = m_layerData[std::size_t(layer)].states[std::size_t(p.state)];
    delta *= s.speed;
    // Returning early leaves p.advanced false, as Advance set it, which tells root motion and the
    // exit time test that no time ran.
    if (!(delta > 0) || p.startStep == m_step) return;
    const double from = p.time, to = p.time + delta;
    const bool inclusive = p.fresh;
    // The span leaves out its start and includes its end, so an event on the border of two steps
    // fires once: at 0.5 s it fires in the step from 0.3 to 0.5 and not in the one from 0.5 to
    // 0.7. The first advance includes the start too, or events at the start offset would be lost.
    auto passes = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };
    auto emit = [&](const TimelineEntry& e) {
        if (e.clip)
            m_messages.push_back({Message::Kind::Clip, e.clip, nullptr, {}});
        else
            m_messages.push_back({Message::Kind::Receiver, nullptr, e.receiver, {}});
    };
    if (!s.timeline.empty()) {
        // Time runs on past the length without a cap, and the entries lie within the length, so
        // each is passed at most once per start of the state.
        if (!s.data->loop) {
            for (const TimelineEntry& e : s.timeline)
                if (passes(e.time)) emit(e);
        } else {
            // Each loop the span touches is visited with its events shifted by whole lengths. For
            // a 2 s state going from 1.5 to 4.5 these are loops 0 to 2; an event at 1 s falls at
            // 1, 3 and 5, and just the one at 3 fires.
            long long first = (long long)std::floor(from / s.length), last = (long long)std::floor(to / s.length);
            first = std::max(first, last - kMaxLoopsPerStep);
            for (long long k = first; k <= last; ++k)
                for (const TimelineEntry& e : s.timeline)
                    if (passes(double(k) * s.length + e.time)) emit(e);
        }
    }
    // CrossedExitTime reads this span later in the same step, when p.time has already moved on.
    p.lastFrom = from;
    p.lastTo = to;
    p.lastInclusive = inclusive;
    p.advanced = true;
    p.time = to;
    p.fresh = false;
}

// Whether this step's advance of the playback passed the exit time: once for a state that does not loop (and
// at any later step, since it stays past it), on every loop for a looping one with an exit time below 1.
bool Animator::CrossedExitTime(int layer, const Playback& p, float exitTime) const {
    const StateRun& s = m_layerData[std::size_t(layer)].states[std::size_t(p.state)];
    // A negative or NaN exit time counts as 0.
    const double e = exitTime > 0 ? double(exitTime) : 0.0;
    // Looks at the position alone, with no need for time to have run, so a state started at or
    // past its exit time can be left in that same step.
    if (!s.data->loop) return p.time / s.length >= e;
    if (!p.advanced) return false;
    const double n0 = p.lastFrom / s.length, n1 = p.lastTo / s.length;
    auto passes = [&](double x) { return (p.lastInclusive ? x >= n0 : x > n0) && x <= n1; };
    // An exit time of 1 or more names a single point: 2.5 is the middle of the third loop and is
    // passed once.
    if (e >= 1) return passes(e);
    // Starts at the first repeat of the exit time that is not before n0. With e 0.75 and a span
    // from 1.8 to 2.8, ceil(1.05) is 2, so x is 2.75 and was crossed. If x equals an excluded
    // start, the loop tries the next repeat.
    for (double x = e + std::max(0.0, std::ceil(n0 - e)); x <= n1; x += 1)
        if (passes(x)) return true;
    return false;
}

bool Animator::Holds(int layer, const Transition& t, const LayerRun& run) const {
    // All conditions must hold, and an unknown parameter fails even under IfNot. The numeric modes
    // are false for bools and triggers.
    for (const Condition& c : t.conditions) {
        if (c.parameter < 0) return false;
        const Value& v = m_values[std::size_t(c.parameter)];
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.b; break;
            case AnimatorConditionMode::IfNot: holds = !v.b; break;
            case AnimatorConditionMode::Greater:
                holds = v.type == AnimatorParameterType::Float ? v.f > c.threshold
                                                               : (v.type == AnimatorParameterType::Int && v.i > c.threshold);
                break;
            case AnimatorConditionMode::Less:
                holds = v.type == AnimatorParameterType::Float ? v.f < c.threshold
                                                               : (v.type == AnimatorParameterType::Int && v.i < c.threshold);
                break;
            case AnimatorConditionMode::Equals:
                holds = v.type == AnimatorParameterType::Float ? v.f == c.threshold
                                                               : (v.type == AnimatorParameterType::Int && v.i == int(c.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v.type == AnimatorParameterType::Float ? v.f != c.threshold
                                                               : (v.type == AnimatorParameterType::Int && v.i != int(c.threshold));
                break;
        }
        if (!holds) return false;
    }
    // The exit time is measured on the state being left.
    return !t.data->hasExitTime || CrossedExitTime(layer, run.current, t.data->exitTime);
}

void Animator::TakeTransition(int layer, const Transition& t) {
    // Triggers are used up when the transition starts, not when it ends. Parameters are shared by
    // the layers, so a layer with a higher index no longer sees the trigger in this step.
    for (const Condition& c : t.conditions)
        if (c.parameter >= 0 && m_values[std::size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            m_values[std::size_t(c.parameter)].b = false;
    LayerRun& run = m_layers[std::size_t(layer)];
    const LayerData& ld = m_layerData[std::size_t(layer)];
    double offset = std::clamp(double(t.data->offset), 0.0, 1.0) * ld.states[std::size_t(t.to)].length;
    // As in Apply, a normalised duration is a fraction of the source's length and the offset one
    // of the destination's. This offset is limited to 0..1, though.
    double duration = t.data->fixedDuration
                          ? double(t.data->duration)
                          : double(t.data->duration) * ld.states[std::size_t(run.current.state)].length;
    if (duration > 0) {
        run.next = {t.to, offset};
        run.transitionDuration = duration;
        run.transitionElapsed = 0;
        Enter(layer, run.next);
        return;
    }
    // Without a duration the switch is complete at once, and the source's exit comes before the
    // destination's entry.
    Exit(layer, run.current);
    run.current = {t.to, offset};
    Enter(layer, run.current);
}

void Animator::Advance(float deltaTime) {
    if (!m_controller || m_layers.empty()) return;
    const float animatorSpeed = speed > 0 ? speed : 0;  // NaN reads as 0 too
    const double delta = double(deltaTime) * animatorSpeed;
    float rootMotion = 0;
    // Raised before any Enter, so the step number is at least 1 here and the default startStep of
    // 0 can't be taken for the current step.
    ++m_step;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        const int layer = int(i);
        LayerRun& run = m_layers[i];
        run.current.advanced = run.next.advanced = false;
        // Comes before the request, so that a default state replaced at the first step is still
        // entered before it is exited.
        if (run.needsEnter) {
            run.needsEnter = false;
            if (run.current.state >= 0) Enter(layer, run.current);
        }
        if (run.request) {
            Request r = *run.request;
            run.request.reset();
            Apply(layer, r);
        }
        // Entry notices and requests are handled even when no time passes; playback, root motion
        // and transitions are not.
        if (!(delta > 0) || run.current.state < 0) continue;
        const LayerData& ld = m_layerData[i];

        AdvancePlayback(layer, run.current, delta);
        if (run.next.state >= 0) AdvancePlayback(layer, run.next, delta);

        if (applyRootMotion) {
            float blend = 0;
            if (run.next.state >= 0)
                blend = float(std::clamp((run.transitionElapsed + delta) / run.transitionDuration, 0.0, 1.0));
            // Only states whose time ran carry the object.
            float speedHere = 0;
            if (run.current.advanced)
                speedHere += ld.states[std::size_t(run.current.state)].data->rootMotionSpeed * (1 - blend);
            if (run.next.advanced) speedHere += ld.states[std::size_t(run.next.state)].data->rootMotionSpeed * blend;
            // Layers add up. The distance follows the animator's speed but not the state's own,
            // which matters just in that a speed of 0 stops it.
            rootMotion += speedHere * animatorSpeed * run.weight * deltaTime;
        }

        // The transition's clock starts one step after the transition, like its destination's
        // time. It runs on the animator's delta, without the states' own speeds.
        if (run.next.state >= 0 && run.next.startStep != m_step) {
            run.transitionElapsed += delta;
            if (run.transitionElapsed >= run.transitionDuration) {
                Exit(layer, run.current);
                // The whole playback moves over, with the span of this step, so the tests below
                // can already check the new current state's exit time.
                run.current = run.next;
                run.next = {};
                run.transitionDuration = run.transitionElapsed = 0;
            }
        }
        // A running transition is not interrupted by another; just a request cuts it short. At
        // most one is started per layer and step, though this may be the step in which the last
        // one ended.
        if (run.next.state < 0) {
            for (const Transition& t : ld.transitions) {
                if (t.from >= 0 && t.from != run.current.state) continue;
                // Otherwise an any-state transition whose bool stays true would keep restarting
                // the state it leads to.
                if (t.from < 0 && t.to == run.current.state && !t.data->canTransitionToSelf) continue;
                if (!Holds(layer, t, run)) continue;
                TakeTransition(layer, t);
                break;
            }
        }
    }
    // One move for all layers, made before Dispatch, so handlers find the object already moved.
    if (rootMotion != 0) transform().Translate(transform().forward() * rootMotion);
    Dispatch();
}

void Animator::Dispatch() {
    if (m_messages.empty()) return;
    std::vector<Message> messages;
    // The list is taken out first because handlers can reach this animator: SetController clears
    // m_messages, which would pull the list from under the loop.
    messages.swap(m_messages);
    // A handler may set another controller or switch this animator off: the rest of this step's events then
    // lapse, and the data they point at stays alive until the loop ends.
    const std::shared_ptr<const AnimatorController> keep = m_controller;
    const std::uint64_t generation = m_generation;
    for (const Message& m : messages) {
        // Checked before each message, since any handler may have changed things. The generation
        // covers an animator switched off and on again within one handler: it is enabled once
        // more, but the old events must not go on.
        if (!isActiveAndEnabled() || m_generation != generation || gameObject().IsDestroyRequested()) break;
        switch (m.kind) {
            case Message::Kind::Clip:
                if (!gameObject().SendMessage(m.clip->function, m.clip->argument)) {
                    // Keyed by function name, so each unanswered function is reported once per
                    // animator.
                    std::string key = "event/" + m.clip->function;
                    WarnOnce(key, Str("animation event \"", m.clip->function, "\" of the animator on ", name(),
                                      " has no receiver on its object"));
                }
                break;
            case Message::Kind::Receiver: {
                const auto& components = gameObject().components();
                // Goes by index and reads the size anew each time, as a sink may add components
                // while it is called. The active test stops the round once a sink has switched the
                // object off.
                for (std::size_t i = 0; i < components.size(); ++i) {
                    if (!gameObject().activeInHierarchy()) break;
                    if (auto* sink = dynamic_cast<AnimationEventSink*>(components[i].get()))
                        sink->OnAnimatorEvent(m.receiver->name, m.receiver->argument);
                }
                break;
            }
            case Message::Kind::Entered: stateEntered.Raise(m.info); break;
            case Message::Kind::Exited: stateExited.Raise(m.info); break;
        }
    }
    // Emptied before it is handed back, which also releases the controllers that the queued infos
    // hold.
    messages.clear();
    if (m_messages.empty()) m_messages.swap(messages);  // keep the storage for the next step
}

}  // namespace engine
