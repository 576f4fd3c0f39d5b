#include "tests/harness/monkey.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <array>
#include <ostream>
#include <sstream>
#include <string_view>

#include "app/app/game_host.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/input.h"
#include "engine/render/display.h"
#include "engine/scene/game_time.h"
#include "engine/scene/object.h"
#include "tests/harness/journey_runner.h"
#include "tests/harness/journey_script.h"
#include "tests/harness/monkey_targets.h"
#include "tests/harness/screen.h"

namespace Tarvex::Harness {

using namespace Engine;
using namespace std::string_view_literals;

namespace {

constexpr int kStepsPerSecond = GameTime::kStepsPerSecond;
/// A drag moves over this many frames, as the journeys' drags do.
constexpr int kDragFrames = 12;
/// How many actions a failure report recalls.
constexpr size_t kRecalled = 12;
/// The part of the ground that battles are fought on, in field units (x across, z along).
constexpr Vec2 kFieldHalfSize{9, 15};

/// What shows while a battle is on, and once it has ended.
constexpr std::string_view kBattleShown = "Field/BattleInterface/BattleCanvas/Canvas/Interface/TopPanel";
constexpr std::string_view kResultShown =
    "Field/BattleInterface/BattleCanvas/Canvas/Interface/FinishWindow/Buttons/Battle/Button";

/// Controls that lead on towards a battle, and how often the monkey takes one when it shows: the menu's Fight
/// seldom, so that it looks around the menu first; the preparation's Ready and the result's next battle more often.
struct Lead {
    std::string_view ending;
    float chance;
};
constexpr std::array<Lead, 3> kProgress{{
    {kMenuFight[0], 0.1f},
    {"/Interface/FightButton/Button", 0.3f},
    {"/FinishWindow/Buttons/Battle/Button", 0.3f},
}};
/// The bad networks the relays can make; each lasts a while and then turns clean.
constexpr std::array kNetworks{"network-slow"sv, "network-rough"sv, "network-blackout"sv};
/// How long a dropped observer stays silent, in seconds: from a moment's outage to more than the game's 10 s watchdog.
constexpr Vec2 kObserverSilence{2, 25};
/// During the way home, Back is pressed this often, in seconds; in between it waits.
constexpr float kBackEvery = 3;

/// Relative weights of the actions, one a kind in the order of Monkey::Kind; Progress is chosen apart from these,
/// when a control for it shows.
struct Weighted {
    int weight;
    const char* name;
};
constexpr std::array<Weighted, 8> kWeights{{
    {30, "tap-control"},
    {12, "tap-point"},
    {18, "drag-card"},
    {6, "drag-anywhere"},
    {8, "back"},
    {22, "wait"},
    {1, "drop"},
    {1, "network"},
}};

int StepsFor(float seconds) { return static_cast<int>(seconds * kStepsPerSecond + 0.5f); }

}  // namespace

Monkey::Monkey(JourneyRunner& runner, MonkeySettings settings, std::ostream& log)
    : runner_(runner), settings_(std::move(settings)), log_(log), random_(settings_.seed) {}

MonkeyReport Monkey::Run() {
    if (!settings_.profile.empty()) {
        runner_.Run(ParseJourney(fmt::format("profile {}\n", settings_.profile), "monkey"), log_);
    }
    runner_.Game();
    const double end = settings_.minutes * 60;
    double nextCheck = settings_.checkEvery;
    while (Now() < end) {
        Act();
        if (Now() >= nextCheck) {
            ReachMenu();
            nextCheck = Now() + settings_.checkEvery;
        }
    }
    ReachMenu();
    report_.gameSeconds = Now();
    return report_;
}

void Monkey::Act() {
    const std::vector<TouchTarget> targets = TouchTargets(runner_.Game());
    for (const Lead& lead : kProgress) {
        const std::array endings{lead.ending};
        if (FindTarget(targets, endings) && random_.Chance(lead.chance)) {
            progress_ = *FindTarget(targets, endings);
            return Perform(Kind::Progress, targets);
        }
    }
    int total = 0;
    for (const Weighted& each : kWeights) total += each.weight;
    int pick = random_.Range(0, total);
    for (size_t kind = 0; kind < kWeights.size(); ++kind) {
        pick -= kWeights[kind].weight;
        if (pick < 0) return Perform(static_cast<Kind>(kind), targets);
    }
}

void Monkey::Perform(Kind kind, const std::vector<TouchTarget>& targets) {
    std::vector<TouchTarget> cards;
    for (const TouchTarget& target : targets) {
        if (target.drags) cards.push_back(target);
    }
    // Without a control or a card to touch, the monkey touches anywhere or waits.
    if (kind == Kind::TapControl && targets.empty()) kind = Kind::TapPoint;
    if (kind == Kind::DragCard && cards.empty()) kind = Kind::Wait;
    const char* name = kind == Kind::Progress ? "progress" : kWeights[static_cast<size_t>(kind)].name;
    ++report_.actions;
    ++report_.actionsByKind[name];
    switch (kind) {
        case Kind::Progress: Note(fmt::format("progress: tap {}", progress_.path)); return TapAt(progress_.point);
        case Kind::TapControl: {
            const TouchTarget& target = random_.Pick(targets);
            Note(fmt::format("tap {}", target.path));
            return TapAt(target.point);
        }
        case Kind::TapPoint: {
            const Vec2 point = RandomScreenPoint();
            Note(fmt::format("tap at ({:.0f}, {:.0f})", point.x, point.y));
            return TapAt(point);
        }
        case Kind::DragCard: {
            const TouchTarget& card = random_.Pick(cards);
            const Vec2 field = RandomFieldPoint();
            const std::optional<Vec2> to = ScreenReader(runner_.Game()).GroundPoint(field);
            const Vec2 end = to.value_or(RandomScreenPoint());
            Note(fmt::format("drag {} to field {:.1f} {:.1f} ({:.0f}, {:.0f})", card.path, field.x, field.y, end.x,
                             end.y));
            return DragBetween(card.point, end);
        }
        case Kind::DragAnywhere: {
            const Vec2 from = RandomScreenPoint();
            const Vec2 to = RandomScreenPoint();
            Note(fmt::format("drag from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", from.x, from.y, to.x, to.y));
            return DragBetween(from, to);
        }
        case Kind::Back: Note("back"); return Back();
        case Kind::Wait: {
            // Mostly short, now and then long enough for a fight to move on.
            const float seconds = random_.Chance(0.15f) ? random_.Range(8.f, 40.f) : random_.Range(0.1f, 3.f);
            Note(fmt::format("wait {:.1f}", seconds));
            return Wait(seconds);
        }
        case Kind::Drop:
            if (observerWakes_ || random_.Chance(0.5f)) {
                ++report_.drops;
                Note("server drop");
                return Server("drop");
            }
            ++report_.observerDrops;
            observerWakes_ = Now() + random_.Range(kObserverSilence.x, kObserverSilence.y);
            Note(fmt::format("server silent until {:.1f} s", *observerWakes_));
            return Server("silent");
        case Kind::Network: {
            const std::string_view network = random_.Pick(kNetworks);
            ++report_.networkChanges;
            Note(fmt::format("server {}", network));
            Server(std::string(network));
            networkEnds_ = Now() + random_.Range(10.f, 60.f);
            return;
        }
    }
}

void Monkey::TapAt(Vec2 point) {
    Input& input = runner_.Game().input();
    const int touch = nextTouch_++;
    input.PushTouch(InputEvent::Kind::TouchDown, touch, point);
    Frame();
    input.PushTouch(InputEvent::Kind::TouchUp, touch, point);
    Frames(2);
}

void Monkey::DragBetween(Vec2 from, Vec2 to) {
    const int touch = nextTouch_++;
    runner_.Game().input().PushTouch(InputEvent::Kind::TouchDown, touch, from);
    Frame();
    for (int i = 1; i <= kDragFrames; ++i) {
        runner_.Game().input().PushTouch(InputEvent::Kind::TouchMove, touch,
                                         from + (to - from) * (static_cast<float>(i) / kDragFrames));
        Frame();
    }
    runner_.Game().input().PushTouch(InputEvent::Kind::TouchUp, touch, to);
    Frames(2);
}

void Monkey::Back() {
    runner_.Game().input().Push({.kind = InputEvent::Kind::KeyDown, .key = Key::Back});
    Frames(2);
}

void Monkey::Wait(float seconds) { Frames(StepsFor(seconds)); }

void Monkey::Server(const std::string& name) {
    runner_.Run(ParseJourney(fmt::format("server {}\n", name), "monkey"), log_);
}

void Monkey::Frame() {
    try {
        runner_.Step();
    } catch (const std::exception& error) {
        Fail(error.what());
    }
    ++frames_;
    if (observerWakes_ && Now() >= *observerWakes_) {
        observerWakes_.reset();
        Note("server awake");
        Server("awake");
    }
    if (networkEnds_ && Now() >= *networkEnds_) {
        networkEnds_.reset();
        Note("server network-clean");
        Server("network-clean");
    }
    if (runner_.Device().IsQuitRequested()) {
        // The game ended as a player asked; the player starts it again.
        ++report_.restarts;
        Note("the game quit; restart");
        runner_.Run(ParseJourney("restart\n", "monkey"), log_);
        runner_.Device().ClearQuitRequest();
    }
    // Seen once a quarter second: enough for a battle's field and its result, which show for many seconds.
    if (frames_ % 15 != 0) return;
    const ScreenReader screen(runner_.Game());
    const auto shown = [&](std::string_view path) {
        const Ref<Object> object = screen.Find(path);
        return object && screen.IsVisible(*object);
    };
    const bool inBattle = shown(kBattleShown);
    if (inBattle && !inBattle_) ++report_.battles;
    inBattle_ = inBattle;
    const bool atResult = shown(kResultShown);
    if (atResult && !atResult_) ++report_.results;
    atResult_ = atResult;
}

void Monkey::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

bool Monkey::MenuShown() {
    for (const TouchTarget& target : TouchTargets(runner_.Game())) {
        if (target.path.ends_with(kMenuFight[0])) return true;
    }
    return false;
}

void Monkey::ReachMenu() {
    ++report_.menuChecks;
    const double start = Now();
    double lastBack = start;
    // A control that shows all along (Resume) is tapped once, so that Back gets its turn.
    std::string lastTapped;
    Note("way home");
    while (!MenuShown()) {
        if (Now() - start > kWayHomeLimit) {
            std::vector<std::string> shown;
            for (const TouchTarget& target : TouchTargets(runner_.Game())) shown.push_back(target.path);
            Fail(fmt::format(
                "the main menu was not reached within {:.0f} s of Back, the homeward controls and "
                "waiting; a touch reaches:\n  {}\nthe screen shows:\n{}",
                kWayHomeLimit, shown.empty() ? "nothing" : fmt::format("{}", fmt::join(shown, "\n  ")), ShownPanels()));
        }
        const std::vector<TouchTarget> targets = TouchTargets(runner_.Game());
        const std::optional<TouchTarget> home = FindTarget(targets, kHomewardControls);
        if (home && home->path != lastTapped) {
            Note(fmt::format("way home: tap {}", home->path));
            lastTapped = home->path;
            TapAt(home->point);
            Wait(1);
        } else if (Now() - lastBack >= kBackEvery) {
            Note("way home: back");
            lastTapped.clear();
            Back();
            lastBack = Now();
        } else {
            Wait(0.5f);
        }
    }
    report_.longestWayHome = std::max(report_.longestWayHome, static_cast<float>(Now() - start));
}

std::string Monkey::ShownPanels() {
    // Points in the world (units, bridges, joints) would bury the panels that a player looks at.
    std::string panels;
    std::istringstream tree(ScreenReader(runner_.Game()).Tree());
    for (std::string line; std::getline(tree, line);) {
        if (line.find(" 0x0") == std::string::npos) panels += line + '\n';
    }
    return panels;
}

Vec2 Monkey::RandomScreenPoint() {
    const glm::ivec2 size = runner_.Game().display().Size();
    return {random_.Range(0.f, static_cast<float>(size.x)), random_.Range(0.f, static_cast<float>(size.y))};
}

Vec2 Monkey::RandomFieldPoint() {
    return {random_.Range(-kFieldHalfSize.x, kFieldHalfSize.x), random_.Range(-kFieldHalfSize.y, kFieldHalfSize.y)};
}

double Monkey::Now() const { return static_cast<double>(frames_) / kStepsPerSecond; }

void Monkey::Note(std::string action) {
    recent_.push_back(fmt::format("#{} at {:.1f} s: {}", report_.actions, Now(), std::move(action)));
    log_ << "monkey " << recent_.back() << '\n';
    if (recent_.size() > kRecalled) recent_.pop_front();
}

void Monkey::Fail(const std::string& cause) {
    throw MonkeyError(fmt::format("seed {}, action {}, {:.1f} s of game time: {}\nthe latest actions:\n  {}",
                                  settings_.seed, report_.actions, Now(), cause, fmt::join(recent_, "\n  ")));
}

}  // namespace Tarvex::Harness
