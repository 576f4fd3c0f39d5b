/*
 * Swaps the material of all mesh renderers below a unit between a waiting and a regular one, and
 * on the way back to regular also switches on a reveal effect. Collect has to run before the first
 * swap, since it may read the regular material from the model itself.
 */
#include "battle/presentation/effects/start_effect.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

using namespace Tarvex;

void StartEffect::Describe(Engine::Schema<StartEffect>& s) {
    s.Field("StartEffectObject", &StartEffect::StartEffectObject);
    s.Field("WaitMaterial", &StartEffect::WaitMaterial);
    s.Field("_wait", &StartEffect::_wait);
    s.Field("Flying", &StartEffect::Flying);
    s.Operation("Reset", &StartEffect::Reset);
    s.Operation("SetDefaults", &StartEffect::SetDefaults);
}

// Runs from Awake or from the first SetWait, whichever comes first. Without a RegularMaterial from
// the template, the first renderer's material is taken, and the reveal gives that one to all
// renderers. Renderers added later are not picked up.
void StartEffect::Collect() {
    if (collected_) return;
    collected_ = true;
    renderers_ = object().GetAllInChildren<Engine::MeshRenderer>(Engine::Inactive::Include);
    if (!renderers_.empty() && RegularMaterial.empty()) RegularMaterial = renderers_.front()->materialName();
}

void StartEffect::SetWait(bool value) {
    Collect();
    if (renderers_.empty() || value == _wait) return;
    _wait = value;
    if (value) {
        for (const auto& renderer : renderers_) {
            if (renderer) renderer->SetMaterialName(WaitMaterial);
        }
        return;
    }
    for (const auto& renderer : renderers_) {
        if (renderer) renderer->SetMaterialName(RegularMaterial);
    }
    if (Engine::Ref<Engine::Object> under = object().FindDescendant("UnderUnitCircle")) {
        if (Engine::Ref<Engine::Object> circle = under->Find("Circle")) circle->SetActive(false);
    }
    if (!StartEffectObject) return;
    // Moved before it is switched on, so the effect first shows at its raised height: from y 1 to
    // 3.5.
    if (Flying) {
        Vec3 at = StartEffectObject->transform().position();
        at.y += kFlyingLift;
        StartEffectObject->transform().SetPosition(at);
    }
    StartEffectObject->SetActive(true);
    Engine::Log::Error("<color=red>StartEffectObject</color>");
}

// Puts away the reveal effect alone; the materials and `_wait` stay as they are.
void StartEffect::Reset() {
    if (StartEffectObject) StartEffectObject->SetActive(false);
}

void StartEffect::SetDefaults() { Reset(); }
