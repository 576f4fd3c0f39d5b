#pragma once

#include <string>
#include <vector>

#include "battle/interface/placement/battle_card_minions_drag_behaviour.h"
#include "data/battle/battle_records.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

// Parts of an earlier hand that nothing in the game creates; they work when a scene places them.
namespace Tarvex::Client {

/// An earlier hand builder: one squad a card of the hand, made 0.15 s apart.
class HandBehaviour : public Engine::Behaviour {
public:
    static constexpr float delayToPrepareNewCard = 0.15f;

    static void Describe(Engine::Schema<HandBehaviour>& s) {
        s.Field("cardsContainer", &HandBehaviour::cardsContainer);
        s.Field("cardPrefab", &HandBehaviour::cardPrefab);
    }

    /// Builds the squads of the hand once, never for a rejoined battle.
    void UpdateHand(const Database::BattlePlayerHand& hand, const Database::BattleMinionStartPositions& positions,
                    bool rejoined);
    /// The squad of a hand slot; null, with a log line, for none.
    BattleCardMinionsDragBehaviour* GetDragMarkerTransform(int indexInDeck) const;
    void DestroyCards();
    const std::vector<Engine::Ref<BattleCardMinionsDragBehaviour>>& Cards() const { return cards; }

    Engine::Ref<Engine::Object> cardsContainer;
    std::string cardPrefab;

private:
    Engine::Routine Build(Database::BattlePlayerHand hand, Database::BattleMinionStartPositions positions);

    std::vector<Engine::Ref<BattleCardMinionsDragBehaviour>> cards;
    bool built_ = false;
};

/// Frame sprites by rarity of an enemy's card; no behaviour.
class BattleEnemyCardBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<BattleEnemyCardBehaviour>& s) {
        s.Field("frameSprites", &BattleEnemyCardBehaviour::frameSprites, Engine::NameKind::Sprite);
        s.Field("indexInHand", &BattleEnemyCardBehaviour::indexInHand);
    }
    std::vector<std::string> frameSprites;
    int indexInHand = 0;
};

/// A small wobble of a target object about z, easing its power and scale towards rest or towards a fade.
class TouchShake {
public:
    static constexpr float kStopPower = 0.001f;

    explicit TouchShake(Engine::Transform& target) : target_(target) {}
    /// Advances by `delta` seconds.
    void Update(float delta);
    bool IsZero() const { return power_ < kStopPower; }
    float power() const { return power_; }

    bool Fade = false;
    float angleLimit = 2;
    float scaleTimeValue = 35;
    float unfadeLerp = 0.15f;
    float fadeLerp = 0.25f;
    float updateTime = 0.03f;

private:
    Engine::Transform& target_;
    float phase_ = 0;
    float power_ = 0;
    float scale_ = 1;
    float sinceStep_ = 0;
};

}  // namespace Tarvex::Client
