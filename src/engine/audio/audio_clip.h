#pragma once

#include <string>
#include <vector>

#include "engine/core/namespace.h"

namespace Tarvex::Engine {

/// A named, synthesised sound: mono samples from -1 to 1.
struct AudioClip {
    std::string name;
    int sampleRate = 0;
    std::vector<float> samples;
    /// The device's copy; 0 without a device.
    unsigned buffer = 0;

    /// Seconds.
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

}  // namespace Tarvex::Engine
