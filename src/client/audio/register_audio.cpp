/*
 * Adds the five sound behaviour types to the registry passed in, one call per type; a further
 * behaviour needs its own Add line.
 */
#include "client/audio/register_audio.h"

#include "client/audio/sound_manager.h"
#include "client/audio/sound_source.h"
#include "client/audio/unit_sounds.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

void RegisterAudio(Engine::Registry& registry) {
    registry.Add<SoundSource>();
    registry.Add<SoundManager>();
    registry.Add<SoundsPlayerManager>();
    registry.Add<ButtonSoundPlayManager>();
    registry.Add<MinionSoundManager>();
}

}  // namespace Tarvex::Client
