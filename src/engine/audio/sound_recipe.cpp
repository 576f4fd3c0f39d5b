/*
 * Turns a YAML recipe into mono samples in two stages. SoundRecipe::Read checks every value and
 * fills the layers, with notes parsed into steps; Synthesise then renders each layer into one
 * shared buffer and applies the overall gain. Rendering leans on the checks made while reading,
 * such as frequencies above 0, which it divides by. Noise comes from a generator seeded by the
 * layer, which keeps the output repeatable.
 */
#include "engine/audio/sound_recipe.h"

#include <cmath>

#include "engine/core/enum_names.h"
#include "engine/core/random.h"

namespace Tarvex::Engine {
namespace {

constexpr float kLongestClip = 60.f;
// Half the sample rate, 22050 Hz, is the highest frequency that the samples can represent.
constexpr float kHighestFrequency = SoundRecipe::kSampleRate / 2.f;
constexpr double kTwoPi = 6.283185307179586;

float ReadRange(const ContentNode& node, float min, float max) {
    const float value = node.AsFloat();
    // Written as a negated range test so that NaN fails too.
    if (!(value >= min && value <= max)) node.Fail(fmt::format("expected a number from {} to {}", min, max));
    return value;
}

float ReadPositive(const ContentNode& node, float max) {
    const float value = ReadRange(node, 0.f, max);
    if (value <= 0.f) node.Fail("expected a number above 0");
    return value;
}

// A single number becomes a sweep with equal ends, so later code needs no separate case for a
// constant.
Sweep ReadSweep(const ContentNode& node) {
    if (!node.IsList()) {
        const float value = ReadPositive(node, kHighestFrequency);
        return {value, value};
    }
    if (node.Items().size() != 2) node.Fail("expected a frequency or [from, to]");
    return {ReadPositive(node.Items()[0], kHighestFrequency), ReadPositive(node.Items()[1], kHighestFrequency)};
}

// Each word takes one step. "C4 - . x" gives C4 at step 0 lasting 2 steps, a rest at step 2, and
// the layer's own pitch at step 3. A "-" after a rest or at the start has no note to lengthen and
// only passes a step.
std::vector<SoundLayer::Note> ReadNotes(const ContentNode& node) {
    std::vector<SoundLayer::Note> notes;
    const std::string& text = node.AsString();
    int step = 0;
    bool holding = false;  // whether "-" may lengthen the last note
    for (size_t at = text.find_first_not_of(' '); at != std::string::npos; at = text.find_first_not_of(' ', at)) {
        // For the last word find returns npos, which min turns into the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word(text.data() + at, end - at);
        at = end;
        if (word == "-") {
            if (holding) ++notes.back().steps;
        } else if (word == ".") {
            holding = false;
        } else if (word == "x") {
            notes.push_back({step, 1, std::nullopt});
            holding = true;
        } else if (const auto frequency = NoteFrequency(word)) {
            notes.push_back({step, 1, frequency});
            holding = true;
        } else {
            node.Fail(fmt::format("'{}' is not a note; write a name such as C#4, x, - or .", word));
        }
        ++step;
    }
    return notes;
}

// Optional keys that are missing keep the defaults of SoundLayer. A length may reach past the
// clip's end; RenderLayer cuts it there.
SoundLayer ReadLayer(const ContentNode& node, float clipLength) {
    node.AllowKeys({"wave", "pitch", "start", "length", "gain", "attack", "decay", "sustain", "release", "lowpass",
                    "highpass", "duty", "seed", "notes", "beat"});
    SoundLayer layer;
    layer.wave = ReadEnum<Waveform>(node["wave"]);
    if (const auto* value = node.Find("pitch")) layer.pitch = ReadSweep(*value);
    if (const auto* value = node.Find("start")) layer.start = ReadRange(*value, 0.f, clipLength);
    if (const auto* value = node.Find("length")) layer.length = ReadPositive(*value, kLongestClip);
    if (const auto* value = node.Find("gain")) layer.gain = ReadRange(*value, 0.f, 4.f);
    if (const auto* value = node.Find("attack")) layer.attack = ReadRange(*value, 0.f, kLongestClip);
    if (const auto* value = node.Find("decay")) layer.decay = ReadRange(*value, 0.f, kLongestClip);
    if (const auto* value = node.Find("sustain")) layer.sustain = ReadRange(*value, 0.f, 1.f);
    if (const auto* value = node.Find("release")) layer.release = ReadRange(*value, 0.f, kLongestClip);
    if (const auto* value = node.Find("lowpass")) layer.lowpass = ReadSweep(*value);
    if (const auto* value = node.Find("highpass")) layer.highpass = ReadSweep(*value);
    if (const auto* value = node.Find("duty")) layer.duty = ReadRange(*value, 0.01f, 0.99f);
    if (const auto* value = node.Find("seed")) layer.seed = value->AsInt<uint32_t>();
    if (const auto* value = node.Find("notes")) layer.notes = ReadNotes(*value);
    if (const auto* value = node.Find("beat")) layer.beat = ReadPositive(*value, kLongestClip);
    return layer;
}

/// Attack, decay, sustain and release fitted into `duration`: 0 at both ends.
float Envelope(const SoundLayer& layer, float time, float duration) {
    float attack = layer.attack, decay = layer.decay, release = layer.release;
    const float parts = attack + decay + release;
    // Parts that are too long shrink in proportion. An attack of 0.05, decay of 0.03 and release
    // of 0.02 in a duration of 0.05 are all halved, which leaves no sustain.
    if (parts > duration) {
        const float shrink = duration / parts;
        attack *= shrink;
        decay *= shrink;
        release *= shrink;
    }
    // With an attack of 0 this test cannot hold, so nothing is divided by zero; the decay below is
    // guarded in the same way.
    if (time < attack) return time / attack;
    if (time < attack + decay) return 1.f + (layer.sustain - 1.f) * (time - attack) / decay;
    if (time < duration - release) return layer.sustain;
    return release > 0.f ? std::max(0.f, layer.sustain * (duration - time) / release) : 0.f;
}

// Expects a phase from 0 up to but not including 1, one cycle. Square is high for the first `duty`
// of it, saw rises from -1, and triangle falls from 1 to -1 at 0.5 and climbs back. Noise ignores
// the phase and draws one number per sample, so pitch does not affect it.
float Oscillate(const SoundLayer& layer, double phase, Random& noise) {
    switch (layer.wave) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Square: return phase < layer.duty ? 1.f : -1.f;
        case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Triangle: return static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0);
        case Waveform::Noise: return noise.Range(-1.f, 1.f);
    }
    return 0.f;
}

/// The smoothing factor of a one-pole low-pass filter.
float PoleFactor(float cutoff) {
    // The factor is the share of the gap to the input that the filter closes per sample: about
    // 0.13 at 1000 Hz, and nearer 1 for higher cut-offs.
    return 1.f - std::exp(static_cast<float>(-kTwoPi) * cutoff / SoundRecipe::kSampleRate);
}

// A stretch of samples, `end` excluded, that is played with its own phase and envelope. The
// positions count from the clip's start, and the frequency is the one before any sweep.
struct Segment {
    size_t begin;
    size_t end;
    float frequency;
};

void RenderLayer(const SoundLayer& layer, std::vector<float>& out) {
    const auto samplesOf = [](float seconds) {
        return static_cast<size_t>(std::lround(seconds * SoundRecipe::kSampleRate));
    };
    const size_t begin = std::min(samplesOf(layer.start), out.size());
    const size_t end = layer.length ? std::min(out.size(), begin + samplesOf(*layer.length)) : out.size();
    if (begin >= end) return;

    std::vector<Segment> segments;
    if (layer.notes.empty()) {
        segments.push_back({begin, end, layer.pitch.from});
    }
    for (const SoundLayer::Note& note : layer.notes) {
        // Positions are computed from the step number, not summed, so rounding does not build up.
        // With a beat of 0.125, step 1 starts at 5513 samples and step 2 at 11025. A note's end
        // uses the same formula as the next note's start, so neighbours neither overlap nor leave
        // a gap.
        const size_t from = begin + samplesOf(note.step * layer.beat);
        const size_t to = std::min(end, begin + samplesOf((note.step + note.steps) * layer.beat));
        // Drops notes that begin at or after the layer's end.
        if (from < to) segments.push_back({from, to, note.frequency.value_or(layer.pitch.from)});
    }

    // One generator serves the whole layer, so successive notes continue the noise and do not
    // repeat it.
    Random noise(layer.seed);
    // The sweep is kept as a ratio so that it applies to any note: a pitch of [1200, 600] gives
    // 0.5, which takes an A4 from 440 towards 220 Hz.
    const float sweepRatio = layer.pitch.to / layer.pitch.from;
    float low = 0.f, high = 0.f;  // the filters' memories, kept across notes
    const float layerSamples = static_cast<float>(end - begin);
    for (const Segment& segment : segments) {
        const float duration = static_cast<float>(segment.end - segment.begin) / SoundRecipe::kSampleRate;
        double phase = 0.0;
        for (size_t i = segment.begin; i < segment.end; ++i) {
            const float time = static_cast<float>(i - segment.begin) / SoundRecipe::kSampleRate;
            const float progress = time / duration;
            const float frequency = segment.frequency * std::pow(sweepRatio, progress);
            float sample = Oscillate(layer, phase, noise) * Envelope(layer, time, duration);
            // Adding up the phase keeps the wave continuous while the frequency changes; computing
            // it from time and the current frequency would distort a sweep. Wrapping it keeps it
            // in the range that Oscillate expects.
            phase += frequency / SoundRecipe::kSampleRate;
            phase -= std::floor(phase);

            // Filter sweeps run over the whole layer, unlike the pitch sweep, which starts again
            // with each note.
            const float layerProgress = static_cast<float>(i - begin) / layerSamples;
            if (layer.lowpass) {
                low += PoleFactor(layer.lowpass->At(layerProgress)) * (sample - low);
                sample = low;
            }
            if (layer.highpass) {
                // `high` follows the low frequencies, and subtracting it leaves the high ones. It
                // works on the output of the low-pass, so using both gives a band.
                high += PoleFactor(layer.highpass->At(layerProgress)) * (sample - high);
                sample -= high;
            }
            // Layers add up here and may exceed 1; Synthesise clamps the sum.
            out[i] += sample * layer.gain;
        }
    }
}

}  // namespace

// `from` must not be 0 unless both ends are equal. Halfway from 4000 to 300 gives about 1095, the
// geometric mean.
float Sweep::At(float progress) const { return from == to ? from : from * std::pow(to / from, progress); }

std::optional<float> NoteFrequency(std::string_view name) {
    // Semitones above the C of the same octave, indexed by letter from A.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    name.remove_prefix(1);
    if (name[0] == '#' || name[0] == 'b') {
        semitone += name[0] == '#' ? 1 : -1;
        name.remove_prefix(1);
    }
    // Also catches a name such as "C#", which is empty once the accidental is removed. The octave
    // is a single digit.
    if (name.empty() || name.size() > 1 || name[0] < '0' || name[0] > '9') return std::nullopt;
    // MIDI numbering, where C4 is 60 and A4 is 69. "C#5" gives 12 * 6 + 1 = 73, four semitones
    // above A4, about 554 Hz. "Cb4" gives 59, the same as B3.
    const int midi = 12 * (name[0] - '0' + 1) + semitone;
    return 440.f * std::exp2((midi - 69) / 12.f);
}

SoundRecipe SoundRecipe::Read(const ContentNode& node) {
    node.AllowKeys({"length", "gain", "layers"});
    SoundRecipe recipe;
    // Read before the layers, because a layer's start is checked against it.
    recipe.length = ReadPositive(node["length"], kLongestClip);
    if (const auto* value = node.Find("gain")) recipe.gain = ReadRange(*value, 0.f, 4.f);
    const ContentNode& layers = node["layers"];
    if (layers.Items().empty()) layers.Fail("expected at least one layer");
    for (const ContentNode& layer : layers.Items()) recipe.layers.push_back(ReadLayer(layer, recipe.length));
    return recipe;
}

std::vector<float> Synthesise(const SoundRecipe& recipe) {
    std::vector<float> samples(static_cast<size_t>(std::lround(recipe.length * SoundRecipe::kSampleRate)), 0.f);
    for (const SoundLayer& layer : recipe.layers) RenderLayer(layer, samples);
    // Clamping comes after all layers and the gain, so only the final mix is limited; peaks beyond
    // the range are cut, not scaled down.
    for (float& sample : samples) sample = std::clamp(sample * recipe.gain, -1.f, 1.f);
    return samples;
}

}  // namespace Tarvex::Engine
