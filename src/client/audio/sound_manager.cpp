/*
 * Plays the client's music and sounds and turns the stored music and effects switches into mixer
 * volumes. Start applies the saved switches; later changes pass through SetMusicVolume or
 * SetEffectsVolume, which save the switch and then set the channels it governs. The menu music dip
 * runs as routines that write the same menu channel, so switching the music stops them first.
 * Short sounds play on a pool of sources that grows on demand.
 */
#include "client/audio/sound_manager.h"

#include <algorithm>

#include "client/audio/sound_services.h"
#include "engine/audio/mixer.h"
#include "engine/core/enum_names.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

/// The dip's read-back of a decibel value, which assumes a range of -80 to 0.
constexpr float kReadBackRange = 80;

}  // namespace

// ---- SoundManager ----

void SoundManager::Describe(Schema<SoundManager>& s) {
    s.Field("attenuationMin", &SoundManager::attenuationMin);
    s.Field("attenuationMax", &SoundManager::attenuationMax);
    s.Field("mainMenuTheme", &SoundManager::mainMenuTheme, Engine::NameKind::Sound);
    s.Field("mainBattleTheme", &SoundManager::mainBattleTheme, Engine::NameKind::Sound);
    s.Field("mainBattleThemeActive", &SoundManager::mainBattleThemeActive, Engine::NameKind::Sound);
    s.Field("mainBattleThemeSuperActive", &SoundManager::mainBattleThemeSuperActive, Engine::NameKind::Sound);
    s.Field("menuGroup", &SoundManager::menuGroup);
    s.Field("battleGroup", &SoundManager::battleGroup);
    s.Field("musicSource", &SoundManager::musicSource);
    s.Field("menuMusicVol", &SoundManager::menuMusicVol);
    s.Field("menuEffectsVol", &SoundManager::menuEffectsVol);
    s.Field("battleMusicVol", &SoundManager::battleMusicVol);
    s.Field("battleAmbientVol", &SoundManager::battleAmbientVol);
    s.Field("battleEffectsVol", &SoundManager::battleEffectsVol);
    s.Field("fadeOutVolume", &SoundManager::fadeOutVolume);
    s.Field("fadeInLasting", &SoundManager::fadeInLasting);
    s.Field("fadeOutLastingMult", &SoundManager::fadeOutLastingMult);
    s.Operation("PlayMenuMusic", &SoundManager::PlayMenuMusic);
    s.Operation("ToggleMusic", &SoundManager::ToggleMusic);
    s.Operation("ToggleEffects", &SoundManager::ToggleEffects);
}

std::string_view SoundManager::KeyOf(PlayerPrefsVariable variable) { return EnumName(variable); }

// A missing key counts as on: the first start reads 1 and MusicOn and EffectsOn write that 1 back.
void SoundManager::Start() {
    // Both keys exist after the first start.
    if (StoredSwitch(PlayerPrefsVariable::SETTINGS_MUSIC, 1) <= 0) {
        isMusicOn_ = false;
        SetMusicVolume(0);
    } else {
        MusicOn();
    }
    if (StoredSwitch(PlayerPrefsVariable::SETTINGS_SFX, 1) <= 0) {
        EffectsOff();
    } else {
        EffectsOn();
    }
}

int SoundManager::StoredSwitch(PlayerPrefsVariable variable, int fallback) {
    Preferences* preferences = SoundServicesOf(runtime()).preferences;
    return preferences ? preferences->GetInt(KeyOf(variable), fallback) : fallback;
}

void SoundManager::StoreSwitch(PlayerPrefsVariable variable, int value) {
    if (Preferences* preferences = SoundServicesOf(runtime()).preferences) {
        // Any value is stored as 0 or 1, so 5 becomes 1 and -1 becomes 0.
        preferences->SetInt(KeyOf(variable), value > 0 ? 1 : 0);
    }
}

void SoundManager::MusicOn() {
    isMusicOn_ = true;
    // The fades must end before the volume is set, or a running one would overwrite it on its next
    // frame.
    StopAllFadeOutRoutines();
    SetMusicVolume(1);
}

void SoundManager::MusicOff() {
    isMusicOn_ = false;
    StopAllFadeOutRoutines();
    SetMusicVolume(0);
}

void SoundManager::EffectsOn() {
    isEffectsOn_ = true;
    SetEffectsVolume(1);
}

void SoundManager::EffectsOff() {
    isEffectsOn_ = false;
    SetEffectsVolume(0);
}

// Decides from the stored switch rather than isMusicOn_; the call it makes stores the opposite
// value, which the next toggle reads.
void SoundManager::ToggleMusic() {
    if (StoredSwitch(PlayerPrefsVariable::SETTINGS_MUSIC, 0) <= 0) {
        MusicOn();
    } else {
        MusicOff();
    }
}

void SoundManager::ToggleEffects() {
    if (StoredSwitch(PlayerPrefsVariable::SETTINGS_SFX, 0) <= 0) {
        EffectsOn();
    } else {
        EffectsOff();
    }
}

// The value is a switch, not a level: above 0 each channel gets its configured volume, otherwise
// 0.
void SoundManager::SetMusicVolume(int value) {
    StoreSwitch(PlayerPrefsVariable::SETTINGS_MUSIC, value);
    SetChannelVolume(MixerParameter::kBattleMusic, value > 0 ? battleMusicVol : 0);
    SetChannelVolume(MixerParameter::kMenuMusic, value > 0 ? menuMusicVol : 0);
}

void SoundManager::SetEffectsVolume(int value) {
    StoreSwitch(PlayerPrefsVariable::SETTINGS_SFX, value);
    SetChannelVolume(MixerParameter::kBattleAmbient, value > 0 ? battleAmbientVol : 0);
    SetChannelVolume(MixerParameter::kBattleEffects, value > 0 ? battleEffectsVol : 0);
    SetChannelVolume(MixerParameter::kMenuEffects, value > 0 ? menuEffectsVol : 0);
}

// Maps a level of 0 to 1 linearly onto the attenuation range, clamping it first. With
// attenuationMin -80 and attenuationMax 0, a level of 0.5 gives -80 + 80 * 0.5 = -40 dB.
void SoundManager::SetChannelVolume(std::string_view parameter, float value) {
    AudioSystem* audio = SoundServicesOf(runtime()).audio;
    if (!audio) return;
    const float level = std::clamp(value, 0.f, 1.f);
    const float decibels =
        static_cast<float>(attenuationMin) + static_cast<float>(attenuationMax - attenuationMin) * level;
    audio->mixer().SetFloat(parameter, decibels);
}

void SoundManager::PlayTheme(const std::string& clip) {
    if (!musicSource) return;
    musicSource->SetClip(clip);
    musicSource->Play();
}

void SoundManager::PlayMenuMusic() {
    if (!musicSource) return;
    // Group and mute are set before PlayTheme, so the theme starts on the right channel and is
    // audible from its first moment.
    musicSource->SetGroup(menuGroup);
    if (auto* source = musicSource->source()) source->SetMute(false);
    PlayTheme(mainMenuTheme);
}

void SoundManager::PlayBattleMusic(bool muteMusic) {
    if (!musicSource) return;
    musicSource->SetGroup(battleGroup);
    if (auto* source = musicSource->source()) source->SetMute(muteMusic);
    PlayTheme(mainBattleTheme);
}

// Changes only the clip; the group and mute state stay as the last PlayMenuMusic, PlayBattleMusic
// or MuteMusic left them.
void SoundManager::PlayBattleMusicActive(bool isSuperActive) {
    PlayTheme(isSuperActive ? mainBattleThemeSuperActive : mainBattleThemeActive);
}

void SoundManager::MuteMusic(bool value) {
    if (!musicSource) return;
    if (auto* source = musicSource->source()) source->SetMute(value);
}

void SoundManager::FadeOutMenuMusic(float lasting) {
    // With the music off a dip would raise the silenced menu channel, since its last fade ends at
    // menuMusicVol.
    if (!isMusicOn_) return;
    StopAllFadeOutRoutines();
    dip_ = StartRoutine(Dip(lasting));
}

void SoundManager::StopAllFadeOutRoutines() {
    // The dip comes first, so the routine that starts the fades is stopped before the fades
    // themselves.
    for (RoutineHandle* handle : {&dip_, &firstFade_, &secondFade_}) {
        if (handle->IsRunning()) handle->Stop();
        *handle = {};
    }
}

// Fades the menu music down, holds it, then fades it back up. The scaled time serves both the hold
// and the rise, while the way down takes fadeInLasting: 4 s with a multiplier of 0.5 gives a 2 s
// hold and a 2 s rise.
Routine SoundManager::Dip(float lasting) {
    lasting *= fadeOutLastingMult;
    float level = menuMusicVol;
    if (AudioSystem* audio = SoundServicesOf(runtime()).audio) {
        // Starts from the channel's present level, so a dip that replaces another does not jump:
        // -40 dB reads back as -40 / 80 + 1 = 0.5. Without a reading it starts from menuMusicVol.
        if (auto decibels = audio->mixer().GetFloat(MixerParameter::kMenuMusic)) level = *decibels / kReadBackRange + 1;
    }
    // Each fade's handle is kept in a member so that StopAllFadeOutRoutines can reach it while the
    // dip waits on it.
    firstFade_ = StartRoutine(Fade(level, fadeOutVolume, fadeInLasting));
    co_await firstFade_;
    co_await Seconds(lasting);
    secondFade_ = StartRoutine(Fade(fadeOutVolume, menuMusicVol, lasting));
    co_await secondFade_;
}

// Moves the level in a straight line over time: from 1 to 0.2 over 2 s, a timer of 0.5 gives 1 -
// 0.8 * 0.5 / 2 = 0.8. A duration of 0 or less skips the loop, and with it the division, and goes
// straight to the target.
Routine SoundManager::Fade(float from, float to, float lasting) {
    float timer = 0;
    while (timer < lasting) {
        SetChannelVolume(MixerParameter::kMenuMusic, from + (to - from) * timer / lasting);
        co_await NextFrame{};
        timer += time().delta;
    }
    // The loop's last step falls short of the end, so the exact target is set here.
    SetChannelVolume(MixerParameter::kMenuMusic, to);
}

// ---- SoundsPlayerManager ----

void SoundsPlayerManager::Describe(Schema<SoundsPlayerManager>& s) {
    s.Field("audioClipsArr", &SoundsPlayerManager::audioClipsArr);
    s.Field("audioSourcesHolder", &SoundsPlayerManager::audioSourcesHolder);
}

void SoundsPlayerManager::PlaySound(SoundName name) {
    for (const AudioInfo& entry : audioClipsArr) {
        // The search does not stop at a match: entries that share a name are all played, each on a
        // source from GetSource.
        if (entry.soundName != name) continue;
        SoundSource& source = GetSource();
        source.SetClip(entry.audioClip);
        if (!entry.audioMixerGroup.empty()) source.SetGroup(entry.audioMixerGroup);
        source.Play();
    }
}

SoundSource& SoundsPlayerManager::GetSource() {
    // Destroyed sources must go first, because the loop below dereferences each entry.
    std::erase_if(audioSourcesList, [](const Ref<SoundSource>& source) { return !source; });
    for (Ref<SoundSource>& source : audioSourcesList) {
        if (!source->IsPlaying()) return *source;
    }
    // Reached only when every pooled source is busy; the new one goes on the configured holder or,
    // without one, on this object.
    Object& holder = audioSourcesHolder ? *audioSourcesHolder : object();
    SoundSource& made = holder.Add<SoundSource>();
    audioSourcesList.emplace_back(&made);
    return made;
}

// ---- ButtonSoundPlayManager ----

void ButtonSoundPlayManager::PlayOn(const std::string& clip) {
    if (!source) return;
    source->SetClip(clip);
    source->Play();
}

// ---- delayed play ----

void PlayDelayed(SoundSource& source, float delay) {
    // The manager runs the timer, so without one nothing plays. The source is held by a Ref and
    // checked again when the delay ends, as it may be gone by then.
    Ref<SoundManager> manager = SoundManager::Instance();
    if (!manager) return;
    Ref<SoundSource> target(&source);
    manager->Invoke(delay, [target] {
        if (target) target->Play();
    });
}

}  // namespace Tarvex::Client

// The group is optional and leaves audioMixerGroup unchanged when absent; the clip is also checked
// as a sound name while loading.
void Tarvex::Engine::FieldCodec<Tarvex::Client::AudioInfo>::Read(Tarvex::Client::AudioInfo& value,
                                                                 const ContentNode& node, LoadContext& context) {
    node.AllowKeys({"sound", "group", "clip"});
    value.soundName = ReadEnum<Tarvex::Client::SoundName>(node["sound"]);
    if (const ContentNode* group = node.Find("group")) value.audioMixerGroup = group->AsString();
    value.audioClip = node["clip"].AsString();
    context.CheckName(NameKind::Sound, node["clip"]);
}
