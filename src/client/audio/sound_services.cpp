/*
 * Keeps one pair of audio-system and preferences pointers per runtime, written by the host's
 * attach call and read back by the sound behaviours, and loads mixer layout and clips. The
 * pointers are borrowed, so both objects must outlive their use.
 */
#include "client/audio/sound_services.h"

#include "engine/scene/catalogue.h"
#include "engine/tween/runtime_service.h"

namespace Tarvex::Client {

namespace {

struct SoundServicesHolder {
    explicit SoundServicesHolder(Engine::Runtime&) {}
    SoundServices services;
};

}  // namespace

void AttachSoundServices(Engine::Runtime& runtime, Engine::AudioSystem& audio, Engine::Preferences& preferences) {
    Engine::RuntimeService<SoundServicesHolder>::Of(runtime).services = {&audio, &preferences};
}

const SoundServices& SoundServicesOf(Engine::Runtime& runtime) {
    return Engine::RuntimeService<SoundServicesHolder>::Of(runtime).services;
}

void LoadClientSound(Engine::AudioSystem& audio, const Engine::ContentNode& mixerLayout,
                     const Engine::Catalogue& catalogue) {
    // A restart of the client on the same host finds the groups made already.
    const auto& groups = mixerLayout["groups"].Items();
    // Only the first group's name is looked up; if the mixer knows it, the whole layout counts as
    // loaded.
    if (groups.empty() || !audio.mixer().FindGroup(groups.front()["name"].AsString())) audio.mixer().Load(mixerLayout);
    audio.LoadClips(catalogue);
}

}  // namespace Tarvex::Client
