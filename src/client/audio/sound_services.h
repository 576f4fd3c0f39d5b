#pragma once

#include "engine/audio/audio_system.h"
#include "engine/platform/preferences.h"
#include "engine/scene/runtime.h"

namespace Tarvex::Client {

/// What the client's sound needs from the program that hosts it: the audio system and the player's stored
/// preferences. The host attaches them once for each runtime, before the first scene with sound loads.
struct SoundServices {
    Engine::AudioSystem* audio = nullptr;
    Engine::Preferences* preferences = nullptr;
};

void AttachSoundServices(Engine::Runtime& runtime, Engine::AudioSystem& audio, Engine::Preferences& preferences);
/// Empty fields when the host attached nothing: sound behaviours then stay silent and keep no switches.
const SoundServices& SoundServicesOf(Engine::Runtime& runtime);

/// Loads the mixer layout (groups and exposed volumes; once for an audio system) and every clip recipe that the
/// catalogue labels "sounds". A broken file throws a ContentError that names it.
void LoadClientSound(Engine::AudioSystem& audio, const Engine::ContentNode& mixerLayout,
                     const Engine::Catalogue& catalogue);

}  // namespace Tarvex::Client
