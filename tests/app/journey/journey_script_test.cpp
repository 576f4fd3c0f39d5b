#include <gmock/gmock.h>

#include "tests/harness/journey_script.h"

namespace Tarvex::Harness {
namespace {

using Kind = JourneyStep::Kind;
using testing::HasSubstr;

TEST(JourneyScript, ReadsEveryStep) {
    const Journey journey = ParseJourney(R"(# a comment
scene Showcase
profile veteran
until visible Main/FightButton
until visible "Main/Long Name" within 2.5   # waits a little
tap Main/FightButton
drag Hand/Card2 to field -6 1
drag Hand/Card2 to Hand/Slot
expect sent observer 36
expect sent game 1C 05 00 c0
wait 0.3
key back
type "two words"
expect text Main/Title "Say \"hi\" \\ bye"
expect hidden Main/Popup
restart
server drop-observer
shot placed
tree
until text Cover/Label "Downloading 0 %" within 3
device offline
device language ru
expect link "https://example.test/x"
expect quit
)",
                                         "a.journey");
    const std::vector<JourneyStep>& s = journey.steps;
    ASSERT_EQ(s.size(), 23u);
    EXPECT_EQ(s[0].kind, Kind::Scene);
    EXPECT_EQ(s[0].subject, "Showcase");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].kind, Kind::Profile);
    EXPECT_EQ(s[2].seconds, kDefaultVisibleLimit);
    EXPECT_EQ(s[3].subject, "Main/Long Name");
    EXPECT_EQ(s[3].seconds, 2.5f);
    EXPECT_EQ(s[5].kind, Kind::DragToField);
    EXPECT_EQ(s[5].field, Vec2(-6, 1));
    EXPECT_EQ(s[6].kind, Kind::DragToObject);
    EXPECT_EQ(s[6].text, "Hand/Slot");
    EXPECT_EQ(s[7].subject, "observer");
    EXPECT_THAT(s[7].bytes, testing::ElementsAre(0x36));
    EXPECT_THAT(s[8].bytes, testing::ElementsAre(0x1C, 0x05, 0x00, 0xC0));
    EXPECT_EQ(s[9].seconds, 0.3f);
    EXPECT_EQ(s[10].kind, Kind::KeyBack);
    EXPECT_EQ(s[11].text, "two words");
    EXPECT_EQ(s[12].text, "Say \"hi\" \\ bye");
    EXPECT_EQ(s[13].kind, Kind::ExpectHidden);
    EXPECT_EQ(s[14].kind, Kind::Restart);
    EXPECT_EQ(s[15].subject, "drop-observer");
    EXPECT_EQ(s[16].kind, Kind::Shot);
    EXPECT_EQ(s[17].kind, Kind::Tree);
    EXPECT_EQ(s[18].kind, Kind::UntilText);
    EXPECT_EQ(s[18].subject, "Cover/Label");
    EXPECT_EQ(s[18].text, "Downloading 0 %");
    EXPECT_EQ(s[18].seconds, 3.f);
    EXPECT_EQ(s[19].kind, Kind::Device);
    EXPECT_EQ(s[19].subject, "offline");
    EXPECT_EQ(s[20].subject, "language");
    EXPECT_EQ(s[20].text, "ru");
    EXPECT_EQ(s[21].kind, Kind::ExpectLink);
    EXPECT_EQ(s[21].text, "https://example.test/x");
    EXPECT_EQ(s[22].kind, Kind::ExpectQuit);
}

TEST(JourneyScript, ReadsAMessageThatMustGoOnce) {
    const Journey journey = ParseJourney("expect sent once game 06 01\nexpect sent observer 36\n", "a.journey");
    ASSERT_EQ(journey.steps.size(), 2u);
    EXPECT_EQ(journey.steps[0].kind, Kind::ExpectSentOnce);
    EXPECT_EQ(journey.steps[0].subject, "game");
    EXPECT_THAT(journey.steps[0].bytes, testing::ElementsAre(0x06, 0x01));
    EXPECT_EQ(journey.steps[1].kind, Kind::ExpectSent);
}

TEST(JourneyScript, MistakesNameFileAndLine) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump Main", "b.journey:2: there is no step 'jump'"},
        {"tap", "b.journey:2: expected `tap PATH`"},
        {"until visible Main within soon", "seconds 'soon' is not a number"},
        {"wait -1", "seconds must lie between 0 and 3600"},
        {"wait 1e9", "seconds must lie between"},
        {"wait nan", "is not a number"},
        {"expect sent lobby 36", "the observer or the game server, not 'lobby'"},
        {"expect sent game 1C5", "'1C5' is not a byte in two hex digits"},
        {"expect sent game GG", "'GG' is not a byte"},
        {"expect sent once 36", "expected `expect sent [once] observer|game HEX...`"},
        {"expect sent once lobby 36", "not 'lobby'"},
        {"expect text Main \"open", "a quoted text is not closed"},
        {"drag Card to field 1", "expected `drag PATH to field X Z`"},
        {"key home", "expected `key back`"},
        {"restart now", "expected `restart`"},
        {"until text Main", "expected `until visible PATH [within SECONDS]` or `until text"},
        {"until text Main \"a\" soon 2", "expected `until visible"},
        {"device asleep", "expected `device offline|online` or `device language CODE`"},
        {"device language", "expected `device offline|online`"},
        {"expect quit now", "expected `expect sent"},
    };
    for (const auto& each : cases) {
        try {
            ParseJourney(std::string("tree\n") + each.line, "b.journey");
            ADD_FAILURE() << each.line << " was accepted";
        } catch (const JourneyError& error) {
            EXPECT_THAT(error.what(), HasSubstr(each.error)) << each.line;
        }
    }
}

}  // namespace
}  // namespace Tarvex::Harness
