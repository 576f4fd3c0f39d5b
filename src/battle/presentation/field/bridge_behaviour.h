#pragma once

#include <string>
#include <vector>

#include "client/app/system_types.h"
#include "data/battle/battle_records.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/system.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
}

namespace Tarvex::Client {

class OnBridgeCapturingEffectsManager;
class SoundSource;

/// One bridge of the field: a flash in the taker's colour, a sound, and its animator's "Ally", "Enemy" or
/// "Null" trigger when it changes hands.
class BridgeBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BridgeBehaviour>& s);

    /// `side` as the player sees it (Left: the player took it, Right: the enemy did); `bridgeSide` 0 is the top
    /// bridge.
    void SetSide(Database::BattlePlayerSide side, int bridgeSide, bool firstTime);

    /// The live bridges of the loaded battlefield.
    static std::vector<BridgeBehaviour*> Bridges();

    /// 0 for the top bridge, 1 for the bottom one.
    int bridgeSide = 0;
    Engine::Ref<Engine::Object> myEffect;
    Engine::Ref<Engine::Object> enemyEffect;
    std::string mySoundEffect;
    std::string enemySoundEffect;
    Engine::Ref<SoundSource> audioSource;
    Engine::Ref<Engine::Animator> animator;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<OnBridgeCapturingEffectsManager> effectsManager;
};

/// Shows each change of a bridge's owner on the field: when the battle record's bridges change, the bridge's
/// SetSide with the own side as Left, and each side's multiplier label goes up for a bridge gained and down for
/// one lost. A next battle starts from two free bridges.
class BridgeCaptureSystem : public Engine::System {
public:
    static constexpr ClientGroup kGroup = ClientGroup::BattlePresentation;

    /// The side as the player sees it: the own side is Left.
    static Database::BattlePlayerSide AsSeen(Database::BattlePlayerSide side, Database::BattlePlayerSide own);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// One bridge changed from `before` to `after` (sides as seen).
    void Changed(int bridge, Database::BattlePlayerSide before, Database::BattlePlayerSide after, bool firstTime);

    Engine::Entity battle_;
    Database::BattleInstanceBridges seen_;
    bool first_ = true;
};

}  // namespace Tarvex::Client
