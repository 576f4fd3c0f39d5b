/*
 * Runs a plague in two phases and marks the units that its front passes. PlagueSkill counts the
 * charge down, then starts the wave and feeds it a rising progress until the duration is used up.
 * WaveProgressScript turns that progress into a front position and keeps two lists, the units seen
 * ahead of the front and the units already handled. A unit first seen behind the front gets no
 * mark.
 */
#include "battle/presentation/effects/plague_sweep.h"

#include <algorithm>

#include "battle/presentation/units/minion_init_behaviour.h"
#include "battle/presentation/units/object_pools.h"
#include "client/ui/tarvex_helpers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

bool Listed(const std::vector<Engine::Ref<MinionInitBehaviour>>& list, const MinionInitBehaviour& unit) {
    return std::ranges::any_of(list, [&](const auto& entry) { return entry.Get() == &unit; });
}

}  // namespace

void WaveProgressScript::Awake() {
    // Without a parent the container is not set here, and Update does nothing while it is empty.
    if (Engine::Object* parent = object().parent()) unitContainer = Engine::Ref<Engine::Transform>(parent->transform());
}

void WaveProgressScript::StartWave() {
    _started = true;
    ObjectPooler* pooler = ObjectPooler::instance();
    Engine::Object* wave = pooler ? pooler->GetEffect(smallEffectName) : nullptr;
    wavePrefab = Engine::Ref<Engine::Object>(wave);
    // Cleared before the early return, so that without a wave object Progress cannot write to the
    // previous wave's material.
    meshRenderer = {};
    material = nullptr;
    if (!wave) return;
    wave->SetActive(true);
    meshRenderer = wave->GetInChildren<Engine::MeshRenderer>(Engine::Inactive::Include);
    if (meshRenderer) material = &meshRenderer->material();
}

void WaveProgressScript::StopWave() {
    _started = false;
    walkScripts.clear();
    targeted.clear();
    if (wavePrefab) wavePrefab->SetActive(false);
}

void WaveProgressScript::Progress(float value) {
    progress = value;
    // The material is a raw pointer, so the renderer's reference is tested too, to tell whether
    // its owner still exists.
    if (material && meshRenderer) material->Set("_Progress", progress);
}

void WaveProgressScript::Update() {
    if (!_started || !unitContainer) return;
    // At progress 0.75 the front stands at 0.75 * 24 - 12 = 6. A unit at x = 8 is listed as ahead
    // now, and is marked once the front is beyond 8, just after progress 0.833.
    const float front = FrontAt(progress);
    // Units that died or went back to their pool leave the lists.
    const auto gone = [](const Engine::Ref<MinionInitBehaviour>& unit) { return !unit; };
    // Has to run before the marking loop, which dereferences the entries unchecked.
    std::erase_if(walkScripts, gone);
    for (const auto& unit : unitContainer->object().GetAllInChildren<MinionInitBehaviour>()) {
        if (unit->transform().localPosition().x > front && !Listed(walkScripts, *unit)) walkScripts.push_back(unit);
    }
    for (const auto& unit : walkScripts) {
        if (unit->transform().localPosition().x >= front || Listed(targeted, *unit)) continue;
        // Listed before the mark is requested, so a unit is not tried again when the pool has
        // nothing to give.
        targeted.push_back(unit);
        Mark(*unit);
    }
}

void WaveProgressScript::Mark(const MinionInitBehaviour& unit) {
    ObjectPooler* pooler = ObjectPooler::instance();
    Engine::Object* mark = pooler ? pooler->GetEffect(smallEffectName) : nullptr;
    if (!mark) return;
    mark->SetActive(true);
    const Vec3 at = unit.transform().localPosition();
    mark->transform().SetLocalPosition({at.x, kMarkHeight, at.z});
    plaguePrefab = Engine::Ref<Engine::Object>(mark);
}

void PlagueSkill::StartWawe() {
    if (active_) return;
    active_ = true;
    WaveDelayLeft = delay;
    if (fxc1) {
        fxc1->SetActive(true);
        TarvexHelpers::TurnParticlesOn(*fxc1);
    }
}

bool PlagueSkill::CheckDelayDone() {
    WaveDelayLeft -= time().delta;
    return WaveDelayLeft <= 0;
}

void PlagueSkill::Update() {
    if (!active_) return;
    if (!wawing_) {
        if (!CheckDelayDone()) return;
        wawing_ = true;
        if (fxc1) TarvexHelpers::TurnParticlesOff(*fxc1);
        WaweTimeLeft = duration;
        if (wps) wps->StartWave();
        // The wave's own time starts to run on the next frame.
        return;
    }
    WaweTimeLeft -= time().delta;
    if (WaweTimeLeft <= 0) {
        // Clamped so that the last progress is exactly 1 and not above it when the frame
        // overshoots.
        WaweTimeLeft = 0;
        wawing_ = false;
        active_ = false;
        if (wps) wps->StopWave();
    }
    // A zero duration is over at once.
    if (wps) wps->Progress(duration > 0 ? (duration - WaweTimeLeft) / duration : 1.f);
}

void PlagueSkill::StopWave() {
    WaweTimeLeft = 0;
    wawing_ = false;
    active_ = false;
    if (wps) wps->StopWave();
}

}  // namespace Tarvex::Client
