/*
 * Decides which local notifications the game schedules and when, and leaves keeping them to
 * LocalNotificationService. Init clears what is left and sets the general reminders; the chest and
 * daily methods add or cancel notices later. New notices pass through Schedule, which checks the
 * settings, looks up the texts and files the type in the user info. IsChestNotice reads that type
 * back to find the chest entries among the pending ones.
 */
#include "services/notifications/push_notifications.h"

#include <charconv>
#include <chrono>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/lifetimes.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

/// The one that lives, for as long as it lives.
PushNotifications*& Current() {
    // Returns a reference to the slot, so the constructor and destructor can assign through it.
    return Database::ClientLifetime().Of<Database::Held<PushNotifications, PushNotifications*>>().value;
}

const char* CategoryOf(NotificationType type) {
    switch (type) {
        case NotificationType::ChestOpening: return "notification.category.chests_opening";
        case NotificationType::ChestReminder: return "notification.category.chests_reminder";
        case NotificationType::Daily: return "notification.category.daily";
        case NotificationType::Playme: return "notification.category.playme";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

/// Whether a pending notification is a chest notice or the chest reminder (or not the game's own).
bool IsChestNotice(const PendingNotification& each) {
    // An entry without a "type" counts as a chest notice, so the chest methods cancel it too.
    const auto type = each.content.userInfo.find("type");
    if (type == each.content.userInfo.end()) return true;
    int number = 0;
    const std::string& text = type->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Text that is not entirely a number is treated like a missing type.
    if (error != std::errc() || end != text.data() + text.size()) return true;
    // Relies on the chest types being numbered below Daily. A new type placed before Daily would
    // be cancelled along with the chest notices.
    return static_cast<uint8_t>(number) < static_cast<uint8_t>(NotificationType::Daily);
}

}  // namespace

PushNotifications::PushNotifications(ClientWorld& world, LocalNotificationService& service,
                                     PushNotificationSettings settings)
    : world_(world), service_(service), settings_(std::move(settings)) {
    // The newest instance takes the slot, replacing an earlier one that may still live.
    Current() = this;
    service_.Initialize();
}

PushNotifications::~PushNotifications() {
    // Clears the slot only if it still points here, so destroying an older instance does not
    // unregister a newer one.
    if (Current() == this) Current() = nullptr;
}

PushNotifications* PushNotifications::Instance() { return Current(); }

// Clearing must come before scheduling, or the two new reminders would be cancelled at once. With
// LocalNotificationList it also resets the badge to 0, so both reminders are filed with badge 1.
void PushNotifications::Init() {
    service_.RemoveAllDelivered();
    service_.CancelAllPending();
    const Engine::UtcTime now = world_.clock().UtcNow();
    Schedule(NotificationType::Playme, now + std::chrono::hours(settings_.PlaymeDurationHours));
    Schedule(NotificationType::ChestReminder, now + std::chrono::minutes(settings_.ChestReminderDurationMinutes));
}

// The trigger is fixed from the clock before the pending list is requested, so a late answer does
// not push the notice back. For 3600 seconds it lies one hour after this call.
void PushNotifications::ChestOpeningLocalNotificationStart(uint32_t secondsDuration) {
    if (!settings_.chestOpening.enabled) return;
    const Engine::UtcTime trigger = world_.clock().UtcNow() + std::chrono::seconds(secondsDuration);
    // The answer may come later; the new notice is scheduled only once the old ones are gone.
    service_.GetPending([this, trigger](const std::vector<PendingNotification>& pending) {
        // Ids are collected first because Cancel changes the pending list. LocalNotificationList
        // passes its own vector by reference, so cancelling inside the loop would invalidate the
        // iteration.
        std::vector<int32_t> cancel;
        for (const auto& each : pending) {
            if (IsChestNotice(each)) cancel.push_back(each.id);
        }
        for (const int32_t id : cancel) service_.Cancel(id);
        Schedule(NotificationType::ChestOpening, trigger);
    });
}

// Takes away the chest reminder as well as the opening notice, and schedules nothing in their
// place.
void PushNotifications::ChestOpeningLocalNotificationCancel() {
    service_.GetPending([this](const std::vector<PendingNotification>& pending) {
        std::vector<int32_t> cancel;
        for (const auto& each : pending) {
            if (IsChestNotice(each)) cancel.push_back(each.id);
        }
        for (const int32_t id : cancel) service_.Cancel(id);
    });
}

// The trigger is the absolute moment held in the profile's daily deals, not a duration counted
// from now.
void PushNotifications::DailyLocalNotificationStart() {
    Schedule(NotificationType::Daily, world_.Profile().dailyDeals().nextGeneration);
}

NotificationContent PushNotifications::GetNotificationContent(const NotificationData& data) const {
    // The badge is one above the icon's present number. LocalNotificationList changes that number
    // on delivery, not on scheduling, so notices scheduled in a row carry the same badge: at 2,
    // each gets 3.
    return NotificationContent{.title = data.title,
                               .subtitle = data.subtitle,
                               .body = data.body,
                               .userInfo = data.userInfo,
                               .smallIcon = data.smallIcon,
                               .largeIcon = data.largeIcon,
                               .categoryId = data.categoryId,
                               .badge = service_.Badge() + 1};
}

void PushNotifications::Schedule(NotificationType type, Engine::UtcTime trigger) {
    const NotificationKindSettings* kind = nullptr;
    switch (type) {
        case NotificationType::ChestOpening: kind = &settings_.chestOpening; break;
        case NotificationType::ChestReminder: kind = &settings_.chestReminder; break;
        case NotificationType::Daily: kind = &settings_.daily; break;
        case NotificationType::Playme: kind = &settings_.playme; break;
    }
    // A disabled kind is dropped here without a log line, so callers need no check of their own
    // before scheduling.
    if (!kind || !kind->enabled) return;
    // The texts are looked up now and stored with the notification, so a later change of language
    // does not alter one already scheduled.
    NotificationData data{.type = type,
                          .title = Database::Locales::Get(kind->title),
                          .subtitle = Database::Locales::Get(kind->subtitle),
                          .body = Database::Locales::Get(kind->message),
                          .userInfo = {{"type", std::to_string(static_cast<int>(type))}},
                          .date = trigger,
                          .smallIcon = kind->smallIcon,
                          .largeIcon = kind->largeIcon,
                          .categoryId = CategoryOf(type)};
    // A chest opening notice carries only its type; the other kinds also file their trigger in
    // ticks.
    if (type != NotificationType::ChestOpening) data.userInfo["date"] = std::to_string(trigger.ticks);
    service_.Schedule(trigger, GetNotificationContent(data));
    Log::Info("PusNotifications push: type {}, time end {}", Engine::EnumName(type), trigger.ticks);
}

}  // namespace Tarvex::Client
