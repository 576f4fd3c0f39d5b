/*
 * Shows a wave whose position is set from outside and marks the enemies it passes. SetDirection
 * resets the view, SetPosition moves the front and the material's progress, and AddEnemy collects
 * candidates. Update adds a candidate to the in-front list when it is seen ahead, and marks it
 * once the front has reached it. Nothing is marked before a nonzero position has arrived, and
 * disabling the object empties the lists.
 */
#include "battle/presentation/effects/plague_wave.h"

#include <algorithm>
#include <cmath>

#include "battle/presentation/effects/effect_lifetime_views.h"
#include "battle/presentation/units/object_pools.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

bool Listed(const std::vector<Engine::Ref<Engine::Transform>>& list, const Engine::Transform& unit) {
    return std::ranges::any_of(list, [&](const auto& entry) { return entry.Get() == &unit; });
}

}  // namespace

float WaveEffectBehaviour::ProgressAt(float x, int direction) {
    // With x = 5, direction 1 gives 17.5 / 25 = 0.7 and the other direction gives 7.5 / 25 = 0.3.
    // The result is not clamped, so a front beyond 12.5 gives a value outside 0 to 1.
    return direction == 1 ? (x + heroPosition) / (2 * heroPosition) : (heroPosition - x) / (2 * heroPosition);
}

void WaveEffectBehaviour::FindMaterial() {
    // The cached pointer is used only while the renderer it came from exists; otherwise the search
    // runs again.
    if (material_ && materialOwner_) return;
    material_ = nullptr;
    auto meshes = object().GetAllInChildren<Engine::MeshRenderer>(Engine::Inactive::Include);
    if (meshes.empty()) return;
    // With several renderers, the last one found is driven.
    material_ = &meshes.back()->material();
    materialOwner_ = Engine::Ref<Engine::Behaviour>(*meshes.back());
}

void WaveEffectBehaviour::Progress(float x) {
    progress_ = ProgressAt(x, direction);
    FindMaterial();
    if (material_ && materialOwner_) material_->Set("_Progress", progress_);
}

void WaveEffectBehaviour::SetDirection(int newDirection) {
    inited_ = false;
    direction = newDirection;
    Vec3 scale = transform().localScale();
    // The absolute value keeps repeated calls from flipping the scale back. The direction is a
    // factor here, so it has to be 1 or -1; a 0 would flatten the object.
    scale.x = std::abs(scale.x) * static_cast<float>(direction);
    transform().SetLocalScale(scale);
    progress_ = 0;
    FindMaterial();
    if (material_ && materialOwner_) material_->Set("_Progress", 0.f);
}

void WaveEffectBehaviour::SetPosition(float x) {
    if (!inited_) {
        // Until the first nonzero value, 0 means that no position has arrived yet. After that it
        // is an ordinary position, the front crossing the middle.
        if (x == 0) return;
        inited_ = true;
    }
    transformUpdated = true;
    prevx = facktx = x;
    Progress(x);
}

void WaveEffectBehaviour::AddEnemy(Engine::Transform& enemy) {
    if (!Listed(allenemies, enemy)) allenemies.emplace_back(enemy);
}

bool WaveEffectBehaviour::Ahead(const Engine::Transform& unit) const {
    const float x = unit.localPosition().x;
    // Strict on both sides: a unit exactly at the front is no longer ahead, so it is marked if it
    // was listed before.
    return direction == 1 ? facktx < x : facktx > x;
}

void WaveEffectBehaviour::Update() {
    if (!inited_) return;
    transformUpdated = false;
    // Units that died or went back to their pool leave the lists.
    const auto gone = [](const Engine::Ref<Engine::Transform>& unit) { return !unit; };
    std::erase_if(allenemies, gone);
    std::erase_if(infront, gone);
    for (const auto& unit : allenemies) {
        if (Ahead(*unit) && !Listed(infront, *unit)) infront.push_back(unit);
    }
    // Iterating a copy keeps the loop valid even if the list changes while a mark is switched on.
    for (const auto& unit : std::vector(infront)) {
        if (Ahead(*unit) || Listed(targeted, *unit)) continue;
        targeted.push_back(unit);
        Mark(*unit);
    }
}

void WaveEffectBehaviour::Mark(Engine::Transform& unit) {
    ObjectPooler* pooler = ObjectPooler::instance();
    Engine::Object* mark = pooler ? pooler->GetEffect(EffectName) : nullptr;
    if (!mark) return;
    mark->SetActive(true);
    const Vec3 at = unit.localPosition();
    mark->transform().SetLocalPosition({at.x, kMarkHeight, at.z});
    // A mark with this behaviour is given the unit to follow.
    if (auto follow = mark->Get<ParticleSystemControlBehaviour>())
        follow->followTransform = Engine::Ref<Engine::Transform>(unit);
}

void WaveEffectBehaviour::ClearLists() {
    allenemies.clear();
    infront.clear();
    // Emptying this list as well lets the next use of the object mark the same units again.
    targeted.clear();
}

void WaveEffectBehaviour::Start() { FindMaterial(); }

void WaveEffectBehaviour::OnEnable() {
    inited_ = false;
    progress_ = 0;
    FindMaterial();
    if (material_ && materialOwner_) material_->Set("_Progress", 0.f);
}

void WaveEffectBehaviour::OnDisable() {
    ClearLists();
    inited_ = false;
    progress_ = 0;
    FindMaterial();
    if (material_ && materialOwner_) material_->Set("_Progress", 0.f);
}

void WaveEffectBehaviour::OnDestroy() { ClearLists(); }

}  // namespace Tarvex::Client
