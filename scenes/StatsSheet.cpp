/*
 * Lays out the stats sheet from one table and fills the script's references as it goes. A row
 * pairs a field name with pointers to the script's members, so a single loop creates the widgets
 * and stores them in the right fields. Rows with a button member become clickable, the others a
 * plain label and value. The values start at "0" and the description empty; this code sets up the
 * places and leaves the contents to the script.
 */
#include "scenes/StatsSheet.h"

#include <string>

#include "menus/PauseMenuStatesPanelScript.h"
#include "platform/audio/Audio.h"
#include "scenes/UiBuild.h"

namespace ui_build {

namespace {

// Canvas pixels from the panel's centre. Columns are centred at -560, 0 and 560; the first line is
// at y 300 and the next at 256.
constexpr float kColumnWidth = 560;
constexpr float kRowHeight = 44;
constexpr float kTop = 300;

}  // namespace

PauseMenuStatesPanelScript& AddStatsSheet(engine::GameObject& panel) {
    auto* sheet = panel.AddComponent<PauseMenuStatesPanelScript>();
    auto* sound = panel.AddComponent<engine::AudioSource>();
    // Keeps the click sound's source silent when the panel is created.
    sound->playOnAwake = false;
    sheet->StatClickSound = engine::MakeAudioClip("StatClickSound", 0.2);
    engine::Transform& at = panel.transform();

    // The level and the core stats in the first column, the derived stats in the next two.
    struct Value {
        const char* field;
        engine::Ref<engine::Text> PauseMenuStatesPanelScript::*text;
        // Null marks a row without a button, which the loop tests to choose the layout.
        engine::Ref<engine::Button> PauseMenuStatesPanelScript::*button;
    };
    using S = PauseMenuStatesPanelScript;
    // The order is the layout: position alone decides column and line, so an entry inserted among
    // the first six pushes the last of them into the second column.
    const Value values[] = {
        {"PlayerLevel", &S::PlayerLevelText, nullptr},
        {"Health", &S::HealthText, nullptr},
        {"Skills", &S::SkillsText, nullptr},
        {"Awareness", &S::AwarenessText, nullptr},
        {"Body", &S::BodyText, nullptr},
        {"Luck", &S::LuckText, nullptr},
        {"MaxHealth", &S::MaxHealthText, &S::MaxHealthButton},
        {"AttackPower", &S::AttackPowerText, &S::AttackPowerButton},
        {"Mana", &S::ManaText, &S::ManaButton},
        {"ManaPerHit", &S::ManaPerHitText, &S::ManaPerHitButton},
        {"UramiMultiplier", &S::UramiMultiplierText, &S::UramiMultiplierButton},
        {"UramiMultiplierDeathStab", &S::UramiMultiplierDeathStabText, &S::UramiMultiplierDeathStabButton},
        {"ElixirDuration", &S::ElixirDurationText, &S::ElixirDurationButton},
        {"SatchelCapacity", &S::SatchelCapacityText, &S::SatchelCapacityButton},
        {"EnemyVulnerableState", &S::EnemyVulnerableStateText, &S::EnemyVulnerableStateButton},
        {"PerfectDodgeTiming", &S::PerfectDodgeTimingText, &S::PerfectDodgeTimingButton},
        {"CommonTreasureChances", &S::CommonTreasureChancesText, &S::CommonTreasureChancesButton},
        {"EnemyLootChances", &S::EnemyLootChancesText, &S::EnemyLootChancesButton},
        {"RareItemLootChances", &S::RareItemLootChancesText, &S::RareItemLootChancesButton},
    };
    int row = 0;
    for (const Value& value : values) {
        const int column = row < 6 ? 0 : 1 + (row - 6) / 7;
        const int line = row < 6 ? row : (row - 6) % 7;
        const engine::Vector2 where{(float(column) - 1) * kColumnWidth, kTop - float(line) * kRowHeight};
        const std::string prefix = engine::Str("Stats", value.field);
        if (value.button) {
            // The field name becomes the button's own caption; the value is a second text, placed
            // relative to the button and not to the panel.
            engine::Button* button = AddButton(prefix + "Button", at, where, {kColumnWidth - 40, kRowHeight - 4}, value.field);
            (sheet->*value.button) = button;
            (sheet->*value.text) = AddText(RectObject(prefix + "Text", button->transform(), {kColumnWidth / 2 - 60, 0},
                                                      {100, kRowHeight - 4}),
                                           "0", 24);
        } else {
            // In column 0 the label spans x -820 to -420 and its value -390 to -290, so the two do
            // not overlap.
            AddText(RectObject(prefix + "Label", at, {where.x - 60, where.y}, {kColumnWidth - 160, kRowHeight - 4}),
                    value.field, 24);
            (sheet->*value.text) =
                AddText(RectObject(prefix + "Text", at, {where.x + kColumnWidth / 2 - 60, where.y}, {100, kRowHeight - 4}),
                        "0", 24);
        }
        ++row;
    }
    // Spans y -340 to -260, well below the lowest line at 36.
    sheet->DescriptionText = AddText(RectObject("StatsDescriptionText", at, {0, -300}, {1600, 80}), "", 26);
    return *sheet;
}

}  // namespace ui_build
