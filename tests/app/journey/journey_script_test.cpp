/*
 * Feeds journey texts to the parser and checks the steps that come out, without starting a game. A
 * step is one flat record: its kind tells which of the shared fields, such as subject, text,
 * seconds, field and bytes, carry its arguments. The tests with valid text compare those fields by
 * position, and the last test checks that bad lines are refused with a message. Two helpers that
 * work on parsed values, SentMatches and CountBound, are tested directly as well.
 */
#include <gmock/gmock.h>

#include "tests/harness/journey_script.h"

namespace Tarvex::Harness {
namespace {

using Kind = JourneyStep::Kind;
using testing::HasSubstr;

TEST(JourneyScript, ReadsEveryStep) {
    // The text is a raw string, so backslashes and quotes reach the parser just as a journey file
    // would hold them.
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
long press Hand/Card2
right click Hand/Card2
tap field -4 2
key backspace
)",
                                         "a.journey");
    const std::vector<JourneyStep>& s = journey.steps;
    // Fatal on purpose: the checks below index up to 26 and would read past the end of a shorter
    // list. A step added in the middle of the text shifts the indices after it.
    ASSERT_EQ(s.size(), 27u);
    EXPECT_EQ(s[23].kind, Kind::LongPress);
    EXPECT_EQ(s[23].subject, "Hand/Card2");
    EXPECT_EQ(s[24].kind, Kind::RightClick);
    EXPECT_EQ(s[25].kind, Kind::TapField);
    EXPECT_EQ(s[25].field, Vec2(-4, 2));
    EXPECT_EQ(s[26].kind, Kind::KeyBackspace);
    EXPECT_EQ(s[0].kind, Kind::Scene);
    EXPECT_EQ(s[0].subject, "Showcase");
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].kind, Kind::Profile);
    // With no `within`, the step gets the default limit.
    EXPECT_EQ(s[2].seconds, kDefaultVisibleLimit);
    // Quotes let a path contain a space and are not part of the result. The remark after the # on
    // that line is dropped as well.
    EXPECT_EQ(s[3].subject, "Main/Long Name");
    EXPECT_EQ(s[3].seconds, 2.5f);
    EXPECT_EQ(s[5].kind, Kind::DragToField);
    EXPECT_EQ(s[5].field, Vec2(-6, 1));
    EXPECT_EQ(s[6].kind, Kind::DragToObject);
    // A drag keeps the dragged object in subject. The target goes to text when it is an object and
    // to field when it is a point.
    EXPECT_EQ(s[6].text, "Hand/Slot");
    EXPECT_EQ(s[7].subject, "observer");
    // Bytes are read as hex even without a prefix: `36` is 0x36, which is 54 and not thirty-six.
    EXPECT_THAT(s[7].bytes, testing::ElementsAre(0x36));
    // Lower-case digits count too: `c0` gives 0xC0.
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
    // Only the language form has a second word. It goes to text, while subject holds which device
    // setting is meant.
    EXPECT_EQ(s[21].kind, Kind::ExpectLink);
    EXPECT_EQ(s[21].text, "https://example.test/x");
    EXPECT_EQ(s[22].kind, Kind::ExpectQuit);
}

TEST(JourneyScript, ReadsAHeldDragAndLooseFloats) {
    const Journey journey = ParseJourney(R"(press Hand/Card2
move to field -6 1
move to Hand/Slot
release
expect sent game 1C 05 00 00 00 C0 41 00 00 80 3F 02 near 3 7
expect not sent game 1C 05
expect field Field/Squads/Squad2 -6 1
)",
                                         "c.journey");
    const std::vector<JourneyStep>& s = journey.steps;
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0].kind, Kind::Press);
    EXPECT_EQ(s[0].subject, "Hand/Card2");
    EXPECT_EQ(s[1].kind, Kind::MoveToField);
    EXPECT_EQ(s[1].field, Vec2(-6, 1));
    EXPECT_EQ(s[2].kind, Kind::MoveToObject);
    EXPECT_EQ(s[2].text, "Hand/Slot");
    EXPECT_EQ(s[3].kind, Kind::Release);
    // The numbers after `near` are not bytes of the message, so twelve remain.
    EXPECT_EQ(s[4].bytes.size(), 12u);
    // Offsets count from 0 and each covers the four bytes of a float: 3 covers 3 to 6, and 7
    // covers 7 to 10. The first three bytes and the last one stay exact.
    EXPECT_THAT(s[4].nearFloats, testing::ElementsAre(3u, 7u));
    EXPECT_EQ(s[5].kind, Kind::ExpectNotSent);
    EXPECT_THAT(s[5].bytes, testing::ElementsAre(0x1C, 0x05));
    EXPECT_EQ(s[6].kind, Kind::ExpectField);
    EXPECT_EQ(s[6].field, Vec2(-6, 1));
}

TEST(JourneyScript, LooseFloatsMatchNearlyAndTheRestExactly) {
    // 1C 05 00, then 24.0 and 1.0, then slot 2.
    const std::vector<uint8_t> written{0x1C, 0x05, 0x00, 0x00, 0x00, 0xC0, 0x41, 0x00, 0x00, 0x80, 0x3F, 0x02};
    // The floats are little-endian: 00 00 C0 41 is 0x41C00000, or 24.0. The changes below turn the
    // second from 0x3F800000 into 0x3F7FFFC0, a difference of about 0.000004.
    std::vector<uint8_t> sent = written;
    sent[7] = 0xC0;  // dy 0.9999962: off in the last bits
    sent[8] = 0xFF;
    sent[9] = 0x7F;
    sent.push_back(0x99);  // a message may go on past what is written
    // With no offsets every written byte must be equal, and byte 7 already differs.
    EXPECT_FALSE(SentMatches(sent, written, {})) << "bit for bit";
    EXPECT_FALSE(SentMatches(sent, written, {3})) << "only dx is loose";
    // Both floats are now compared as numbers, and the extra byte at the end is ignored.
    EXPECT_TRUE(SentMatches(sent, written, {3, 7}));
    std::vector<uint8_t> otherSlot = sent;
    // Byte 11 lies just after the second float, so no offset loosens it.
    otherSlot[11] = 0x03;
    EXPECT_FALSE(SentMatches(otherSlot, written, {3, 7})) << "the bytes outside the floats still count";
    std::vector<uint8_t> farOff = sent;
    // Only the top byte changes. The three below keep C0 FF 7F, which lifts the float from just
    // under 1 to just under 4, far outside a near match.
    farOff[10] = 0x40;  // dy 2.0
    EXPECT_FALSE(SentMatches(farOff, written, {3, 7}));
    // Two bytes can't hold the twelve written ones, so the result is false although both agree.
    EXPECT_FALSE(SentMatches({0x1C, 0x05}, written, {3, 7})) << "too short";
}

TEST(JourneyScript, ReadsTheChecksOfShownObjects) {
    const Journey journey = ParseJourney(R"(until hidden Pool/Unit within 4
expect count Pool/Unit 3
expect count Pool/Unit at least 1
expect count Pool/Unit at most 0
mark Pool/Unit
expect moved Pool/Unit
expect moved Pool/Unit by 0.5
expect still Pool/Unit
expect left Pool/Hero
expect right Pool/Hero
expect state Pool/Unit Walk
until count Pool/Unit at least 2 within 3
until count Pool/Unit 0
expect turned Pool/Unit by 30
)",
                                         "c.journey");
    const std::vector<JourneyStep>& s = journey.steps;
    ASSERT_EQ(s.size(), 14u);
    EXPECT_EQ(s[0].kind, Kind::UntilHidden);
    EXPECT_EQ(s[0].seconds, 4.f);
    using Bound = CountBound::Bound;
    // In the order of the three `expect count` lines, which are steps 1 to 3. A bare number means
    // exactly that many.
    const std::vector<std::pair<Bound, int>> counts{{Bound::Exactly, 3}, {Bound::AtLeast, 1}, {Bound::AtMost, 0}};
    for (size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(s[1 + i].kind, Kind::ExpectCount);
        EXPECT_EQ(s[1 + i].subject, "Pool/Unit");
        EXPECT_EQ(s[1 + i].count.bound, counts[i].first) << i;
        EXPECT_EQ(s[1 + i].count.count, counts[i].second) << i;
    }
    EXPECT_EQ(s[4].kind, Kind::Mark);
    EXPECT_EQ(s[5].kind, Kind::ExpectMoved);
    // For this kind, seconds holds a distance, not a time. Only its sign is checked here, so the
    // default may change without breaking the test.
    EXPECT_GT(s[5].seconds, 0.f) << "a default distance";
    EXPECT_EQ(s[6].seconds, 0.5f);
    EXPECT_EQ(s[7].kind, Kind::ExpectStill);
    EXPECT_EQ(s[8].kind, Kind::ExpectSide);
    // Left and right share one kind and are told apart by text alone.
    EXPECT_EQ(s[8].text, "left");
    EXPECT_EQ(s[9].text, "right");
    EXPECT_EQ(s[10].kind, Kind::ExpectState);
    EXPECT_EQ(s[10].text, "Walk");
    EXPECT_EQ(s[11].kind, Kind::UntilCount);
    EXPECT_EQ(s[11].count.bound, Bound::AtLeast);
    EXPECT_EQ(s[11].count.count, 2);
    // An `until count` needs both values: the bound goes to count and the time limit to seconds.
    EXPECT_EQ(s[11].seconds, 3.f);
    EXPECT_EQ(s[12].count.count, 0);
    EXPECT_EQ(s[12].seconds, kDefaultVisibleLimit);
    EXPECT_EQ(s[13].kind, Kind::ExpectTurned);
    // Here seconds carries the angle after `by`.
    EXPECT_EQ(s[13].seconds, 30.f);
    // The extra parentheses are needed because the macro would otherwise split its argument at the
    // comma inside the braces.
    EXPECT_TRUE((CountBound{Bound::AtLeast, 2}).Holds(3));
    EXPECT_FALSE((CountBound{Bound::AtMost, 2}).Holds(3));
    EXPECT_FALSE((CountBound{Bound::Exactly, 2}).Holds(1));
    EXPECT_EQ((CountBound{Bound::AtMost, 2}).Describe(), "at most 2");
}

TEST(JourneyScript, ReadsAdvertsAndMessagesNotSent) {
    const Journey journey =
        ParseJourney("advert SoftExchange 120\nadvert BoxTimerSkip\nexpect not sent observer 3E 0A\n", "c.journey");
    const std::vector<JourneyStep>& s = journey.steps;
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].kind, Kind::Advert);
    EXPECT_EQ(s[0].subject, "SoftExchange");
    EXPECT_EQ(s[0].rewardCount, 120);
    // The count is optional, and an advert without one gets 0.
    EXPECT_EQ(s[1].rewardCount, 0);
    EXPECT_EQ(s[2].kind, Kind::ExpectNotSent);
    EXPECT_EQ(s[2].subject, "observer");
    EXPECT_THAT(s[2].bytes, testing::ElementsAre(0x3E, 0x0A));
}

TEST(JourneyScript, ReadsAMessageThatMustGoOnce) {
    const Journey journey = ParseJourney("expect sent once game 06 01\nexpect sent observer 36\n", "a.journey");
    ASSERT_EQ(journey.steps.size(), 2u);
    // `once` gives a kind of its own. The second line shows that it applies to its own step and
    // not to the next one.
    EXPECT_EQ(journey.steps[0].kind, Kind::ExpectSentOnce);
    EXPECT_EQ(journey.steps[0].subject, "game");
    EXPECT_THAT(journey.steps[0].bytes, testing::ElementsAre(0x06, 0x01));
    EXPECT_EQ(journey.steps[1].kind, Kind::ExpectSent);
}

TEST(JourneyScript, ReadsTimedStepsAndRepeatedBytes) {
    const Journey journey =
        ParseJourney("time steps drawn\ntime steps\nexpect steps under 50\ninject game 07 41*3 00\n", "t.journey");
    const std::vector<JourneyStep>& s = journey.steps;
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].kind, Kind::TimeSteps);
    EXPECT_TRUE(s[0].drawEachStep);
    EXPECT_FALSE(s[1].drawEachStep);
    EXPECT_EQ(s[2].kind, Kind::ExpectSteps);
    // The script gives milliseconds and the step keeps seconds: 50 becomes 0.05.
    EXPECT_FLOAT_EQ(s[2].seconds, 0.05f);
    // `41*3` repeats one byte three times, so three written groups become five bytes.
    EXPECT_THAT(s[3].bytes, testing::ElementsAre(0x07, 0x41, 0x41, 0x41, 0x00));
}

TEST(JourneyScript, MistakesNameFileAndLine) {
    // Some neighbouring cases fail for different reasons: `1e9` is a number but out of range,
    // while `nan` is refused as no number. With `near 1`, a float would need bytes 1 to 4, but
    // four bytes end at offset 3. Several errors are only the start of a longer message.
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
        {"key home", "expected `key back|backspace`"},
        {"restart now", "expected `restart`"},
        {"until text Main", "expected `until visible PATH [within SECONDS]` or `until text"},
        {"until text Main \"a\" soon 2", "expected `until visible"},
        {"device asleep", "expected `device offline|online`, `device away|back` or `device language CODE`"},
        {"device language", "expected `device offline|online`"},
        {"expect quit now", "expected `expect sent"},
        {"expect sent game 1C 05 near", "`near` names the offsets of floats"},
        {"expect sent game 1C 05 00 00 near 1", "'1' is no offset of four of the bytes"},
        {"move Card", "expected `move to field X Z` or `move to PATH`"},
        {"release now", "expected `release`"},
        {"expect field Squad 1", "expected `expect field PATH X Z`"},
        {"expect not sent lobby 1C", "the observer or the game server, not 'lobby'"},
        {"expect count Pool", "expected `expect sent"},
        {"expect count Pool many", "count 'many' is not a number"},
        {"expect count Pool 1.5", "expected `expect count PATH [at least|at most] N`"},
        {"expect count Pool at best 2", "expected `expect count PATH"},
        {"expect moved Pool to 2", "expected `expect moved PATH [by DISTANCE]`"},
        {"expect middle Pool", "expected `expect sent"},
        {"mark", "expected `mark PATH`"},
        {"time steps now", "expected `time steps [drawn]`"},
        {"expect steps under 0", "a step's limit is above 0 ms"},
        {"inject game 41*0", "repeats a byte 1 to 1000000 times, not '0'"},
        {"inject game 4*2", "'4' is not a byte"},
        {"until hidden Main within soon", "seconds 'soon' is not a number"},
        {"advert", "expected `advert TYPE [COUNT]`"},
        {"advert SoftExchange 1.5", "a whole number from 0 to 1000000"},
        {"advert SoftExchange -3", "a whole number"},
    };
    for (const auto& each : cases) {
        try {
            ParseJourney(std::string("tree\n") + each.line, "b.journey");
            // Reached only when the parser did not throw. It isn't fatal, so the remaining lines
            // are still tried.
            ADD_FAILURE() << each.line << " was accepted";
        } catch (const JourneyError& error) {
            EXPECT_THAT(error.what(), HasSubstr(each.error)) << each.line;
        }
    }
}

}  // namespace
}  // namespace Tarvex::Harness
