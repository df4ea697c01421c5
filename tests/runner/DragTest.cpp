/*
 * Plays short scripts with the drag command on a scene built in code and checks the exit status
 * and the timeline. RunDrag hands each script to the runner together with DragScene. The widgets
 * there write their state to stored keys, which the scripts read back with expect key, so a drag
 * is judged by what the game keeps of it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "menus/RelocateUIButtons.h"
#include "platform/store/Prefs.h"
#include "runner/Runner.h"
#include "runner/Script.h"
#include "scenes/UiBuild.h"

namespace {

// One scene: a slider that stores its value, a movable copy of the attack button on a full-screen layer, and a
// button under a blocker.
engine::BuildList DragScene() {
    engine::BuildList list;
    list.Add("DragScene", [](engine::Scene&) {
        auto& canvas = ui_build::CanvasObject("Canvas", 0);
        auto& slider = ui_build::RectObject("Slider", canvas.transform(), {0, 300}, {400, 40});
        ui_build::AddImage(slider, engine::Color::White());
        auto* bar = slider.AddComponent<engine::Slider>();
        bar->SetMaxValue(100);
        // Storing each change gives the script a key to check, as the slider's value would
        // otherwise not reach it.
        bar->onValueChanged.Add(&slider, std::function<void(float)>([](float v) { engine::Prefs::SetFloat("SliderValue", v); }));

        auto& layer = ui_build::FullScreenObject("Layer", canvas.transform());
        auto& copy = ui_build::RectObject("RelocateAttackButton", layer.transform(), {0, 0}, {100, 100});
        ui_build::AddImage(copy, engine::Color::White());
        copy.AddComponent<RelocateUIButtons>()->UIButton = RelocateUIButtons::UIButtons::AttackButton;

        auto& covered = ui_build::CanvasObject("Covered", 0);
        ui_build::AddButton("CoveredButton", covered.transform(), {-600, -300}, {100, 100}, "x");
        // The blocker is added after the button at the same centre and is twice as wide and high,
        // so it covers the button fully. Its clear colour does not keep it from taking the press.
        ui_build::AddImage(ui_build::RectObject("Blocker", covered.transform(), {-600, -300}, {200, 200}), engine::Color::Clear());
    });
    return list;
}

struct DragRun {
    int status;
    std::string out;
};

DragRun RunDrag(std::string_view script) {
    runner::RunnerOptions options;
    std::ostringstream out, err;
    const int status = runner::RunScript(options, script, out, err, DragScene());
    return {status, out.str()};
}

// The slider is 400 wide with a maximum of 100, so a move of 100 adds 25 to the 50 under the
// press. The copy starts at (0, 0), so its new place equals the distance dragged, while its
// original place stays stored as 0.
TEST(Drag, MovesASliderAndARelocatableCopyAsAFingerWould) {
    // The press lands at the slider's middle (50), the finger then moves a quarter of its width to the right.
    const DragRun run = RunDrag(R"(frames 1
drag Slider 100 0
expect key SliderValue 75
drag RelocateAttackButton 100 -50 0.25
expect key AttackButtonPositionChanged 1
expect key AttackButtonXAxisPosition 100
expect key AttackButtonYAxisPosition -50
expect key AttackButtonXAxisOriginalPosition 0
)");
    EXPECT_EQ(run.status, runner::kExitOk) << run.out;
    EXPECT_NE(run.out.find("drag       Canvas/Layer/RelocateAttackButton by (100, -50)"), std::string::npos) << run.out;
}

// Letting go stores the place even when the distance is 0, so the changed flag becomes 1 with both
// axes still at 0.
TEST(Drag, AFingerDownAndUpInPlaceStoresTheUnchangedPlace) {
    const DragRun run = RunDrag(R"(frames 1
drag RelocateAttackButton 0 0 0
expect key AttackButtonPositionChanged 1
expect key AttackButtonXAxisPosition 0
)");
    EXPECT_EQ(run.status, runner::kExitOk) << run.out;
}

TEST(Drag, ASwallowedPressFailsLikeATap) {
    const DragRun run = RunDrag("frames 1\ndrag CoveredButton 10 10\n");
    EXPECT_EQ(run.status, runner::kExitFailed) << run.out;
    EXPECT_NE(run.out.find("line 2: the drag on Covered/CoveredButton was refused: swallowed by Blocker"), std::string::npos)
        << run.out;
}

TEST(Drag, AMalformedLineFailsBeforeAnyFrame) {
    // The lines have too few numbers, a word for a number, a negative third number and one number
    // too many.
    for (const char* line : {"drag Slider 10", "drag Slider ten 0", "drag Slider 10 0 -1", "drag Slider 1 2 3 4"}) {
        SCOPED_TRACE(line);
        const runner::ParsedScript parsed = runner::ParseScript(line);
        ASSERT_TRUE(parsed.error);
        EXPECT_NE(parsed.error->reason.find("drag"), std::string::npos) << parsed.error->reason;
        const DragRun run = RunDrag(line);
        EXPECT_EQ(run.status, runner::kExitFailed);
        // A parse error must stop the run before the scene is built, so no line about a loaded
        // scene may be printed.
        EXPECT_EQ(run.out.find("scene      loaded"), std::string::npos) << run.out;
    }
}

}  // namespace
