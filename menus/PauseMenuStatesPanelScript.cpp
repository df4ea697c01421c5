/*
 * Shows the stored player statistics as numbers and explains the tapped one in a shared
 * description text. Start runs the fill, which may be called again at any time to refresh the
 * numbers; the button handlers are attached during the first fill only. Each handler passes its
 * fixed sentence to one common method that plays the click and replaces the description. The level
 * and the five core statistics are shown without a button of their own.
 */
#include "menus/PauseMenuStatesPanelScript.h"

#include "app/StoredValues.h"

namespace {

constexpr std::string_view kOwner = "PauseMenuStatesPanelScript";

}  // namespace

void PauseMenuStatesPanelScript::Start() { SetPlayerStates(); }

// Can be repeated: the numbers are read anew on each call, while everything below the handler
// check happens once per component.
void PauseMenuStatesPanelScript::SetPlayerStates() {
    // Fetched before any handler can be attached, since the handlers play their click through it.
    // Without an audio source the page still works, silently.
    audioSource = GetComponent<engine::AudioSource>();
    // Each row ties a stored key to the text that shows it, by reference, so the component's own
    // fields are used. The keys must match the stored ones letter for letter, including the
    // spelling Mulitplier: a corrected spelling would read another key and show 0. A new statistic
    // needs a row here and, if it is to be explained, one in the table below.
    const struct {
        std::string_view key;
        engine::Ref<engine::Text>& text;
    } values[] = {
        {"PlayerLevel", PlayerLevelText},
        {"CoreStatHealth", HealthText},
        {"CoreStatSkills", SkillsText},
        {"CoreStatAwareness", AwarenessText},
        {"CoreStatBody", BodyText},
        {"CoreStatLuck", LuckText},
        {"MaxHealth", MaxHealthText},
        {"AttackPower", AttackPowerText},
        {"Mana", ManaText},
        {"ManaPerHit", ManaPerHitText},
        {"UramiMulitplier", UramiMultiplierText},
        {"UramiDeathStabMulitplier", UramiMultiplierDeathStabText},
        {"ElixirDuration", ElixirDurationText},
        {"SatchelCapacity", SatchelCapacityText},
        {"EnemyVulnerableState", EnemyVulnerableStateText},
        {"PerfectDodgeWindow", PerfectDodgeTimingText},
        {"CommonTreasureChances", CommonTreasureChancesText},
        {"EnemyLootChances", EnemyLootChancesText},
        {"RareItemsLootChances", RareItemLootChancesText},
    };
    // A missing key shows 0 and creates nothing.
    for (const auto& value : values)
        if (engine::Text* text = value.text.get()) text->text = engine::Str(stored_values::Int(kOwner, value.key, 0));

    // Once: every fill of the main menu's copy would otherwise add a handler, and a tap would sound once more.
    if (m_handlersAttached) return;
    // Set before the loop and for the component as a whole, so a button still unassigned at the
    // first fill gets no handler from a later one.
    m_handlersAttached = true;
    // Pairs each button with a member function, which lets one loop attach them all. The handlers
    // share the same signature, without parameters, so the tapped statistic is known only by which
    // function runs.
    const struct {
        engine::Ref<engine::Button>& button;
        void (PauseMenuStatesPanelScript::*handler)();
    } descriptions[] = {
        {MaxHealthButton, &PauseMenuStatesPanelScript::ShowMaxHealthDescription},
        {AttackPowerButton, &PauseMenuStatesPanelScript::ShowAttackPowerDescription},
        {ManaButton, &PauseMenuStatesPanelScript::ShowManaDescription},
        {ManaPerHitButton, &PauseMenuStatesPanelScript::ShowManaPerHitDescription},
        {UramiMultiplierButton, &PauseMenuStatesPanelScript::ShowUramiMultiplierDescription},
        {UramiMultiplierDeathStabButton, &PauseMenuStatesPanelScript::ShowUramiMultiplierDeathStabDescription},
        {ElixirDurationButton, &PauseMenuStatesPanelScript::ShowElixirDurationDescription},
        {SatchelCapacityButton, &PauseMenuStatesPanelScript::ShowSatchelCapacityDescription},
        {EnemyVulnerableStateButton, &PauseMenuStatesPanelScript::ShowEnemyVulnerableStateDescription},
        {PerfectDodgeTimingButton, &PauseMenuStatesPanelScript::ShowPerfectDodgeTimingDescription},
        {CommonTreasureChancesButton, &PauseMenuStatesPanelScript::ShowCommonTreasureChancesDescription},
        {EnemyLootChancesButton, &PauseMenuStatesPanelScript::ShowEnemyLootChancesDescription},
        {RareItemLootChancesButton, &PauseMenuStatesPanelScript::ShowRareItemLootChancesDescription},
    };
    // Empty button references are skipped, and the remaining rows are still attached.
    for (const auto& description : descriptions)
        if (engine::Button* button = description.button.get()) button->onClick.Add(this, description.handler);
}

// The common end of every description handler. Sound and text are independent: a missing audio
// source does not stop the text, and a missing text does not stop the sound.
void PauseMenuStatesPanelScript::Describe(std::string_view text) {
    if (engine::AudioSource* source = audioSource.get()) {
        // The clip is assigned before Play because the source plays whatever clip it holds at that
        // moment. It is set on each tap, so another clip put on the same source in between does
        // not replace the click.
        source->clip = StatClickSound;
        source->Play();
    }
    if (engine::Text* description = DescriptionText.get()) description->text = text;
}

// This and the following handlers pass string literals, which live as long as the program, so the
// view handed to Describe cannot dangle.
void PauseMenuStatesPanelScript::ShowMaxHealthDescription() { Describe("Hunter's maximum health."); }
void PauseMenuStatesPanelScript::ShowAttackPowerDescription() {
    Describe("Attack Power refers to how much basic damage you deal to enemies.");
}
// The 5 is part of the sentence and is not read from the stored values; a change to the number of
// mana blocks has to be repeated here. The line break splits the description into two lines.
void PauseMenuStatesPanelScript::ShowManaDescription() {
    Describe("How many blocks of Mana you can use.\nTotal blocks are 5.");
}
void PauseMenuStatesPanelScript::ShowManaPerHitDescription() {
    Describe("The amount of Mana you gain on hitting an enemy.");
}
void PauseMenuStatesPanelScript::ShowUramiMultiplierDescription() {
    Describe("Increases the Urami you gain from defeated enemies.");
}
void PauseMenuStatesPanelScript::ShowUramiMultiplierDeathStabDescription() {
    Describe("Increases the Urami you gain from enemies defeated with DeathStab.");
}
void PauseMenuStatesPanelScript::ShowElixirDurationDescription() {
    Describe("The duration in which Elixir's effect lasts on hunter.");
}
void PauseMenuStatesPanelScript::ShowSatchelCapacityDescription() {
    Describe("Total amount of quantifiable items you can keep.");
}
// The sentence explains the statistic in general and does not include its current value, which
// stands in the number text filled by SetPlayerStates.
void PauseMenuStatesPanelScript::ShowEnemyVulnerableStateDescription() {
    Describe("The percentage of health at which enemy is open to DeathStab.");
}
void PauseMenuStatesPanelScript::ShowPerfectDodgeTimingDescription() {
    Describe("Increases the opening time in which you can perfect dodge enemies attacks.");
}
void PauseMenuStatesPanelScript::ShowCommonTreasureChancesDescription() {
    Describe("Increases the chances of finding common treasure through out the world.");
}
void PauseMenuStatesPanelScript::ShowEnemyLootChancesDescription() {
    Describe("Increases the chances of defeated enemies dropping loot.");
}
void PauseMenuStatesPanelScript::ShowRareItemLootChancesDescription() {
    Describe("Increases the chances of rare items in loot dropped from defeated enemies.");
}
