/*
 * Checks what a platform offers the game: preferences, language and device id, the data folder,
 * links, changes of state and the advertising identifier. Tests that use the disk work in a
 * TemporaryFolder, and what should last is read back through a second object or call, as a later
 * run would do. Links and the advertising identifier are tried on both FakePlatform and
 * DesktopPlatform. Environment variables are changed only through ScopedEnvironment, so one test's
 * values do not reach the next.
 */
#include <gmock/gmock.h>

#include "engine/core/files.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/device_info.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/preferences.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Engine {
namespace {

using testing::ElementsAre;

/// Sets an environment variable for as long as it lives.
class ScopedEnvironment {
public:
    // A null value removes the variable. The old value is copied at once, because the pointer from
    // getenv may not survive the setenv below. Only the pointer to the name is kept, so the name
    // has to outlive the object, as a string literal does.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // An empty old_ means the variable did not exist, which differs from one set to "". Two
        // objects for one name undo each other properly as locals, since the later one is
        // destroyed first and restores what the earlier one had set.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Preferences, KeepTypedValuesAcrossRuns) {
    const TemporaryFolder folder;
    // Nothing here creates "deep", so saving has to make the missing folder.
    const auto file = folder.path() / "deep" / Preferences::kFileName;
    {
        // The block ends the first object's life before the file is read again, so the values
        // below can only come from the disk.
        Preferences preferences(file);
        preferences.SetInt("SETTINGS_MUSIC", 0);
        preferences.SetFloat("volume", 1.f);
        preferences.SetString("name", "Ирина");
        preferences.SetString("gone", "x");
        preferences.DeleteKey("gone");
        EXPECT_TRUE(preferences.saved());
    }
    const Preferences reread(file);
    EXPECT_TRUE(reread.HasKey("SETTINGS_MUSIC"));
    EXPECT_EQ(reread.GetInt("SETTINGS_MUSIC", 1), 0);
    EXPECT_EQ(reread.GetFloat("volume"), 1.f) << "a whole float stays a float";
    EXPECT_EQ(reread.GetString("name"), "Ирина");
    EXPECT_FALSE(reread.HasKey("gone"));
    // Absent keys and keys of another type give the fallback.
    EXPECT_EQ(reread.GetInt("SETTINGS_SFX", 1), 1);
    // "volume" was stored as the float 1, and it is not converted: the answer is the fallback 7,
    // not 1.
    EXPECT_EQ(reread.GetInt("volume", 7), 7);
    EXPECT_EQ(reread.GetString("SETTINGS_MUSIC", "none"), "none");

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        files.push_back(entry.path().filename());
    }
    EXPECT_THAT(files, ElementsAre(Preferences::kFileName)) << "no draft is left behind";
}

TEST(Preferences, SetAsideAFileTheyCannotReadAndRefuseNonNumbers) {
    const TemporaryFolder folder;
    const auto file = folder.path() / Preferences::kFileName;
    // The JSON breaks off in the middle, as a half-written file would. Preferences then starts
    // empty, logs it and keeps the unread text under a name ending in ".bad".
    ASSERT_TRUE(WriteFileAtomically(file, "{\"int\": {\"a\": "));
    Testing::LogCapture log;
    Preferences preferences(file);
    EXPECT_FALSE(preferences.HasKey("a"));
    EXPECT_TRUE(log.Contains("cannot be read"));
    EXPECT_EQ(ReadFile(folder.path() / "preferences.json.bad"), "{\"int\": {\"a\": ") << "nothing is lost";

    // JSON has no way to write NaN, so the value is turned away and the key is not created.
    preferences.SetFloat("x", NAN);
    EXPECT_FALSE(preferences.HasKey("x"));
    // The bytes FF and FE occur nowhere in UTF-8. A second Preferences finds the key, which shows
    // that the file was written and can still be parsed.
    preferences.SetString("bytes", "\xFF\xFE");
    EXPECT_TRUE(Preferences(file).HasKey("bytes")) << "text that is not UTF-8 does not lose the file";
}

TEST(DeviceInfo, LanguageComesFromTheLocale) {
    // The language is what stands before "_" or ".", in lower case, so "pt_BR" gives "pt" and "ES"
    // gives "es". "C", "POSIX" and an empty name name no language and give "en", and so does the
    // three-letter "fil".
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"pt_BR", "pt"}, {"ES", "es"},     {"de", "de"}, {"C", "en"},
        {"C.UTF-8", "en"},     {"POSIX", "en"}, {"fil_PH", "en"}, {"", "en"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;

    const ScopedEnvironment language("LANGUAGE", "es:en");
    // Removed so that a value from the machine running the tests cannot take the place of LANG.
    const ScopedEnvironment all("LC_ALL", nullptr);
    const ScopedEnvironment lang("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(SystemLanguage(), "es");
    // An empty LANGUAGE counts as not set. The choice passes from the first entry of "es:en" to
    // LANG, and so to "ru".
    const ScopedEnvironment noLanguage("LANGUAGE", "");
    EXPECT_EQ(SystemLanguage(), "ru");
}

TEST(DeviceInfo, TheIdIsMadeOnceAndKept) {
    const TemporaryFolder folder;
    const std::string first = LoadOrMakeDeviceId(folder.path());
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(LoadOrMakeDeviceId(folder.path()), first);
    EXPECT_EQ(ReadFile(folder.path() / "device_id"), first);

    const TemporaryFolder other;
    EXPECT_NE(LoadOrMakeDeviceId(other.path()), first);

    // A stored text that does not look like an id is not handed out: a new id of the usual 32
    // characters takes its place.
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "device_id", "'; rm -rf /"));
    Testing::LogCapture log;
    const std::string replaced = LoadOrMakeDeviceId(folder.path());
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 32u);
}

TEST(DesktopPlatform, KeepsItsFilesInTheDataFolder) {
    const TemporaryFolder folder;
    const auto data = folder.path() / "tarvex";
    std::string id;
    {
        // The first platform is gone before the second opens the same folder, so the equal id and
        // the stored 0 must have been read from files.
        DesktopPlatform platform(data);
        EXPECT_EQ(platform.DataFolder(), data);
        id = platform.Device().id;
        EXPECT_GT(platform.Device().memoryMegabytes, 0);
        EXPECT_FALSE(platform.Device().system.empty());
        EXPECT_LE(platform.Device().model.size(), 61u);
        EXPECT_TRUE(platform.IsInternetReachable()) << "loopback counts";
        platform.Prefs().SetInt("SETTINGS_SFX", 0);
        platform.Vibrate();
        EXPECT_EQ(platform.vibrations(), 1);
    }
    DesktopPlatform again(data);
    EXPECT_EQ(again.Device().id, id);
    EXPECT_EQ(again.Prefs().GetInt("SETTINGS_SFX", 1), 0);

    const ScopedEnvironment xdg("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(DesktopPlatform::DefaultDataFolder(), "/srv/data/tarvex");
    // Hides the absolute path set above until the test ends. HOME is fixed as well, because the
    // fallback path is built from it.
    const ScopedEnvironment relative("XDG_DATA_HOME", "relative");
    const ScopedEnvironment home("HOME", "/home/player");
    EXPECT_EQ(DesktopPlatform::DefaultDataFolder(), "/home/player/.local/share/tarvex")
        << "a relative XDG path is void";
}

TEST(Platform, OpensOnlyWebAddressesAndStorePages) {
    const std::pair<std::string_view, bool> cases[] = {
        {"https://store.example/app?id=1", true},
        {"HTTP://example.com", true},
        {"https://", false},
        {"market://details?id=1", true},
        {"market://details?id=", false},
        {"market://search?q=x", false},
        {"market://details?id=a b", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://a.example/ b", false},
        {"https://a.example/\nb", false},
        {"", false},
    };
    FakePlatform fake;
    for (const auto& [url, openable] : cases) {
        EXPECT_EQ(IsOpenableLink(url), openable) << url;
        EXPECT_EQ(fake.OpenLink(url), openable) << url;
    }
    // One fake takes all the rows, so its list must hold just the three accepted links, in order.
    EXPECT_THAT(fake.openedLinks,
                ElementsAre("https://store.example/app?id=1", "HTTP://example.com", "market://details?id=1"));

    const TemporaryFolder folder;
    DesktopPlatform desktop(folder.path());
    Testing::LogCapture log;
    // The real platform is asked only for a link it refuses, so running the test opens no browser.
    EXPECT_FALSE(desktop.OpenLink("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("Refused"));
}

TEST(Platform, RaisesEachChangeOfStateOnce) {
    FakePlatform platform;
    Tracked owner;
    std::vector<std::string> seen;
    platform.FocusChanged.Add(owner, [&](bool focus) { seen.push_back(focus ? "focus" : "blur"); });
    platform.PauseChanged.Add(owner, [&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    platform.QuitRequested.Add(owner, [&] { seen.push_back("quit"); });

    // A new platform already has the focus, so this call changes nothing and raises nothing. With
    // the repeated blur and the repeated quit also silent, seven calls leave four entries.
    platform.SetFocus(true);
    platform.SetFocus(false);
    platform.SetFocus(false);
    platform.SetPaused(true);
    platform.SetPaused(false);
    platform.RequestQuit();
    platform.RequestQuit();
    EXPECT_THAT(seen, ElementsAre("blur", "pause", "resume", "quit"));
    EXPECT_TRUE(platform.IsQuitRequested());
    EXPECT_FALSE(platform.HasFocus());
}

}  // namespace
}  // namespace Tarvex::Engine

namespace Tarvex::Engine {
namespace {

TEST(Platform, AnswersTheAdvertisingIdOnALaterFrame) {
    FakePlatform platform;
    // Without an answer in the fake, DeliverAnswers leaves the requests waiting instead of
    // answering them empty.
    platform.advertisingId.reset();
    Tracked owner;
    std::vector<std::string> answers;
    const auto keep = [&](const AdvertisingIdAnswer& answer) { answers.push_back(answer.identifier + answer.error); };
    {
        // This owner dies at the end of the block, before any answer exists, so its request has to
        // lapse. If it did not, "ad-1" would arrive twice.
        Tracked gone;
        platform.RequestAdvertisingId(gone, keep);
    }
    platform.RequestAdvertisingId(owner, keep);
    platform.DeliverAnswers();
    EXPECT_TRUE(answers.empty()) << "held while the device has not answered";
    platform.advertisingId = AdvertisingIdAnswer{.identifier = "ad-1", .trackingEnabled = true};
    platform.DeliverAnswers();
    platform.DeliverAnswers();
    EXPECT_THAT(answers, ElementsAre("ad-1")) << "once, and only to a living owner";

    const TemporaryFolder folder;
    DesktopPlatform desktop(folder.path());
    desktop.RequestAdvertisingId(owner, keep);
    // The request alone must not call back. The count is still 1 until DeliverAnswers runs, so a
    // caller can rely on not being answered from inside its own request.
    EXPECT_EQ(answers.size(), 1u);
    desktop.DeliverAnswers();
    EXPECT_THAT(answers.back(), testing::HasSubstr("no advertising identifier"));
}

}  // namespace
}  // namespace Tarvex::Engine
