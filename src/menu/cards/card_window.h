#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/profile/inventory.h"
#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "data/database/unit_tables.h"
#include "engine/animation/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "menu/cards/card_params.h"
#include "menu/cards/param_row.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class CardWindowBehaviour;
class DeckCardBehaviour;
class DecksWindowBehaviour;
class ProfileInstance;

/// The content of the card window: the tile, name, rarity and description, the parameter rows, the upgrade
/// price and the Use button. Carries the card window's words.
class CardWindowDataBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CardWindowDataBehaviour>& s);

    /// Shows the card of `card` and keeps it current on every profile.
    void Init(const Database::BinaryCard& card);
    void UpdateAll();
    void SetParams();
    void GetEntityComponents(uint16_t id);
    bool GetSummon(uint8_t& level, int32_t& index) const;
    const Database::BinaryCard& card() const { return binaryCard; }

    // The card window's words: the same as the calculator's, and a building has a movement word.
    static std::string GetAttackSpeedPrefix(float value) { return UnitWords::AttackSpeed(value); }
    static std::string GetMovementSpeedPrefix(float value) { return UnitWords::MovementSpeed(value); }
    static std::string GetAttackTypePrefix(Database::AttackType type) { return UnitWords::AttackTypeWord(type); }
    static std::string GetMovementTypePrefix(Database::MinionLayerType type) {
        return UnitWords::MovementType(type, true);
    }
    static std::string GetTargetTypeLocales(Database::MinionLayerType type) { return UnitWords::TargetType(type); }

    Engine::Ref<CardWindowBehaviour> WindowBehaviour;
    Engine::Ref<Engine::Text> CardName, CardDescription, CardRarityText, ExpValue;
    std::vector<Engine::Ref<HeroParamBehaviour>> Params;
    Engine::Ref<Engine::Object> NotEnaughCoinsObject, NotEnaughCardsObject, UpgradeGivesObject, PriceButtonUpEffect;
    Engine::Ref<Engine::Object> UseButtonObject, UpgradeButtonObject, MaxLevelObject;
    Engine::Ref<ButtonWithPriceViewBehaviour> PriceButton;
    Engine::Ref<TarvexButton> PriceTarvexButton;
    Engine::Ref<Engine::Object> cardObject;
    int32_t summonId = 0;

private:
    ProfileInstance* profile = nullptr;
    Database::BinaryCard binaryCard;
    ClientCardData PlayerCard;
    CardParams values;
    bool listening = false;
};

/// The card information window, child 0 of the deck editor. It keeps the card it was opened for, by id, whatever
/// the editor's tiles show meanwhile.
class CardWindowBehaviour : public WindowBehaviour {
public:
    static void Describe(Engine::Schema<CardWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void UpdateAll();
    void UseClick();
    void UpgradeClick();
    void MissClick() { CloseWindow(); }
    void CloseWindow();
    bool IsInDeck() const;
    uint16_t CardId() const { return currentBinaryCard.index; }
    /// The player's level of the shown card.
    uint8_t ClickedCardLevel() const;

    Engine::Ref<Engine::Animator> WindowAnimator;
    Engine::Ref<CardWindowDataBehaviour> CardWindowData;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    DecksWindowBehaviour* Editor() const;
    /// The editor's tile that shows the card now.
    DeckCardBehaviour* ClickedCard() const;

    Database::BinaryCard currentBinaryCard;
    ProfileInstance* profile = nullptr;
};

/// The unit pop-up: the parameters of a unit that a card summons (window 20).
class CardMiniWindowBehaviour : public WindowBehaviour {
public:
    static void Describe(Engine::Schema<CardMiniWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void SetParams();
    void MissClick();

    Engine::Ref<Engine::Animator> WindowAnimator;
    std::string rowTemplate;
    Engine::Ref<Engine::Transform> parentContainer;
    Engine::Ref<Engine::Transform> popUpConteiner;
    Engine::Ref<Engine::Text> title;
    uint8_t level = 0;
    int32_t indexUnit = 0;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    HeroParamBehaviour* AddRow(UnitParamType kind);
    /// Centres the pop-up a little under the touch's screen height, inside the screen.
    void PlaceAt(float screenY);

    CardParams cardParams;
    bool withBack = false;
};

}  // namespace Tarvex::Client
