/*
 * Plays the opening story on the engine's clock and checks its captions, zoom states, dissolve
 * effects, sounds and the flag stored under the story's own name. A test calls Build first, which
 * makes the scene and fetches the component that the other helpers read. From there Next, Skip or
 * plain waiting drives the story, and waits that end just before and just after a moment pin down
 * its timing. The stored flag is 1 while the story is unseen and 0 once it has ended, when its
 * object goes too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameFixture.h"
#include "app/StoryCutscenes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/effects/Effects.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "scenes/levels/OpeningStory.h"

using engine::Prefs;
using game_testing::GameTest;

namespace {

constexpr std::string_view kStory = "BlackEyeFortressStoryCutscenes1";

struct Story : GameTest {
    StoryCutscenes* story = nullptr;

    void Build() {
        // As a scene builds it: the one-time flag acts once the whole story is made.
        engine->Build(AddBlackEyeFortressStory);
        engine::GameObject* root = engine->Find(kStory);
        // Stays null when no root object is found, so a test asserts on it before using the
        // helpers that read through it.
        story = root ? root->GetComponent<StoryCutscenes>() : nullptr;
    }
    bool Gone() { return engine->Find(kStory) == nullptr; }
    std::string Caption() { return engine->Find("CutsceneText") ? story->CutsceneText->text : "(hidden)"; }
    std::vector<int> DissolvesPlayed() {
        std::vector<int> played;
        for (auto& effect : story->dissolveEffects) played.push_back(effect->playCount());
        return played;
    }
    bool ButtonsInteractable() { return story->NextButton->interactable && story->SkipButton->interactable; }
    // The case of 4096 MB below expects 1 although the case before it played the clip too, so the
    // list must start empty with each new engine.
    int Plays(std::string_view clip) {
        int n = 0;
        for (const auto& play : engine::AudioSystem::Get().plays()) n += play.clip == clip;
        return n;
    }
};

}  // namespace

TEST_F(Story, ThreeNextPressesZoomOutThenInAndEndSeen) {
    Build();
    ASSERT_NE(story, nullptr);
    // The fallback of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(Key(kStory, -1), 1);  // unseen
    // 0.08 and 0.12 lie on both sides of the first caption's start, at about 0.1 s.
    RunUntilTime(0.08);
    EXPECT_EQ(story->CutsceneText->text, "");
    RunUntilTime(0.12);
    EXPECT_EQ(Caption(), engine::Localization::GetPhrase("CutsceneTexts/StartCutscene1"));

    ASSERT_TRUE(Tap("StoryNextButton"));
    // The waits below count from the press: at 0.97 s the change still runs, at 1.03 s it is over,
    // so it takes about one second.
    const double pressed = engine->clocks().time;
    EXPECT_TRUE(story->ImagesAnimator->GetCurrentAnimatorStateInfo(0).IsName(StoryCutscenes::kZoomOut));
    EXPECT_EQ(Caption(), "(hidden)");
    EXPECT_FALSE(ButtonsInteractable());
    EXPECT_FALSE(Tap("StoryNextButton"));  // no press while the pictures change
    RunUntilTime(pressed + 0.97);
    EXPECT_FALSE(ButtonsInteractable());
    RunUntilTime(pressed + 1.03);
    EXPECT_TRUE(ButtonsInteractable());
    EXPECT_EQ(Caption(), engine::Localization::GetPhrase("CutsceneTexts/StartCutscene2"));

    ASSERT_TRUE(Tap("StoryNextButton"));
    EXPECT_TRUE(story->ImagesAnimator->GetCurrentAnimatorStateInfo(0).IsName(StoryCutscenes::kZoomIn));
    engine->RunSeconds(1.05);
    EXPECT_EQ(Caption(), engine::Localization::GetPhrase("CutsceneTexts/StartCutscene3"));
    ASSERT_TRUE(Tap("StoryNextButton"));
    EXPECT_FALSE(Active("StoryNextButton"));
    EXPECT_FALSE(Active("Vignette"));
    // Each of the three presses played one effect, and none played twice.
    EXPECT_EQ(DissolvesPlayed(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Plays("cutsceneTransitionClip"), 3);
    engine->RunSeconds(1.05);
    EXPECT_EQ(Key(kStory, -1), 0);
    EXPECT_TRUE(Gone());
}

TEST_F(Story, SkipOnTheFirstPictureEndsItAfterASecondAndALatePressDoesNothing) {
    Build();
    engine->RunSeconds(0.2);
    ASSERT_TRUE(Tap("StorySkipButton"));
    // Skipping plays the last effect alone; those of the pictures passed over stay at 0.
    EXPECT_EQ(DissolvesPlayed(), (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(Active("StorySkipButton"));
    EXPECT_EQ(Caption(), "(hidden)");

    // The buttons are gone; a call by name still reaches the story while its last transition runs.
    story->NextScene();
    story->SkipScene();
    EXPECT_EQ(DissolvesPlayed(), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(story->CurrentCutsceneIndex, 3);
    // The flag is still 1 after 0.9 s and becomes 0 by 1.05 s: the story counts as seen when its
    // last transition ends, not when Skip is pressed.
    engine->RunSeconds(0.9);
    EXPECT_EQ(Key(kStory, -1), 1);
    engine->RunSeconds(0.15);
    EXPECT_EQ(Key(kStory, -1), 0);
    EXPECT_TRUE(Gone());
}

TEST_F(Story, NarrationOnlyWithMoreThan1536MegabytesOfMemory) {
    struct Case {
        int memoryMB;
        int narrations;
    };
    for (const Case c : {Case{1024, 0}, Case{1536, 0}, Case{1537, 1}, Case{4096, 1}}) {
        // The old engine has to go before the next one is made; plain assignment would construct
        // the new one while the old still lives.
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->SetBuildList(GameBuildList());
        engine::Device::SetSystemMemorySize(c.memoryMB);
        Prefs::DeleteAll();
        Build();
        engine->RunSeconds(0.2);
        EXPECT_EQ(Plays("StartCutscene1Narration"), c.narrations) << c.memoryMB;
        EXPECT_EQ(Caption(), engine::Localization::GetPhrase("CutsceneTexts/StartCutscene1")) << c.memoryMB;
    }
}

TEST_F(Story, ASeenStoryIsRemovedBeforeItsFirstFrame) {
    Prefs::SetInt(kStory, 0);
    Build();
    Frames(1);  // its first frame would come now: the destroy pass at the end of the build's frame came first
    EXPECT_TRUE(Gone());
    engine->RunSeconds(0.5);
    EXPECT_EQ(Plays("StartCutscene1Narration"), 0);
    EXPECT_EQ(Key(kStory, -1), 0);
}
