/*
 * Runs audio sources inside the fixture's engine and checks when they fall silent and what is
 * recorded about them. Each test starts a clip, then asks isPlaying, the list of plays kept by
 * AudioSystem or the notes sent to a Timeline listener. The parameterised cases cover pitch and
 * time scale for both ways of starting a clip, and the single tests cover looping, activation and
 * one-shots placed at a point.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/core/Timeline.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

struct PlayCase {
    const char* name;
    float pitch;
    float timeScale;
    bool oneShot;
    // The clip lasts 1 s, so this is 1 divided by the pitch: 0.5 s at pitch 2, 2 s at pitch 0.5.
    // The time scale has no part in it.
    double endsAfter;  // seconds of real time after the start
};

class AudioPlaying : public EngineTest, public ::testing::WithParamInterface<PlayCase> {};

const PlayCase kPlayCases[] = {
    {"AtPitchOne", 1, 1, false, 1.0},
    {"AtDoublePitch", 2, 1, false, 0.5},
    {"AtHalfPitch", 0.5f, 1, false, 2.0},
    {"AtTimeScaleZero", 1, 0, false, 1.0},
    {"OneShotAtTimeScaleZero", 1, 0, true, 1.0},
    {"OneShotAtDoublePitch", 2, 1, true, 0.5},
};

TEST_P(AudioPlaying, EndsWithTheClipInUnscaledTime) {
    const auto& c = GetParam();
    // A few frames pass first, so the clip does not start at time zero and its end must be
    // measured from start.
    Frames(3);
    engine->SetTimeScale(c.timeScale);
    auto clip = MakeAudioClip("Bell", 1.0);
    auto* source = Object("Speaker").AddComponent<AudioSource>();
    source->SetPitch(c.pitch);
    const double start = engine->clocks().realtime;
    if (c.oneShot) source->PlayOneShot(clip, 0.5f);
    else {
        source->clip = clip;
        source->Play();
    }
    // The two checks bracket the end by 0.02 s, a little more than one frame. At double pitch the
    // source still plays at start + 0.48 and is silent at start + 0.52.
    RunUntilRealtime(start + c.endsAfter - 0.02);
    EXPECT_TRUE(source->isPlaying());
    RunUntilRealtime(start + c.endsAfter + 0.02);
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioPlaying, ::testing::ValuesIn(kPlayCases),
                         [](const auto& param) { return std::string(param.param.name); });

struct AudioTest : EngineTest {};

}  // namespace

TEST_F(AudioTest, LoopingSourcePlaysUntilStoppedOrDeactivated) {
    auto* source = Object("Music").AddComponent<AudioSource>();
    source->clip = MakeAudioClip("Theme", 0.5);
    source->loop = true;
    source->Play();
    // Three seconds is six times the clip's length, so a source that did not loop would be silent
    // by now.
    RunUntilRealtime(3);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PitchChangedMidwayKeepsThePositionReached) {
    auto* source = Object("Speaker").AddComponent<AudioSource>();
    source->clip = MakeAudioClip("Voice", 1.0);
    source->Play();
    RunUntilRealtime(0.5);  // half of the clip
    source->SetPitch(0.5f);  // the other half now takes 1 s
    // The end is now at 0.5 + 0.5 / 0.5 = 1.5 s. A clip restarted by the pitch change would run
    // until 2.5 s.
    RunUntilRealtime(1.45);
    EXPECT_TRUE(source->isPlaying());
    RunUntilRealtime(1.55);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, EveryPlayIsRecordedAndTheMasterVolumeIsANote) {
    std::vector<std::string> notes;
    int listener = Timeline::AddListener([&](std::string_view category, std::string_view text) {
        if (category == "audio") notes.emplace_back(text);
    });
    auto clip = MakeAudioClip("Click", 0.2);
    auto& object = Object("Button");
    auto* source = object.AddComponent<AudioSource>();
    source->SetVolume(0.8f);
    source->clip = clip;  // after creation: playOnAwake already passed
    Frames(2);
    source->Play();
    AudioListener::SetVolume(0);
    AudioListener::SetVolume(0);  // no change, no note
    source->PlayOneShot(MakeAudioClip("Coin", 0.3), 0.5f);
    AudioListener::SetVolume(1);
    // The listener writes to a local of this test, so it has to be gone before the test returns.
    Timeline::RemoveListener(listener);

    const auto& plays = AudioSystem::Get().plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].clip, "Click");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    EXPECT_NEAR(plays[0].time, 2.0 / 60, 1e-9);
    EXPECT_EQ(plays[1].clip, "Coin");
    // A one-shot's volume is scaled by its source's: 0.8 x 0.5 = 0.4. The master volume of 0 is
    // stored beside it and not multiplied in.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_EQ(plays[1].masterVolume, 0);
    EXPECT_EQ(notes, (std::vector<std::string>{"master volume 0", "master volume 1"}));
}

TEST_F(AudioTest, PlayOnAwakeSoundsEachTimeTheObjectIsActivated) {
    auto& object = Object("OkaySound");
    // Switched off before the source is added, so that the clip is already set when the first
    // activation comes.
    object.SetActive(false);
    auto* source = object.AddComponent<AudioSource>();
    source->clip = MakeAudioClip("Okay", 0.4);
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(AudioSystem::Get().plays().size(), 2u);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, OneShotAtAPointRemovesItsObjectInRealTime) {
    // With scaled time stopped, the object can only go by real time: it must outlive 0.45 s and be
    // gone by 0.6 s, around the clip's 0.5 s.
    engine->SetTimeScale(0);
    GameObject* object = AudioSource::PlayClipAtPoint(MakeAudioClip("Hit", 0.5), {1, 2, 3}, 0.7f, false);
    ASSERT_NE(object, nullptr);
    // The Ref turns false once the object is destroyed, when the raw pointer may no longer be
    // used.
    Ref<GameObject> ref(object);
    EXPECT_EQ(object->GetComponent<AudioSource>()->spatialBlend(), 0);
    RunUntilRealtime(0.45);
    EXPECT_TRUE(ref);
    RunUntilRealtime(0.6);
    EXPECT_FALSE(ref);
}
