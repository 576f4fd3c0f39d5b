#pragma once

#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "services/notifications/notification_service.h"

namespace Tarvex::Client {

class ClientWorld;

enum class NotificationType : uint8_t { ChestOpening = 0, ChestReminder = 1, Daily = 2, Playme = 3 };

/// The texts and icons of one kind; the texts are locale keys, looked up when the kind is scheduled.
struct NotificationKindSettings {
    bool enabled = false;
    std::string title;
    std::string subtitle;
    std::string message;
    std::string smallIcon;
    std::string largeIcon;
};

struct PushNotificationSettings {
    NotificationKindSettings chestOpening;
    NotificationKindSettings chestReminder;
    NotificationKindSettings daily;
    NotificationKindSettings playme;
    int32_t ChestReminderDurationMinutes = 0;
    int32_t PlaymeDurationHours = 0;
};

/// One notification to schedule.
struct NotificationData {
    NotificationType type{};
    std::string title;
    std::string subtitle;
    std::string body;
    std::map<std::string, std::string> userInfo;
    Engine::UtcTime date;
    std::string smallIcon;
    std::string largeIcon;
    std::string categoryId;
};

/// Schedules the game's local notifications: the chest that finishes unlocking, the chest reminder, the daily deals
/// and the come-back notice. Every trigger time is an absolute instant on the world's clock.
class PushNotifications {
public:
    /// `world` and `service` must outlive this.
    PushNotifications(ClientWorld& world, LocalNotificationService& service, PushNotificationSettings settings);
    ~PushNotifications();

    static PushNotifications* Instance();

    /// Each time the menu's input comes on: wipes the tray and the pending list, then the reminders.
    void Init();
    void ChestOpeningLocalNotificationStart(uint32_t secondsDuration);
    /// Cancels the pending chest notices and the chest reminder (user info "type" below 2, or none).
    void ChestOpeningLocalNotificationCancel();
    void DailyLocalNotificationStart();

    NotificationContent GetNotificationContent(const NotificationData& data) const;
    const PushNotificationSettings& settings() const { return settings_; }

private:
    void Schedule(NotificationType type, Engine::UtcTime trigger);

    ClientWorld& world_;
    LocalNotificationService& service_;
    PushNotificationSettings settings_;
};

}  // namespace Tarvex::Client
