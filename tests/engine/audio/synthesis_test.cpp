/*
 * Renders small recipes to samples and measures them, instead of comparing them with stored sound.
 * Recipe parses a text, Synthesise turns it into samples at kRate, and the helpers reduce a
 * stretch of them to one number: the peak for loudness and silence, zero crossings for pitch, and
 * brightness for filters. The closing tests check note names and the messages for faulty recipes.
 */
#include <gmock/gmock.h>

#include "engine/audio/sound_recipe.h"

namespace Tarvex::Engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr int kRate = SoundRecipe::kSampleRate;

// The name given here is the one that error messages show, so the expected texts below start with
// test.yaml.
SoundRecipe Recipe(std::string_view yaml) { return SoundRecipe::Read(ContentNode::Parse(yaml, "test.yaml")); }

// The largest distance from 0 on either side; an empty span gives 0.
float Peak(std::span<const float> samples) {
    float peak = 0.f;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Takes seconds and leaves out the sample at the end time. The times must lie in order within the
// sound, and the vector must outlive the span, which only points into it.
std::span<const float> Between(const std::vector<float>& samples, float from, float to) {
    const auto begin = static_cast<size_t>(from * kRate), end = static_cast<size_t>(to * kRate);
    return std::span(samples).subspan(begin, end - begin);
}

int ZeroCrossings(std::span<const float> samples) {
    int crossings = 0;
    // Counts changes of sign, with 0 taken as positive. A plain wave changes sign twice a cycle,
    // so its frequency is half the crossings per second, and silence counts none.
    for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0.f) != (samples[i] < 0.f);
    return crossings;
}

/// Mean of the squared difference between neighbours: high for bright sound, low for dull.
float Brightness(std::span<const float> samples) {
    // Needs at least one sample, as it divides by their number.
    double sum = 0;
    for (size_t i = 1; i < samples.size(); ++i) sum += (samples[i] - samples[i - 1]) * (samples[i] - samples[i - 1]);
    return static_cast<float>(sum / samples.size());
}

TEST(Synthesis, LayersSoundOnlyWhereTheyArePlaced) {
    const auto samples = Synthesise(Recipe(R"(
length: 0.3
layers:
  - {wave: square, pitch: 500, start: 0.1, length: 0.1, attack: 0.01, release: 0.01}
)"));
    ASSERT_EQ(samples.size(), size_t(0.3 * kRate));
    EXPECT_EQ(Peak(Between(samples, 0.f, 0.1f)), 0.f);
    EXPECT_EQ(Peak(Between(samples, 0.2f, 0.3f)), 0.f);
    // Attack and release take 0.01 each, so the full level holds from 0.11 to 0.19, and this
    // window lies well inside it.
    EXPECT_NEAR(Peak(Between(samples, 0.12f, 0.18f)), 1.f, 1e-6f) << "a square wave at full sustain";
    EXPECT_LT(std::abs(samples[size_t(0.1 * kRate)]), 0.01f) << "the attack starts from silence";
    EXPECT_LT(std::abs(samples[size_t(0.2 * kRate) - 1]), 0.01f) << "the release ends in silence";
}

TEST(Synthesis, PitchAndSweepsSetTheFrequency) {
    const auto steady = Synthesise(Recipe("{length: 1, layers: [{wave: sine, pitch: 441, attack: 0, release: 0}]}"));
    // 441 cycles in one second, with two crossings each, make 882. The margin allows for the
    // crossings at the ends.
    EXPECT_NEAR(ZeroCrossings(steady), 2 * 441, 2);

    const auto falling = Synthesise(Recipe("{length: 1, layers: [{wave: saw, pitch: [2000, 250]}]}"));
    const int early = ZeroCrossings(Between(falling, 0.f, 0.1f));
    const int late = ZeroCrossings(Between(falling, 0.9f, 1.f));
    // From 2000 to 250 is a factor of 8. The two windows lie 0.9 of the sweep apart, so the ratio
    // is about 8^0.9 = 6.5.
    EXPECT_NEAR(static_cast<float>(early) / late, 7.f, 1.5f) << "an exponential fall of three octaves";

    const auto dull = Synthesise(Recipe("{length: 0.5, layers: [{wave: noise, lowpass: 300}]}"));
    const auto bright = Synthesise(Recipe("{length: 0.5, layers: [{wave: noise}]}"));
    const auto thin = Synthesise(Recipe("{length: 0.5, layers: [{wave: noise, highpass: 5000}]}"));
    // The same noise through a low-pass at 300 changes far less from sample to sample, so its
    // brightness must fall to under a twentieth.
    EXPECT_LT(Brightness(dull) * 20, Brightness(bright));
    EXPECT_LT(Peak(Synthesise(Recipe("{length: 0.5, layers: [{wave: sine, pitch: 60, highpass: 5000}]}"))), 0.1f)
        << "a high-pass takes a low tone away";
    EXPECT_GT(Brightness(thin), Brightness(dull));
}

TEST(Synthesis, NotesRetriggerRestAndHold) {
    const auto samples = Synthesise(Recipe(R"(
length: 0.5
layers:
  - {wave: sine, notes: "A4 . A5 - .", beat: 0.1, attack: 0.002, release: 0.005}
)"));
    // Each sign takes one beat of 0.1: A4 from 0, a rest from 0.1, A5 from 0.2, held by the dash
    // until 0.4, then a rest.
    EXPECT_EQ(Peak(Between(samples, 0.1f, 0.2f)), 0.f) << "a rest";
    EXPECT_EQ(Peak(Between(samples, 0.4f, 0.5f)), 0.f) << "the rest at the end";
    // 440 cycles a second for 0.1 seconds give 44 cycles and 88 crossings; A5 at 880 for 0.2
    // seconds gives 352.
    EXPECT_NEAR(ZeroCrossings(Between(samples, 0.f, 0.1f)), 88, 2);
    EXPECT_NEAR(ZeroCrossings(Between(samples, 0.2f, 0.4f)), 352, 3) << "A5 held over two steps";
    EXPECT_GT(Peak(Between(samples, 0.29f, 0.31f)), 0.9f) << "a held note does not start again";
}

TEST(Synthesis, IsRepeatableAndNeverExceedsFullScale) {
    // Together the layers reach far beyond 1, so the peak of exactly 1 comes from the limit. The
    // noise takes its values from the seed, so the same recipe gives equal samples.
    const char* loud = "{length: 0.2, layers: [{wave: noise, gain: 4, seed: 1}, {wave: square, gain: 4}]}";
    const auto first = Synthesise(Recipe(loud));
    EXPECT_EQ(first, Synthesise(Recipe(loud)));
    EXPECT_EQ(Peak(first), 1.f);
    EXPECT_NE(Synthesise(Recipe("{length: 0.1, layers: [{wave: noise, seed: 1}]}")),
              Synthesise(Recipe("{length: 0.1, layers: [{wave: noise, seed: 2}]}")));
}

TEST(Synthesis, NoteNames) {
    // Steps are equal-tempered from A4: C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.626. C
    // sharp and D flat are the same pitch.
    const std::pair<std::string_view, float> cases[] = {
        {"A4", 440.f},     {"A5", 880.f},     {"A3", 220.f},   {"C4", 261.626f},
        {"C#4", 277.183f}, {"Db4", 277.183f}, {"B0", 30.868f},
    };
    for (const auto& [name, frequency] : cases) EXPECT_NEAR(*NoteFrequency(name), frequency, 0.01f) << name;
    // A name needs a capital from A to G and a one-digit octave; C flat is refused as well.
    for (const std::string_view bad : {"H4", "A", "a4", "A10", "A#", "Cb", ""}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(Synthesis, BadRecipesNameTheirPlace) {
    // Each recipe holds one mistake, paired with a part of the message it must cause: the line,
    // the offending word or the allowed range.
    const std::pair<const char*, const char*> cases[] = {
        {"length: 1\nlayers:\n  - {wave: sine, pich: 3}", "test.yaml:3: unknown key 'pich'"},
        {"length: 1\nlayers:\n  - {wave: organ}", "test.yaml:3"},
        {"length: 1\nlayers:\n  - {wave: sine, notes: \"C4 H4\"}", "'H4' is not a note"},
        {"length: 0\nlayers:\n  - {wave: sine}", "above 0"},
        {"length: 1\nlayers: []", "at least one layer"},
        {"length: 1\nlayers:\n  - {wave: sine, lowpass: [100, 200, 300]}", "[from, to]"},
        {"length: 1\nlayers:\n  - {wave: sine, sustain: 2}", "from 0 to 1"},
        {"layers:\n  - {wave: sine}", "length"},
    };
    for (const auto& [yaml, message] : cases) {
        EXPECT_THAT([&] { Recipe(yaml); }, ThrowsMessage<ContentError>(HasSubstr(message))) << yaml;
    }
}

}  // namespace
}  // namespace Tarvex::Engine
