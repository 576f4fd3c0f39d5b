/*
 * Follows the owners of the two bridges and shows each change on the field. The system compares
 * the record's bridges with those it saw last, both turned to the player's view, and hands a
 * difference to Changed. That reaches the matching bridge objects through a list they join on
 * Awake and leave on destruction, and then moves the multiplier labels. Each bridge object plays
 * its own flash, sound and animation, and starts the capture sequence of the effects manager.
 */
#include "battle/presentation/field/bridge_behaviour.h"

#include <algorithm>

#include "battle/interface/hud/multiplier_behaviour.h"
#include "battle/presentation/field/bridge_capture_effects.h"
#include "client/audio/sound_source.h"
#include "data/lifetimes.h"
#include "engine/animation/animator.h"
#include "engine/ecs/world.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/object.h"

namespace Tarvex::Client {
namespace {

using Database::BattleInstance;
using Database::BattlePlayerSide;

/// The bridges of the loaded scenes; each leaves the list when it goes.
std::vector<Engine::Ref<BridgeBehaviour>>& LiveBridges() {
    return Database::ClientLifetime()
        .Of<Database::Held<BridgeBehaviour, std::vector<Engine::Ref<BridgeBehaviour>>>>()
        .value;
}

constexpr const char* kTriggers[] = {"Ally", "Enemy", "Null"};

}  // namespace

void BridgeBehaviour::Describe(Engine::Schema<BridgeBehaviour>& s) {
    s.Field("bridgeSide", &BridgeBehaviour::bridgeSide);
    s.Field("myEffect", &BridgeBehaviour::myEffect);
    s.Field("enemyEffect", &BridgeBehaviour::enemyEffect);
    s.Field("mySoundEffect", &BridgeBehaviour::mySoundEffect, Engine::NameKind::Sound);
    s.Field("enemySoundEffect", &BridgeBehaviour::enemySoundEffect, Engine::NameKind::Sound);
    s.Field("audioSource", &BridgeBehaviour::audioSource);
    s.Field("animator", &BridgeBehaviour::animator,
            Engine::UsesAnimator({.triggers = {std::begin(kTriggers), std::end(kTriggers)}}));
}

std::vector<BridgeBehaviour*> BridgeBehaviour::Bridges() {
    std::vector<BridgeBehaviour*> found;
    // Drops dead references first, so every pointer returned is live at the time of the call;
    // callers should not keep them past it.
    std::erase_if(LiveBridges(), [](const Engine::Ref<BridgeBehaviour>& bridge) { return !bridge; });
    for (const Engine::Ref<BridgeBehaviour>& bridge : LiveBridges()) found.push_back(bridge.Get());
    return found;
}

void BridgeBehaviour::Awake() { LiveBridges().emplace_back(this); }

void BridgeBehaviour::Start() { effectsManager = OnBridgeCapturingEffectsManager::Instance(); }

void BridgeBehaviour::OnDestroy() {
    std::erase_if(LiveBridges(),
                  [this](const Engine::Ref<BridgeBehaviour>& bridge) { return !bridge || bridge.Get() == this; });
}

void BridgeBehaviour::SetSide(BattlePlayerSide side, int bridge, bool) {
    // Start may have found no manager, or not have run yet, so the lookup is repeated until one is
    // there.
    if (!effectsManager) effectsManager = OnBridgeCapturingEffectsManager::Instance();
    Engine::Object* effect = nullptr;
    std::string clip;
    // A bridge that turns free keeps this trigger and gets no flash, clip or capture sequence.
    const char* trigger = "Null";
    const bool top = bridge == 0;
    if (side == BattlePlayerSide::Right) {
        effect = enemyEffect.Get();
        clip = enemySoundEffect;
        if (effectsManager) effectsManager->StartSequenceOfEffectsPlayingOnBridgeCapturing(top, true);
        trigger = "Enemy";
    } else if (side == BattlePlayerSide::Left) {
        effect = myEffect.Get();
        clip = mySoundEffect;
        if (effectsManager) effectsManager->StartSequenceOfEffectsPlayingOnBridgeCapturing(top, false);
        trigger = "Ally";
    }
    if (effect) {
        effect->SetActive(true);
        if (Engine::Ref<Engine::ParticleSystem> particles = effect->GetInChildren<Engine::ParticleSystem>())
            particles->Play();
    }
    if (audioSource && !clip.empty()) {
        audioSource->SetClip(clip);
        audioSource->Play();
    }
    if (!animator) return;
    // Clears all three first, so that only the newest owner's trigger is left set.
    for (const char* name : kTriggers) animator->ResetTrigger(name);
    animator->SetTrigger(trigger);
}

// For a player on the Right, a bridge held by Right becomes Left and one held by Left becomes
// Right; None stays None.
BattlePlayerSide BridgeCaptureSystem::AsSeen(BattlePlayerSide side, BattlePlayerSide own) {
    if (side == BattlePlayerSide::None) return BattlePlayerSide::None;
    return side == own ? BattlePlayerSide::Left : BattlePlayerSide::Right;
}

void BridgeCaptureSystem::OnCreate() { RequireForUpdate(world().With<BattleInstance>()); }

void BridgeCaptureSystem::OnUpdate() {
    world().With<BattleInstance>().Each([&](Engine::Entity entity, BattleInstance& battle) {
        if (entity != battle_) {
            battle_ = entity;
            // The remembered sides and the manager's owners and labels go back together, since
            // later changes are counted from them.
            seen_ = {};
            first_ = true;
            if (Engine::Ref<OnBridgeCapturingEffectsManager> manager = OnBridgeCapturingEffectsManager::Instance()) {
                manager->ResetBridges();
            }
        }
        const BattlePlayerSide own = battle.players.Get(battle.players.player).side;
        const Database::BattleInstanceBridges now{AsSeen(battle.bridges.top, own), AsSeen(battle.bridges.down, own)};
        if (now.top != seen_.top) Changed(0, seen_.top, now.top, first_);
        if (now.down != seen_.down) Changed(1, seen_.down, now.down, first_);
        // Stored after both comparisons, so a change is reported once.
        seen_ = now;
        first_ = false;
    });
}

// Sides are as seen: a bridge going from Left to Right lowers the player's label and raises the
// enemy's, while one taken from None only raises the taker's.
void BridgeCaptureSystem::Changed(int bridge, BattlePlayerSide before, BattlePlayerSide after, bool firstTime) {
    for (BridgeBehaviour* found : BridgeBehaviour::Bridges()) {
        if (found->bridgeSide == bridge) found->SetSide(after, bridge, firstTime);
    }
    const Engine::Ref<OnBridgeCapturingEffectsManager> manager = OnBridgeCapturingEffectsManager::Instance();
    // The bridges above react even in a scene without the manager; only the labels need it.
    if (!manager) return;
    const auto label = [&](BattlePlayerSide side) {
        return side == BattlePlayerSide::Left ? manager->playerMultiplier.Get() : manager->enemyMultiplier.Get();
    };
    if (before != BattlePlayerSide::None) {
        if (MultiplierBehaviour* lost = label(before)) lost->Set(false);
    }
    if (after != BattlePlayerSide::None) {
        if (MultiplierBehaviour* gained = label(after)) gained->Set(true);
    }
}

}  // namespace Tarvex::Client
