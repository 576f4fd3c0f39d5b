/*
 * Checks the audio engine from decibels up to the shipped sounds, on a virtual clock so that no
 * test waits. Mixer groups turn volumes into gains, sources play clips through an AudioSystem, and
 * playing time moves only when the clock is advanced and the system is then updated. The source
 * tests run once with a device and once without, because a missing device or a missing voice may
 * change what is heard but not how long a source plays. The last tests load recipes through a
 * catalogue and look at the samples themselves.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_system.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/scene/catalogue.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Engine {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A length of exactly one second makes a playing time in seconds equal to the share of the clip
// that has been played.
SoundRecipe OneSecond() {
    return SoundRecipe::Read(ContentNode::Parse("{length: 1, layers: [{wave: sine}]}", "second.yaml"));
}

TEST(Mixer, DecibelsBecomeGainsThroughTheGroups) {
    // A gain is 10^(dB / 20), so -6 gives 0.501. The scale ends at -80, which is exact silence and
    // not 0.0001, and NaN is silent too.
    EXPECT_EQ(DecibelsToGain(0), 1.f);
    EXPECT_NEAR(DecibelsToGain(-6), 0.501f, 0.001f);
    EXPECT_EQ(DecibelsToGain(-80), 0.f);
    EXPECT_EQ(DecibelsToGain(NAN), 0.f);

    Mixer mixer;
    MixerGroup& music = mixer.AddGroup("Music");
    MixerGroup& menu = mixer.AddGroup("MenuMusic", &music);
    mixer.ExposeVolume("MenuMusicVolume", menu);
    music.SetVolume(-6);
    EXPECT_TRUE(mixer.SetFloat("MenuMusicVolume", -6));
    // Gains multiply down the tree: 0.501 for Music times 0.501 for MenuMusic is 0.251.
    EXPECT_NEAR(menu.Gain(), 0.251f, 0.001f);
    EXPECT_EQ(mixer.GetFloat("MenuMusicVolume"), -6.f);
    // A value out of range is still accepted: SetFloat returns false only for a name that was
    // never exposed, and the volume is clamped.
    EXPECT_TRUE(mixer.SetFloat("MenuMusicVolume", 12));
    EXPECT_EQ(mixer.GetFloat("MenuMusicVolume"), 0.f) << "clamped to 0 dB";
    EXPECT_TRUE(mixer.SetFloat("MenuMusicVolume", -200));
    EXPECT_EQ(menu.Gain(), 0.f);
    EXPECT_FALSE(mixer.SetFloat("Unknown", 0));
    EXPECT_FALSE(mixer.GetFloat("Unknown"));
    EXPECT_THROW(mixer.AddGroup("Music"), std::invalid_argument);
}

TEST(Mixer, LoadsItsGroupsFromContent) {
    Mixer mixer;
    mixer.Load(ContentNode::Parse(R"(
groups:
  - {name: Effects, volume: -10}
  - {name: BattleEffects, parent: Effects, exposed: BattleEffectsVolume}
)",
                                  "mixer.yaml"));
    // The parent is listed before the group that names it. A group without a volume starts at 0
    // dB.
    EXPECT_EQ(mixer.FindGroup("BattleEffects")->parent(), mixer.FindGroup("Effects"));
    EXPECT_EQ(mixer.GetFloat("BattleEffectsVolume"), 0.f);
    EXPECT_EQ(mixer.FindGroup("Effects")->volume(), -10.f);

    Mixer broken;
    // The parent B does not exist, and the error must point at the line of the group that asks for
    // it.
    EXPECT_THAT([&] { broken.Load(ContentNode::Parse("groups:\n  - {name: A, parent: B}", "mixer.yaml")); },
                ThrowsMessage<ContentError>(HasSubstr("mixer.yaml:2: no group 'B'")));
}

/// Sources on a virtual clock, with a device or without one: they must behave alike.
class Sources : public testing::TestWithParam<bool> {
protected:
    // The order of these members matters: the system uses the clock and the source uses the
    // system, and members are destroyed in reverse, so each goes before what it depends on.
    VirtualClock clock;
    AudioSystem audio{clock, GetParam()};
    std::shared_ptr<const AudioClip> second = audio.AddClip("second", OneSecond());
    AudioSource source{audio};

    void Advance(TimeSpan span) {
        // The clock moves first, since Update is what ends sources and hands out voices according
        // to the new time.
        clock.Advance(span);
        audio.Update();
    }
};

TEST_P(Sources, PlayAndEndOnTheClock) {
    EXPECT_EQ(audio.HasDevice(), GetParam());
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no clip, nothing plays";
    source.SetClip(second);
    EXPECT_EQ(source.length(), 1.f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio.VoicesInUse(), GetParam() ? 1u : 0u);
    Advance(500ms);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    // A new pitch counts from now on: 0.5 already played plus 0.2 * 2 gives 0.9. The next 100 ms
    // would reach 1.1, past the end, so the source stops and its time returns to 0.
    source.SetPitch(2);
    Advance(200ms);
    EXPECT_NEAR(source.time(), 0.9f, 1e-4f) << "time runs at the pitch";
    Advance(100ms);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.time(), 0.f);
    EXPECT_EQ(audio.VoicesInUse(), 0u) << "an ended source gives its voice back";
}

TEST_P(Sources, LoopFromAnOffsetAndStop) {
    source.SetClip(second);
    source.SetLoop(true);
    // Starting at 0.75, half a second leads to 1.25, which wraps to 0.25. With the loop off,
    // another 0.5 gives 0.75, still playing, and 0.3 more passes the end.
    source.SetTime(0.75f);
    source.Play();
    Advance(500ms);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
    source.SetLoop(false);
    Advance(500ms);
    EXPECT_TRUE(source.IsPlaying()) << "the loop ends at the clip's end, not at once";
    Advance(300ms);
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.SetTime(5);
    EXPECT_EQ(source.time(), 1.f) << "an offset stays within the clip";
    source.Play();
    // Setting a clip stops the source even when it is the clip already set.
    source.SetClip(second);
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";
}

TEST_P(Sources, GainFollowsVolumeMuteAndGroup) {
    MixerGroup& effects = audio.mixer().AddGroup("Effects");
    audio.mixer().ExposeVolume("EffectsVolume", effects);
    source.SetClip(second);
    source.SetGroup(&effects);
    source.SetVolume(0.5f);
    source.Play();
    // The effective gain is the source's volume times its group's gain, here 0.5 * 1. Mute makes
    // it 0 but leaves the volume and the playing time alone.
    EXPECT_EQ(source.EffectiveGain(), 0.5f);
    audio.mixer().SetFloat("EffectsVolume", -80);
    EXPECT_EQ(source.EffectiveGain(), 0.f);
    audio.mixer().SetFloat("EffectsVolume", 0);
    source.SetMute(true);
    EXPECT_EQ(source.EffectiveGain(), 0.f);
    EXPECT_TRUE(source.IsPlaying()) << "a muted source still plays";
    source.SetVolume(3);
    EXPECT_EQ(source.volume(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Device, Sources, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithDevice" : "Silent"; });

TEST(AudioSystem, MoreSourcesThanVoicesPlayOnSilently) {
    VirtualClock clock;
    AudioSystem audio(clock);
    ASSERT_TRUE(audio.HasDevice()) << "the tests run with a device that writes nowhere";
    const auto clip = audio.AddClip("second", OneSecond());
    std::vector<std::unique_ptr<AudioSource>> sources;
    Testing::LogCapture log;
    // Two sources more than there are voices: the last two find none free, which is logged, yet
    // they count as playing.
    for (size_t i = 0; i < AudioSystem::kMaxVoices + 2; ++i) {
        sources.push_back(std::make_unique<AudioSource>(audio));
        sources.back()->SetClip(clip);
        sources.back()->Play();
    }
    EXPECT_EQ(audio.VoicesInUse(), AudioSystem::kMaxVoices);
    EXPECT_TRUE(sources.back()->IsPlaying());
    EXPECT_TRUE(log.Contains("busy"));
    // Destroying a source frees its voice, but a waiting source takes it only in the next Update.
    sources.front().reset();
    audio.Update();
    EXPECT_EQ(audio.VoicesInUse(), AudioSystem::kMaxVoices) << "a waiting source takes the freed voice";
}

TEST(AudioSystem, ASourceOutlivingItsSystemIsHarmless) {
    VirtualClock clock;
    auto audio = std::make_unique<AudioSystem>(clock);
    AudioSource source(*audio);
    source.SetClip(audio->AddClip("second", OneSecond()));
    source.Play();
    // The source must notice that its system is gone: it reports that it is not playing, and later
    // calls on it do nothing.
    audio.reset();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.SetPitch(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSystem, EveryShippedRecipeMakesASound) {
    VirtualClock clock;
    AudioSystem audio(clock, false);
    audio.LoadClips(Catalogue::Load(ProjectFolder() / "content"));
    const auto names = audio.ClipNames();
    AudioSystem byFolder(clock, false);
    byFolder.LoadClips(ProjectFolder() / "content" / "sounds");
    const auto inFolder = byFolder.ClipNames();
    // The includes algorithm needs both ranges sorted, so this relies on ClipNames returning names
    // in order.
    EXPECT_TRUE(std::ranges::includes(names, inFolder)) << "the catalogue lists every recipe of the sound folder";
    for (const char* expected :
         {"ui/click", "ui/coin", "battle/hit", "battle/arrow", "battle/explosion", "music/menu_theme",
          "music/battle_theme", "music/battle_theme_active", "music/battle_theme_super_active"}) {
        EXPECT_THAT(names, testing::Contains(expected));
    }
    for (const std::string& name : names) {
        const auto clip = audio.FindClip(name);
        float peak = 0.f;
        for (const float sample : clip->samples) peak = std::max(peak, std::abs(sample));
        EXPECT_GT(peak, 0.05f) << name;
        // Synthesis cuts off at 1, so a peak of exactly 1 means that a recipe is too loud and has
        // been clipped.
        EXPECT_LT(peak, 1.f) << name << " clips";
        if (name.starts_with("music/")) {
            // Music repeats, and a first or last sample far from 0 would make a jump, heard as a
            // click, at each turn of the loop.
            EXPECT_LT(std::abs(clip->samples.front()) + std::abs(clip->samples.back()), 0.05f)
                << name << " loops cleanly";
        }
    }
    EXPECT_FALSE(audio.FindClip("ui/nothing"));
}

TEST(AudioSystem, ABadRecipeNamesItsFile) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "ui" / "bad.yaml", "length: 1\nlayers:\n  - {wave: bell}\n"));
    // A recipe is found through the catalogue alone: one beside it in the folder but unlisted is never read.
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "ui" / "stray.yaml", "not: a recipe\n"));
    // Only the bad recipe is listed. Its unknown wave stands on the third line, which the error
    // must name.
    const Catalogue catalogue = Catalogue::Read(
        ContentNode::Parse("data: {sounds/ui/bad: {file: ui/bad.yaml, labels: [sounds]}}\n", "catalogue.yaml"),
        folder.path());
    VirtualClock clock;
    AudioSystem audio(clock, false);
    EXPECT_THAT([&] { audio.LoadClips(catalogue); }, ThrowsMessage<ContentError>(HasSubstr("bad.yaml:3")));
}

}  // namespace
}  // namespace Tarvex::Engine
