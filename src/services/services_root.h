#pragma once

#include <filesystem>
#include <memory>

#include "client/app/flow_links.h"
#include "engine/core/ref.h"
#include "services/adverts/advert_placeholder_view.h"
#include "services/adverts/advert_service.h"
#include "services/adverts/advertising_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/service_senders.h"
#include "services/analytics/sql_sender.h"
#include "services/game_services/game_services.h"
#include "services/notifications/notification_service.h"
#include "services/notifications/push_notifications.h"
#include "services/store/iap_manager.h"
#include "services/store/test_store.h"

namespace Tarvex::Engine {
class HttpsClient;
}

namespace Tarvex::Client {

struct ServicesSettings {
    AnalyticsEndpointSettings endpoint;
    AttributionTokens attribution;
    PushNotificationSettings notifications;
};

/// The settings the game ships with, its analytics endpoint at `analyticsBase` (ending in "/"); events before the
/// first login go to its "test/" folder.
ServicesSettings ShippedServicesSettings(const std::string& analyticsBase);

/// The services of one client start, with this platform's stand-ins behind them, and the flow's calls into them.
/// Made after the client world and gone before it. The services keep their files in the platform's data folder.
class ServicesRoot : public FlowServices, public Engine::Tracked {
public:
    /// `https` carries the endpoint's posts; `dialog` is the test store's buy dialog (may be null); `tutorial`
    /// takes the flow's tutorial calls (may be null); `screens` shows the advert placeholder (null: nothing shows
    /// it, as in a test without scenes). All must outlive the root.
    ServicesRoot(ClientWorld& world, Engine::HttpsClient& https, ServicesSettings settings, PurchaseDialog* dialog,
                 FlowServices* tutorial, Engine::Runtime* screens);
    ~ServicesRoot() override;

    /// Every frame: grants due advert rewards, hands on held receipts and moves the endpoint's transfers on.
    void Update();

    AnalyticsManager& analytics() { return *analytics_; }
    IAPManager& store() { return *iap_; }
    AdvertisingManager& adverts() { return *adverts_; }
    /// The placeholder's screen; null without scenes.
    AdvertPlaceholderScreen* advertScreen() { return advertScreen_.get(); }
    PushNotifications& notifications() { return *notifications_; }

    // FlowServices.
    void StartSession(bool payer) override;
    void HomeLoaded() override { analytics_->HomeLoaded(); }
    void BundlesLoadingFinished() override { analytics_->BundlesLoadingFinished(); }
    void CardsReceive(const Database::PlayerUpdateLootEvent& loot) override { analytics_->CardsReceive(loot); }
    void CurrencyChange(const Database::ObserverPlayerCurrencyChangeEventInfo& change) override;
    void CompletePurchase(const Database::PlayerPayment& payment) override { iap_->CompletePurchase(payment); }
    void InitBattleTriggerSystem() override;
    void ClearMenuTutorialStep() override;

private:
    ClientWorld& world_;
    Engine::HttpsClient& https_;
    FlowServices* tutorial_;
    TestStore testStore_;
    AdvertPlaceholder placeholder_;
    LocalNotificationList notificationList_;
    LocalGameServices gameServices_;
    std::unique_ptr<AnalyticsManager> analytics_;
    SocialEventsSender* social_ = nullptr;
    std::unique_ptr<IAPManager> iap_;
    std::unique_ptr<AdvertisingManager> adverts_;
    std::unique_ptr<AdvertPlaceholderScreen> advertScreen_;
    std::unique_ptr<PushNotifications> notifications_;
};

}  // namespace Tarvex::Client
