#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {

class AudioSystem;

/// Plays one clip at a time, routed through a mixer group.
///
/// Its state is kept on the audio system's clock, not read back from the device, so playing, time and ending are
/// the same with a device, without one, and on a virtual clock. The device only follows.
class AudioSource : public Tracked {
public:
    static constexpr float kLowestPitch = 0.01f;
    static constexpr float kHighestPitch = 10.f;

    explicit AudioSource(AudioSystem& system);
    ~AudioSource() override;

    /// Stops what was playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetGroup(MixerGroup* group);
    MixerGroup* group() const { return group_.Get(); }

    float pitch() const { return pitch_; }
    /// Clamped to 0.01..10; also the speed at which time runs.
    void SetPitch(float pitch);
    float volume() const { return volume_; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);

    /// Starts the clip from the time set before, else from its start; a playing source starts again.
    /// Without a clip nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const;

    /// Seconds into the clip.
    float time() const;
    void SetTime(float seconds);
    /// The clip's length in seconds; 0 without a clip.
    float length() const { return clip_ ? clip_->length() : 0.f; }

    /// What reaches the device: 0 when muted, else the volume times the group's gain.
    float EffectiveGain() const;

private:
    friend class AudioSystem;

    /// Seconds played since the start, before wrapping a loop.
    float Played() const;
    /// Ends the play that reached the clip's end, and passes volume changes to the device.
    void Update();
    void Restart(float offset);
    void ReleaseVoice();
    void ApplyToVoice() const;
    void Detach();

    AudioSystem* system_;
    std::shared_ptr<const AudioClip> clip_;
    Ref<MixerGroup> group_;
    float pitch_ = 1.f;
    float volume_ = 1.f;
    bool mute_ = false;
    bool loop_ = false;

    bool playing_ = false;
    float offset_ = 0.f;
    TimeSpan startedAt_{};
    unsigned voice_ = 0;
};

}  // namespace Tarvex::Engine
