/*
 * Checks music, interface and unit sounds by driving the sound components in a small scene and
 * reading back mixer volumes, clip names, pitch and play state. The fixture loads a mixer and a
 * few clips, then attaches the sound services before a test creates its components. Time moves
 * only through Run, which steps the clock and the runtime together, so fades and clip ends fall at
 * predictable points. The unit tests also share static lists that outlive a single fixture and
 * have to be emptied between tests.
 */
#include <gmock/gmock.h>

#include "client/app/scene_links.h"
#include "client/audio/register_audio.h"
#include "client/audio/sound_manager.h"
#include "client/audio/sound_services.h"
#include "client/audio/unit_sounds.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_recipe.h"
#include "engine/core/clock.h"
#include "engine/core/content_node.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Client {
namespace {

using namespace Engine;
using testing::FloatNear;

// The exposed names are the parameters that Decibels reads. Menu and battle music have separate
// groups under Music, so one can dip while the other keeps its level.
constexpr std::string_view kMixer = R"(
groups:
  - {name: Music}
  - {name: MenuMusic, parent: Music, exposed: MenuMusicVolume}
  - {name: BattleMusic, parent: Music, exposed: BattleMusicVolume}
  - {name: MenuEffects, exposed: MenuEffectsVolume}
  - {name: BattleAmbient, exposed: BattleAmbientVolume}
  - {name: BattleEffects, exposed: BattleEffectsVolume}
)";

/// A runtime with sound on a virtual clock: clips "long" (10 s) and "short" (0.5 s), the mixer above, in-memory
/// preferences.
class Sound : public testing::Test {
protected:
    Sound() {
        RegisterAudio(runtime.registry());
        audio.mixer().Load(ContentNode::Parse(kMixer, "mixer.yaml"));
        audio.AddClip("long", Clip(10));
        audio.AddClip("short", Clip(0.5f));
        audio.AddClip("other", Clip(10));
        AttachSoundServices(runtime, audio, preferences);
    }
    // The lists are static and refer to components of this scene. The destructor body runs before
    // the members are destroyed, so the lists are emptied while those components still exist. The
    // menu list is not cleared here, so a test that adds to it must remove its source itself.
    ~Sound() override { MinionsSoundsManager::ClearAll(); }

    static SoundRecipe Clip(float seconds) {
        return SoundRecipe::Read(
            ContentNode::Parse(fmt::format("{{length: {}, layers: [{{wave: sine}}]}}", seconds), "clip.yaml"));
    }

    /// Steps the runtime and the sound's clock together.
    void Run(float seconds) {
        // Adding a half rounds to the nearest step; plain truncation could lose a step when the
        // product lands just under a whole number.
        const int steps = static_cast<int>(seconds * GameTime::kStepsPerSecond + 0.5f);
        for (int i = 0; i < steps; ++i) {
            clock.Advance(Runtime::kStepSpan);
            runtime.Tick();
        }
    }

    SoundManager& MakeManager() {
        Object& object = scene.CreateObject("Sound");
        SoundSource& music = object.Add<SoundSource>();
        SoundManager& manager = object.Add<SoundManager>();
        manager.musicSource = Ref<SoundSource>(&music);
        manager.menuGroup = "MenuMusic";
        manager.battleGroup = "BattleMusic";
        manager.mainMenuTheme = "long";
        // A volume v maps to (v - 1) * 80 decibels: 0.9 gives -8, 0.8 gives -16 and the dip level
        // 0.25 gives -60. Off is the bottom of the range, -80.
        manager.menuMusicVol = 0.9f;
        manager.battleMusicVol = 0.8f;
        manager.fadeOutVolume = 0.25f;
        Run(GameTime::kStep);  // Start
        return manager;
    }
    float Decibels(std::string_view parameter) { return *audio.mixer().GetFloat(parameter); }

    // Declaration order matters: the runtime and the audio system take the clock, and the scene
    // comes from the runtime. Destruction runs in reverse, so the clock outlives its users.
    VirtualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.CreateScene("Test");
    AudioSystem audio{clock, false};
    Preferences preferences;
};

TEST_F(Sound, SwitchesStartOnAndAreStored) {
    SoundManager& manager = MakeManager();
    EXPECT_TRUE(manager.isMusicOn());
    // The fallback of -1 tells a stored switch from one that was never written.
    EXPECT_EQ(preferences.GetInt("SETTINGS_MUSIC", -1), 1);
    EXPECT_EQ(preferences.GetInt("SETTINGS_SFX", -1), 1);
    EXPECT_THAT(Decibels("MenuMusicVolume"), FloatNear(-8, 1e-4));
    EXPECT_THAT(Decibels("BattleMusicVolume"), FloatNear(-16, 1e-4));

    manager.MusicOff();
    EXPECT_EQ(preferences.GetInt("SETTINGS_MUSIC", -1), 0);
    EXPECT_EQ(Decibels("MenuMusicVolume"), -80);
    EXPECT_EQ(Decibels("BattleMusicVolume"), -80);
    manager.ToggleMusic();  // stored 0: on
    EXPECT_TRUE(manager.isMusicOn());
    EXPECT_THAT(Decibels("MenuMusicVolume"), FloatNear(-8, 1e-4));

    manager.ToggleEffects();  // stored 1: off
    EXPECT_EQ(Decibels("MenuEffectsVolume"), -80);
    EXPECT_EQ(preferences.GetInt("SETTINGS_SFX", -1), 0);
}

TEST_F(Sound, AStoredOffSwitchHoldsAtStart) {
    // This has to be stored before MakeManager, whose single step runs Start, where the switch
    // takes effect.
    preferences.SetInt("SETTINGS_MUSIC", 0);
    SoundManager& manager = MakeManager();
    EXPECT_FALSE(manager.isMusicOn());
    EXPECT_EQ(Decibels("MenuMusicVolume"), -80);
    manager.FadeOutMenuMusic(4);  // music off: no dip
    Run(0.5f);
    EXPECT_EQ(Decibels("MenuMusicVolume"), -80);
}

TEST_F(Sound, ADipGoesDownHoldsAndComesBack) {
    SoundManager& manager = MakeManager();
    manager.FadeOutMenuMusic(4);  // 0.2 s down, 3 s held, 3 s up
    const float low = (0.25f - 1) * 80;
    // Checkpoints on the dip's timeline: 0.25 s is just past the way down, 3.15 s is still in the
    // hold that ends near 3.2 s, 4.65 s is about halfway up, and 6.35 s is past the end near 6.2
    // s. The halfway value is -60 + 52 * 0.45 = -36.6, with 1.5 dB of slack.
    Run(0.25f);
    EXPECT_THAT(Decibels("MenuMusicVolume"), FloatNear(low, 1e-3));
    Run(2.9f);
    EXPECT_THAT(Decibels("MenuMusicVolume"), FloatNear(low, 1e-3));
    Run(1.5f);
    EXPECT_THAT(Decibels("MenuMusicVolume"), FloatNear(low + (-8 - low) * 0.45f, 1.5f));
    Run(1.7f);
    EXPECT_THAT(Decibels("MenuMusicVolume"), FloatNear(-8, 1e-3));

    // Music off in the middle of a dip ends it at the bottom of the range.
    manager.FadeOutMenuMusic(4);
    // One second in, the dip is in its hold. If MusicOff left it running, the volume would be well
    // on its way back to -8 after the next 5 s.
    Run(1);
    manager.MusicOff();
    Run(5);
    EXPECT_EQ(Decibels("MenuMusicVolume"), -80);
}

TEST_F(Sound, ThemesSwitchOnTheOneSource) {
    SoundManager& manager = MakeManager();
    manager.mainBattleTheme = "other";
    manager.mainBattleThemeActive = "short";
    manager.PlayMenuMusic();
    EXPECT_EQ(manager.musicSource->currentClipName(), "long");
    EXPECT_EQ(manager.musicSource->source()->group()->name(), "MenuMusic");
    manager.PlayBattleMusic(true);
    EXPECT_TRUE(manager.musicSource->source()->mute());
    EXPECT_EQ(manager.musicSource->source()->group()->name(), "BattleMusic");
    manager.PlayBattleMusicActive(false);
    EXPECT_EQ(manager.musicSource->currentClipName(), "short");
    // The source is still muted after a call given false, and it is playing all the same: mute
    // silences a theme without stopping it.
    EXPECT_TRUE(manager.musicSource->source()->mute());
    EXPECT_TRUE(manager.musicSource->IsPlaying());
}

TEST_F(Sound, TheMenuStartsTheMenuTheme) {
    SoundManager& manager = MakeManager();
    // The menu screens are handed no manager, yet the call reaches the one made above.
    SceneMenuScreens().PlayMenuMusic();
    EXPECT_EQ(manager.musicSource->currentClipName(), "long");
    EXPECT_EQ(manager.musicSource->source()->group()->name(), "MenuMusic");
    EXPECT_TRUE(manager.musicSource->IsPlaying());
}

TEST_F(Sound, InterfaceSoundsTakeFreeSourcesAndGrowThePool) {
    Object& object = scene.CreateObject("Sounds");
    auto& player = object.Add<SoundsPlayerManager>();
    player.audioClipsArr = {{SoundName::Buy, "MenuEffects", "long"},
                            {SoundName::Buy, "", "other"},
                            {SoundName::Chest_to_slot, "", "short"}};
    player.PlaySound(SoundName::Buy);
    // Both Buy entries sound, each on its own source. Their clips last 10 s, so neither source is
    // free when the chest sound comes and the pool has to grow to three.
    EXPECT_EQ(player.poolSize(), 2u);
    player.PlaySound(SoundName::Card_use_menu);  // no entry
    EXPECT_EQ(player.poolSize(), 2u);
    player.PlaySound(SoundName::Chest_to_slot);
    EXPECT_EQ(player.poolSize(), 3u);
    Run(1);  // "short" ended: its source is reused
    player.PlaySound(SoundName::Chest_to_slot);
    EXPECT_EQ(player.poolSize(), 3u);
}

/// A unit model with a main and an appear source and a side.
class Unit : public Behaviour, public UnitSidePanel, public UnitModelKind {
public:
    bool IsEnemy() const override { return enemy; }
    bool IsHero() const override { return hero; }
    bool enemy = false;
    bool hero = false;
};

class UnitSounds : public Sound {
protected:
    // Every unit gets the same hit clip, so units on one side compete for it. The side is set
    // before the unit joins its list.
    MinionSoundManager& MakeUnit(bool enemy, bool hero = false) {
        Object& object = scene.CreateObject("Unit");
        Unit& unit = object.Add<Unit>();
        unit.enemy = enemy;
        unit.hero = hero;
        auto& sounds = object.Add<MinionSoundManager>();
        sounds.minionAudioSource = Ref<SoundSource>(&object.Add<SoundSource>());
        sounds.appearAudioSource = Ref<SoundSource>(&object.Add<SoundSource>());
        sounds.hit = "long";
        sounds.appear = "other";
        MinionsSoundsManager::AddSourceToList(&sounds, enemy);
        return sounds;
    }
};

TEST_F(UnitSounds, OneHitOfANameSoundsAtOnceOnASide) {
    MinionSoundManager& first = MakeUnit(false);
    MinionSoundManager& second = MakeUnit(false);
    MinionSoundManager& enemy = MakeUnit(true);
    first.PlayHit();
    EXPECT_TRUE(first.IsMainPlaying());
    const float pitchBefore = second.minionAudioSource->source()->pitch();
    second.PlayHit();
    EXPECT_FALSE(second.IsMainPlaying());
    EXPECT_NE(second.minionAudioSource->source()->pitch(), pitchBefore);  // the pitch changes all the same
    // The enemy side is counted apart, so the hit still sounding on the player side does not block
    // this one.
    enemy.PlayHit();
    EXPECT_TRUE(enemy.IsMainPlaying());
    const float pitch = first.minionAudioSource->source()->pitch();
    EXPECT_GE(pitch, 0.9f);
    EXPECT_LE(pitch, 1.1f);
}

TEST_F(UnitSounds, AJoiningUnitLeavesOneHolderOfADuplicatedClip) {
    MinionSoundManager& a = MakeUnit(false);
    MinionSoundManager& b = MakeUnit(false);
    MinionSoundManager& c = MakeUnit(false);
    a.minionAudioSource->SetClip("long");
    b.minionAudioSource->SetClip("other");
    // The fourth unit joins while the clips are long and other, with no duplicate yet, so nothing
    // is cleared. The doubles arise in the next two lines.
    MinionSoundManager& d = MakeUnit(false);
    c.minionAudioSource->SetClip("long");
    d.minionAudioSource->SetClip("other");
    // Passing null brings no new unit but still runs the duplicate check. With long on a and c,
    // and other on b and d, only a keeps its clip.
    MinionsSoundsManager::AddSourceToList(nullptr, false);
    // Two names are doubled: one unit in all keeps its clip.
    EXPECT_EQ(a.CurrentClip(), "long");
    EXPECT_EQ(b.CurrentClip(), "");
    EXPECT_EQ(c.CurrentClip(), "");
    EXPECT_EQ(d.CurrentClip(), "");
}

TEST_F(UnitSounds, HeroesNeverAppearAndClearingKeepsTheMenu) {
    MinionSoundManager& hero = MakeUnit(false, true);
    // The hero has the same appear clip as the plain unit below, so its silence comes from IsHero
    // and not from a lacking clip.
    hero.PlayAppear();
    EXPECT_FALSE(hero.appearAudioSource->IsPlaying());
    MinionSoundManager& unit = MakeUnit(false);
    unit.PlayAppear();
    EXPECT_TRUE(unit.appearAudioSource->IsPlaying());

    Object& reward = scene.CreateObject("Reward");
    SoundSource& source = reward.Add<SoundSource>();
    // This overload takes a bare source and puts it in the menu list, which ClearAll leaves alone.
    // Removing it at the end keeps the static list from carrying a dead source into another test.
    MinionsSoundsManager::AddSourceToList(&source);
    MinionsSoundsManager::ClearAll();
    EXPECT_TRUE(MinionsSoundsManager::PlayerList().empty());
    EXPECT_EQ(MinionsSoundsManager::Menu().size(), 1u);
    MinionsSoundsManager::RemoveSourceFromList(source);
    EXPECT_TRUE(MinionsSoundsManager::Menu().empty());
}

}  // namespace
}  // namespace Tarvex::Client
