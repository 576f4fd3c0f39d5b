#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/content_node.h"

// A sound recipe: a clip's length and layers of oscillators or noise, each with an envelope, an optional pitch
// sweep and filters, and optionally a row of notes that retrigger it. Written as YAML:
//
//   length: 0.12                 # seconds
//   gain: 0.8                    # of the whole clip, default 1
//   layers:
//     - wave: square             # sine, square, saw, triangle or noise
//       pitch: [1200, 600]       # Hz, or [from, to]: an exponential sweep over the layer, or over each note
//       start: 0                 # seconds into the clip, default 0
//       length: 0.1              # default: to the clip's end
//       gain: 0.5                # default 1
//       attack: 0.002            # envelope in seconds, sustain a level; defaults 0.005, 0, 1, 0.01
//       decay: 0.03
//       sustain: 0.2
//       release: 0.02
//       lowpass: [4000, 300]     # cut-off in Hz, or a sweep; one pole each
//       highpass: 100
//       duty: 0.5                # of a square wave
//       seed: 7                  # of the noise
//       notes: "C4 E4 G4 - . x"  # optional: one step each `beat`; a name plays that note, x the layer's
//       beat: 0.125              #   pitch, "-" holds the step before, "." rests
//
// Every layer ends silent, so a clip whose layers fill it exactly loops without a click.
namespace Tarvex::Engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

/// A value that may sweep exponentially from `from` to `to`.
struct Sweep {
    float from = 0.f;
    float to = 0.f;

    float At(float progress) const;
};

struct SoundLayer {
    Waveform wave = Waveform::Sine;
    Sweep pitch{440.f, 440.f};
    float start = 0.f;
    /// Nothing: to the end of the clip.
    std::optional<float> length;
    float gain = 1.f;
    float attack = 0.005f;
    float decay = 0.f;
    float sustain = 1.f;
    float release = 0.01f;
    std::optional<Sweep> lowpass;
    std::optional<Sweep> highpass;
    float duty = 0.5f;
    uint64_t seed = 1;

    /// One step of a note row: a frequency to play, with the number of steps it lasts.
    struct Note {
        int step = 0;
        int steps = 1;
        /// Hz; nothing takes the layer's pitch.
        std::optional<float> frequency;
    };
    std::vector<Note> notes;
    float beat = 0.25f;
};

struct SoundRecipe {
    static constexpr int kSampleRate = 44'100;

    float length = 0.f;
    float gain = 1.f;
    std::vector<SoundLayer> layers;

    /// Strict: an unknown key, a bad value or a note that is not one throws a ContentError with file and line.
    static SoundRecipe Read(const ContentNode& node);
};

/// "A4" 440, "C#5", "Db3"; nothing for anything else.
std::optional<float> NoteFrequency(std::string_view name);

/// The clip's samples, mono at kSampleRate, from -1 to 1. The same recipe always gives the same samples.
std::vector<float> Synthesise(const SoundRecipe& recipe);

}  // namespace Tarvex::Engine
