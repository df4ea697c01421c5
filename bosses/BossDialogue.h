#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/core/Engine.h"

namespace engine {
class CanvasGroup;
class Motor;
class Text;
}  // namespace engine
class BaseBossAI;

// The dialogue a boss holds with the player before their first fight (Surdoi Mi's second phase, the final
// boss): the player's camera goes to its dialogue state, locked; the player is turned to the boss and stopped;
// the HUD makes way for the boss's panel, which fades in over about half a second, and the first line shows at
// once. Each Next shows the following line, counting `NumberOfDialogues` down; the count's last step (1), or a
// skip, ends it: the default camera, movement back, the panel faded out over about a second, then the boss's
// done key stored and its fight started.
//
// A dialogue ends once: Next or Skip before it is open or after its end does nothing, so the fight never starts
// twice.
class BossDialogue {
public:
    static constexpr std::string_view kDialoguesCamera = "DialoguesCamera";

    struct Panel {
        engine::Ref<engine::GameObject> canvas;
        engine::Ref<engine::Text> text;
        engine::Ref<engine::CanvasGroup> group;
    };

    // `lines` in the order shown: the first for n = lines.size() + 1 down to the last for n = 2; n = 1 ends.
    // `doneKey` is stored as 1 when the dialogue has ended.
    BossDialogue(std::span<const std::string_view> lines, std::string_view doneKey)
        : m_lines(lines), m_doneKey(doneKey) {}

    // The opening; `fightStart` runs once, at the end of the fade-out.
    void Open(BaseBossAI& boss, engine::Motor* player, Panel panel, int& numberOfDialogues,
              std::function<void()> fightStart);
    // n = the count, then the count goes down by one: n above 1 shows its line, 1 ends, 0 or less does nothing.
    void Next();
    // The count to 0 and the end at once.
    void Skip();

    bool isOpen() const { return m_state == State::Open; }
    bool ended() const { return m_state == State::Ended; }
    // The line of n, empty outside the table.
    std::string_view LineOf(int n) const;

private:
    enum class State { Closed, Open, Ended };

    void End();
    engine::GameObject* HudRoot() const;
    engine::Routine FadeIn();
    engine::Routine FadeOut();

    std::span<const std::string_view> m_lines;
    std::string_view m_doneKey;
    State m_state = State::Closed;
    // The boss that owns this dialogue and its count: both live as long as it does.
    BaseBossAI* m_boss = nullptr;
    int* m_count = nullptr;
    engine::Ref<engine::Motor> m_player;
    Panel m_panel;
    std::function<void()> m_fightStart;
    engine::Routine m_fade;
};
