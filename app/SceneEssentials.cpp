/*
 * Prepares a level in one pass from Awake: the saved progress is corrected first, then the shared
 * objects are created, so they come into being with the corrected flags already stored. Physics is
 * synchronised last because it has to see the transforms of what was just created. Without a scene
 * there is no name or build index to work from, and none of this happens.
 */
#include "app/SceneEssentials.h"

#include <utility>

#include "app/LoadLevel.h"
#include "menus/TutorialScript.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"

using engine::Prefs;

void SceneEssentials::Awake() {
    engine::Scene* scene = gameObject().scene();
    if (!scene) {
        engine::Log::Warning("SceneEssentials: its object belongs to no scene.");
        return;
    }
    FixSaveFlags(scene->name(), scene->buildIndex());
    CreateSharedObjects();
    // The player's body stands where it was placed before the first physics step.
    engine::Physics::SyncTransforms();
}

void SceneEssentials::FixSaveFlags(std::string_view sceneName, int buildIndex) {
    if (sceneName == LoadLevel::kFirstLevel && Prefs::GetInt(kLevelOneFirstTime) == 0)
        Prefs::SetInt(kLevelOneFirstTime, 1);

    // The comparison is strict: with the constant at 4, index 5 is the first that counts the
    // tutorial as done.
    if (buildIndex > kTutorialOverAboveBuildIndex) {
        Prefs::SetInt(kTutorialShowed, 1);
        Prefs::SetInt(kTutorialDone, 1);
        Prefs::SetInt(kShrineTutorial, 1);
        Prefs::SetInt(kSmithyTutorial, 1);
        // A save that reaches these levels without a main quest counts the first hunter as met.
        if (!Prefs::HasKey(kMainQuestIndex)) {
            // Writing this key also closes the block for later levels, since HasKey is then true.
            // The hunter count therefore rises once: a count of 0 becomes 1 and stays 1 when the
            // next level is entered.
            Prefs::SetInt(kMainQuestIndex, 1);
            Prefs::SetInt(kFirstHunterDefeated, 1);
            Prefs::SetInt(kNumberOfHuntersDefeated, Prefs::GetInt(kNumberOfHuntersDefeated) + 1);
        }
    }

    // The three flags the director sets while its course runs are left alone.
    if (Prefs::GetInt(kTutorialShowed) == 1) {
        // These flags are static members and not stored values, so they are set again from the
        // saved flag at each level entry. The check comes after the block above so that a flag
        // written there takes effect in the same pass.
        TutorialScript::specialAttackTutorialDone = true;
        TutorialScript::finisherMoveTutorialDone = true;
        TutorialScript::StealthGopherTutorialDone = true;
        TutorialScript::TutorialShowed = true;
        TutorialScript::AttackButtonTutorialFinished = true;
        TutorialScript::PerfectDodgeTutorialDone = true;
        TutorialScript::UninterruptedAttacksTutorialDone = true;
        TutorialScript::FaithTreeGivenToPlayer = true;
        TutorialScript::SilverBulletTutorialDone = true;
    }

    // The highest level only ever rises, while the current one follows each entry: with 7 stored,
    // entering level 5 keeps 7 and records 5 as current.
    if (Prefs::GetInt(LoadLevel::kHighestLevelUnlocked) < buildIndex)
        Prefs::SetInt(LoadLevel::kHighestLevelUnlocked, buildIndex);
    Prefs::SetInt(LoadLevel::kCurrentLevel, buildIndex);
}

void SceneEssentials::CreateSharedObjects() {
    const std::pair<const char*, const engine::Template*> order[] = {
        {"NotificationCanvas", &NotificationCanvas}, {"BackgroundMusicSystem", &BackgroundMusicSystem},
        {"PostProcess", &PostProcess},               {"CameraRig", &CameraRig},
        {"PlayerCharacter", &PlayerCharacter},       {"PlayerHud", &PlayerHud},
        {"EventSystem", &EventSystem},               {"Localization", &Localization},
        {"FadeInObject", &FadeInObject},
    };
    // A missing template is named in a warning and skipped, so the ones after it are still
    // created.
    for (const auto& [field, made] : order) {
        if (!*made) {
            engine::Log::Warning(field, " is missing.");
            continue;
        }
        // Compares the address of the member, not its content, so only the player's entry gets
        // this object's placement.
        if (made == &PlayerCharacter)
            engine::Instantiate(*made, transform().position(), transform().rotation());
        else
            engine::Instantiate(*made);
    }
}
