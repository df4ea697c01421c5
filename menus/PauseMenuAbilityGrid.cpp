// The pause menu's sword special-attack grid: one row per level from 10 to the highest requirement with the
// attacks of all three kinds that unlock there (only the opened kind's can be tapped), a level bar that grows
// down the rows to the level the Urami in hand could buy, and the info panel that equips an attack.
#include <algorithm>
#include <cmath>

#include "app/StoredValues.h"
#include "app/UramiAndShinju.h"
#include "menus/PauseMenu.h"
#include "menus/PauseMenuAbilityItemBlock.h"
#include "menus/PauseMenuItemTexts.h"
#include "platform/ui/RectTransform.h"
#include "player/SwordSpecialAttacks.h"

using Type = WeaponManager::WeaponType;

namespace {

// Serves both as the owner under which the player level is read from the stored values and as the
// prefix of the log lines, so renaming it would also change where the level is looked up.
constexpr std::string_view kOwner = "PauseMenu";
constexpr std::string_view kPlayerLevel = "PlayerLevel";
// The grid's first row and the lower bound of the level bar's clamp; the two have to agree,
// because the bar measures its length from rows that exist.
constexpr int kFirstGridLevel = 10;
constexpr float kBarSeconds = 1.58f;
constexpr engine::Color kLockedLevel{1, 1, 1, 1};
constexpr engine::Color kReachedLevel{1, 0.92156863f, 0.015686275f, 1};
// The bar's fill shows its tip as its fourth child; a row's marker is the first child of its second.
constexpr int kTipChild = 3;
constexpr int kMarkerHolderChild = 1;
// The position in this array is the column a kind's cells stand in: Sword 0, GreatSword 1,
// TwinSwords 2. Each entry needs a case in Requirements, whose result is dereferenced in the loops
// without a test.
constexpr Type kKinds[] = {Type::Sword, Type::GreatSword, Type::TwinSwords};
// In cell widths.
constexpr float kCellColumnSpacing = 1.5f;

// The table is indexed by the attack's number within its kind. Kinds without special attacks give
// null. ManaCosts handles the same kinds, so a caller that has tested one result for null has
// tested both.
const SwordSpecialAttacks::Table* Requirements(Type kind) {
    switch (kind) {
        case Type::Sword: return &SwordSpecialAttacks::SwordSpecialAttackLevelRequirement;
        case Type::GreatSword: return &SwordSpecialAttacks::GreatSwordSpecialAttackLevelRequirement;
        case Type::TwinSwords: return &SwordSpecialAttacks::DualSwordSpecialAttackLevelRequirement;
        default: return nullptr;
    }
}

const SwordSpecialAttacks::Table* ManaCosts(Type kind) {
    switch (kind) {
        case Type::Sword: return &SwordSpecialAttacks::SwordSpecialAttackManaCost;
        case Type::GreatSword: return &SwordSpecialAttacks::GreatSwordSpecialAttackManaCost;
        case Type::TwinSwords: return &SwordSpecialAttacks::DualSwordSpecialAttackManaCost;
        default: return nullptr;
    }
}

// Reads the shared equipped attack of the kind at the moment of the call. The info panel compares
// this text with the tapped cell's name to choose between Equip and Unequip.
std::string_view EquippedAttackName(Type kind) {
    switch (kind) {
        case Type::Sword: return SwordSpecialAttacks::NameOf(SwordSpecialAttacks::swordSpecialAttack);
        case Type::GreatSword: return SwordSpecialAttacks::NameOf(SwordSpecialAttacks::greatSwordSpecialAttack);
        case Type::TwinSwords: return SwordSpecialAttacks::NameOf(SwordSpecialAttacks::dualSwordSpecialAttack);
        default: return {};
    }
}

// With no level stored the result is 0, which leaves each row of the grid unreached.
int StoredPlayerLevel() { return stored_values::Int(kOwner, kPlayerLevel, 0); }

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->text = std::move(value);
}

float LocalY(const engine::GameObject& object) { return object.transform().localPosition().y; }

// Changes the height alone; the width is read back and kept.
void SetHeight(engine::RectTransform& rect, float height) { rect.SetSizeDelta({rect.sizeDelta().x, height}); }

}  // namespace

// ---- building the grid -------------------------------------------------------------------------------------------------

void PauseMenu::OnEquipmentAbilitiesPanelOpen(Type weaponType) {
    // The Equip button's parent is the info panel. It stays hidden until a cell is tapped, because
    // before that there is no attack for it to describe.
    if (engine::Button* equip = AbilitiesInfoPanelEquipButton.get())
        if (engine::Transform* panel = equip->transform().parent()) panel->gameObject().SetActive(false);
    PlayClickSound();
    const int level = StoredPlayerLevel();
    if (engine::GameObject* overview = EquipmentPanel.get()) overview->SetActive(false);
    if (engine::GameObject* grid = EquipmentAbilitiesListPanel.get()) grid->SetActive(true);

    // Starts from 0 on each opening, so the result comes only from the three tables as they stand
    // now.
    MaxAbilitiesLevelRequirement = 0;
    for (Type kind : kKinds)
        for (int requirement : *Requirements(kind)) MaxAbilitiesLevelRequirement = std::max(MaxAbilitiesLevelRequirement, requirement);
    // One entry more than the highest level, so that a row's index is its level: with a highest
    // requirement of 30 there are 31 entries, and rows fill 10 to 30. Assigning also drops the
    // references to the rows of the previous opening.
    AllAbilitiesLevelGrid.assign(std::size_t(MaxAbilitiesLevelRequirement + 1), {});

    engine::GameObject* content = EquipmentAbilitiesListScrollViewContent.get();
    if (content) {
        // The rows are collected first and removed afterwards, because detaching a row changes the
        // child list this loop walks through.
        std::vector<engine::GameObject*> old;
        for (const auto& child : content->children()) {
            const std::string& name = child->name();
            // The bar's two parts live among the rows in the same content and are told apart by
            // name. They must survive the clearing, since they are not created again.
            const bool bar = (AbilitiesPanelLevelBarInner && name == AbilitiesPanelLevelBarInner->gameObject().name()) ||
                             (AbilitiesPanelLevelBarOuter && name == AbilitiesPanelLevelBarOuter->gameObject().name());
            if (!bar) old.push_back(child.get());
        }
        for (engine::GameObject* row : old) {
            row->SetActive(false);
            row->transform().SetParent(nullptr, false);
            engine::Destroy(row);
        }
    }
    // Cleared before the test for missing templates, so that even an early return leaves no
    // selection images of removed rows behind.
    AllItemBlocksSelectedImages.clear();
    if (!content || !AbilitiesLevelGrid || !AbilitiesItemBlock) {
        engine::Log::Warning(kOwner, ": the special-attack grid's content or templates are missing.");
        return;
    }

    int placed = 0;
    // The position counter advances even when a row could not be created, so a row's place depends
    // only on its level: level 12 stands two row heights below the template's place.
    for (int i = kFirstGridLevel; i <= MaxAbilitiesLevelRequirement; ++i, ++placed) {
        engine::GameObject* row = engine::Instantiate(AbilitiesLevelGrid, &content->transform());
        if (!row) continue;
        row->SetName(engine::Str("AbilitiesLevelRow", i));
        AllAbilitiesLevelGrid[std::size_t(i)] = row;
        // The rows stand one under the other from the template's place.
        if (auto* rect = row->GetComponent<engine::RectTransform>()) {
            const engine::Vector2 at = rect->anchoredPosition();
            rect->SetAnchoredPosition({at.x, at.y - float(placed) * rect->sizeDelta().y});
        }
        // Looked up before any cell is added to the row, so the text found is the level label and
        // not a cell's name.
        if (auto* label = row->GetComponentInChildren<engine::Text>(true)) {
            label->text = engine::Str("LEVEL ", i);
            // A level equal to the row's counts as reached.
            label->color = level < i ? kLockedLevel : kReachedLevel;
        }
        for (int column = 0; column < int(std::size(kKinds)); ++column) {
            const Type kind = kKinds[column];
            const SwordSpecialAttacks::Table& requirements = *Requirements(kind);
            for (int j = 0; j < SwordSpecialAttacks::kChoiceCount; ++j) {
                // Requirements are matched exactly, so an attack gets its cell in the row of its
                // own level. One that requires less than 10 matches no row and gets no cell.
                if (requirements[std::size_t(j)] != i) continue;
                const std::string_view attack = item_texts::SwordAttackName(kind, j);
                engine::GameObject* cell = engine::Instantiate(AbilitiesItemBlock, &row->transform());
                if (!cell) continue;
                cell->SetName(engine::Str("AbilityCell", WeaponManager::NameOf(kind), attack));
                // Each kind's cells stand in its own column of the row.
                if (auto* rect = cell->GetComponent<engine::RectTransform>())
                    rect->SetAnchoredPosition({float(column) * kCellColumnSpacing * rect->sizeDelta().x, 0});
                auto* block = cell->GetComponent<PauseMenuAbilityItemBlock>();
                if (!block) continue;
                SetAbilityBlockAccordingToAbilityIndex(j, kind, *block);
                // Cells of all three kinds enter the list, including those that are made
                // untappable just below.
                AllItemBlocksSelectedImages.push_back(block->SelectedImage);
                auto* button = cell->GetComponent<engine::Button>();
                if (!button) continue;
                if (kind != weaponType) {
                    button->interactable = false;
                    continue;
                }
                // The tap comes long after this loop, so the image is held as a reference and
                // resolved only then. The attack's name is captured as a view, so the text behind
                // it has to outlive the cell.
                engine::Ref<engine::Image> selected = block->SelectedImage;
                button->onClick.Add(block, std::function<void()>([this, weaponType, attack, j, selected] {
                                        OnSwordAbilitiesItemBlockClicked(weaponType, attack, j, selected.get());
                                    }));
            }
        }
    }
    // A grid opened again starts its bar again.
    StopRoutine(m_levelBar);
    // Started last, because the routine takes its measurements from the rows entered above.
    m_levelBar = StartRoutine(InitializeLevelBar());
}

void PauseMenu::SetAbilityBlockAccordingToAbilityIndex(int AbilityIndex, Type weaponType,
                                                       PauseMenuAbilityItemBlock& itemBlock) {
    engine::Image* image = itemBlock.Image.get();
    // The name is written only after the picture was set, so a failed picture lookup leaves the
    // block's name as it was.
    if (!image || !image->SetSpriteByName(AllSwordAbilitiesSprites, item_texts::SwordAttackPicture(weaponType, AbilityIndex)))
        return;
    if (engine::Text* name = itemBlock.Name.get()) name->text = item_texts::SwordAttackName(weaponType, AbilityIndex);
}

// ---- the level bar -----------------------------------------------------------------------------------------------------

engine::Routine PauseMenu::InitializeLevelBar() {
    // The new rows are placed by the end of the frame.
    co_await engine::EndOfFrame();
    const int level = StoredPlayerLevel();
    engine::Log::Info("Level bar initialization...");
    const int highest = MaxAbilitiesLevelRequirement;
    engine::RectTransform* outer = AbilitiesPanelLevelBarOuter.get();
    // The reference is kept across the waits and resolved anew in each frame, since the bar may be
    // gone by the time the routine resumes.
    const engine::Ref<engine::RectTransform> bar = AbilitiesPanelLevelBarInner;
    engine::RectTransform* inner = bar.get();
    // Gives null both for a level outside the list and for a row that was never created.
    const auto rowAt = [this](int i) -> engine::GameObject* {
        return i >= 0 && i < int(AllAbilitiesLevelGrid.size()) ? AllAbilitiesLevelGrid[std::size_t(i)].get() : nullptr;
    };
    engine::GameObject* top = rowAt(highest);
    // The test of the highest level also protects the clamp below, whose lower bound must not
    // exceed its upper one.
    if (!outer || !inner || !top || highest < kFirstGridLevel) co_return;
    // Y grows upwards, so the lower row's value is subtracted: an outer bar at -50 and a last row
    // at -2050 give a height of 2000.
    SetHeight(*outer, LocalY(outer->gameObject()) - LocalY(*top));

    // The bar reads only rows that exist (10 to the highest), and measures the Urami toward the next level only
    // when that level has a price.
    const int combined = level + UramiAndShinju::ShinjuAvailableForConversion;
    // The row the bar reaches in full. Level 12 with 3 Shinju available gives 15; with a highest
    // level of 30 the bar is not full and goes on from row 15 towards row 16.
    const int r = std::clamp(combined, kFirstGridLevel, highest);
    const bool full = combined >= highest;
    const float innerY = LocalY(inner->gameObject());
    float length = innerY - LocalY(*rowAt(full ? highest : r));
    if (!full) {
        // The part of the way to the next row follows the remaining Urami: with a price of 200, 50
        // remaining and rows 100 apart, the bar gains 25. The division is done in floats, as whole
        // numbers would give 0 here.
        const int price = UramiAndShinju::UramiRequiredForLevel(combined + 1);
        if (price > 0 && rowAt(r + 1))
            length += std::fabs(LocalY(*rowAt(r + 1)) - LocalY(*rowAt(r))) *
                      (float(UramiAndShinju::RemainingUrami) / float(price));
    }

    float t = 0;
    // Height follows time in a straight line: 0 in the first pass, half the length after 0.79 s.
    while (t <= kBarSeconds) {
        inner = bar.get();
        if (!inner) co_return;
        // The tip is optional; without it the bar still grows but no markers are lit.
        engine::Transform* tip = inner->transform().childCount() > kTipChild ? inner->transform().GetChild(kTipChild) : nullptr;
        SetHeight(*inner, std::fabs(std::clamp(t / kBarSeconds, 0.f, 1.f) * length));
        if (tip) {
            // Synced after the new height is set and before the position is read, so that the
            // comparison uses the tip's place in this frame.
            if (auto* tipRect = tip->gameObject().GetComponent<engine::RectTransform>()) tipRect->Sync();
            const float tipY = tip->position().y;
            for (int i = kFirstGridLevel; i <= highest; ++i) {
                engine::GameObject* row = rowAt(i);
                if (!row || row->transform().childCount() <= kMarkerHolderChild) continue;
                engine::Transform& holder = *row->transform().GetChild(kMarkerHolderChild);
                if (holder.childCount() == 0) continue;
                engine::Transform& marker = *holder.GetChild(0);
                // World positions are compared because tip and marker have different parents.
                // Lower means smaller, so a marker lights once the tip has passed below it.
                // Nothing here switches one off again; reopening the grid brings fresh rows.
                if (!(tipY < marker.position().y)) continue;
                marker.gameObject().SetActive(true);
                // Label and marker holder make two children, so a third means the row has at least
                // one attack. When the bar is full, passed rows without attacks are left out here
                // and keep their label's state.
                if (!full || row->transform().childCount() >= 3) row->transform().GetChild(0)->gameObject().SetActive(true);
            }
        }
        co_await engine::NextFrame();
        // Unscaled time is essential: at time scale 0 the scaled delta is 0, and the loop would
        // never end.
        t += engine::Time::unscaledDeltaTime();
    }
    // The last pass usually falls short of 1.58 s, so the exact final height is set once more.
    if ((inner = bar.get())) SetHeight(*inner, std::fabs(length));
}

// ---- the info panel ------------------------------------------------------------------------------------------------------

void PauseMenu::OnSwordAbilitiesItemBlockClicked(Type weaponType, std::string_view abilityName, int AbilityIndex,
                                                 engine::Image* itemBlockSelectedImage) {
    if (engine::Button* equip = AbilitiesInfoPanelEquipButton.get())
        if (engine::Transform* panel = equip->transform().parent()) panel->gameObject().SetActive(true);
    PlayClickSound();
    Highlight(itemBlockSelectedImage);
    const std::string preview = engine::Str(WeaponManager::NameOf(weaponType), abilityName);
    // The match is exact, so at most the previews of this name stay on; if none has it, all are
    // switched off.
    for (const engine::Ref<engine::GameObject>& gif : AllSwordAbilitiesGIFObjects)
        if (engine::GameObject* g = gif.get()) g->SetActive(g->name() == preview);

    const SwordSpecialAttacks::Table* costs = ManaCosts(weaponType);
    const SwordSpecialAttacks::Table* requirements = Requirements(weaponType);
    // For another kind or an index outside the table, only the kind is remembered; texts, buttons
    // and selected attacks stay as they were.
    if (!costs || AbilityIndex < 0 || AbilityIndex >= SwordSpecialAttacks::kChoiceCount) {
        CurrentSelectedWeaponType = weaponType;
        return;
    }
    const int mana = (*costs)[std::size_t(AbilityIndex)];
    const int requirement = (*requirements)[std::size_t(AbilityIndex)];
    SetText(AbilitiesInfoPanelManaRequiredText, engine::Str(mana));
    SetText(AbilitiesInfoPanelLevelRequiredText, engine::Str(requirement));
    // Doubles with each point of mana from 3 upwards: 3 gives 5, 4 gives 10, 5 gives 20. Below 3
    // it is 0, which also keeps the shift from being negative.
    SetText(AbilitiesInfoPanelAwarenessRequiredText, engine::Str(mana >= 3 ? 5 * (1 << (mana - 3)) : 0));

    // Exactly one of the three buttons is shown. Locked wins over equipped, and a level equal to
    // the requirement already unlocks the attack.
    const bool locked = StoredPlayerLevel() < requirement;
    const bool equipped = !locked && abilityName == EquippedAttackName(weaponType);
    Show(AbilitiesInfoPanelLockedButton, locked);
    Show(AbilitiesInfoPanelUnequipButton, equipped);
    Show(AbilitiesInfoPanelEquipButton, !locked && !equipped);

    // Each kind keeps its own selection, so a tap in one kind's grid leaves the other two
    // unchanged. The last branch can only be TwinSwords, as other kinds have returned above.
    if (weaponType == Type::Sword) currentSelectedSwordSpecialAttack = AbilityIndex;
    else if (weaponType == Type::GreatSword) currentSelectedGreatSwordSpecialAttack = AbilityIndex;
    else currentSelectedDualSwordsSpecialAttack = AbilityIndex;
    // The Equip and Unequip handlers take no arguments and read the kind from here, so a tap has
    // to come before them.
    CurrentSelectedWeaponType = weaponType;
}

void PauseMenu::OnAbilitiesInfoPanelEquipButtonClick() {
    engine::GameObject* player = Player.get();
    // The selections of all three kinds are passed along with the kind last tapped. Mind the
    // order, Sword, Dual, Great, which differs from the grid's columns.
    if (auto* attacks = player ? player->GetComponent<SwordSpecialAttacks>() : nullptr)
        attacks->EquipAbility(CurrentSelectedWeaponType,
                              SwordSpecialAttacks::SwordSpecialAttack(currentSelectedSwordSpecialAttack),
                              SwordSpecialAttacks::DualSwordSpecialAttack(currentSelectedDualSwordsSpecialAttack),
                              SwordSpecialAttacks::GreatSwordSpecialAttack(currentSelectedGreatSwordSpecialAttack));
    else
        engine::Log::Warning(kOwner, ": the player's special attacks are missing.");
    Show(AbilitiesInfoPanelEquipButton, false);
    Show(AbilitiesInfoPanelUnequipButton, true);
}

// Passes None for each kind but leaves the selected indices alone, so Equip can put the same
// attack back without another tap.
void PauseMenu::OnAbilitiesInfoPanelUnequipButtonClick() {
    engine::GameObject* player = Player.get();
    if (auto* attacks = player ? player->GetComponent<SwordSpecialAttacks>() : nullptr)
        attacks->EquipAbility(CurrentSelectedWeaponType, SwordSpecialAttacks::SwordSpecialAttack::None,
                              SwordSpecialAttacks::DualSwordSpecialAttack::None,
                              SwordSpecialAttacks::GreatSwordSpecialAttack::None);
    else
        engine::Log::Warning(kOwner, ": the player's special attacks are missing.");
    Show(AbilitiesInfoPanelEquipButton, true);
    Show(AbilitiesInfoPanelUnequipButton, false);
}

// Shown in place of Equip while the level is too low; pressing it changes neither selection nor
// equipment.
void PauseMenu::OnAbilitiesInfoPanelLockButtonClick() { PlayErrorSound(); }
