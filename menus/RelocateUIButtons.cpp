#include "menus/RelocateUIButtons.h"

#include "app/StoredValues.h"
#include "platform/input/Input.h"
#include "platform/store/Prefs.h"

using engine::Prefs;

namespace {

constexpr std::string_view kOwner = "RelocateUIButtons";

}  // namespace

std::string RelocateUIButtons::Key(std::string_view field) const { return engine::Str(NameOf(UIButton), field); }

void RelocateUIButtons::Start() {
    // The starting place is stored once, at the first showing ever, and never overwritten.
    const engine::Vector3 here = transform().localPosition();
    if (!Prefs::HasKey(Key(kXAxisOriginalPosition))) {
        Prefs::SetFloat(Key(kXAxisOriginalPosition), here.x);
        Prefs::SetFloat(Key(kYAxisOriginalPosition), here.y);
    }
    if (Prefs::GetInt(Key(kPositionChanged)) == 1)
        transform().SetLocalPosition({stored_values::Float(kOwner, Key(kXAxisPosition), here.x),
                                      stored_values::Float(kOwner, Key(kYAxisPosition), here.y), 0});
    // Every copy answers the one reset button, so one press puts all six back.
    if (engine::Button* reset = ResetButton.get()) reset->onClick.Add(this, &RelocateUIButtons::ResetTheButtonPosition);
}

void RelocateUIButtons::OnPointerDown(engine::PointerEventData&) { dragging = true; }

void RelocateUIButtons::OnPointerUp(engine::PointerEventData&) {
    dragging = false;
    const engine::Vector3 at = transform().localPosition();
    Prefs::SetInt(Key(kPositionChanged), 1);
    Prefs::SetFloat(Key(kXAxisPosition), at.x);
    Prefs::SetFloat(Key(kYAxisPosition), at.y);
}

// The copy follows one finger only: a second finger on the screen holds it where it is.
void RelocateUIButtons::Update() {
    if (!dragging || engine::Input::touchCount() != 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    transform().SetPosition({touch.position.x, touch.position.y, 0});
}

void RelocateUIButtons::ResetTheButtonPosition() {
    if (Prefs::GetInt(Key(kPositionChanged)) != 1) return;
    const engine::Vector3 here = transform().localPosition();
    transform().SetLocalPosition({stored_values::Float(kOwner, Key(kXAxisOriginalPosition), here.x),
                                  stored_values::Float(kOwner, Key(kYAxisOriginalPosition), here.y), 0});
    Prefs::SetInt(Key(kPositionChanged), 0);
}
