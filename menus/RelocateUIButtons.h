#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

// A movable copy of one of six HUD buttons on the relocation layer: it follows one finger while pressed,
// stores where it was dropped (relative to its parent) and goes back to its starting place with the shared
// reset button. The HUD puts its real buttons at the stored places.
class RelocateUIButtons : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    KIRUE_ENTRY_POINTS(RelocateUIButtons, engine::Component)
public:
    enum class UIButtons {
        AttackButton = 0,
        DodgeButton = 1,
        SpecialAttackButton = 2,
        ElixirButton = 3,
        SwordSpecialAttackButton = 4,
        LockOnButton = 5,
    };
    static constexpr std::array<std::string_view, 6> kNames = {"AttackButton",         "DodgeButton",
                                                               "SpecialAttackButton",  "ElixirButton",
                                                               "SwordSpecialAttackButton", "LockOnButton"};
    static constexpr std::string_view NameOf(UIButtons button) { return kNames[std::size_t(button)]; }

    static constexpr std::string_view kXAxisOriginalPosition = "XAxisOriginalPosition";
    static constexpr std::string_view kYAxisOriginalPosition = "YAxisOriginalPosition";
    static constexpr std::string_view kPositionChanged = "PositionChanged";
    static constexpr std::string_view kXAxisPosition = "XAxisPosition";
    static constexpr std::string_view kYAxisPosition = "YAxisPosition";

    UIButtons UIButton = UIButtons::AttackButton;
    engine::Ref<engine::Button> ResetButton;
    bool dragging = false;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void ResetTheButtonPosition();

    void Start() override;
    void Update() override;

private:
    std::string Key(std::string_view field) const;
};

KIRUE_ENTRIES(RelocateUIButtons, KIRUE_ENTRY(RelocateUIButtons, ResetTheButtonPosition))
