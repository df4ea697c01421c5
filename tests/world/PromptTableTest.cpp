/*
 * Holds every kind of interactable to one prompt rule by running a single test body over a table.
 * Each row of kKinds knows how to build its object, find the prompt canvas and put the player in
 * or out of range, while its PromptKind says where the kinds differ. The test returns to a shown
 * prompt after each check, because a prompt that is already hidden would pass the next check for
 * the wrong reason. The low-end flag, the equipping flag and the time scale are global, so each is
 * put back before the next row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/DisableOnLowEndDevices.h"
#include "platform/animation/Animator.h"
#include "platform/effects/Camera.h"
#include "platform/ui/RectTransform.h"
#include "player/WeaponSocketSystem.h"
#include "scenes/UiBuild.h"
#include "tests/world/QuestFixture.h"
#include "world/OnInteract.h"

namespace {

using quest_testing::QuestTest;
using quest_testing::Vector3;

// One interactable of each kind as the scenes build it, 1.5 m ahead of the player, with the way its range is
// reached and left (the volume and contact kinds by their flag, the time-gated object by the distance).
struct Kind {
    const char* name;
    // A reference, so the expectations follow the rule object itself and that object must outlive
    // the table.
    const PromptKind& rule;
    // Has to return the object that carries the component, since canvas and range look it up
    // there, even if the builder hangs that object under a parent.
    std::function<engine::GameObject&()> build;
    std::function<engine::GameObject*(engine::GameObject&)> canvas;
    std::function<void(engine::GameObject&, bool)> range;
};

constexpr Vector3 kAhead{0, 0, 1.5f};

// Dereferences without a check, so it is for objects known to carry a T.
template <class T>
T& Of(engine::GameObject& object) {
    return *object.GetComponent<T>();
}

// Made by hand and called inside the engine's Build, so the fields set after AddComponent are in
// place when OnInteract is created. The canvas hangs under the root and goes with it when the root
// is destroyed. The button's name matters: the test finds it under the canvas as "InteractButton".
engine::GameObject& GenericInteractable() {
    auto& root = engine::Engine::Current().CreateGameObject("Lever");
    root.transform().SetPosition(kAhead);
    auto* lever = root.AddComponent<OnInteract>();
    auto& canvas = ui_build::CanvasObject("Canvas", ui_build::kWorldPromptOrder, &root.transform());
    lever->Canvas = canvas;
    lever->InteractButton = ui_build::AddButton("InteractButton", canvas.transform(), {0, 0}, {160, 160}, "USE")->gameObject();
    return root;
}

// A new kind needs a row here and no change to the test, provided its canvas has a child called
// "InteractButton".
const Kind kKinds[] = {
    {"gate", prompt_kinds::Gate,
     []() -> engine::GameObject& {
         quest_scenes::GateLayout layout;
         layout.name = "TableGate";
         layout.position = kAhead;
         layout.locked = false;
         return quest_scenes::BuildGate(layout).gameObject();
     },
     [](engine::GameObject& o) { return Of<GateOpenSystem>(o).Canvas.get(); },
     [](engine::GameObject& o, bool in) { Of<GateOpenSystem>(o).playerIsInRange = in; }},
    {"gate keeper", prompt_kinds::GateKeeper,
     []() -> engine::GameObject& {
         quest_scenes::GateLayout layout;
         layout.name = "TableKeeperGate";
         // The gate stands 28.5 m beyond its keeper, which leaves the keeper alone near the
         // player.
         layout.position = {0, 0, 30};
         quest_scenes::KeeperLayout keeper;
         keeper.position = kAhead;
         return quest_scenes::BuildKeeper(quest_scenes::BuildGate(layout), keeper).gameObject();
     },
     [](engine::GameObject& o) { return Of<GateOpenQuest>(o).Canvas.get(); },
     [](engine::GameObject& o, bool in) { Of<GateOpenQuest>(o).PlayerIsInRange = in; }},
    {"quest NPC", prompt_kinds::QuestNPC,
     []() -> engine::GameObject& {
         engine::GameObject& root = engine::Engine::Current().CreateGameObject("TableNPC");
         root.transform().SetPosition(kAhead);
         return quest_scenes::BuildNPC(root).gameObject();
     },
     [](engine::GameObject& o) { return Of<NPC>(o).Canvas.get(); },
     [](engine::GameObject& o, bool in) { Of<NPC>(o).PlayerIsInRange = in; }},
    {"mentor", prompt_kinds::Mentor,
     []() -> engine::GameObject& { return quest_scenes::BuildMentor(kAhead, 180).gameObject(); },
     [](engine::GameObject& o) { return Of<TaguchiSenseiDialogues>(o).Canvas.get(); },
     [](engine::GameObject& o, bool in) { Of<TaguchiSenseiDialogues>(o).playerIsInRange = in; }},
    {"story scroll", prompt_kinds::StoryScroll,
     []() -> engine::GameObject& { return quest_scenes::BuildStoryScroll("TableScroll", kAhead).gameObject(); },
     [](engine::GameObject& o) { return Of<StoryScrolll>(o).Canvas.get(); },
     [](engine::GameObject& o, bool in) { Of<StoryScrolll>(o).PlayerIsInRange = in; }},
    {"time-gated object", prompt_kinds::TimeGated,
     []() -> engine::GameObject& {
         // From the origin the stone is 1.5 m away, inside its range of 2. Stepping back to z =
         // -0.6 makes it 2.1, just outside, with the facing unchanged.
         return quest_scenes::BuildTimeGatedObject("TableStone", kAhead, false).gameObject();
     },
     [](engine::GameObject& o) { return Of<SystemTimeBasedInteraction>(o).Canvas.get(); },
     [](engine::GameObject& o, bool in) {
         // Its range is the horizontal distance, 2 by default.
         PlayerEvents::Player->transform().SetPosition(in ? Vector3{0, 0, 0} : Vector3{0, 0, -0.6f});
         (void)o;
     }},
    {"generic interactable", prompt_kinds::Generic,
     []() -> engine::GameObject& { return GenericInteractable(); },
     [](engine::GameObject& o) { return Of<OnInteract>(o).Canvas.get(); },
     [](engine::GameObject& o, bool in) { Of<OnInteract>(o).playerIsInRange = in; }},
};

class PromptTable : public QuestTest {
protected:
    // Turned by `degrees` from the object straight ahead.
    void Turn(float degrees) { player->transform().SetRotation(engine::Quaternion::Euler(0, degrees, 0)); }
    // Steps to the next even frame, so that the next step is an odd one.
    void ToEvenFrame() {
        if (engine->clocks().frameCount % 2 != 0) Frames(1);
    }
};

// The order of the checks is position, facing, range, busy states and low-end frames, each
// changing one condition and then restoring it.
TEST_F(PromptTable, EachKindOffersItsPromptByTheRule) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        engine::GameObject* root = nullptr;
        // Build takes a callback without a result, so the object comes out through a pointer. The
        // frame after it lets the components start.
        engine->Build([&] { root = &kind.build(); });
        Frames(1);
        engine::GameObject& canvas = *kind.canvas(*root);
        const auto shown = [&] { return canvas.activeSelf(); };
        Turn(0);
        kind.range(*root, true);
        // The camera settles behind the player.
        RunSeconds(1);
        ASSERT_TRUE(shown());
        // The button sits on the anchor's screen point.
        engine::GameObject& button = canvas.transform().Find("InteractButton")->gameObject();
        // Worked out after the camera has settled, because the same world point lands elsewhere on
        // the screen while the camera still moves.
        const Vector3 anchor = root->transform().position() + kind.rule.anchorOffset;
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(anchor);
        const auto rect = engine::RectOnScreen(button);
        ASSERT_TRUE(rect);
        EXPECT_NEAR(rect->center().x, screen.x, 0.5f);
        EXPECT_NEAR(rect->center().y, screen.y, 0.5f);

        // The facing: 90 degrees still offers it, 90.1 does not.
        Turn(90);
        Frames(2);
        EXPECT_TRUE(shown()) << "at 90 degrees";
        Turn(90.1f);
        Frames(2);
        EXPECT_FALSE(shown()) << "at 90.1 degrees";
        Turn(0);
        Frames(2);

        // Out of range the prompt goes, or stays as it was for the kinds that keep it.
        kind.range(*root, false);
        Frames(2);
        EXPECT_EQ(shown(), !kind.rule.outOfRangeHides) << "out of range";
        kind.range(*root, true);
        Frames(2);
        ASSERT_TRUE(shown());

        // A busy player is offered nothing; drawing a weapon counts for all kinds but two.
        engine::Animator* animator = player->GetComponent<engine::Animator>();
        // A way into a busy state and the way back. The list is made anew for each kind because
        // the equipping row takes its expectation from that kind's rule; the other rows hide the
        // prompt for every kind.
        struct State {
            const char* name;
            std::function<void()> enter, leave;
            bool hides;
        };
        const State states[] = {
            {"custom action", [&] { animator->Play("LootItem"); }, [&] { animator->Play("Idle"); }, true},
            {"attacking", [&] { animator->Play("Attack1"); }, [&] { animator->Play("Idle"); }, true},
            {"rolling", [&] { animator->Play("Roll"); }, [&] { animator->Play("Idle"); }, true},
            {"dead", [&] { motor->ChangeHealth(0); }, [&] { motor->ResetHealth(); }, true},
            {"equipping", [] { WeaponSocketSystem::IsEquiping = true; }, [] { WeaponSocketSystem::IsEquiping = false; },
             kind.rule.equippingHides},
            {"the game standing still", [] { engine::Time::SetTimeScale(0); }, [] { engine::Time::SetTimeScale(1); }, true},
        };
        for (const State& state : states) {
            SCOPED_TRACE(state.name);
            state.enter();
            // Counted in frames, which still run at time scale 0. The prompt must go even while
            // game time stands still.
            Frames(3);
            EXPECT_EQ(shown(), !state.hides);
            state.leave();
            Frames(3);
            // Stops the test if the prompt has not come back, as the next state would then seem to
            // hide it.
            ASSERT_TRUE(shown());
        }

        // On a low-end device an odd frame changes nothing, except for the quest NPC's prompt.
        DisableOnLowEndDevices::isLowEndDevice = true;
        // The turn comes after this, so no even frame sees the new facing too early. From frame 41
        // this steps to 42; the turn is then met first by 43, where a kind bound to even frames
        // still shows its prompt, and by 44, where it hides.
        ToEvenFrame();
        Turn(180);
        Frames(1);
        EXPECT_EQ(shown(), kind.rule.evenFramesOnLowEnd) << "on an odd frame";
        Frames(1);
        EXPECT_FALSE(shown()) << "on the even frame after";
        DisableOnLowEndDevices::isLowEndDevice = false;
        Turn(0);

        // Some builders return an object below a parent. Destroying the parent takes the whole
        // structure away, so nothing of it is left ahead of the player for the next kind.
        engine::Destroy(root->transform().parent() ? &root->transform().parent()->gameObject() : root);
        Frames(1);
    }
}

}  // namespace
