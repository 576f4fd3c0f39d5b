/*
 * Checks what the analytics senders make of the manager's events. The first fixture adds three
 * senders that write their client calls to one shared file, and its tests read the lines added
 * since the last look. The second adds the sender that posts to an endpoint and judges it by the
 * number of requests pending in the HTTPS client. No test there updates that client, so a post
 * that was started stays in the count and no answer is needed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/files.h"
#include "engine/net/https_client.h"
#include "services/analytics/service_senders.h"
#include "services/analytics/sql_sender.h"
#include "tests/services/services_fixture.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Client {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Step = Database::AnalyticTutorialStep;

class SendersTest : public ServicesFixture {
protected:
    SendersTest() {
        // The order of these calls fixes the order of the lines for one event: events,
        // attribution, crash. The ElementsAre checks below depend on it.
        analytics.AddSender(std::make_unique<EventAnalyticsSender>(world, ClientCallLog(file, "events")));
        analytics.AddSender(
            std::make_unique<AttributionSender>(ClientCallLog(file, "attribution"), AttributionTokens{}));
        analytics.AddSender(std::make_unique<CrashAnalyticsSender>(world, ClientCallLog(file, "crash")));
        // Skips whatever the senders wrote while they were set up, so that a test's first look
        // holds only its own calls.
        Lines();
    }

    /// The client calls written since the last look.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // The whole file is read again at each look, and a file that does not exist yet counts as
        // empty.
        std::istringstream text(Engine::ReadFile(file).value_or(""));
        std::string line;
        for (size_t each = 0; std::getline(text, line); ++each) {
            // `each` is the line's index in the file. With 4 lines seen and 6 in the file, indexes
            // 4 and 5 are returned and `seen` becomes 6.
            if (each >= seen) lines.push_back(line);
        }
        seen += lines.size();
        return lines;
    }

    // Must stay above `file`, whose initialiser asks it for the path, because members are built in
    // the order of their declaration.
    Engine::TemporaryFolder folder;
    std::filesystem::path file = folder.path() / "clients.jsonl";
    size_t seen = 0;
};

TEST_F(SendersTest, TutorialStepsReachEachServiceInItsOwnTerms) {
    analytics.SendTutorialStep(Step::Start);
    EXPECT_THAT(
        Lines(),
        ElementsAre(
            R"({"client":"events","call":"tutorial","args":[-1]})",
            R"({"client":"attribution","call":"trackEvent","args":[{"token":"t1xk4a"}]})",
            R"({"client":"crash","call":"logEvent","args":["tutorial_begin"]})",
            R"({"client":"crash","call":"logEvent","args":["tutorial_step_Start",{"user_id":"0","tutorial_step":"1"}]})"));
    // A step in the middle of the tutorial gives attribution nothing to report, so two lines come
    // instead of the four for the first step.
    analytics.SendTutorialStep(Step::Battle1Loaded);
    EXPECT_THAT(Lines(), ElementsAre(HasSubstr("\"args\":[2]"), HasSubstr("tutorial_step_Battle1Loaded")));
    analytics.SendTutorialStep(Step::TutorFinished);
    EXPECT_THAT(Lines(), ElementsAre(HasSubstr("\"args\":[-2]"), HasSubstr("t16m9q"), HasSubstr("tutorial_complete"),
                                     HasSubstr("tutorial_step_TutorFinished")));
}

TEST_F(SendersTest, NamedEventsKeepTheirSpellingsAndValueKinds) {
    // With the tutorial over, ArenaOpen below writes a single line, with none from attribution.
    player->tutorial.hard_tutorial_state(9);
    Rebuild();
    analytics.CurrencySpend(-50, Database::CurrencyType::Soft, 3, Database::CurrencyChangeSourceType::CardUpgrade);
    // The amount loses its sign on the way, -50 becoming 50, and the other two senders write
    // nothing for this event.
    EXPECT_THAT(Lines(), ElementsAre(R"({"client":"events","call":"currencyAccrual","args":[50,"Soft","purchased"]})"));
    analytics.HeroBuy(2, Database::CurrencyType::Hard, 300);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The two checks leave a gap where the value of user_arena stands, so the test does not depend
    // on it. They also pin the value kinds: hero_id is a bare number, while the amount and the
    // rating are quoted text.
    EXPECT_THAT(lines[1], HasSubstr(R"(["Hero_buy",{"hero_id":2,"user_arena":)"));
    EXPECT_THAT(lines[1], HasSubstr(R"("currency_type":"Hard","currency_amount":"300","user_rating":"0"})"));
    analytics.BattleButtonClick();
    analytics.SendOnBoardingStep(Database::AnalyticOnBoardingStep::ShowEnterName);
    // The event numbers arenas from one, so the argument 3 is reported as 3 + 1 = 4.
    analytics.ArenaOpen(3);  // number 4 outside the tutorial: no arena token
    EXPECT_THAT(Lines(), ElementsAre(HasSubstr(R"(["Menu_om_battle_click",{"battle_number":0}])"),
                                     HasSubstr(R"(["Onboarding_step",{"step":"ShowEnterName"}])"),
                                     HasSubstr(R"(["Arena_Open",{"arena_number":4,)")));
}

TEST_F(SendersTest, ASenderThatFailsLogsItAndTheOthersGoOn) {
    Testing::LogCapture log;
    // This sender keeps its events in memory and adds no line to the file, so the count below
    // stays at 3.
    analytics.AddSender(std::make_unique<RecordingSender>());
    Database::PlayerPayment payment;
    payment.price = 1.99f;
    payment.transactionID.Assign("T1");
    analytics.RealPayment(payment);  // every key present: events, attribution and crash report it
    EXPECT_EQ(Lines().size(), 3u);

    // A dictionary without the currency: each payment sender logs its error and sends nothing.
    EventData broken;
    broken.Set(CustomEventAttr::REAL_PAYMENT_TRANSACTION_ID, std::string("T2"));
    broken.Set(CustomEventAttr::REAL_PAYMENT_IN_APP_PRICE, 1.99f);
    broken.Set(CustomEventAttr::REAL_PAYMENT_IN_APP_NAME, std::string("Gems"));
    // Calls the senders directly, because the manager would fill in the dictionary itself. Each
    // one gets its turn, so a sender that threw would end the loop and fail the test.
    for (const auto& sender : analytics.senders()) sender->SendEvent(CustomEventTypes::RealPayment, broken);
    // The missing key must be noticed before the client is called, or a half-filled payment would
    // show up here.
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_TRUE(
        log.Contains("EventAnalytics Error [RealPayment] - No needed key in EventData: real_payment_in_app_currency"));
    EXPECT_TRUE(log.Contains("Attribution Error [RealPayment]"));
    EXPECT_TRUE(log.Contains("CrashAnalytics Error [RealPayment]"));
}

class SqlSenderTest : public ServicesFixture {
protected:
    SqlSenderTest() {
        // 100 seconds, far longer than a test takes, so that no post runs out of time while the
        // pending ones are counted.
        https.SetTimeout(std::chrono::milliseconds(100000));
        auto owned =
            std::make_unique<SqlSender>(world, https,
                                        AnalyticsEndpointSettings{.production = "https://endpoint.localhost:1/",
                                                                  .test = "https://test.localhost:1/"});
        // The pointer is taken before the move, since `owned` is null afterwards. The manager owns
        // the sender from then on, and `sender` only looks at it.
        sender = owned.get();
        analytics.AddSender(std::move(owned));
    }
    Engine::HttpsClient https;
    SqlSender* sender = nullptr;
};

TEST_F(SqlSenderTest, OnlyTheKeyMomentsArePostedAndNothingWaitsForTheAnswer) {
    EXPECT_EQ(sender->AdressToUse(), "https://test.localhost:1/");
    analytics.Init();  // FirstOpen and Login
    // The address in use changes from the test one to the production one across Init(), so a check
    // of the address depends on which side of that call it stands.
    EXPECT_EQ(sender->AdressToUse(), "https://endpoint.localhost:1/");
    EXPECT_EQ(sender->Platform(), SqlSender::GOOGLE);
    // Init() raises other events too, SessionStart among them, and these must not be posted.
    EXPECT_EQ(https.PendingCount(), 2u);

    analytics.SendTutorialStep(Step::Battle2Loaded);
    analytics.LevelUp();  // level 1
    // Neither the mid-tutorial step nor reaching level 1 is a key moment, so the count stays at 2
    // until the tutorial is finished.
    EXPECT_EQ(https.PendingCount(), 2u);
    analytics.SendTutorialStep(Step::TutorFinished);
    EXPECT_EQ(https.PendingCount(), 3u);
}

TEST_F(SqlSenderTest, TheAdvertPostWaitsForTheIdentifierAndKeepsItOutOfTheLog) {
    Testing::LogCapture log;
    analytics.AdvertisingOpened();
    EXPECT_EQ(https.PendingCount(), 0u);
    // The identifier comes as an answer from the platform, and the post starts only once it is
    // there. The loop allows up to three rounds of answers and stops at the first that starts the
    // post.
    for (int frame = 0; frame < 3 && https.PendingCount() == 0; ++frame) platform.DeliverAnswers();
    EXPECT_EQ(https.PendingCount(), 1u);
    EXPECT_THAT(log.text(), HasSubstr("advertisingId "));
    // The log may mention that an identifier was received, but never its value.
    EXPECT_THAT(log.text(), testing::Not(HasSubstr("test-advertising-id")));
}

}  // namespace
}  // namespace Tarvex::Client
