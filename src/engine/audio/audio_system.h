#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_recipe.h"
#include "engine/core/clock.h"

namespace Tarvex::Engine {

/// The sound device, the named clips and the mixer. Main thread only; outlives its sources.
///
/// Without a device everything works the same and silently: sources play, end and report their time.
class Catalogue;

class AudioSystem : public Tracked {
public:
    /// Sources that sound at once; more play silently until one ends.
    static constexpr size_t kMaxVoices = 64;

    /// Opens the default device unless `openDevice` is false.
    explicit AudioSystem(const Clock& clock, bool openDevice = true);
    ~AudioSystem() override;

    bool HasDevice() const { return device_ != nullptr; }
    const Clock& clock() const { return clock_; }
    Mixer& mixer() { return mixer_; }

    /// Synthesises the recipe under `name`, replacing a clip of that name.
    std::shared_ptr<const AudioClip> AddClip(std::string name, const SoundRecipe& recipe);
    /// Every recipe of the catalogue labelled "sounds", named by its address without the "sounds/" prefix
    /// ("sounds/ui/click" is "ui/click"). A bad recipe throws a ContentError that names its file and line.
    void LoadClips(const Catalogue& catalogue);
    /// The names that LoadClips gives the catalogue's recipes, without synthesising them.
    static std::vector<std::string> ClipNamesOf(const Catalogue& catalogue);
    /// Every "*.yaml" recipe below `folder`, named by its path without the extension. Kept for the callers that
    /// have no catalogue at hand; the game's content goes through the catalogue.
    void LoadClips(const std::filesystem::path& folder);
    /// Null for a name without a clip.
    std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;
    std::vector<std::string> ClipNames() const;

    /// Once a frame: ends sources that reached their end and passes volume changes to the device.
    void Update();
    /// Sources that sound on the device now.
    size_t VoicesInUse() const { return voicesInUse_; }

private:
    friend class AudioSource;

    /// A device source, or 0 when none is free or there is no device.
    unsigned AcquireVoice();
    void ReleaseVoice(unsigned voice);

    const Clock& clock_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    Mixer mixer_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    /// Replaced clips, whose buffers sources may still be playing.
    std::vector<std::shared_ptr<AudioClip>> replaced_;
    std::vector<AudioSource*> sources_;
    std::vector<unsigned> freeVoices_;
    size_t voicesMade_ = 0;
    size_t voicesInUse_ = 0;
    bool warnedFull_ = false;
};

}  // namespace Tarvex::Engine
