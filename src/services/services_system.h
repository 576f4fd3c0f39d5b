#pragma once

#include <memory>

#include "client/app/flow_links.h"
#include "client/app/system_types.h"
#include "engine/ecs/system.h"
#include "services/services_root.h"

namespace Tarvex::Client {

/// Handed to the flow before the client world exists; forwards its calls to the services once ServicesSystem has
/// made them, and drops them before (nothing calls the services before the world runs).
class ServicesLink : public FlowServices {
public:
    ServicesRoot* root = nullptr;

    void StartSession(bool payer) override {
        if (root) root->StartSession(payer);
    }
    void HomeLoaded() override {
        if (root) root->HomeLoaded();
    }
    void BundlesLoadingFinished() override {
        if (root) root->BundlesLoadingFinished();
    }
    void CardsReceive(const Database::PlayerUpdateLootEvent& loot) override {
        if (root) root->CardsReceive(loot);
    }
    void CurrencyChange(const Database::ObserverPlayerCurrencyChangeEventInfo& change) override {
        if (root) root->CurrencyChange(change);
    }
    void CompletePurchase(const Database::PlayerPayment& payment) override {
        if (root) root->CompletePurchase(payment);
    }
    void InitBattleTriggerSystem() override {
        if (root) root->InitBattleTriggerSystem();
    }
    void ClearMenuTutorialStep() override {
        if (root) root->ClearMenuTutorialStep();
    }
};

/// What the services of a client start are made with. Everything must outlive the client world.
struct ServicesStart {
    Engine::HttpsClient* https = nullptr;
    ServicesSettings settings;
    PurchaseDialog* dialog = nullptr;
    FlowServices* tutorial = nullptr;
    ServicesLink* link = nullptr;
    /// Where the advert placeholder is shown; null shows none.
    Engine::Runtime* screens = nullptr;
};

/// Makes the services when the client world creates it, and moves them on every frame.
class ServicesSystem : public Engine::System {
public:
    /// The start that the next ServicesSystem uses; null makes none.
    static void Configure(const ServicesStart* start);

    ServicesRoot* root() const { return root_.get(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ServicesRoot> root_;
    ServicesLink* link_ = nullptr;
};

/// Adds the services' system.
void RegisterServicesSystems(SystemTypeList& types);

}  // namespace Tarvex::Client
