#pragma once

#include <cstdint>
#include <string>

#include "data/database/records.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class World;
}

namespace Tarvex::Client {

class TutorialMessageBehaviour;

/// The scene object of the last replicated unit of design id `minionID` on `side` (either side for None); null
/// when none is bound.
Engine::Object* FindBubbleUnit(Engine::World& world, uint16_t minionID, Database::BattlePlayerSide side);

/// A speech bubble over one unit for some seconds: it follows the unit and closes by itself.
class MinionBubble : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<MinionBubble>& s);

    void ShowMinionBubble();

    Engine::Object* heroUnit() const { return heroUnit_.Get(); }
    Engine::Object* bubble() const { return heroMessageInsance.Get(); }

    Engine::Ref<TutorialMessageBehaviour> tutorialMessage;
    uint16_t minionID = 0;
    Database::BattlePlayerSide minionSide = Database::BattlePlayerSide::Left;
    uint16_t bubbleTime = 3;
    std::string heroMessagePrefab;

private:
    Engine::Ref<Engine::Object> heroUnit_;
    Engine::Ref<Engine::Object> heroMessageInsance;
};

}  // namespace Tarvex::Client
