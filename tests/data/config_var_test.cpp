/*
 * Checks how configuration variables are declared, registered, parsed and marked as changed, and
 * how GameDebug asserts and logs. The table of variables and the dirty flags are static and shared
 * between the tests, so a test clears the flags before it relies on them. Init takes effect once,
 * so the test that calls it depends on no earlier call.
 */
#include "data/config_var.h"

#include <gtest/gtest.h>

#include "data/game_debug.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Database {
namespace {

TEST(ConfigVar, InitDeclaresOnceAndStartsClean) {
    std::shared_ptr<ConfigVar> fps;
    std::shared_ptr<ConfigVar> named;
    auto already = std::make_shared<ConfigVar>("x", "", ConfigVar::Flags::None);
    std::shared_ptr<ConfigVar> preset = already;
    // Without an explicit name the two texts are joined by a dot in lower case: Render and ShowFps
    // give render.showfps. The preset pointer is already set, so Init keeps that variable and logs
    // a message.
    const ConfigVar::Declaration declarations[] = {
        {"Render", "ShowFps", {std::nullopt, "1", ConfigVar::Flags::Save, "frame rate"}, &fps},
        {"Net", "Lag", {"net_lag", "2.5", ConfigVar::Flags::Cheat, ""}, &named},
        {"Net", "Preset", {std::nullopt, "0", ConfigVar::Flags::None, ""}, &preset},
    };
    Testing::LogCapture log;
    ConfigVar::Init(declarations);
    ASSERT_TRUE(fps);
    EXPECT_EQ(fps->name(), "render.showfps");
    EXPECT_EQ(fps->description(), "frame rate");
    EXPECT_EQ(fps->IntValue(), 1);
    EXPECT_TRUE(fps->changed);
    EXPECT_EQ(ConfigVar::ConfigVars().at("net_lag"), named);
    EXPECT_EQ(preset, already);
    EXPECT_TRUE(
        log.Contains("ConfigVars (net.preset) should not be initialized from code; just marked with attribute"));
    EXPECT_EQ(ConfigVar::DirtyFlags(), ConfigVar::Flags::None) << "defaults are no changes";

    std::shared_ptr<ConfigVar> late;
    // A second call declares nothing: late stays null and the variables of the first call remain.
    const ConfigVar::Declaration second[] = {{"A", "B", {}, &late}};
    ConfigVar::Init(second);
    EXPECT_FALSE(late);
    EXPECT_TRUE(ConfigVar::ConfigVars().contains("render.showfps"));
}

TEST(ConfigVar, ValueIsReadAsIntegerAndNumber) {
    struct Case {
        const char* text;
        int32_t integer;
        float number;
    };
    // Apart from spaces around it, the whole text must be a number: 1.5 and 2e3 are no integers
    // and give 0, not 1 or 2. 99999999999 exceeds INT32_MAX and gives 0 as an integer, while the
    // float can still hold it approximately.
    for (const Case& item :
         {Case{"1.5", 0, 1.5f}, Case{"12", 12, 12.f}, Case{"abc", 0, 0.f}, Case{" -7 ", -7, -7.f}, Case{"+3", 3, 3.f},
          Case{"2e3", 0, 2000.f}, Case{"inf", 0, 0.f}, Case{"", 0, 0.f}, Case{"99999999999", 0, 99999999999.f}}) {
        ConfigVar variable("v", "", ConfigVar::Flags::None);
        variable.SetValue(item.text);
        EXPECT_EQ(variable.IntValue(), item.integer) << item.text;
        EXPECT_EQ(variable.FloatValue(), item.number) << item.text;
    }
}

TEST(ConfigVar, TheSameTextChangesNothing) {
    ConfigVar variable("v", "", ConfigVar::Flags::Save | ConfigVar::Flags::User);
    // Changes in other variables add to the same flags, so leftovers are cleared before the
    // variable's own two flags are expected.
    ConfigVar::ClearDirtyFlags();
    variable.SetValue("a");
    EXPECT_TRUE(variable.changed);
    EXPECT_EQ(ConfigVar::DirtyFlags(), ConfigVar::Flags::Save | ConfigVar::Flags::User);
    variable.changed = false;
    ConfigVar::ClearDirtyFlags();
    variable.SetValue("a");
    EXPECT_FALSE(variable.changed);
    EXPECT_EQ(ConfigVar::DirtyFlags(), ConfigVar::Flags::None);
    variable.SetValue(std::nullopt);
    EXPECT_TRUE(variable.changed) << "an absent value differs from a text";
}

TEST(ConfigVar, RegistrationChecksNamesAndRepeats) {
    Testing::LogCapture log;
    // A name may start with a letter, an underscore, a plus or a minus; digits and dots may follow
    // but not lead.
    for (const char* good : {"abc", "_a", "+x", "-y", "a1.b_c+d-e"}) {
        ConfigVar::RegisterConfigVar(std::make_shared<ConfigVar>(good, "", ConfigVar::Flags::None));
        EXPECT_TRUE(ConfigVar::ConfigVars().contains(good)) << good;
    }
    for (const char* bad : {"1abc", ".a", "a b", ""}) {
        ConfigVar::RegisterConfigVar(std::make_shared<ConfigVar>(bad, "", ConfigVar::Flags::None));
        EXPECT_FALSE(ConfigVar::ConfigVars().contains(bad)) << bad;
    }
    EXPECT_TRUE(log.Contains("Trying to register cvar with invalid name: 1abc"));

    auto first = ConfigVar::ConfigVars().at("abc");
    // The first variable keeps the name; the second is dropped and the repeat is logged.
    ConfigVar::RegisterConfigVar(std::make_shared<ConfigVar>("abc", "", ConfigVar::Flags::None));
    EXPECT_EQ(ConfigVar::ConfigVars().at("abc"), first);
    EXPECT_TRUE(log.Contains("Trying to register cvar abc twice"));
}

TEST(GameDebug, AssertRaisesWithItsPrefix) {
    EXPECT_NO_THROW(GameDebug::Assert(true, "x"));
    // The exception is caught by hand so that its text can be compared; FAIL covers the case where
    // none is raised.
    try {
        GameDebug::Assert(false, "x");
        FAIL() << "no error raised";
    } catch (const GameAssertError& error) {
        EXPECT_STREQ(error.what(), "GAME ASSERT FAILED : x");
    }
    Testing::LogCapture log;
    GameDebug::Log("quiet");
    GameDebug::LogError("loud");
    EXPECT_FALSE(log.Contains("quiet"));
    EXPECT_TRUE(log.Contains("loud"));
}

}  // namespace
}  // namespace Tarvex::Database
