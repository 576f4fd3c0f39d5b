#pragma once

#include <cstdint>

#include "client/app/settings_assets.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class CardViewBehaviour;

/// A card tile turned into a currency tile: the currency's icon and, when asked, the amount as "+amount".
class CurrencyCardBehaviour : public Engine::Behaviour {
public:
    void Init(CurrencyType type, uint32_t count, bool needCount);

    Engine::Ref<CardViewBehaviour> view;
    Engine::Ref<Engine::Text> CountText;
};

/// A reward of the battle finish: cards of a card id, or soft or hard currency on a card tile.
class RewardCardBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<RewardCardBehaviour>& s) {
        s.Field("view", &RewardCardBehaviour::view);
        s.Field("CardsCountText", &RewardCardBehaviour::CardsCountText);
        s.Field("NewCardTitle", &RewardCardBehaviour::NewCardTitle);
    }

    /// A card id (count 0 shows no count), or with index 0 a soft or hard amount; anything else shows nothing.
    void Init(uint16_t index, uint32_t count, LootCardType type);

    Engine::Ref<CardViewBehaviour> view;
    Engine::Ref<Engine::Text> CardsCountText;
    Engine::Ref<Engine::Object> NewCardTitle;
};

}  // namespace Tarvex::Client
