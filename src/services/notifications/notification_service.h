#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace Tarvex::Client {

/// What a notification shows, and the values the game files with it.
struct NotificationContent {
    std::string title;
    std::string subtitle;
    std::string body;
    /// The game's own values: "type" (a NotificationType number) and "date" (UTC ticks).
    std::map<std::string, std::string> userInfo;
    /// Empty: the service's default icon.
    std::string smallIcon;
    std::string largeIcon;
    std::string categoryId;
    int32_t badge = 0;
};

struct PendingNotification {
    int32_t id = 0;
    Engine::UtcTime trigger;
    NotificationContent content;
};

/// The platform's local-notification service. Trigger times are absolute instants.
class LocalNotificationService {
public:
    using PendingCallback = std::function<void(const std::vector<PendingNotification>&)>;
    virtual ~LocalNotificationService() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void RemoveAllDelivered() = 0;
    virtual void CancelAllPending() = 0;
    virtual void Schedule(Engine::UtcTime trigger, NotificationContent content) = 0;
    /// Answers with the pending notifications.
    virtual void GetPending(const PendingCallback& answer) = 0;
    virtual void Cancel(int32_t id) = 0;
    /// The application icon's badge number.
    virtual int32_t Badge() const = 0;
};

/// The notifications of this platform: a pending list with the icon's badge, kept in a file of the data folder so
/// that it lasts from run to run. A notification whose time has come moves to the tray (Deliver) and its badge
/// becomes the icon's.
class LocalNotificationList : public LocalNotificationService {
public:
    static constexpr std::string_view kFileName = "notifications.tsv";

    explicit LocalNotificationList(std::filesystem::path file);

    void Initialize() override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    void RemoveAllDelivered() override;
    void CancelAllPending() override;
    void Schedule(Engine::UtcTime trigger, NotificationContent content) override;
    void GetPending(const PendingCallback& answer) override { answer(pending_); }
    void Cancel(int32_t id) override;
    int32_t Badge() const override { return badge_; }

    /// Moves the notifications due at `now` to the tray.
    void Deliver(Engine::UtcTime now);
    const std::vector<PendingNotification>& Pending() const { return pending_; }
    const std::vector<PendingNotification>& Delivered() const { return delivered_; }

private:
    void Load();
    void Save() const;

    std::filesystem::path file_;
    bool initialized_ = false;
    std::vector<PendingNotification> pending_;
    std::vector<PendingNotification> delivered_;
    int32_t badge_ = 0;
    int32_t nextId_ = 1;
};

}  // namespace Tarvex::Client
