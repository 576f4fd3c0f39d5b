#pragma once

#include <string>
#include <vector>

#include "client/audio/sound_source.h"
#include "client/ui/first_instance.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// The player's stored switches.
enum class PlayerPrefsVariable { SETTINGS_MUSIC, SETTINGS_SFX };

/// Exposed volume parameters of the mixer, in decibels.
namespace MixerParameter {
inline constexpr std::string_view kMenuMusic = "MenuMusicVolume";
inline constexpr std::string_view kBattleMusic = "BattleMusicVolume";
inline constexpr std::string_view kMenuEffects = "MenuEffectsVolume";
inline constexpr std::string_view kBattleAmbient = "BattleAmbientVolume";
inline constexpr std::string_view kBattleEffects = "BattleEffectsVolume";
}  // namespace MixerParameter

/// The game's music on one source, the mixer's channel volumes under the player's music and effects switches,
/// and the dip of the menu music while a jingle plays.
///
/// A channel level from 0 to 1 maps linearly onto the decibels from `attenuationMin` to `attenuationMax`. The dip
/// reads the menu level back as dB / 80 + 1, which holds for the range -80 to 0.
class SoundManager : public FirstInstance<SoundManager> {
public:
    static void Describe(Engine::Schema<SoundManager>& s);

    void MusicOn();
    void MusicOff();
    void EffectsOn();
    void EffectsOff();
    /// Stores the music switch (1 for `value` > 0, else 0) and sets both music channels.
    void SetMusicVolume(int value);
    /// Stores the effects switch and sets the three effects channels.
    void SetEffectsVolume(int value);
    /// `value` is clamped to 0..1.
    void SetChannelVolume(std::string_view parameter, float value);

    void PlayMenuMusic();
    void PlayBattleMusic(bool muteMusic);
    void PlayBattleMusicActive(bool isSuperActive);
    void MuteMusic(bool value);
    /// Only while music is on: dips the menu music for a jingle of `lasting` seconds (see the class comment).
    void FadeOutMenuMusic(float lasting);
    void StopAllFadeOutRoutines();

    bool isMusicOn() const { return isMusicOn_; }
    bool isEffectsOn() const { return isEffectsOn_; }

    /// The settings window's switch: on when the stored key holds 0 or less (or is absent), else off.
    void ToggleMusic();
    void ToggleEffects();

    /// The stored value of a switch (1 on, 0 off), `fallback` when none is stored.
    int StoredSwitch(PlayerPrefsVariable variable, int fallback);
    /// The stored key of a switch.
    static std::string_view KeyOf(PlayerPrefsVariable variable);

    // Scene values.
    int attenuationMin = -80;
    int attenuationMax = 0;
    std::string mainMenuTheme, mainBattleTheme, mainBattleThemeActive, mainBattleThemeSuperActive;
    std::string menuGroup, battleGroup;
    Engine::Ref<SoundSource> musicSource;
    float menuMusicVol = 1, menuEffectsVol = 1, battleMusicVol = 1, battleAmbientVol = 1, battleEffectsVol = 1;
    float fadeOutVolume = 0.3f;
    float fadeInLasting = 0.2f;
    float fadeOutLastingMult = 0.75f;

protected:
    void Start() override;

private:
    Engine::Routine Dip(float lasting);
    Engine::Routine Fade(float from, float to, float lasting);
    void PlayTheme(const std::string& clip);
    void StoreSwitch(PlayerPrefsVariable variable, int value);

    Engine::RoutineHandle dip_, firstFade_, secondFade_;
    bool isMusicOn_ = false;
    bool isEffectsOn_ = false;
};

/// Short interface sounds by name.
enum class SoundName { Buy, Card_change_menu, Card_use_menu, Chest_to_slot, Opponent_search_cancel, Number_count_loop };

/// One clip that a SoundName plays, through its mixer group.
struct AudioInfo {
    SoundName soundName = SoundName::Buy;
    std::string audioMixerGroup;
    std::string audioClip;
};

/// Plays the interface sounds on a pool of sources that grows when all of them play at once.
class SoundsPlayerManager : public FirstInstance<SoundsPlayerManager> {
public:
    static constexpr size_t kInitialCapacity = 32;

    static void Describe(Engine::Schema<SoundsPlayerManager>& s);

    /// Every entry of that name, in order, on a free source each; a name without an entry plays nothing.
    void PlaySound(SoundName name);
    /// The first source that is not playing; a new one on the holder when all play.
    SoundSource& GetSource();
    size_t poolSize() const { return audioSourcesList.size(); }

    std::vector<AudioInfo> audioClipsArr;
    Engine::Ref<Engine::Object> audioSourcesHolder;

protected:
    void Awake() override { audioSourcesList.reserve(kInitialCapacity); }

private:
    std::vector<Engine::Ref<SoundSource>> audioSourcesList;
};

/// The click sounds of the game's button.
class ButtonSoundPlayManager : public FirstInstance<ButtonSoundPlayManager> {
public:
    static void Describe(Engine::Schema<ButtonSoundPlayManager>& s) {
        s.Field("defaultButtonClip", &ButtonSoundPlayManager::defaultButtonClip, Engine::NameKind::Sound);
        s.Field("lockedButtonClip", &ButtonSoundPlayManager::lockedButtonClip, Engine::NameKind::Sound);
        s.Field("source", &ButtonSoundPlayManager::source);
    }
    void PlayDefaultClip() { PlayOn(defaultButtonClip); }
    void PlayLockedClip() { PlayOn(lockedButtonClip); }

    std::string defaultButtonClip;
    std::string lockedButtonClip;
    /// May be missing: then nothing plays.
    Engine::Ref<SoundSource> source;

private:
    void PlayOn(const std::string& clip);
};

/// Starts `source` after `delay` seconds of game time, on a routine of the SoundManager's object (nothing without
/// a SoundManager).
void PlayDelayed(SoundSource& source, float delay);

}  // namespace Tarvex::Client

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::AudioInfo> : PlainFieldCodec<Tarvex::Client::AudioInfo> {
    /// {sound: Buy, group: MenuEffects, clip: ui/coin}
    static void Read(Tarvex::Client::AudioInfo& value, const ContentNode& node, LoadContext& context);
};
