/*
 * Assembles the start scene in code: services, stored-choice objects and the scene change first,
 * then one canvas holding a consent page and a difficulty page. Nothing is decided here and no
 * button gets a handler. Local pointers carry the widgets down to the end, where they are handed
 * to PrivacyPanel together with the LoadLevel component it works with.
 */
#include "scenes/StartScene.h"

#include "app/BugsReproductionPlayerPref.h"
#include "app/GameDifficulty.h"
#include "app/LoadLevel.h"
#include "app/PrivacyPanel.h"
#include "scenes/DeveloperAids.h"
#include "scenes/LaunchServices.h"
#include "scenes/Templates.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::Vector2;

void BuildEmptyStartScene(engine::Scene& scene) {
    // Only the services take the scene argument. The other objects are created through the current
    // engine, so one must exist before this runs.
    engine::Engine& e = engine::Engine::Current();
    // The consent requester and the long-lived service objects come first: the first-run panel reads the
    // requester when the terms are accepted.
    AddStartSceneServices(scene);
    e.CreateGameObject("BugsReproductionPlayerPref").AddComponent<BugsReproductionPlayerPref>();
    e.CreateGameObject("GameDifficulty").AddComponent<GameDifficulty>();

    // Created before the panel: a later launch calls it from the panel's creation.
    auto* loadLevel = e.CreateGameObject("LoadLevelScript").AddComponent<LoadLevel>();
    // Hands over the template, a name with a build function; no fade canvas is created at this
    // point.
    loadLevel->FadeInCanvas = templates::FadeInCanvas();

    auto& root = ui_build::CanvasObject("PrivacyPanel", ui_build::kPrivacyPanelOrder);
    auto& consent = ui_build::FullScreenObject("ConsentPanel", root.transform());
    // The backdrop keeps the default raycast target, so taps that miss the buttons stop here.
    ui_build::AddImage(consent, Color(0.08f, 0.08f, 0.1f, 0.95f));
    ui_build::AddText(ui_build::RectObject("ConsentText", consent.transform(), {0, 250}, {1600, 300}),
                      "Please read and accept our Terms of Service and Privacy Policy to continue.");
    // Centres at -350 and 350 with a width of 500 put the inner edges at -100 and 100, a gap of
    // 200.
    auto* terms = ui_build::AddButton("termsOfServicesButton", consent.transform(), {-350, 0}, {500, 120},
                                      "Terms of Service");
    auto* privacy = ui_build::AddButton("privacyPolicyButton", consent.transform(), {350, 0}, {500, 120},
                                        "Privacy Policy");
    auto* accept = ui_build::AddButton("consentAcceptButton", consent.transform(), {0, -300}, {600, 140}, "ACCEPT");

    auto& difficulty = ui_build::FullScreenObject("DifficultyPanel", root.transform());
    ui_build::AddImage(difficulty, Color(0.08f, 0.08f, 0.1f, 0.95f));
    ui_build::AddText(ui_build::RectObject("DifficultyText", difficulty.transform(), {0, 250}, {1600, 200}),
                      "Choose your difficulty");
    auto* easy = ui_build::AddButton("EasyGameButton", difficulty.transform(), {-350, -100}, {500, 160}, "EASY");
    auto* normal = ui_build::AddButton("NormalGameButton", difficulty.transform(), {350, -100}, {500, 160}, "NORMAL");

    // Both start hidden: the panel shows the one the stored flags call for.
    consent.SetActive(false);
    difficulty.SetActive(false);

    // Sits on the canvas root, which is not hidden here, so either page can be switched without
    // switching the panel itself off.
    auto* panel = root.AddComponent<PrivacyPanel>();
    panel->LoadLevelScript = loadLevel;
    panel->ConsentPanel = consent;
    panel->consentAcceptButton = accept;
    panel->termsOfServicesButton = terms;
    panel->privacyPolicyButton = privacy;
    panel->DifficultyPanel = difficulty;
    panel->EasyGameButton = easy;
    panel->NormalGameButton = normal;
    AddStartSceneDeveloperAids();
}
