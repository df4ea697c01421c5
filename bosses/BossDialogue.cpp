/*
 * Runs one dialogue as a small state machine over a counter borrowed from the caller and two fade
 * routines started on the boss. Open keeps the boss, counter, player and callback first, because
 * the steps after it read them, then calls Next for the first line. Next and Skip both finish
 * through End, which swaps the fade-in for the fade-out. The fade-out's last steps store the done
 * key and call the callback, so the fight waits for that routine to finish.
 */
#include "bosses/BossDialogue.h"

#include "bosses/BaseBossAI.h"
#include "bosses/BossKit.h"
#include "platform/controller/MeleeInput.h"
#include "platform/controller/Motor.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "player/PlayerEvents.h"

namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

PlayerEvents* HubOf(engine::Motor* player) { return player ? player->GetComponent<PlayerEvents>() : nullptr; }

}  // namespace

std::string_view BossDialogue::LineOf(int n) const {
    // With 5 lines, n = 6 gives index 0 and n = 2 gives index 4; n = 7 gives -1, so the range is
    // checked before the cast to an unsigned index.
    const int index = int(m_lines.size()) + 1 - n;
    if (n < 2 || index < 0 || index >= int(m_lines.size())) return {};
    return m_lines[std::size_t(index)];
}

engine::GameObject* BossDialogue::HudRoot() const {
    engine::Motor* player = m_player.get();
    auto* input = player ? player->GetComponent<engine::MeleeInput>() : nullptr;
    engine::GameObject* hud = input ? input->hud.get() : nullptr;
    return hud ? &hud->transform().root().gameObject() : nullptr;
}

void BossDialogue::Open(BaseBossAI& boss, engine::Motor* player, Panel panel, int& numberOfDialogues,
                        std::function<void()> fightStart) {
    if (m_state != State::Closed) return;
    m_state = State::Open;
    m_boss = &boss;
    m_count = &numberOfDialogues;
    m_player = player;
    m_panel = std::move(panel);
    m_fightStart = std::move(fightStart);

    if (PlayerEvents* hub = HubOf(player)) {
        hub->ChangeCameraState(std::string(kDialoguesCamera), true);
        hub->ResetCamera();
    }
    if (player) boss_kit::FaceAtOnce(player->transform(), boss.transform().position());
    boss.QuickLookAtOpponent();
    if (PlayerEvents* hub = HubOf(player)) hub->DisableMovement();
    m_fade = boss.StartRoutine(FadeIn());
    Next();
}

void BossDialogue::Next() {
    if (m_state != State::Open || !m_count) return;
    // The old count picks the line and the lowered one stays in the caller's variable, which must
    // hold the number of lines plus one at opening for the dialogue to begin with the first line.
    const int n = (*m_count)--;
    if (n > 1) {
        if (engine::Text* text = m_panel.text.get()) text->text = std::string(LineOf(n));
    } else if (n == 1) {
        End();
    }
}

void BossDialogue::Skip() {
    if (m_state != State::Open || !m_count) return;
    *m_count = 0;
    End();
}

void BossDialogue::End() {
    // Leaving Open first makes later Next and Skip calls return early.
    m_state = State::Ended;
    if (PlayerEvents* hub = HubOf(m_player.get())) hub->ChangeToDefaultCameraState();
    // Both fades write the same group's alpha, so an unfinished fade-in has to stop before the
    // fade-out starts.
    m_boss->StopRoutine(m_fade);
    m_fade = m_boss->StartRoutine(FadeOut());
    if (PlayerEvents* hub = HubOf(m_player.get())) hub->EnableMovement();
    Show(HudRoot(), true);
}

engine::Routine BossDialogue::FadeIn() {
    Show(HudRoot(), false);
    Show(m_panel.canvas.get(), true);
    for (float alpha = 0; alpha <= 1; alpha += 2 * engine::Time::deltaTime()) {
        if (engine::CanvasGroup* group = m_panel.group.get()) group->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
}

engine::Routine BossDialogue::FadeOut() {
    for (float alpha = 1; alpha >= 0; alpha -= engine::Time::deltaTime()) {
        if (engine::CanvasGroup* group = m_panel.group.get()) group->SetAlpha(alpha);
        co_await engine::NextFrame();
    }
    Show(m_panel.canvas.get(), false);
    Show(HudRoot(), true);
    // Stored before the callback runs, so the fight's start already finds the key set.
    engine::Prefs::SetInt(m_doneKey, 1);
    if (m_fightStart) m_fightStart();
}
