#include "services/services_root.h"

#include "client/app/client_world.h"
#include "client/ui/system_windows.h"
#include "client/ui/window_manager.h"
#include "engine/net/https_client.h"
#include "engine/platform/platform.h"
#include "services/store/product_title.h"

namespace Tarvex::Client {

ServicesSettings ShippedServicesSettings(const std::string& analyticsBase) {
    constexpr int32_t kReminderMinutes = 8 * 60;
    constexpr int32_t kPlaymeHours = 24;
    // Locale keys and icon names all derive from one name: "daily" gives the title key
    // "notifications:daily:title" and the small icon "notify_small_daily", so a renamed kind needs
    // matching texts and icons.
    const auto kind = [](std::string_view name) {
        const std::string key = "notifications:" + std::string(name) + ":";
        return NotificationKindSettings{.enabled = true,
                                        .title = key + "title",
                                        .subtitle = key + "subtitle",
                                        .message = key + "message",
                                        .smallIcon = "notify_small_" + std::string(name),
                                        .largeIcon = "notify_large_" + std::string(name)};
    };
    ServicesSettings settings;
    // "test/" is appended as it stands: "base/" gives "base/test/", while "base" without its slash
    // would give "basetest/".
    settings.endpoint = {.production = analyticsBase, .test = analyticsBase + "test/"};
    settings.notifications = {.chestOpening = kind("chest_opening"),
                              .chestReminder = kind("chest_reminder"),
                              .daily = kind("daily"),
                              .playme = kind("playme"),
                              .ChestReminderDurationMinutes = kReminderMinutes,
                              .PlaymeDurationHours = kPlaymeHours};
    return settings;
}

ServicesRoot::ServicesRoot(ClientWorld& world, Engine::HttpsClient& https, ServicesSettings settings,
                           PurchaseDialog* dialog, FlowServices* tutorial, Engine::Runtime* screens)
    : world_(world),
      https_(https),
      tutorial_(tutorial),
      testStore_(world.platform().DataFolder() / TestStore::kFileName, dialog, ProductTitle),
      notificationList_(world.platform().DataFolder() / LocalNotificationList::kFileName),
      gameServices_(world.platform().DataFolder() / LocalGameServices::kFileName) {
    const std::filesystem::path clients = world.platform().DataFolder() / ClientCallLog::kFileName;
    analytics_ = std::make_unique<AnalyticsManager>(world);
    analytics_->AddSender(std::make_unique<EventAnalyticsSender>(world, ClientCallLog(clients, "events")));
    analytics_->AddSender(
        std::make_unique<AttributionSender>(ClientCallLog(clients, "attribution"), std::move(settings.attribution)));
    auto social = std::make_unique<SocialEventsSender>(ClientCallLog(clients, "social"));
    // The plain pointer is taken before the move, which leaves `social` null. The sender belongs
    // to analytics_ from then on, and the pause handler below still needs to reach it.
    social_ = social.get();
    analytics_->AddSender(std::move(social));
    analytics_->AddSender(std::make_unique<CrashAnalyticsSender>(world, ClientCallLog(clients, "crash")));
    analytics_->AddSender(std::make_unique<SqlSender>(world, https, std::move(settings.endpoint)));
    iap_ = std::make_unique<IAPManager>(world, testStore_);
    adverts_ = std::make_unique<AdvertisingManager>(world, placeholder_);
    if (screens) advertScreen_ = std::make_unique<AdvertPlaceholderScreen>(*screens, placeholder_);
    notifications_ = std::make_unique<PushNotifications>(world, notificationList_, std::move(settings.notifications));
    GameServicesBehaviour::Init(gameServices_, *this);
    SetCurrentGameServices(&gameServices_);
    // The menu's remote content check is reported, and menu input coming on schedules the notices again.
    WindowManager::RemoteContentMeasured.Add(*this, [this](int64_t bytes) { analytics_->BundlesCheck(bytes); });
    WindowManager::EventSystemEnabled.Add(*this, [this] { notifications_->Init(); });
    AppNeedDownloadBehaviour::DownloadStarted.Add(*this, [this] { analytics_->BundlesStartLoadingClick(); });
    // The social client reports an activation whenever the game comes back from a pause.
    world.platform().PauseChanged.Add(*this, [this](bool paused) {
        if (!paused) social_->Init();
    });
}

ServicesRoot::~ServicesRoot() {
    // Cleared only while it still points at this root's member, so a service that someone else has
    // set since stays in place.
    if (CurrentGameServices() == &gameServices_) SetCurrentGameServices(nullptr);
    // The managers go in reverse order of their making, and before the members they were given:
    // testStore_, placeholder_ and notificationList_ are destroyed only after this body ends.
    notifications_.reset();
    advertScreen_.reset();
    adverts_.reset();
    iap_.reset();
    analytics_.reset();  // its last event, SessionEnd, goes out before the senders go
}

void ServicesRoot::Update() {
    adverts_->Update();
    iap_->Update();
    notificationList_.Deliver(world_.clock().UtcNow());
    https_.Pump();
}

void ServicesRoot::StartSession(bool payer) {
    analytics_->Init();
    // Does nothing once the store is initialised or starting, so a later login only refreshes the
    // payer flag; after a failed start it tries again.
    iap_->Init();
    iap_->SetPayer(payer);
}

void ServicesRoot::CurrencyChange(const Database::ObserverPlayerCurrencyChangeEventInfo& change) {
    const auto source = static_cast<int32_t>(change.source_id);
    // The sign picks the event and the amount is passed on unchanged: +50 is an earning of 50, -30
    // is a spending reported as -30, and 0 reports nothing.
    if (change.difference > 0) {
        analytics_->CurrencyEarn(change.difference, change.currencyType, source, change.changeSourceType);
    } else if (change.difference < 0) {
        analytics_->CurrencySpend(change.difference, change.currencyType, source, change.changeSourceType);
    }
}

void ServicesRoot::InitBattleTriggerSystem() {
    if (tutorial_) tutorial_->InitBattleTriggerSystem();
}

void ServicesRoot::ClearMenuTutorialStep() {
    if (tutorial_) tutorial_->ClearMenuTutorialStep();
}

}  // namespace Tarvex::Client
