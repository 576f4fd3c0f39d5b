#pragma once

#include <cstdint>
#include <string>

#include "client/ui/ui_timer.h"
#include "economy/shop/shop_panel.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

/// The tile that sells the season's premium pass for real money: the season's title, the store price, the time
/// left; its buy button takes no more presses once the pass is bought.
class BattlePassOfferBehaviour : public BasicOfferBehaviour {
public:
    static void Describe(Engine::Schema<BattlePassOfferBehaviour>& s);

    void SetTimer(Engine::UtcTime endTime);
    void SetBoughtState(bool bought);

    Engine::Ref<UITimerBehaviour> timer;
    Engine::Ref<Engine::Object> boughtImage, PricePanel;
};

/// The shop's battle pass panel (its first place): one offer tile for the current season, or a subtitle without
/// one. A bought pass goes to the observer server with its store receipt, and a second later the battle pass
/// window opens.
class BattlePassPanelBehaviour : public ShopPanelBehaviour {
public:
    static constexpr float kOpenPassDelay = 1;

    static void Describe(Engine::Schema<BattlePassPanelBehaviour>& s);

    void InitData() override;
    void ClearData() override;
    void OnOfferButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour);
    BattlePassOfferBehaviour* CreatedOffer() const { return createdOffer.Get(); }

    std::string offerPrefab;
    Engine::Ref<Engine::Object> sectionParentNew, sectionSubtitle, sectionParent;

private:
    void CreateOffer(const Database::BinaryBattlePass& battlePass);
    void Bought(const std::string& receipt);
    Engine::Routine OpenPassLater();

    Engine::Ref<BattlePassOfferBehaviour> createdOffer;
};

}  // namespace Tarvex::Client
