/*
 * Two runs of one busy scene from the same seed must write the same log, line for line, and a
 * third run from another seed must write a different one. RunScene builds zones, bodies, agents
 * and fighters in a new engine, and the Director pushes them about while the frames run. Contacts,
 * animation events and state changes all reach one shared log through the Witness components and
 * the animators' callbacks, and the final positions follow at the end. Setup and Director draw
 * from the same random source, so the order of the draws is part of what is compared.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace {

// Everything the scene does goes into one log, with the frame it happened in.
struct SceneLog {
    std::vector<std::string> lines;
    // The frame number is part of the text, so an event that comes one frame late already makes
    // two logs differ, even when the order of events is unchanged.
    void Write(const std::string& text) { lines.push_back(Str(Engine::Current().clocks().frameCount, " ", text)); }
};

// Writes down contacts and both kinds of animation event: a state's events call Swing by name,
// while its receiver events arrive through OnAnimatorEvent. The callbacks use log without a null
// check, so it has to be set before the engine runs a frame.
class Witness : public Component, public AnimationEventSink {
    KIRUE_ENTRY_POINTS(Witness, Component)
public:
    SceneLog* log = nullptr;
    void OnTriggerEnter(Collider& other) override { log->Write(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { log->Write(name() + " exit " + other.name()); }
    void OnCollisionEnter(const Collision& c) override { log->Write(name() + " hit " + c.collider->name()); }
    void OnCollisionExit(const Collision& c) override { log->Write(name() + " part " + c.collider->name()); }
    void Swing(int n) { log->Write(Str(name(), " swing ", n)); }
    void OnAnimatorEvent(std::string_view event, std::string_view arg) override {
        log->Write(Str(name(), " receiver ", event, " ", arg));
    }
};
// The name registered here has to match the one in the Swing state's events, or the lines with "
// swing " would not appear.
KIRUE_ENTRIES(Witness, KIRUE_ENTRY(Witness, Swing))

std::shared_ptr<const AnimatorController> Fighter() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Fighter";
    AnimatorParameter attack;
    attack.name = "Attack";
    attack.type = AnimatorParameterType::Trigger;
    c->parameters.push_back(attack);
    AnimatorLayer layer;
    layer.name = "Base Layer";
    AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    idle.length = 0.7f;
    idle.receiverEvents.push_back({"Breath", "in", 0.5f, ReceiverEventTiming::AtTime});
    AnimatorState swing;
    swing.name = "Swing";
    swing.tags = {"Attack"};
    swing.length = 0.9f;
    // The last number is handed to Witness::Swing, so one full swing of Fighter3 gives "Fighter3
    // swing 1" and then "Fighter3 swing 2".
    swing.events = {{0.3f, "Swing", 1}, {0.6f, "Swing", 2}};
    swing.rootMotionSpeed = 1.5f;
    layer.states = {idle, swing};
    AnimatorTransition in;
    in.from = "Idle";
    in.to = "Swing";
    in.conditions = {{"Attack", AnimatorConditionMode::If, 0}};
    in.duration = 0.1f;
    // This way back has no condition, only an exit time, so a fighter returns to Idle by itself
    // and can answer the next Attack trigger.
    AnimatorTransition out;
    out.from = "Swing";
    out.to = "Idle";
    out.hasExitTime = true;
    out.exitTime = 0.8f;
    out.duration = 0.15f;
    layer.transitions = {in, out};
    c->layers = {layer};
    return c;
}

// Drives the scene from a seeded source: impulses, destinations, stops and triggers, deciding on even frames as
// the game's enemies do.
class Director : public Component {
public:
    // Borrowed from RunScene, as are the objects listed below from the engine. The source must be
    // set and the three lists filled before the first Update, which indexes them without checking
    // for empty.
    Random* random = nullptr;
    std::vector<Rigidbody*> bodies;
    std::vector<NavMeshAgent*> agents;
    std::vector<Animator*> animators;
    void Update() override {
        // Leaves before drawing anything, so odd frames do not move the random sequence on.
        if (Time::frameCount() % 2 != 0) return;
        // The index fits only if the upper end of the int Range is exclusive: with 30 bodies it
        // has to give 0 to 29.
        Rigidbody* b = bodies[std::size_t(random->Range(0, int(bodies.size())))];
        // The braces matter: a braced list is evaluated from left to right, so x, y and z take
        // their draws in a fixed order. As plain function arguments their order would be up to the
        // compiler.
        b->AddForce({random->Range(-6.0f, 6.0f), random->Range(0.0f, 5.0f), random->Range(-6.0f, 6.0f)},
                    ForceMode::VelocityChange);
        NavMeshAgent* a = agents[std::size_t(random->Range(0, int(agents.size())))];
        // About one decision in five toggles the stop and draws nothing more, the others draw two
        // coordinates, so what happens here shifts every later draw.
        if (random->Value() < 0.2f)
            a->isStopped = !a->isStopped;
        else
            a->SetDestination({random->Range(-15.0f, 15.0f), 0, random->Range(-15.0f, 15.0f)});
        animators[std::size_t(random->Range(0, int(animators.size())))]->SetTrigger("Attack");
    }
};

std::vector<std::string> RunScene(std::uint64_t seed) {
    // The log and the source outlive the engine: its teardown still raises exits.
    SceneLog log;
    Random random(seed);
    Engine engine;
    auto controller = Fighter();
    auto* director = engine.CreateGameObject("Director").AddComponent<Director>();
    director->random = &random;
    // Sets the log at once after adding the component, before any frame can raise a callback.
    auto witness = [&](GameObject& o) { o.AddComponent<Witness>()->log = &log; };

    for (int i = 0; i < 4; ++i) {
        GameObject& zone = engine.CreateGameObject(Str("Zone", i));
        zone.transform().SetPosition({random.Range(-10.0f, 10.0f), 1, random.Range(-10.0f, 10.0f)});
        auto* box = zone.AddComponent<BoxCollider>();
        box->size = {4, 2, 4};
        box->isTrigger = true;
        witness(zone);
    }
    for (int i = 0; i < 30; ++i) {
        GameObject& o = engine.CreateGameObject(Str("Body", i));
        o.transform().SetPosition({random.Range(-10.0f, 10.0f), random.Range(0.5f, 4.0f), random.Range(-10.0f, 10.0f)});
        o.AddComponent<SphereCollider>()->radius = random.Range(0.3f, 0.8f);
        auto* body = o.AddComponent<Rigidbody>();
        body->mass = random.Range(0.5f, 3.0f);
        body->AddForce(random.OnUnitSphere() * 3.0f, ForceMode::VelocityChange);
        director->bodies.push_back(body);
        witness(o);
    }
    for (int i = 0; i < 30; ++i) {
        GameObject& o = engine.CreateGameObject(Str("Agent", i));
        o.transform().SetPosition({random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)});
        auto* agent = o.AddComponent<NavMeshAgent>();
        agent->speed = random.Range(1.0f, 5.0f);
        agent->stoppingDistance = random.Range(0.0f, 1.0f);
        // A first destination gets the agents moving before the Director happens to pick them.
        agent->SetDestination({random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)});
        // Agents stand at y 0, so the raised centre puts the capsule around y 1, the height at
        // which the zones are placed.
        o.AddComponent<CapsuleCollider>()->center = {0, 1, 0};
        witness(o);
        director->agents.push_back(agent);
    }
    for (int i = 0; i < 30; ++i) {
        GameObject& o = engine.CreateGameObject(Str("Fighter", i));
        o.transform().SetPositionAndRotation({random.Range(-12.0f, 12.0f), 0, random.Range(-12.0f, 12.0f)},
                                             Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0));
        // Fighters get no collider, so their witness writes animation events and no contacts.
        witness(o);
        auto* animator = o.AddComponent<Animator>();
        animator->SetController(controller);
        // Different speeds pull the fighters out of step, which spreads their events over
        // different frames.
        animator->speed = random.Range(0.8f, 1.2f);
        animator->stateEntered.Add(animator, [&log, animator](const AnimatorStateInfo& s) {
            log.Write(Str(animator->name(), " entered ", s.name()));
        });
        director->animators.push_back(animator);
    }

    engine.RunFrames(300);
    // The end positions catch a drift that never changed an event. The order in which the engine
    // visits its objects is compared along with them.
    engine.ForEachObject([&](GameObject& o) {
        Vector3 p = o.transform().position();
        log.Write(Str(o.name(), " at ", p.x, " ", p.y, " ", p.z));
    });
    // The lines are copied before the locals are destroyed, so exits raised by the engine's
    // teardown are not in the result.
    return log.lines;
}

}  // namespace

TEST(SimulationDeterminism, TheSameSeedGivesTheSameLog) {
    std::vector<std::string> first = RunScene(20260101);
    std::vector<std::string> second = RunScene(20260101);
    // Equal sizes are asserted first because the loop indexes both logs. It then stops at the
    // first line that differs, the one nearest to the cause.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "line " << i;

    // The log is a real record of the run: it has contacts, events and notices, and another seed changes it.
    auto count = [&](std::string_view word) {
        // The words are searched with their spaces, which keeps " enter " from counting the
        // "entered" lines.
        return std::count_if(first.begin(), first.end(),
                             [&](const std::string& line) { return line.find(word) != std::string::npos; });
    };
    EXPECT_GT(count(" hit "), 0);
    EXPECT_GT(count(" enter "), 0);
    EXPECT_GT(count(" swing "), 0);
    EXPECT_GT(count(" receiver "), 0);
    EXPECT_GT(count(" entered Swing"), 0);
    EXPECT_NE(RunScene(7), first);
}
