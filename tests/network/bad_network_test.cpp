// One whole battle for each network condition of the table, played by the real game through the stand-in's
// datagram relays, which apply the condition to the real datagrams both ways. Each row must reach the result
// window within its bound, with every command the game sent having arrived once and in order at both servers,
// and the game's profile mirror equal to the profile that the observer keeps.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <sstream>
#include <string_view>

#include "tests/harness/journey_runner.h"
#include "tests/harness/journey_script.h"

namespace Tarvex::Harness {
namespace {

/// Where in the battle the condition begins.
enum class From {
    Menu,   ///< before the search: the search, the game server's connection and the preparation meet it too
    Fight,  ///< with the preparation's Fight: for the blackout, whose dark 5 s then fall on the start of play
};

struct Condition {
    std::string_view name;  ///< as `server network-NAME` names it
    From from;
    /// Game seconds from the hero's fall to the result window.
    int resultWithin;
};

/// The table. Conditions are seeded (Server::NetworkConditions::Named), so a row drops the same datagrams of the
/// same traffic each time.
constexpr Condition kConditions[] = {
    {"clean", From::Menu, 15},
    {"slow", From::Menu, 20},       // 100 ms round trip, 10 % loss
    {"rough", From::Menu, 25},      // 25 % loss, jitter, duplicates, reordering
    {"blackout", From::Fight, 25},  // nothing passes for 5 s, from 3 s after the Fight
};

constexpr std::string_view kInterface = "Field/BattleInterface/BattleCanvas/Canvas/Interface";

/// The battle: a search from the menu, two squads placed in the preparation, the Fight, a pause and a resume in
/// play, then the computer's hero falls. Each touch waits until nothing covers its control: on a lossy network the
/// connection-lost notice may show for a moment when three heartbeats in a row are lost.
std::string BattleJourney(const Condition& condition) {
    const std::string network = fmt::format("server network-{}\n", condition.name);
    return fmt::format(
        R"(profile veteran
until visible ProfileInterface/Windows/Main/Fight within 20
wait 2
{menu}tap ProfileInterface/Windows/Main/Fight
expect sent observer 36
until visible {ui}/FightButton/Button within 40
wait 1.5
until reachable {ui}/Deck/Hand/Row/Slots/Card2 within 10
drag {ui}/Deck/Hand/Row/Slots/Card2 to field -6 2
expect sent game 1C
until reachable {ui}/Deck/Hand/Row/Slots/Card3 within 10
drag {ui}/Deck/Hand/Row/Slots/Card3 to field -6 -2
expect sent game 1C
until reachable {ui}/FightButton/Button within 10
tap {ui}/FightButton/Button
expect sent game 06
{fight}until text {ui}/Opening/Message/Text "Fight!" within 30
wait 2
until reachable {ui}/TopPanel/Pause within 10
tap {ui}/TopPanel/Pause
expect sent game 15
wait 1
until reachable {ui}/Paused/Panel/Resume within 10
tap {ui}/Paused/Panel/Resume
expect sent game 16
wait 2
server win
until visible {ui}/FinishWindow/Buttons/Battle/Button within {within}
expect delivered
expect mirror
)",
        fmt::arg("ui", kInterface), fmt::arg("menu", condition.from == From::Menu ? network : ""),
        fmt::arg("fight", condition.from == From::Fight ? network : ""), fmt::arg("within", condition.resultWithin));
}

void PrintTo(const Condition& condition, std::ostream* out) { *out << condition.name; }

class BadNetwork : public testing::TestWithParam<Condition> {};

TEST_P(BadNetwork, AWholeBattleReachesItsResultWithEveryCommandOnceAndTheMirrorEqual) {
    const Condition& condition = GetParam();
    const Journey journey = ParseJourney(BattleJourney(condition), fmt::format("network-{}", condition.name));
    const auto started = std::chrono::steady_clock::now();
    std::ostringstream out;
    try {
        JourneyRunner runner({});
        runner.Run(journey, out);
    } catch (const JourneyError& error) {
        FAIL() << error.what() << "\n" << out.str();
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("seconds", fmt::format("{:.1f}", seconds));
    std::printf("%s: the result, every command once and in order, the mirror equal, in %.1f s\n%s",
                std::string(condition.name).c_str(), seconds, out.str().c_str());
}

INSTANTIATE_TEST_SUITE_P(Conditions, BadNetwork, testing::ValuesIn(kConditions),
                         [](const testing::TestParamInfo<Condition>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tarvex::Harness
