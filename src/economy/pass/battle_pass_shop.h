#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/ui/ui_timer.h"
#include "client/ui/window_manager.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

/// What the battle pass panel asks of the shop window that holds it.
class BattlePassShop {
public:
    virtual ~BattlePassShop() = default;
    /// Opens the battle pass window, once the premium pass is bought.
    virtual void OpenBattlePassWindow() = 0;
    /// Closes the pass panel: its season is over.
    virtual void ClosePassPanel() = 0;
};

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

/// The shop's battle pass panel: one offer tile for the current season, or a subtitle without one. A bought pass
/// goes to the observer server with its store receipt, and a second later the battle pass window opens.
class BattlePassPanelBehaviour : public Engine::Behaviour {
public:
    static constexpr float kOpenPassDelay = 1;

    static void Describe(Engine::Schema<BattlePassPanelBehaviour>& s);

    void InitData();
    void ClearData();
    void OnOfferButtonClick(uint16_t offerIndex, BasicOfferBehaviour* offerBehaviour);
    BattlePassOfferBehaviour* CreatedOffer() const { return createdOffer.Get(); }

    std::string offerPrefab;
    Engine::Ref<Engine::Object> sectionParentNew, sectionSubtitle, sectionParent;
    /// The shop window that holds the panel; it answers for BattlePassShop.
    Engine::Ref<WindowBehaviour> parentShopWindow;

private:
    void CreateOffer(const Database::BinaryBattlePass& battlePass);
    void Bought(const std::string& receipt);
    Engine::Routine OpenPassLater();
    BattlePassShop* Shop() const;

    Engine::Ref<BattlePassOfferBehaviour> createdOffer;
};

/// The pass section of the shop as a window of its own (the pass window's child 1): the panel, filled on each
/// opening and cleared on closing; the pass window it leads back to is its parent.
class BattlePassShopWindowBehaviour : public WindowBehaviour, public BattlePassShop {
public:
    static void Describe(Engine::Schema<BattlePassShopWindowBehaviour>& s);

    void Init(std::function<void()> callback) override;
    void OpenBattlePassWindow() override;
    void ClosePassPanel() override;

    Engine::Ref<BattlePassPanelBehaviour> panel;

protected:
    void SelfOpen() override;
    void SelfClose() override;
};

}  // namespace Tarvex::Client
