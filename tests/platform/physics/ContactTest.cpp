/*
 * Checks which trigger and collision callbacks a physics step raises, on which objects and in
 * which order. ContactLog components append one line per callback to the shared g_log; a test
 * changes colliders or transforms, steps the engine, and compares what Take returns. Take also
 * empties the log, so each comparison covers just the callbacks since the previous Take. Within a
 * pair, the expected lines put the collider created first ahead of the other, so reordering the
 * Put calls changes the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Kept outside the engine, so it outlives each engine a test replaces and must be emptied between
// cases.
std::vector<std::string> g_log;

// Writes "<own object> <callback> <other object>".
class ContactLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Collider& other) override { Write("stay", other); }
    void OnTriggerExit(Collider& other) override { Write("exit", other); }
    // There is no override for a continuing collision, so a body at rest adds nothing to the log
    // between "hit" and "part".
    void OnCollisionEnter(const Collision& c) override { Write("hit", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Write("part", *c.collider); }

private:
    void Write(const char* what, Collider& other) { g_log.push_back(name() + " " + what + " " + other.name()); }
};

struct Contacts : EngineTest {
    // The log is shared by all tests in the process; lines left by an earlier one would otherwise
    // show up in the first Take.
    Contacts() { g_log.clear(); }
    // One fixed step per frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Step(0.02);
    }
    template <class C>
    C& Put(const std::string& name, Vector3 at) {
        GameObject& o = Object(name);
        o.transform().SetPosition(at);
        o.AddComponent<ContactLog>();
        return *o.AddComponent<C>();
    }
    void Fresh() {
        engine.reset();
        engine = std::make_unique<Engine>();
    }
    // Swapping with an empty vector hands over the lines and clears the log in one go, so a second
    // call without a step in between returns nothing.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(g_log);
        return out;
    }
    using Lines = std::vector<std::string>;
};

}  // namespace

TEST_F(Contacts, TriggerEnterStayExitOnBothSidesAsABodyPassesThrough) {
    // Neither object has a Rigidbody: a trigger pairs without one, unlike two solids.
    auto& zone = Put<BoxCollider>("Zone", {0, 0, 0});
    zone.isTrigger = true;
    auto& ball = Put<SphereCollider>("Ball", {-3, 0, 0});
    ball.radius = 0.5f;
    Steps(1);
    EXPECT_TRUE(Take().empty());
    // The ball reaches x = -0.9 + 0.5 = -0.4, which is 0.1 inside the box's face at -0.5.
    ball.transform().SetPosition({-0.9f, 0, 0});  // touching the box's face region
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
    ball.transform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(Take(), (Lines{"Zone stay Ball", "Ball stay Zone", "Zone stay Ball", "Ball stay Zone"}));
    ball.transform().SetPosition({3, 0, 0});
    // The second step shows that the exit is raised once and not repeated.
    Steps(2);
    EXPECT_EQ(Take(), (Lines{"Zone exit Ball", "Ball exit Zone"}));
}

TEST_F(Contacts, NoStepsAndNoCallbacksAtTimeScaleZero) {
    auto& zone = Put<BoxCollider>("Zone", {0, 0, 0});
    zone.isTrigger = true;
    engine->SetTimeScale(0);
    Put<SphereCollider>("Ball", {0, 0, 0});
    Steps(5);
    EXPECT_TRUE(Take().empty());
    engine->SetTimeScale(1);
    // The frames spent at scale 0 are not caught up: a single step gives the enter and no stay
    // lines.
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
}

TEST_F(Contacts, ALeavingColliderRaisesExit) {
    struct Case {
        const char* how;
        Lines expected;
    };
    // A disabled collider's own object still hears the exit; a deactivated one does not, nor one marked for
    // destruction, which still overlaps until the destroy pass at the end of the frame.
    const Lines both = {"Target exit Blade", "Blade exit Target"};
    const Case cases[] = {
        {"disable", both},
        {"deactivate", {"Target exit Blade"}},
        {"destroy", {"Target stay Blade", "Target exit Blade"}},
        {"shrink", both},
        {"scale", both},
        {"move", both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Fresh();
        // Discards anything written while the old engine was being torn down, so the case starts
        // from an empty log.
        Take();
        auto& target = Put<CapsuleCollider>("Target", {0, 0, 0});
        target.height = 2;
        auto& blade = Put<SphereCollider>("Blade", {0.5f, 0, 0});
        blade.isTrigger = true;
        Steps(1);
        ASSERT_EQ(Take(), (Lines{"Target enter Blade", "Blade enter Target"}));
        std::string how = c.how;
        if (how == "disable") blade.SetEnabled(false);
        if (how == "deactivate") blade.gameObject().SetActive(false);
        if (how == "destroy") engine::Destroy(&blade.gameObject());
        if (how == "shrink") blade.radius = 0;
        if (how == "scale") blade.transform().SetLocalScale({0, 0, 0});
        if (how == "move") blade.transform().SetPosition({5, 0, 0});
        // Destroying needs both steps: the first still finds the overlap and logs the stay, and
        // the object is gone by the second. In the other cases the extra step shows that nothing
        // follows the exit.
        Steps(2);
        EXPECT_EQ(Take(), c.expected);
    }
}

TEST_F(Contacts, AColliderSwitchedOnOrGrownInsideAnotherRaisesEnterAtTheNextStep) {
    for (const char* how : {"enable", "activate", "grow", "create"}) {
        SCOPED_TRACE(how);
        Fresh();
        Take();
        auto& target = Put<BoxCollider>("Target", {0, 0, 0});
        target.size = {4, 4, 4};
        // Stays null in the "create" case, so every use below is guarded by one of the other
        // names.
        SphereCollider* box = nullptr;
        std::string h = how;
        if (h != "create") {
            box = &Put<SphereCollider>("HitBox", {0, 0, 0});
            box->isTrigger = true;
            if (h == "enable") box->SetEnabled(false);
            if (h == "activate") box->gameObject().SetActive(false);
            // A collider of radius 0 overlaps nothing, even at the centre of a box 4 wide; growing
            // it to 0.01 is enough to pair.
            if (h == "grow") box->radius = 0;
        }
        Steps(3);
        ASSERT_TRUE(Take().empty());
        if (h == "enable") box->SetEnabled(true);
        if (h == "activate") box->gameObject().SetActive(true);
        if (h == "grow") box->radius = 0.01f;
        if (h == "create") Put<SphereCollider>("HitBox", {0, 0, 0}).isTrigger = true;
        EXPECT_TRUE(Take().empty());  // nothing until the step
        Steps(1);
        EXPECT_EQ(Take(), (Lines{"Target enter HitBox", "HitBox enter Target"}));
    }
}

TEST_F(Contacts, AHandlerSwitchingTheOtherSideOffEndsThePairCleanly) {
    // The target's handler switches the blade off at once: the blade, whose turn has not come, hears neither enter
    // nor exit; the target heard the enter, so it hears the exit.
    struct SwitchOff : Component {
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    auto& target = Put<BoxCollider>("Target", {0, 0, 0});
    target.gameObject().AddComponent<SwitchOff>();
    auto& blade = Put<SphereCollider>("Blade", {0, 0, 0});
    blade.isTrigger = true;
    // One step yields both lines: the pair begins and, with the blade disabled by the handler,
    // ends within the same step.
    Steps(1);
    EXPECT_EQ(Take(), (Lines{"Target enter Blade", "Target exit Blade"}));
    Steps(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Contacts, CollisionEnterAndExitBetweenABodyAndTheGround) {
    // Without the built-in floor, the ground box, whose top is at y = 0, is the only thing that
    // can stop the ball.
    Physics::SetFloor(false);
    auto& ground = Put<BoxCollider>("Ground", {0, -0.5f, 0});
    ground.size = {20, 1, 20};
    // The body's collider sits on a child: the callbacks reach both the child and the body's object.
    GameObject& ballObject = Object("Ball");
    ballObject.transform().SetPosition({0, 2, 0});
    ballObject.AddComponent<ContactLog>();
    auto* body = ballObject.AddComponent<Rigidbody>();
    GameObject& shell = Object("Shell", &ballObject.transform());
    shell.AddComponent<ContactLog>();
    shell.AddComponent<SphereCollider>();
    Steps(60);
    // Ground is told of Shell, the object holding the collider, and not of Ball, which holds the
    // body. A bounce would add further lines, so this also checks that the ball lands once.
    EXPECT_EQ(Take(), (Lines{"Ground hit Shell", "Shell hit Ground", "Ball hit Ground"}));
    EXPECT_NEAR(ballObject.transform().position().y, 0.5f, 0.01f);
    // Thrown up and away, it leaves the ground once.
    body->AddForce({0, 8, 0}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_EQ(Take(), (Lines{"Ground part Shell", "Shell part Ground", "Ball part Ground"}));
}

TEST_F(Contacts, SolidsWithoutADynamicBodyAndCollidersOfOneObjectDoNotPair) {
    // These overlap by half their width, yet two solids pair only if one has a dynamic body.
    Put<BoxCollider>("WallA", {0, 0, 0});
    Put<BoxCollider>("WallB", {0.5f, 0, 0});
    GameObject& enemy = Object("Enemy");
    enemy.AddComponent<ContactLog>();
    enemy.AddComponent<Rigidbody>()->useGravity = false;
    enemy.AddComponent<CapsuleCollider>();
    GameObject& weapon = Object("Weapon", &enemy.transform());
    weapon.AddComponent<ContactLog>();
    weapon.AddComponent<BoxCollider>()->isTrigger = true;  // the enemy's own hit box, inside its capsule
    // Moved before the first step, because at the origin the enemy's dynamic body would collide
    // with both walls.
    enemy.transform().SetPosition({10, 0, 0});
    Steps(3);
    EXPECT_TRUE(Take().empty());
}
