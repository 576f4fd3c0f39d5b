/*
 * Keeps a tree of volume groups and turns their decibels into one linear gain. Groups live behind
 * unique_ptr, so the parent links and the pointers in exposed_ stay valid while the list grows. A
 * parent must exist before its child is added, so walking upwards ends at the master.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace Tarvex::Engine {

namespace {
constexpr std::string_view kMasterName = "Master";
}

float DecibelsToGain(float decibels) {
    // The negated comparison also sends NaN to silence. At -80 dB the result is exactly 0, not the
    // 0.0001 that the formula would give; -20 dB gives 0.1.
    if (!(decibels > MixerGroup::kSilentDecibels)) return 0.f;
    return std::pow(10.f, std::min(decibels, MixerGroup::kFullDecibels) / 20.f);
}

void MixerGroup::SetVolume(float decibels) {
    // NaN needs its own case because std::clamp would let it through.
    volume_ = std::isnan(decibels) ? kSilentDecibels : std::clamp(decibels, kSilentDecibels, kFullDecibels);
}

float MixerGroup::Gain() const {
    float gain = DecibelsToGain(volume_);
    // Decibels add up as linear factors multiply: a group at -20 dB below one at -20 dB gives 0.1
    // * 0.1 = 0.01. One silent group in the chain silences all below it.
    for (const MixerGroup* above = parent_; above; above = above->parent_) gain *= DecibelsToGain(above->volume_);
    return gain;
}

// The master must stay the first entry, since master() returns the front of the list.
Mixer::Mixer() { groups_.push_back(std::make_unique<MixerGroup>(std::string(kMasterName), nullptr)); }

MixerGroup& Mixer::AddGroup(std::string name, MixerGroup* parent) {
    if (FindGroup(name)) throw std::invalid_argument(fmt::format("the mixer group '{}' exists already", name));
    groups_.push_back(std::make_unique<MixerGroup>(std::move(name), parent ? parent : &master()));
    return *groups_.back();
}

MixerGroup* Mixer::FindGroup(std::string_view name) const {
    const auto found = std::ranges::find_if(groups_, [&](const auto& group) { return group->name() == name; });
    return found == groups_.end() ? nullptr : found->get();
}

// Exposing a parameter again points it at the new group; only Load refuses a repeated name.
void Mixer::ExposeVolume(std::string parameter, MixerGroup& group) { exposed_[std::move(parameter)] = &group; }

bool Mixer::SetFloat(std::string_view parameter, float decibels) {
    const auto found = exposed_.find(parameter);
    if (found == exposed_.end()) return false;
    found->second->SetVolume(decibels);
    return true;
}

std::optional<float> Mixer::GetFloat(std::string_view parameter) const {
    const auto found = exposed_.find(parameter);
    if (found == exposed_.end()) return std::nullopt;
    return found->second->volume();
}

void Mixer::Load(const ContentNode& node) {
    node.AllowKeys({"groups"});
    for (const ContentNode& entry : node["groups"].Items()) {
        entry.AllowKeys({"name", "parent", "volume", "exposed"});
        const std::string& name = entry["name"].AsString();
        if (FindGroup(name)) entry["name"].Fail(fmt::format("the group '{}' is named twice", name));
        MixerGroup* parent = nullptr;
        if (const auto* parentName = entry.Find("parent")) {
            // Finds groups that are already added, including the master and those from earlier
            // Load calls, so the order of the entries matters.
            parent = FindGroup(parentName->AsString());
            if (!parent) parentName->Fail(fmt::format("no group '{}' comes before this one", parentName->AsString()));
        }
        MixerGroup& group = AddGroup(name, parent);
        if (const auto* volume = entry.Find("volume")) group.SetVolume(volume->AsFloat());
        if (const auto* parameter = entry.Find("exposed")) {
            if (exposed_.contains(parameter->AsString())) parameter->Fail("this parameter is exposed twice");
            ExposeVolume(parameter->AsString(), group);
        }
    }
}

}  // namespace Tarvex::Engine
