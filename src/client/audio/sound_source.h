#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

/// An audio source on a scene object: plays one named clip at a time through a named mixer group.
///
/// The source is made when the behaviour wakes, from the runtime's attached sound services (SoundServicesOf);
/// without them `source()` is null and every operation does nothing. A clip or group name that the audio system
/// does not know is a fault at wake-up.
class SoundSource : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<SoundSource>& s) {
        s.Field("clip", &SoundSource::clipName, Engine::NameKind::Sound);
        s.Field("group", &SoundSource::groupName);
        s.Field("volume", &SoundSource::volume);
        s.Field("loop", &SoundSource::loop);
        s.Field("playOnAwake", &SoundSource::playOnAwake);
        s.Operation("Play", &SoundSource::Play);
        s.Operation("Stop", &SoundSource::Stop);
    }

    std::string clipName;
    std::string groupName;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    /// Null without sound services.
    Engine::AudioSource* source();

    /// Puts the named clip on the source (an empty name removes it); a name without a clip is a fault.
    void SetClip(const std::string& name);
    void SetClip(std::shared_ptr<const Engine::AudioClip> clip);
    /// The named group of the mixer; a name the mixer does not know is a fault.
    void SetGroup(const std::string& name);
    /// The name of the clip on the source, empty without one.
    std::string currentClipName();
    bool IsPlaying();
    void Play();
    void Stop();

    /// The clip of that name in the attached audio system, null without one (or without sound services).
    std::shared_ptr<const Engine::AudioClip> FindClip(const std::string& name);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void MakeSource();

    std::unique_ptr<Engine::AudioSource> source_;
    bool made_ = false;
};

}  // namespace Tarvex::Client
