#include "bench/menu_screens.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "bench/touch_script.h"
#include "engine/core/log.h"

namespace Tarvex::Bench {

namespace {

constexpr const char* kWindows = "ProfileInterface/Windows/";
/// Game seconds a screen has to open once its button is tapped, and to close again.
constexpr float kOpenLimit = 10;
constexpr float kCloseLimit = 3;

std::string Window(const std::string& path) { return kWindows + path; }

struct MenuScreen {
    const char* name;
    /// On the main menu: opens the screen.
    const char* button;
    /// Can be tapped once the screen is open.
    const char* shown;
    /// What the player does during the measured frames.
    std::function<TouchScript(const BenchRun&, int frames)> touches;
};

/// Swipes across the object at `path`, by `reach` pixels one way and then back, four times over the stretch.
TouchScript SwipesToAndFro(const BenchRun& run, const std::string& path, Engine::Vec2 reach, int frames) {
    TouchScript script(frames);
    const std::optional<Engine::Vec2> middle = run.TouchPoint(path);
    if (!middle) {
        Engine::Log::Error("the benchmark cannot swipe {}: it does not show", path);
        return script;
    }
    for (int swipe = 0; swipe < 4; ++swipe) {
        const Engine::Vec2 away = swipe % 2 == 0 ? reach : -reach;
        script.Swipe(frames * swipe / 4, *middle - away * 0.5f, *middle + away * 0.5f);
    }
    return script;
}

/// Taps each object in turn, spread evenly over the stretch, the first at once.
TouchScript TapsInTurn(const BenchRun& run, const std::vector<std::string>& paths, int spread, int frames) {
    TouchScript script(frames);
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::optional<Engine::Vec2> point = run.TouchPoint(paths[i]);
        if (!point) {
            Engine::Log::Error("the benchmark cannot tap {}: it does not show", paths[i]);
            continue;
        }
        script.Tap(frames * static_cast<int>(i) / spread, *point);
    }
    return script;
}

const std::vector<MenuScreen>& Screens() {
    static const std::vector<MenuScreen> screens{
        {"menu_decks", "Main/Decks", "Decks/Collection",
         [](const BenchRun& run, int frames) {
             return SwipesToAndFro(run, Window("Decks/Collection/Scroll"), {0, 300}, frames);
         }},
        {"menu_shop", "Main/Shop", "Shop/Tabs/Offers",
         [](const BenchRun& run, int frames) {
             // The shop opens on its offers; the tabs take it along every other panel and back. (A player with
             // the premium pass has no pass panel.)
             std::vector<std::string> tabs;
             for (const char* tab : {"Daily", "Boxes", "Bank", "Offers"}) tabs.push_back(Window("Shop/Tabs/") + tab);
             return TapsInTurn(run, tabs, 4, frames);
         }},
        {"menu_loot", "Main/Loots/Slot1", "LootOpening",
         [](const BenchRun& run, int frames) {
             // The box opens and shows its first card; the first tap reveals the next, the second the grid of them
             // all, which a third would close.
             const std::string opening = Window("LootOpening");
             return TapsInTurn(run, {opening, opening}, 3, frames);
         }},
        {"menu_arena", "Main/Arena/Button", "Arena/List",
         [](const BenchRun& run, int frames) { return SwipesToAndFro(run, Window("Arena/List"), {-500, 0}, frames); }},
        {"menu_pass", "Main/BattlePass", "BattlePass/Strip",
         [](const BenchRun& run, int frames) {
             return SwipesToAndFro(run, Window("BattlePass/Strip/Scroll"), {-500, 0}, frames);
         }},
    };
    return screens;
}

/// Back to the main menu as a player would: the loot opening tapped away, the top panel's back button, or the
/// back key.
bool BackToMainMenu(BenchRun& run) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (run.IsReachable(kMainMenu)) return true;
        if (!run.Tap(Window("LootOpening")) && !run.Tap(Window("UpPanel/Back"))) run.Back();
        if (run.UntilReachable(kMainMenu, kCloseLimit)) return true;
    }
    return false;
}

/// Opens the screen from the main menu, measures it and goes back; false when it did not open or close.
bool MeasureScreen(BenchRun& run, const MenuScreen& screen, int frames, std::optional<Figures>& figures) {
    if (!run.Tap(Window(screen.button)) || !run.UntilReachable(Window(screen.shown), kOpenLimit)) {
        Engine::Log::Error("the benchmark's screen {} did not open from the main menu", screen.name);
        return false;
    }
    run.WarmUp(kWarmUpFrames);
    const TouchScript touches = screen.touches(run, frames);
    figures = run.Measure(frames, nullptr, &touches);
    if (!BackToMainMenu(run)) {
        Engine::Log::Error("the main menu did not show again after the benchmark's screen {}", screen.name);
        return false;
    }
    run.Play(kWarmUpFrames);
    return true;
}

}  // namespace

void MeasureMenuScreens(BenchRun& run, Report& report, int frames) {
    bool going = true;
    for (const MenuScreen& screen : Screens()) {
        std::optional<Figures>& figures = report.scenarios[screen.name];
        if (going) going = MeasureScreen(run, screen, frames, figures);
    }
}

}  // namespace Tarvex::Bench
