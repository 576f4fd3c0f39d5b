#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/content_node.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {

/// A volume in decibels that applies to every source routed to the group and to the groups below it.
class MixerGroup : public Tracked {
public:
    static constexpr float kSilentDecibels = -80.f;
    static constexpr float kFullDecibels = 0.f;

    MixerGroup(std::string name, MixerGroup* parent) : name_(std::move(name)), parent_(parent) {}

    const std::string& name() const { return name_; }
    MixerGroup* parent() const { return parent_; }

    float volume() const { return volume_; }
    /// Clamped to -80..0; -80 is silence.
    void SetVolume(float decibels);

    /// The linear factor of this group and all above it.
    float Gain() const;

private:
    std::string name_;
    MixerGroup* parent_;
    float volume_ = kFullDecibels;
};

/// 0 for -80 dB and below, 1 for 0 dB.
float DecibelsToGain(float decibels);

/// The groups of the game's sound under one master, and the named parameters that set their volumes.
class Mixer {
public:
    Mixer();

    MixerGroup& master() { return *groups_.front(); }
    /// A new group below `parent`, or below the master. A name is used once.
    MixerGroup& AddGroup(std::string name, MixerGroup* parent = nullptr);
    MixerGroup* FindGroup(std::string_view name) const;

    /// Lets SetFloat and GetFloat reach the group's volume by `parameter`.
    void ExposeVolume(std::string parameter, MixerGroup& group);
    /// False, and nothing changed, for a parameter that is not exposed.
    bool SetFloat(std::string_view parameter, float decibels);
    std::optional<float> GetFloat(std::string_view parameter) const;

    /// Adds groups from content, in order, so that a parent comes before its children:
    ///   groups:
    ///     - {name: Music}
    ///     - {name: MenuMusic, parent: Music, volume: 0, exposed: MenuMusicVolume}
    void Load(const ContentNode& node);

private:
    std::vector<std::unique_ptr<MixerGroup>> groups_;
    std::map<std::string, MixerGroup*, std::less<>> exposed_;
};

}  // namespace Tarvex::Engine
