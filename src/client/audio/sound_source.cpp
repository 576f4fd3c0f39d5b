/*
 * Wraps an engine audio source that is made on first need and then kept. Every operation goes
 * through source(), which makes it if necessary and yields null without an audio system, so
 * callers need no check of their own. Names are resolved against the audio system and mixer before
 * the source is changed, and an unknown one throws.
 */
#include "client/audio/sound_source.h"

#include <fmt/format.h>

#include "client/audio/sound_services.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"

namespace Tarvex::Client {

using namespace Engine;

void SoundSource::Awake() {
    MakeSource();
    if (!source_) return;
    source_->SetVolume(volume);
    source_->SetLoop(loop);
    if (!groupName.empty()) SetGroup(groupName);
    if (!clipName.empty()) SetClip(clipName);
    // Playing comes last, so that the first sound already has its volume, loop flag, group and
    // clip.
    if (playOnAwake) Play();
}

void SoundSource::OnDisable() {
    if (source_) source_->Stop();
}

void SoundSource::MakeSource() {
    if (made_) return;
    // Set before the lookup, so there is a single attempt: a source asked for before the services
    // are attached stays silent for good.
    made_ = true;
    if (AudioSystem* audio = SoundServicesOf(runtime()).audio) source_ = std::make_unique<AudioSource>(*audio);
}

AudioSource* SoundSource::source() {
    MakeSource();
    return source_.get();
}

std::shared_ptr<const AudioClip> SoundSource::FindClip(const std::string& name) {
    AudioSystem* audio = SoundServicesOf(runtime()).audio;
    return audio ? audio->FindClip(name) : nullptr;
}

void SoundSource::SetClip(const std::string& name) {
    if (!source()) return;
    if (name.empty()) {
        source_->SetClip(nullptr);
        return;
    }
    auto clip = FindClip(name);
    if (!clip) throw std::invalid_argument(fmt::format("{}: there is no sound '{}'", object().Path(), name));
    source_->SetClip(std::move(clip));
}

void SoundSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (source()) source_->SetClip(std::move(clip));
}

void SoundSource::SetGroup(const std::string& name) {
    if (!source()) return;
    // A source exists only if MakeSource found an audio system, so the pointer is not tested
    // again.
    MixerGroup* group = SoundServicesOf(runtime()).audio->mixer().FindGroup(name);
    if (!group) throw std::invalid_argument(fmt::format("{}: there is no mixer group '{}'", object().Path(), name));
    source_->SetGroup(group);
}

std::string SoundSource::currentClipName() {
    if (!source() || !source_->clip()) return {};
    return source_->clip()->name;
}

bool SoundSource::IsPlaying() { return source() && source_->IsPlaying(); }

void SoundSource::Play() {
    if (source()) source_->Play();
}

void SoundSource::Stop() {
    if (source()) source_->Stop();
}

}  // namespace Tarvex::Client
