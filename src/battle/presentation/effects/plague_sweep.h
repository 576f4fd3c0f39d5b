#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Material;
class MeshRenderer;
}  // namespace Tarvex::Engine

// The plague that times itself: after a charge it sweeps a wave across the units' container from one end to the
// other, leaving one pooled mark on each unit the front passes.
namespace Tarvex::Client {

class MinionInitBehaviour;

/// The sweep of a plague wave across the units' container, whose child it is. The front crosses local x from −12
/// to 12 as `Progress` goes from 0 to 1; a unit seen ahead of the front gets its mark once the front has passed it.
class WaveProgressScript : public Engine::Behaviour {
public:
    static constexpr float kFrontStart = -12;
    static constexpr float kFrontSpan = 24;
    static constexpr float kMarkHeight = 1;
    static void Describe(Engine::Schema<WaveProgressScript>& s) {
        s.Field("smallEffectName", &WaveProgressScript::smallEffectName);
    }

    /// Where the front stands at `progress`.
    static float FrontAt(float progress) { return progress * kFrontSpan + kFrontStart; }

    /// Takes the wave object from the effects pool and starts collecting and marking units.
    void StartWave();
    /// Forgets the units and puts the wave object away.
    void StopWave();
    /// Stores the sweep's progress and shows it on the wave's material.
    void Progress(float value);
    /// Reads 1 whatever was stored.
    float Progress() const { return 1; }
    bool started() const { return _started; }
    const std::vector<Engine::Ref<MinionInitBehaviour>>& marked() const { return targeted; }

    std::string smallEffectName;
    Engine::Ref<Engine::Transform> unitContainer;
    Engine::Ref<Engine::Object> wavePrefab;
    Engine::Ref<Engine::Object> plaguePrefab;

protected:
    void Awake() override;
    void Update() override;

private:
    void Mark(const MinionInitBehaviour& unit);

    float progress = 0;
    bool _started = false;
    Engine::Ref<Engine::MeshRenderer> meshRenderer;
    Engine::Material* material = nullptr;
    std::vector<Engine::Ref<MinionInitBehaviour>> walkScripts, targeted;
};

/// A plague on a scene object of its own: `StartWawe` shows the charge for `delay` seconds, then the wave of `wps`
/// runs for `duration` seconds and stops. Nothing in the game starts one yet.
class PlagueSkill : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<PlagueSkill>& s) {
        s.Field("delay", &PlagueSkill::delay);
        s.Field("duration", &PlagueSkill::duration);
        s.Field("fxc1", &PlagueSkill::fxc1);
        s.Field("wps", &PlagueSkill::wps);
    }

    /// Starts the charge; ignored while a plague runs.
    void StartWawe();
    /// Ends the plague at once.
    void StopWave();
    /// Counts the delay down by one frame; whether nothing of it is left.
    bool CheckDelayDone();

    bool active() const { return active_; }
    bool wawing() const { return wawing_; }

    float delay = 1000;
    float duration = 1000;
    Engine::Ref<Engine::Object> fxc1;
    Engine::Ref<WaveProgressScript> wps;

protected:
    void Update() override;

private:
    bool active_ = false;
    bool wawing_ = false;
    float WaveDelayLeft = 0;
    float WaweTimeLeft = 0;
};

}  // namespace Tarvex::Client
