/*
 * Owns the OpenAL device, the named clips and a pool of device voices, and does the same
 * bookkeeping when no device is open. AddClip renders a recipe to float samples, converts them to
 * 16-bit PCM and uploads them to a buffer; both LoadClips forms end there. A null device_ marks
 * silent running: no buffers are made and AcquireVoice returns 0. Voices are recycled through
 * freeVoices_ until the destructor, which needs them back before it frees the buffers and the
 * context.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/catalogue.h"

namespace Tarvex::Engine {
namespace {

constexpr std::string_view kSoundLabel = "sounds";
constexpr std::string_view kSoundPrefix = "sounds/";
constexpr std::string_view kRecipeExtension = ".yaml";

/// "sounds/ui/click" is "ui/click".
std::string ClipNameOf(std::string_view address) {
    if (address.starts_with(kSoundPrefix)) address.remove_prefix(kSoundPrefix.size());
    return std::string(address);
}

// Expects samples from -1 to 1, which Synthesise ensures by clamping. 1 becomes 32767 and -1
// becomes -32767, so the scale is symmetric and -32768 is not used.
std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::ranges::transform(samples, pcm.begin(),
                           [](float sample) { return static_cast<int16_t>(RoundToInt(sample * 32767.f)); });
    return pcm;
}

}  // namespace

AudioSystem::AudioSystem(const Clock& clock, bool openDevice) : clock_(clock) {
    if (!openDevice) return;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("There is no sound device; the game plays silently");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("The sound device cannot be used; the game plays silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    // The members are set only once both device and context work, so a failure above leaves
    // device_ null and the destructor has nothing half-open to close.
    device_ = device;
    context_ = context;
}

AudioSystem::~AudioSystem() {
    // The loop runs over a copy, so sources_ may change while a source detaches.
    for (AudioSource* source : std::vector(sources_)) source->Detach();
    if (!device_) return;
    // Voices go before buffers because OpenAL refuses to delete a buffer that is still attached to
    // a source. The context goes last, since every al call above needs it current.
    for (const unsigned voice : freeVoices_) alDeleteSources(1, &voice);
    for (const auto& [name, clip] : clips_) {
        if (clip->buffer) alDeleteBuffers(1, &clip->buffer);
    }
    for (const auto& clip : replaced_) {
        if (clip->buffer) alDeleteBuffers(1, &clip->buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

std::shared_ptr<const AudioClip> AudioSystem::AddClip(std::string name, const SoundRecipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = SoundRecipe::kSampleRate;
    clip->samples = Synthesise(recipe);
    if (device_ && !clip->samples.empty()) {
        const std::vector<int16_t> pcm = ToPcm(clip->samples);
        // Clears any error left by earlier calls, so that the check below reports only this
        // upload. After a refusal the clip is still stored, with its samples and length usable.
        alGetError();
        alGenBuffers(1, &clip->buffer);
        alBufferData(clip->buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip->sampleRate);
        if (alGetError() != AL_NO_ERROR) Log::Error("The sound device refused the clip {}", name);
    }
    // A replaced clip keeps its buffer until the end: sources may still be playing it.
    if (const auto old = clips_.find(name); old != clips_.end()) replaced_.push_back(old->second);
    clips_.insert_or_assign(std::move(name), clip);
    return clip;
}

void AudioSystem::LoadClips(const Catalogue& catalogue) {
    for (const AssetEntry* entry : catalogue.WithLabel(kSoundLabel)) {
        AddClip(ClipNameOf(entry->address), SoundRecipe::Read(catalogue.Read(entry->address)));
    }
}

std::vector<std::string> AudioSystem::ClipNamesOf(const Catalogue& catalogue) {
    std::vector<std::string> names;
    for (const AssetEntry* entry : catalogue.WithLabel(kSoundLabel)) names.push_back(ClipNameOf(entry->address));
    return names;
}

// The path below the folder becomes the name: "ui/click.yaml" gives "ui/click", with forward
// slashes on every platform.
void AudioSystem::LoadClips(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == kRecipeExtension) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order. Sorting makes the clips load, and a bad recipe stop
    // the loading, in the same order each time.
    std::ranges::sort(files);
    for (const auto& file : files) {
        const SoundRecipe recipe = SoundRecipe::Read(ContentNode::Load(file));
        AddClip(std::filesystem::relative(file, folder).replace_extension().generic_string(), recipe);
    }
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

std::vector<std::string> AudioSystem::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    return names;
}

void AudioSystem::Update() {
    for (AudioSource* source : std::vector(sources_)) source->Update();
}

// Prefers a returned voice and makes a new one only while fewer than kMaxVoices exist. A failed
// alGenSources is not counted in voicesMade_, so a later call may try again.
unsigned AudioSystem::AcquireVoice() {
    if (!device_) return 0;
    unsigned voice = 0;
    if (!freeVoices_.empty()) {
        voice = freeVoices_.back();
        freeVoices_.pop_back();
    } else if (voicesMade_ < kMaxVoices) {
        alGetError();
        alGenSources(1, &voice);
        if (alGetError() != AL_NO_ERROR) voice = 0;
        if (voice) ++voicesMade_;
    }
    if (!voice) {
        // The flag keeps the warning from being repeated for each further sound.
        if (!warnedFull_) Log::Warning("All {} sound voices are busy; further sounds play silently", kMaxVoices);
        warnedFull_ = true;
        return 0;
    }
    ++voicesInUse_;
    return voice;
}

// Accepts 0, so a source that played silently can be released the same way. The voice stays
// allocated and waits in freeVoices_ for the next AcquireVoice.
void AudioSystem::ReleaseVoice(unsigned voice) {
    if (!voice) return;
    alSourceStop(voice);
    // Must follow the stop, because OpenAL rejects a buffer change on a playing source. Detaching
    // also lets the buffer be deleted later.
    alSourcei(voice, AL_BUFFER, 0);
    freeVoices_.push_back(voice);
    --voicesInUse_;
}

}  // namespace Tarvex::Engine
