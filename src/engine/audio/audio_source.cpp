/*
 * Plays a clip on a voice borrowed from the audio system, while keeping its own account of the
 * position from the system's clock. Restart records an offset and a start time and takes a voice
 * if it can; Played derives the position from those, so a source without a voice still advances
 * and ends on time. Update ends finished clips, tries again for a voice and refreshes the gain.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <cmath>

#include "engine/audio/audio_system.h"

namespace Tarvex::Engine {
namespace {

float Seconds(TimeSpan span) { return std::chrono::duration<float>(span).count(); }

}  // namespace

AudioSource::AudioSource(AudioSystem& system) : system_(&system) { system.sources_.push_back(this); }

AudioSource::~AudioSource() {
    if (!system_) return;
    ReleaseVoice();
    std::erase(system_->sources_, this);
}

// The system pointer is cleared last because releasing the voice needs it; afterwards Play and the
// destructor do nothing.
void AudioSource::Detach() {
    ReleaseVoice();
    playing_ = false;
    std::erase(system_->sources_, this);
    system_ = nullptr;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetGroup(MixerGroup* group) {
    group_ = group ? Ref<MixerGroup>(group) : Ref<MixerGroup>();
    ApplyToVoice();
}

void AudioSource::SetPitch(float pitch) {
    const float clamped = std::isnan(pitch) ? 1.f : std::clamp(pitch, kLowestPitch, kHighestPitch);
    if (playing_) {
        // Must be read while pitch_ still holds the old value. After 4 seconds at pitch 1 the
        // offset becomes 4, and 2 seconds later at pitch 2 the position is 8.
        offset_ = time();  // time runs at the new speed from here
        startedAt_ = system_ ? system_->clock().Elapsed() : TimeSpan{};
    }
    pitch_ = clamped;
    if (voice_) alSourcef(voice_, AL_PITCH, pitch_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplyToVoice();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyToVoice();
}

void AudioSource::SetLoop(bool loop) {
    // Played keeps growing across rounds: 7 seconds into a 3 second clip would count as finished
    // once looping ends, so playback is rebased to 1.
    if (playing_ && loop_ && !loop) SetTime(time());  // continue from the place within the clip
    loop_ = loop;
    if (voice_) alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
    if (!clip_ || !system_) return;
    Restart(playing_ ? 0.f : offset_);
}

void AudioSource::Stop() {
    playing_ = false;
    offset_ = 0.f;
    ReleaseVoice();
}

bool AudioSource::IsPlaying() const { return playing_ && (loop_ || Played() < length()); }

float AudioSource::Played() const {
    if (!playing_ || !system_) return offset_;
    return offset_ + Seconds(system_->clock().Elapsed() - startedAt_) * pitch_;
}

float AudioSource::time() const {
    const float played = Played();
    const float clipLength = length();
    if (clipLength <= 0.f) return 0.f;
    if (playing_ && loop_) return std::fmod(played, clipLength);
    return std::min(played, clipLength);
}

void AudioSource::SetTime(float seconds) {
    const float clamped = std::clamp(std::isnan(seconds) ? 0.f : seconds, 0.f, length());
    if (playing_) {
        Restart(clamped);
    } else {
        offset_ = clamped;
    }
}

float AudioSource::EffectiveGain() const {
    if (mute_) return 0.f;
    const MixerGroup* mixerGroup = group_.Get();
    return volume_ * (mixerGroup ? mixerGroup->Gain() : 1.f);
}

void AudioSource::Update() {
    if (!playing_) return;
    if (!loop_ && Played() >= length()) {
        Stop();
        return;
    }
    // A source that found every voice busy takes one as soon as it is free.
    if (!voice_ && system_->HasDevice()) {
        // Joins at the position the clock has reached, not at the beginning.
        Restart(time());
        return;
    }
    ApplyToVoice();
}

void AudioSource::Restart(float offset) {
    offset_ = offset;
    startedAt_ = system_->clock().Elapsed();
    playing_ = true;
    if (!voice_) voice_ = system_->AcquireVoice();
    if (!voice_) return;
    // OpenAL rejects a change of buffer on a source that is playing.
    alSourceStop(voice_);
    alSourcei(voice_, AL_BUFFER, static_cast<ALint>(clip_->buffer));
    alSourcei(voice_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcef(voice_, AL_PITCH, pitch_);
    alSourcef(voice_, AL_SEC_OFFSET, offset_);
    ApplyToVoice();
    alSourcePlay(voice_);
}

void AudioSource::ReleaseVoice() {
    if (!voice_ || !system_) return;
    system_->ReleaseVoice(voice_);
    voice_ = 0;
}

void AudioSource::ApplyToVoice() const {
    if (voice_) alSourcef(voice_, AL_GAIN, EffectiveGain());
}

}  // namespace Tarvex::Engine
