/*
 * Start hides the scene's template button and walks the three clip lists, one list per column;
 * AddButton then makes, places, labels and wires one copy per clip. Both template references must
 * be assigned, as the copy is made from one and its position is taken from the other.
 */
#include "app/developer/WeaponMasterUI.h"

#include "platform/animation/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

void WeaponMasterUI::Start() {
    if (!buttonTemplate || !buttonTemplatePrefab) {
        engine::Log::Warning("WeaponMasterUI: buttonTemplate is not assigned.");
        return;
    }
    buttonTemplate->SetActive(false);
    const std::vector<std::string>* lines[] = {&line1_anims, &line2_anims, &line3_anims};
    for (int column = 0; column < 3; ++column)
        for (std::size_t row = 0; row < lines[column]->size(); ++row) AddButton((*lines[column])[row], column, int(row));
}

void WeaponMasterUI::AddButton(const std::string& clip, int column, int row) {
    engine::GameObject* copy = engine::Instantiate(buttonTemplatePrefab, &transform());
    if (!copy) return;
    // Column 2, row 3 gives (320, -90): to the right of the template and below it.
    const engine::Vector2 offset{kColumnStep * float(column), kRowStep * float(row)};
    auto* from = buttonTemplate->GetComponent<engine::RectTransform>();
    if (auto* rect = copy->GetComponent<engine::RectTransform>(); rect && from)
        rect->SetAnchoredPosition(from->anchoredPosition() + offset);
    else
        copy->transform().SetPosition(buttonTemplate->transform().position() + engine::Vector3{offset.x, offset.y, 0});

    std::string label = clip;
    // An empty search string would match without erasing anything, and the loop would never end.
    if (!replaceName.empty())
        for (auto at = label.find(replaceName); at != std::string::npos; at = label.find(replaceName, at))
            label.erase(at, replaceName.size());
    if (auto* text = copy->GetComponentInChildren<engine::Text>(true)) text->text = label;
    // The handler keeps its own copy of the full clip name, since Play needs the untrimmed one.
    if (auto* button = copy->GetComponent<engine::Button>())
        button->onClick.Add(this, std::function<void()>([this, clip] {
                                if (!previewAnim) return;
                                previewAnim->Rebind();
                                previewAnim->Play(clip);
                            }));
    copy->SetActive(true);
}
