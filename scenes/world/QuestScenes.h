#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

class GateOpenQuest;
class GateOpenSystem;
class NPC;
class StoryScrolll;
class SystemTimeBasedInteraction;
class TaguchiSenseiDialogues;

// The gates, quest givers and interactables of the levels as the scenes hold them: each builder makes its object
// where it is asked to, named as the save format and the runner expect, with its prompt (above the HUD), its
// panels and the field values the game code reads. Models, clips and effects are stand-ins known by name.
namespace quest_scenes {

struct GateLayout {
    // The gate's GateName and its object's name.
    std::string name;
    engine::Vector3 position;
    // Degrees about the up axis; the gate is crossed along its forward direction.
    float yaw = 0;
    // The level block the gate's frame goes under.
    engine::Transform* block = nullptr;
    bool big = true;
    bool locked = true;
    bool keyRequired = false;
    bool remembered = true;
    bool interstitialAd = true;
};
// A gate in its frame object ("<name>Gateway"): the solid box across the way, the two doors, the animator and
// the opening sound, the prompt "Canvas/InteractButton" and the key message "MessageCanvas".
GateOpenSystem& BuildGate(const GateLayout& layout);

struct KeeperLayout {
    engine::Vector3 position;
    float yaw = 0;
    int enemiesToKill = 3;
    std::vector<std::string> lines;
    std::string objective;
    std::string completed;
};
// "<GateName>Keeper" beside its gate: the trigger he is talked to in, the prompt "Canvas/InteractButton" and
// "DialoguePanel" with "DialogueText", "NextDialogueButton" and "SkipDialogueButton".
GateOpenQuest& BuildKeeper(GateOpenSystem& gate, const KeeperLayout& layout);

// A quest NPC on an object the caller made and named (the name is his keys' prefix): his solid body, the prompt
// and the dialogue panel as a keeper's, and the inactive "QuestOneRewardItem". His lines are the caller's.
NPC& BuildNPC(engine::GameObject& root);

// "Mentor": his body, the prompt "Canvas/InteractButton" and "Panel" with "DialogueText", "DialogueNextButton"
// and "SkipDialoguesButton".
TaguchiSenseiDialogues& BuildMentor(engine::Vector3 position, float yaw);

// A story scroll of that name: its trigger, the prompt with the ad badge and "StoryPanel" with "CloseButton".
StoryScrolll& BuildStoryScroll(const std::string& name, engine::Vector3 position);

// A time-gated object of that name with its defaults: its solid body (a breakable that the push breaks), the
// prompt with "timerText", the ad badge, the reduction pop-up and, for a strong one, the hold fill.
SystemTimeBasedInteraction& BuildTimeGatedObject(const std::string& name, engine::Vector3 position, bool strong);

}  // namespace quest_scenes

namespace templates {

// The resting introduction that the first accepted gate-keeper quest brings up: its close button
// "RestingIntroductionPanelCloseButton" removes it and lets the game run again.
engine::Template RestingIntroductionPanel();

}  // namespace templates
