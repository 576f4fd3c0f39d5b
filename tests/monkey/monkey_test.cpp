#include <gmock/gmock.h>

#include <sstream>

#include "tests/harness/journey_runner.h"
#include "tests/harness/journey_script.h"
#include "tests/harness/monkey.h"

namespace Tarvex::Harness {
namespace {

// With the observer silent from the start the game never gets past loading: the check that the main menu can be
// reached must say so, rather than pass on whatever shows.
TEST(Monkey, FailsWhenTheMainMenuCannotBeReached) {
    std::ostringstream log;
    JourneyRunner runner({});
    runner.Run(ParseJourney("profile veteran\nserver silent\n", "monkey_test"), log);
    Monkey monkey(runner, {.seed = 3, .minutes = 0.5, .profile = "", .checkEvery = 1000}, log);
    try {
        monkey.Run();
        ADD_FAILURE() << "the monkey passed without a menu";
    } catch (const MonkeyError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("seed 3")) << error.what();
        EXPECT_THAT(error.what(), testing::HasSubstr("the main menu was not reached within 420 s"));
    }
}

}  // namespace
}  // namespace Tarvex::Harness
