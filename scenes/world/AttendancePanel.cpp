// The attendance calendar: its menu button and the panel with the fifteen days (tick, claim effect and glow
// each), the two progress sliders, the cross, the claim button whose label counts down and the double button.
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "scenes/UiBuild.h"
#include "scenes/world/RewardPanelParts.h"
#include "world/AttendanceRewards.h"

using engine::Color;

namespace reward_panels {

namespace {

// Builds the attendance calendar and stores the parts the game code needs in an AttendanceRewards
// component on the rewards object, which is added first so that there is somewhere to put them.
// Parents are made before children, because each helper needs a transform to hang its object from.
// The per-day lists are filled in one loop, so the same index means the same day in each.
// ProgressSlider makes bars that ignore touch and move by code. The menu button hangs from the
// menu and not from the panel, so it stays visible when the finished panel is switched off at the
// end.
engine::Slider* ProgressSlider(const std::string& name, engine::Transform& parent, engine::Vector2 position,
                               float width, float maximum) {
    auto& object = ui_build::RectObject(name, parent, position, {width, 20});
    ui_build::AddImage(object, Color(1, 1, 1, 0.2f), false);
    auto* slider = object.AddComponent<engine::Slider>();
    slider->interactable = false;
    slider->SetMaxValue(maximum);
    return slider;
}

}  // namespace

void AddAttendance(engine::GameObject& rewards, engine::Transform& menu, engine::Transform& panels) {
    auto& attendance = *rewards.AddComponent<AttendanceRewards>();
    attendance.MenuButton = ui_build::AddButton("AttendanceMenuButton", menu, {-1000, 100}, {160, 160}, "CALENDAR");

    auto& panel = ui_build::FullScreenObject("AttendancePanel", panels);
    attendance.AttendancePanel = panel;
    engine::Transform& at = panel.transform();
    // While a claim is due it takes every tap: the background then closes nothing.
    attendance.BackgroundPanel = Background("AttendanceBackgroundPanel", at);
    auto& frame = ui_build::RectObject("AttendanceFrame", at, {0, 0}, {1800, 900});
    ui_build::AddImage(frame, kPanelColour);
    Label("AttendanceHeading", frame.transform(), {0, 390}, {900, 70}, "DAILY ATTENDANCE", 44);
    attendance.CrossButton = ui_build::AddButton("CrossButton", frame.transform(), {830, 380}, {110, 110}, "X");

    // Days 1 to 7 on the upper row, 8 to 15 on the lower.
    for (int day = 0; day < AttendanceRewards::kDays; ++day) {
        // Both rows are centred on zero with a step of 230. Day index 6 gives column 6 and x =
        // -690 + 1380 = 690, the right end of the upper row; index 7 starts the lower row at -805,
        // and index 14 ends it at 805.
        const bool upper = day < 7;
        const int column = upper ? day : day - 7;
        const float x = upper ? -690.f + 230.f * float(column) : -805.f + 230.f * float(column);
        auto& cell = ui_build::RectObject(engine::Str("AttendanceDay", day), frame.transform(), {x, upper ? 170.f : -90.f},
                                          {200, 200});
        ui_build::AddImage(cell, Color(1, 1, 1, 0.08f), false);
        const AttendanceRewards::DayReward reward = AttendanceRewards::kDayRewards[std::size_t(day)];
        // Object names and table lookups count from 0, the printed label from 1: index 0 reads
        // "DAY 1".
        Label(engine::Str("AttendanceDayText", day), cell.transform(), {0, 70}, {190, 40}, engine::Str("DAY ", day + 1), 26);
        Picture(engine::Str("AttendanceDayItem", day), cell.transform(), {0, 0}, {110, 110})->sprite =
            engine::MakeSprite(std::string(loot::Name(reward.kind)));
        Label(engine::Str("AttendanceDayQuantity", day), cell.transform(), {0, -70}, {190, 40},
              std::to_string(reward.quantity), 26);
        // The position in this list is the day index, so the loop must run upwards from 0 and add
        // exactly one entry per day to each of the three lists.
        attendance.TicksImage.push_back(
            &Picture(engine::Str("AttendanceTick", day), cell.transform(), {70, 70}, {50, 50}, Color::Green())->gameObject());
        attendance.VFXS.push_back(&Picture(engine::Str("AttendanceDayVFX", day), cell.transform(), {0, 0}, {200, 200},
                                           Color(1, 0.9f, 0.4f, 0.4f))
                                       ->gameObject());
        attendance.SelectedGlows.push_back(&Picture(engine::Str("AttendanceSelectedGlow", day), cell.transform(),
                                                    {0, 0}, {220, 220}, Color(1, 1, 0.6f, 0.3f))
                                                ->gameObject());
    }
    // A slider's maximum is the number of steps between its row's days: 6 steps of 230 make the
    // width 1380, and 7 make 1610. One unit of value therefore moves the fill by one day column.
    attendance.Sliders = {ProgressSlider("AttendanceSlider0", frame.transform(), {0, 290}, 1380, 6),
                          ProgressSlider("AttendanceSlider1", frame.transform(), {0, 30}, 1610, 7)};

    auto* claim = NamedButton("ClaimButton", frame.transform(), {-260, -340}, {440, 130}, "", "timerText");
    attendance.ClaimButton = claim;
    // The countdown text is fetched as the button's first child, so nothing may be placed before
    // the label inside the claim button.
    attendance.timerText = claim->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    attendance.DoubleRewardButton =
        ui_build::AddButton("DoubleRewardButton", frame.transform(), {260, -340}, {440, 130}, "CLAIM x2");
    panel.SetActive(false);
}

}  // namespace reward_panels
