/*
 * Pauses and resumes a world through its application events and checks which reminders the manager
 * leaves with the offline notification service. Whatever a test wants to fix (visit table, clock)
 * is set first, then the manager is made and initialised, and only then is a pause raised, because
 * a pause before Initialize is ignored. A raised true schedules the reminders and a raised false
 * cancels them. Results are read in two places: the device object's pending list and the
 * notifications.json it writes to the data folder.
 */
#include "ServicesWorld.h"

#include "framework/core/Constants.h"
#include "platform/offline/OfflineNotifications.h"
#include "services/notifications/GameNotificationsManager.h"

#include <stdexcept>

namespace
{
using Notifications::GameNotificationsManager;

// Title and body alternate, so these eight texts make four reminders, with ids 1 to 4. The double
// backslash leaves a literal backslash and an n in the second text, which the manager has to turn
// into a real line break.
const std::vector<std::string> DayTexts = {"Day one",   "Your toys\\nmiss you", "Day two", "Come back",
                                           "Day three", "A fight awaits",       "A week",  "Still here"};

class GameNotificationsManagerTest : public ServicesTest::ServicesWorld
{
protected:
    // The base must build the world before the offline services can go into it. The static_cast is
    // not checked at run time: it holds only because InstallOffline has just put the offline
    // implementation behind the LocalNotifications interface.
    void SetUp() override
    {
        ServicesWorld::SetUp();
        InstallOffline();
        Device = static_cast<Platform::OfflineNotifications*>(W->Service<Engine::Device::LocalNotifications>());
    }

    /// A visit table whose busiest hour is InHour.
    void BusiestHourIs(int InHour)
    {
        // One visit in each hour and nine in the chosen one give a single clear maximum, so no tie
        // can decide the hour. InHour is used as an index without a check and must lie in 0 to 23.
        std::vector<int> Counts(24, 1);
        Counts[static_cast<std::size_t>(InHour)] = 9;
        Prefs->SetString(Tamblo::Constants::UserPrefKeys::VisitedTime,
                         nlohmann::json({{"visitedTimes", Counts}}).dump());
    }

    // Each call creates another object with its own manager, so a test that needs the manager
    // again keeps the reference.
    GameNotificationsManager& Make() { return W->Create("GameInstance").Add<GameNotificationsManager>(); }

    std::vector<int> PendingIds() const
    {
        // Ids keep the order of the pending list, so comparing with {1, 2, 3, 4} checks the order
        // as well as the set.
        std::vector<int> Ids;
        for (const auto& P : Device->PendingNotifications())
            Ids.push_back(P.Notification.Id);
        return Ids;
    }

    Platform::OfflineNotifications* Device = nullptr;
};

TEST_F(GameNotificationsManagerTest, RemindersLandOnTheBusiestLocalHourAcrossTheChangeToSummerTime)
{
    BusiestHourIs(20);
    // At this moment the zone is still at UTC+1, while all four deliveries fall after the change
    // to UTC+2.
    Clock->SetLocal(2026, 3, 28, 23, 30); // Saturday, the night before the clocks go forward
    GameNotificationsManager& Manager = Make();
    Manager.Initialize("ruva", DayTexts);
    App->EventOnApplicationPause.Raise(true);

    const auto& Pending = Device->PendingNotifications();
    // Fatal on purpose: the loop below indexes four entries.
    ASSERT_EQ(PendingIds(), (std::vector<int>{1, 2, 3, 4}));
    // The last day is 4 April, a week after the pause. For the first, 1774807200 is 61200 seconds,
    // or 17 hours, after the change at 01:00 UTC, which gives 18:00 UTC.
    struct Expected
    {
        int Day;
        std::int64_t UtcSeconds;
    };
    // 20:00 at +02:00 is 18:00 UTC on every one of these days.
    const Expected Days[] = {{29, 1774807200}, {30, 1774893600}, {31, 1774980000}, {4, 1775325600}};
    for (std::size_t I = 0; I < 4; ++I)
    {
        SCOPED_TRACE(I);
        const Engine::DateTime At = Pending[I].Notification.DeliveryTime;
        EXPECT_EQ(At.Day(), Days[I].Day);
        EXPECT_EQ(At.Hour(), 20);
        EXPECT_EQ(At.Minute(), 0);
        // The local hour alone would not show a stale offset. 20:00 taken at UTC+1 would be 19:00
        // UTC, 3600 seconds more than expected here.
        EXPECT_EQ(At.UnixMicros(), Days[I].UtcSeconds * 1000000);
        EXPECT_EQ(Pending[I].ChannelId, "ruva");
    }

    const nlohmann::ordered_json Stored = JsonFile("notifications.json");
    ASSERT_EQ(Stored["pending"].size(), 4u);
    const nlohmann::ordered_json& First = Stored["pending"][0];
    EXPECT_EQ(First["deliveryTime"], "2026-03-29T20:00:00+02:00");
    EXPECT_EQ(First["deliveryTimeUtc"], "2026-03-29T18:00:00Z");
    EXPECT_EQ(First["title"], "Day one");
    EXPECT_EQ(First["body"], "Your toys\nmiss you") << "the escaped line break is resolved";
    EXPECT_EQ(First["smallIcon"], "ic_stat_mail");
    EXPECT_EQ(First["largeIcon"], "big");
    EXPECT_EQ(First["color"], nlohmann::json({0, 179, 2, 255}));
}

TEST_F(GameNotificationsManagerTest, AMondayNightPauseRemindsOnTheNextThreeDaysAndTheNextMonday)
{
    BusiestHourIs(20);
    // 20:00 has already passed on this Monday, so the first reminder falls on Tuesday 2 June. The
    // delays are one, two, three and seven days.
    Clock->SetLocal(2026, 6, 1, 23, 30); // a Monday
    Make().Initialize("ruva", DayTexts);
    App->EventOnApplicationPause.Raise(true);

    std::vector<std::string> Times;
    for (const auto& P : Device->PendingNotifications())
        Times.push_back(P.Notification.DeliveryTime.ToPlainText(false));
    EXPECT_EQ(Times, (std::vector<std::string>{"06/02/2026 20:00", "06/03/2026 20:00", "06/04/2026 20:00",
                                               "06/08/2026 20:00"}));
}

TEST_F(GameNotificationsManagerTest, TheChannelIsRegisteredWithAllItsFields)
{
    Make().Initialize("ruva", DayTexts);
    const nlohmann::ordered_json Channel = JsonFile("notifications.json")["channels"][0];
    // No pause is raised here, so the channel is written by Initialize itself. ordered_json
    // compares objects member by member in sequence, so the order of the keys is part of the
    // check.
    EXPECT_EQ(Channel, nlohmann::ordered_json::parse(R"({"id":"ruva","name":"Game Channel",
        "description":"Generic notifications","showsBadge":false,"showLights":true,"vibrates":true,
        "highPriority":true,"style":"Popup","privacy":"Public"})"));
}

TEST_F(GameNotificationsManagerTest, ResumingCancelsTheRemindersAndCountsAVisit)
{
    GameNotificationsManager& Manager = Make();
    Manager.Initialize("ruva", DayTexts);
    App->EventOnApplicationPause.Raise(true);
    ASSERT_EQ(PendingIds().size(), 4u);

    Clock->Advance(40);
    App->EventOnApplicationPause.Raise(false);
    EXPECT_TRUE(PendingIds().empty());
    EXPECT_TRUE(JsonFile("notifications.json")["pending"].empty());
    // The test never writes this key, so its presence shows that the manager recorded the visit.
    EXPECT_TRUE(Prefs->Has(Tamblo::Constants::UserPrefKeys::VisitedTime));
}

TEST_F(GameNotificationsManagerTest, TheEightHourReminderNeedsTenTexts)
{
    std::vector<std::string> Ten = DayTexts;
    // Two more texts make a fifth pair, which becomes the reminder with id 5.
    Ten.insert(Ten.end(), {"Soon", "Eight hours on"});
    Clock->SetLocal(2026, 6, 1, 9, 15);
    Make().Initialize("ruva", Ten);
    App->EventOnApplicationPause.Raise(true);
    ASSERT_EQ(PendingIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Eight hours after 09:15 is 17:15 on the same day: this reminder counts from the pause and
    // does not move to the busiest hour.
    EXPECT_EQ(Device->PendingNotifications()[4].Notification.DeliveryTime.ToPlainText(false), "06/01/2026 17:15");
}

TEST_F(GameNotificationsManagerTest, TooFewTextsScheduleNothingAtEveryPause)
{
    Make().Initialize("ruva", {"Only", "three", "texts"});
    App->EventOnApplicationPause.Raise(true);
    // The second pause shows that the error is reported at each attempt and not just once, hence
    // the count of 2 below.
    App->EventOnApplicationPause.Raise(true);
    EXPECT_TRUE(PendingIds().empty());
    const std::vector<std::string> Said = Errors();
    EXPECT_EQ(std::count(Said.begin(), Said.end(), "Cant show notifications!"), 2);
}

TEST_F(GameNotificationsManagerTest, InitialisingTwiceOrSchedulingFirstThrows)
{
    GameNotificationsManager& Manager = Make();
    EXPECT_THROW(Manager.ScheduleNotification({}), std::logic_error);
    // The cast to void drops the result, since only the exception matters.
    EXPECT_THROW((void)Manager.CreateNotification(), std::logic_error);
    App->EventOnApplicationPause.Raise(true);
    EXPECT_TRUE(PendingIds().empty()) << "an uninitialised manager ignores pauses";

    Manager.Initialize("ruva", DayTexts);
    // EXPECT_THROW would check the type but not the message, so the exception is caught by hand.
    // FAIL records the failure and leaves the test if nothing was thrown.
    try
    {
        Manager.Initialize("ruva", DayTexts);
        FAIL() << "a second initialisation must throw";
    }
    catch (const std::logic_error& E)
    {
        EXPECT_STREQ(E.what(), "NotificationsManager already initialized.");
    }
}

TEST_F(GameNotificationsManagerTest, PendingRemindersAreReadBackAtTheNextStart)
{
    Make().Initialize("ruva", DayTexts);
    App->EventOnApplicationPause.Raise(true);
    // A second service over the same folder stands in for the next start. It shares no memory with
    // Device, so what it lists can only come from the stored file.
    const Platform::OfflineNotifications Reread(Data.Path());
    ASSERT_EQ(Reread.PendingNotifications().size(), 4u);
    EXPECT_EQ(Reread.PendingNotifications()[0].Notification.DeliveryTime,
              Device->PendingNotifications()[0].Notification.DeliveryTime);
    EXPECT_EQ(Reread.Channels().size(), 1u);
}

TEST_F(GameNotificationsManagerTest, WithoutTextsTheLocaleGivesAllTenAndTheChannelIsTheApplication)
{
    Make().Initialize("");
    App->EventOnApplicationPause.Raise(true);
    // Ten texts make five pairs, so the eight-hour reminder is among them, at index 4.
    ASSERT_EQ(PendingIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Device->Channels()[0].Id, "test.app");
    EXPECT_EQ(Device->PendingNotifications()[4].Notification.Title, "SID_NOTIF_8HOURS_T")
        << "no table is loaded, so the ids stand for their texts";
}
} // namespace
