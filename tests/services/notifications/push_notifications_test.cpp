/*
 * Checks which local notifications the game schedules, for when, and which ones it replaces or
 * cancels. PushNotifications takes its settings and the world's clock and writes to a
 * LocalNotificationList, which keeps the pending notices and the badge in a file. The tests read
 * that list, mostly through the "type" that each of the game's notices carries in its userInfo.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "services/notifications/push_notifications.h"
#include "tests/services/services_fixture.h"

namespace Tarvex::Client {
namespace {

using testing::ElementsAre;

PushNotificationSettings AllOn() {
    PushNotificationSettings settings;
    // The list holds pointers, so the loop changes the four kinds inside `settings` and not copies
    // of them.
    for (auto* kind : {&settings.chestOpening, &settings.chestReminder, &settings.daily, &settings.playme}) {
        kind->enabled = true;
        kind->title = "locale:1";
    }
    settings.ChestReminderDurationMinutes = 30;
    settings.PlaymeDurationHours = 0;
    return settings;
}

class NotificationsTest : public ServicesFixture {
protected:
    std::vector<std::string> PendingTypes() const {
        std::vector<std::string> types;
        // at() throws when a notice has no "type", so this can be called only while each pending
        // notice has one.
        for (const auto& each : list.Pending()) types.push_back(each.content.userInfo.at("type"));
        return types;
    }
    Engine::TemporaryFolder folder;
    LocalNotificationList list{folder.path() / "notifications.tsv"};
};

TEST_F(NotificationsTest, TriggerTimesAreInstantsAndAChestNoticeReplacesTheChestOnes) {
    // A clock three hours away from UTC. The triggers below are compared with UtcNow(), so a
    // trigger computed from local time would be three hours off.
    clock = Engine::VirtualClock(Engine::VirtualClock::kDefaultStart, std::chrono::hours(3));
    PushNotifications push{world, list, AllOn()};
    push.Init();
    const Engine::UtcTime now = clock.UtcNow();
    // All four kinds are switched on, yet Init() schedules only two of them.
    ASSERT_THAT(PendingTypes(), ElementsAre("3", "1"));
    EXPECT_EQ(list.Pending()[0].trigger, now);  // zero hours: now, whatever the zone
    EXPECT_EQ(list.Pending()[1].trigger, now + std::chrono::minutes(30));
    EXPECT_EQ(list.Pending()[1].content.categoryId, "notification.category.chests_reminder");

    // This notice has no "type". The list read after the chest calls holds only "3" and "0", so it
    // does not outlast them.
    list.Schedule(now, NotificationContent{.title = "not the game's"});
    push.ChestOpeningLocalNotificationStart(60);
    push.ChestOpeningLocalNotificationStart(90);
    ASSERT_THAT(PendingTypes(), ElementsAre("3", "0"));
    // The second start replaces the first, so one chest notice is left, at 90 seconds and not 60.
    // The reminder of type "1" has gone too.
    EXPECT_EQ(list.Pending()[1].trigger, now + std::chrono::seconds(90));

    push.ChestOpeningLocalNotificationCancel();
    EXPECT_THAT(PendingTypes(), ElementsAre("3"));
}

TEST_F(NotificationsTest, ABadgeAndThePendingListLastFromRunToRun) {
    PushNotificationSettings settings = AllOn();
    {
        PushNotifications push{world, list, settings};
        push.Init();
        // Only Playme is due now. The reminder is 30 minutes away and is the one notice still
        // pending when the file is read again.
        list.Deliver(clock.UtcNow());  // Playme is due at once
        EXPECT_EQ(list.Badge(), 1);
    }
    LocalNotificationList again{folder.path() / "notifications.tsv"};
    EXPECT_EQ(again.Badge(), 1);
    ASSERT_EQ(again.Pending().size(), 1u);
    PushNotifications push{world, again, settings};
    push.DailyLocalNotificationStart();
    // The badge of 1 was read back from the file, so the next notice carries 1 + 1 = 2.
    EXPECT_EQ(again.Pending().back().content.badge, 2);
}

TEST_F(NotificationsTest, KindsSwitchedOffScheduleAndCancelNothing) {
    PushNotifications push{world, list, PushNotificationSettings{}};
    list.Schedule(clock.UtcNow(), NotificationContent{.userInfo = {{"type", "1"}}});
    push.ChestOpeningLocalNotificationStart(60);
    // A kind that is switched off returns without its usual clearing of chest notices, so the one
    // added by hand stays.
    EXPECT_EQ(list.Pending().size(), 1u);
    push.Init();
    // Init() does clear what is pending, even with each kind switched off.
    EXPECT_TRUE(list.Pending().empty());
}

}  // namespace
}  // namespace Tarvex::Client
