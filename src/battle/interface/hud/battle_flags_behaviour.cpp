/*
 * Waves a row of flags, burns single ones and restores them all. The row gathers its flags on
 * waking and starts each burn as a routine on the flag itself. A flag is marked destroyed as its
 * burn begins, so a second request during the burn is refused. The burn ends by switching the
 * flag's object off, and restoring switches it on again and clears the mark.
 */
#include "battle/interface/hud/battle_flags_behaviour.h"

#include <cmath>

#include "client/ui/layout_widgets.h"
#include "data/lifetimes.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"

namespace Tarvex::Client {
namespace {

/// The flags' random source, seeded once for each client.
struct WaveRandomSource {
    // The seed is fixed, so the sequence of draws is the same for each new source. All flags of a
    // client draw from that one sequence.
    Engine::Random random{7};
};

Engine::Random& WaveRandom() { return Database::ClientLifetime().Of<WaveRandomSource>().random; }

}  // namespace

void BattleFlagAnimationController::Describe(Engine::Schema<BattleFlagAnimationController>& s) {
    s.Field("animator", &BattleFlagAnimationController::animator, Engine::UsesAnimator({.floats = {"Blend"}}));
    s.Field("curve", &BattleFlagAnimationController::curve);
    s.Field("geometry", &BattleFlagAnimationController::geometry);
    s.Field("destroyedFlagPrefab", &BattleFlagAnimationController::destroyedFlagPrefab);
    s.Operation("RestoreFlag", &BattleFlagAnimationController::RestoreFlag);
}

void BattleFlagAnimationController::Awake() {
    for (const Engine::Ref<EmptyParticleFlagComponent>& marker :
         object().GetAllInChildren<EmptyParticleFlagComponent>(Engine::Inactive::Include)) {
        // The search can return this object too. Taking it would make the line after the loop
        // switch off the whole flag instead of its burn effect.
        if (&marker->object() == &object()) continue;
        particleObj = marker->object();
        break;
    }
    if (particleObj) particleObj->SetActive(false);
}

void BattleFlagAnimationController::Update() {
    // Both values start at 0, so the first update already draws a target. Later draws wait until
    // the blend is within 0.001 of the last one.
    if (std::abs(currentBlendValue - foundBlendValue) <= kBlendReached) {
        foundBlendValue = curve.Evaluate(WaveRandom().Value());
    }
    // Closes 1% of the remaining gap each frame: from 0 towards 1 it goes 0.01, then 0.0199. A
    // full gap of 1 takes nearly 700 frames.
    currentBlendValue = LerpUnclamped(currentBlendValue, foundBlendValue, kBlendFollow);
    if (animator) animator->SetFloat("Blend", currentBlendValue);
}

Engine::Routine BattleFlagAnimationController::BurnEffect() {
    if (isDestroyed_) co_return;
    isDestroyed_ = true;
    if (particleObj) particleObj->SetActive(true);
    co_await Engine::Seconds(explosionTime);
    if (geometry) geometry->SetActive(false);
    if (!destroyedFlagPrefab.empty()) {
        Engine::Object* parent = object().parent();
        // Placed under the flag's parent rather than the flag, so it stays visible when the flag's
        // own object is switched off below.
        const Engine::Ref<Engine::Object> burnt = runtime().templates().Instantiate(destroyedFlagPrefab, parent);
        burnt->transform().SetPosition(transform().position());
        burnt->transform().SetRotation(transform().rotation());
        destroyed_ = burnt;
    }
    // The remaining 3.3 s, which makes 3.5 s with the first wait.
    co_await Engine::Seconds(effectTimeTime - explosionTime);
    // The geometry is made ready again just before its object goes off, so the flag is whole when
    // it is next activated.
    if (geometry) geometry->SetActive(true);
    object().SetActive(false);
}

void BattleFlagAnimationController::RestoreFlag() {
    if (destroyed_ && !destroyed_->IsDestroying()) Engine::DestroyNow(*destroyed_);
    isDestroyed_ = false;
    destroyed_ = {};
    if (particleObj) particleObj->SetActive(false);
    if (geometry) geometry->SetActive(true);
    object().SetActive(true);
}

void BattleFlagsBehaviour::Describe(Engine::Schema<BattleFlagsBehaviour>& s) {
    s.Operation("DisableFlag", &BattleFlagsBehaviour::DisableFlag);
    s.Operation("RestoreFlags", &BattleFlagsBehaviour::RestoreFlags);
}

void BattleFlagsBehaviour::Awake() {
    // Flag numbers follow the order in which the search returns the children, so reordering them
    // changes which flag burns.
    flags.clear();
    for (const Engine::Ref<BattleFlagAnimationController>& flag :
         object().GetAllInChildren<BattleFlagAnimationController>()) {
        flags.push_back(flag);
    }
}

void BattleFlagsBehaviour::DisableFlag(int index) {
    if (index <= 0) return;
    // The cast relies on the check above, since a negative index would turn into a huge number.
    // Zero is passed over silently, and a number past the row is logged.
    if (static_cast<size_t>(index) > flags.size()) {
        Engine::Log::Warning("flag {} of a row of {}", index, flags.size());
        return;
    }
    // From 1-based to 0-based: flag 3 is read from position 2.
    BattleFlagAnimationController* flag = flags[static_cast<size_t>(index - 1)].Get();
    if (!flag || !flag->object().activeInHierarchy() || flag->isDestroyed()) return;
    flag->StartRoutine(flag->BurnEffect());
}

void BattleFlagsBehaviour::RestoreFlags() {
    for (const Engine::Ref<BattleFlagAnimationController>& flag : flags) {
        if (flag) flag->RestoreFlag();
    }
}

}  // namespace Tarvex::Client
