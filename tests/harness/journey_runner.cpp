#include "tests/harness/journey_runner.h"

#include <chrono>
#include <thread>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <stdlib.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <ostream>
#include <system_error>

#include "app/app/client_start.h"
#include "app/app/game_host.h"
#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/lifetimes.h"
#include "engine/core/enum_names.h"
#include "engine/core/fault.h"
#include "engine/net/transport.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/input.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/scene/assets.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "services/adverts/advertising_manager.h"
#include "services/store/iap_manager.h"
#include "tests/harness/delivery_check.h"
#include "tests/harness/profile_comparison.h"
#include "tests/harness/screen.h"
#include "tests/harness/stand_in.h"

namespace Tarvex::Harness {

using namespace Engine;

namespace {

/// A step that failed; Run adds the file and line.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr int kStepsPerSecond = GameTime::kStepsPerSecond;
/// How long a scene may take to load, and how long a message may take to leave, in game time.
constexpr float kLoadLimit = 10;
// The waits for delivery, for the profile mirror and for analytics posts use this limit too; the
// one for posts also counts it in real seconds.
constexpr float kSendLimit = 5;
/// How long a message checked to go once is watched for a second copy, in game time.
constexpr float kRepeatWindow = 1;
/// A drag moves over this many frames, far beyond any drag threshold in each.
constexpr int kDragFrames = 12;
/// Longer than any long press the game waits for.
constexpr float kLongPressSeconds = 1;
/// Locale keys are looked for this often while time runs on.
constexpr int kLocaleCheckFrames = 6;

/// What `expect still` lets an object drift, in world units.
constexpr float kStillDistance = 0.05f;

// Rounds up, so that any time above zero gives at least one step: at 60 steps a second, 0.01 s is
// 0.6 of a step and becomes 1. Zero seconds gives zero steps.
int StepsFor(float seconds) { return static_cast<int>(std::ceil(seconds * kStepsPerSecond)); }

// Makes a folder of its own for each runner, so that runs side by side do not share saved data.
// The runner's destructor removes it.
std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-journey-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so the pattern has to be a
    // writable string; afterwards it holds the real path.
    if (!mkdtemp(pattern.data())) throw JourneyError("cannot make a data folder for the game");
    return pattern;
}

/// A picture's name is one plain word, so that it lands in the shots folder and nowhere else.
bool IsPlainName(std::string_view name) {
    // An empty name would pass the loop below without a single check.
    if (name.empty()) return false;
    for (const char c : name) {
        // Dots and slashes are not among these characters, so a name such as ../a is refused at
        // its first one.
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

// Gives two upper-case digits a byte with spaces between, for failure messages: the bytes 10 and
// 255 read "0A FF". No bytes give an empty string.
std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (const uint8_t byte : bytes) text += fmt::format("{}{:02X}", text.empty() ? "" : " ", byte);
    return text;
}

/// The object's text, or its first child's, markup left out.
std::optional<std::string> ShownText(const Object& object) {
    Ref<Text> text = object.Get<Text>();
    // The object's own text wins; the children are asked only when it has none.
    if (!text) text = object.GetInChildren<Text>();
    // No text component at all is told apart from a text that is there but empty.
    if (!text) return std::nullopt;
    return text->VisibleText();
}

}  // namespace

JourneyRunner::JourneyRunner(RunnerSettings settings) : settings_(std::move(settings)), dataFolder_(MakeDataFolder()) {
    if (settings_.contentFolder.empty()) settings_.contentFolder = App::DefaultContentFolder();
    Transport::FollowClock(&clock_);
    Transport::SetSendTap([this](const Endpoint& peer, Channel channel, std::span<const uint8_t> message) {
        // The span does not own its bytes, so they are copied. Entries are only ever added, in the
        // order of sending, which keeps the positions in readUpTo_ valid for the whole run.
        sent_.push_back({peer.port, channel == Channel::Reliable, {message.begin(), message.end()}});
    });
    platform_ = std::make_unique<FakePlatform>(dataFolder_ / "game");
    standIn_ = std::make_unique<StandIn>(dataFolder_ / "stand-in", clock_);
    // SetDevice writes to the platform, so this has to come after the platform is made.
    if (!settings_.language.empty()) SetDevice("language", settings_.language);
}

// Takes things down in the reverse order of their use: the client runs on the host, and the host
// was given the platform and the clock by reference.
JourneyRunner::~JourneyRunner() {
    App::StopClient();
    host_.reset();
    standIn_.reset();
    platform_.reset();
    // The tap holds a pointer to this runner and the transport a pointer to its clock, so both are
    // taken back before the members go.
    Transport::SetSendTap({});
    Transport::FollowClock(nullptr);
    std::error_code ignored;
    // The overload with an error code is used because an exception must not leave a destructor; a
    // folder that cannot be removed is left behind.
    std::filesystem::remove_all(dataFolder_, ignored);
}

void JourneyRunner::StartGame(bool withClient) {
    host_ = std::make_unique<App::GameHost>(clock_, *platform_,
                                            App::HostSettings{.contentFolder = settings_.contentFolder,
                                                              .size = settings_.size,
                                                              .openAudioDevice = false,
                                                              .vsync = false});
    // A new host knows nothing of a timing in progress, so the choice to draw each frame is passed
    // on again after a restart or a scene change.
    host_->SetDrawEachFrame(timing_ && timing_->drawn);
    if (withClient) App::StartClient(*host_, standIn_->overrides());
}

// Plays the steps in order and stops at the first that fails. With the steps profile, device, tap,
// the game starts just before the tap; a device step after that acts on the running game.
void JourneyRunner::Run(const Journey& journey, std::ostream& out) {
    // The profiles, switches and device settings at the top hold from the game's start: it starts after them.
    const auto setsTheStart = [](JourneyStep::Kind kind) {
        return kind == JourneyStep::Kind::Profile || kind == JourneyStep::Kind::Server ||
               kind == JourneyStep::Kind::Device;
    };
    for (const JourneyStep& step : journey.steps) {
        try {
            // The start lies inside the try, so a game that cannot start is reported at the step
            // that called for it. started_ is a member, so a second Run goes on with the same
            // game.
            if (!started_ && !setsTheStart(step.kind)) {
                StartGame();
                started_ = true;
            }
            Play(step, out);
        } catch (const StepFailure& failure) {
            throw JourneyError(journey.Where(step) + failure.what());
        } catch (const JourneyError&) {
            // Passed on as it is, so that the handler below cannot put a second place in front of
            // it.
            throw;
        } catch (const std::exception& error) {
            throw JourneyError(journey.Where(step) + error.what());
        }
    }
}

// Gives the host to code outside a journey, starting the game if no step has done so yet. The
// reference lasts until a restart or a scene step replaces the host.
App::GameHost& JourneyRunner::Game() {
    if (!started_) {
        StartGame();
        started_ = true;
    }
    return *host_;
}

void JourneyRunner::Play(const JourneyStep& step, std::ostream& out) {
    using Kind = JourneyStep::Kind;
    switch (step.kind) {
        case Kind::Scene: return OpenScene(step.subject);
        case Kind::Profile:
            if (!standIn_->ChooseProfile(step.subject)) {
                throw StepFailure(fmt::format("the stand-in holds no player profile '{}'", step.subject));
            }
            return;
        case Kind::UntilVisible: return UntilVisible(step.subject, step.seconds);
        case Kind::UntilText: return UntilText(step.subject, step.text, step.seconds);
        case Kind::UntilReachable: return UntilReachable(step.subject, step.seconds);
        case Kind::Tap: return Tap(step.subject);
        case Kind::TapField: return TapAt(FieldOnScreen(step.field));
        case Kind::LongPress: return LongPress(step.subject);
        case Kind::RightClick: return RightClick(step.subject);
        case Kind::DragToField: return Drag(step.subject, FieldOnScreen(step.field));
        case Kind::Press: return Press(step.subject);
        case Kind::MoveToField: return MoveTo(FieldOnScreen(step.field));
        // The target's path is in text, not in subject. It has to be visible, which Visible checks
        // by throwing, but whether something lies over it is not checked.
        case Kind::MoveToObject: return MoveTo(ScreenReader(*host_).VisibleRect(Visible(step.text))->Centre());
        case Kind::Release: return Release();
        case Kind::ExpectNotSent: return ExpectNotSent(step.subject, step.bytes);
        case Kind::ExpectField: return ExpectField(step.subject, step.field);
        case Kind::DragToObject: {
            // The target is measured before the touch goes down. If the press or the drag moves
            // it, the touch still goes to where it was.
            const std::optional<Rect> to = ScreenReader(*host_).VisibleRect(Visible(step.text));
            return Drag(step.subject, to->Centre());
        }
        case Kind::ExpectSent: return ExpectSent(step.subject, step.bytes, step.nearFloats);
        case Kind::ExpectDelivered: return ExpectDelivered(out);
        case Kind::ExpectMirror: return ExpectMirror();
        case Kind::ExpectFresh: return ExpectBattleRecord(true);
        case Kind::ExpectChanged: return ExpectBattleRecord(false);
        case Kind::Advert: return ShowAdvert(step.subject, step.rewardCount);
        case Kind::Buy: return Buy(step.subject);
        case Kind::ExpectSentOnce: return ExpectSentOnce(step.subject, step.bytes);
        case Kind::ExpectPosted: return ExpectPosted(step.subject);
        case Kind::ExpectNotPosted: return ExpectNotPosted(step.subject);
        case Kind::Wait: return WaitSeconds(step.seconds);
        case Kind::KeyBack:
            host_->input().Push({.kind = InputEvent::Kind::KeyDown, .key = Key::Back});
            return Frames(2);
        case Kind::KeyBackspace:
            host_->input().Push({.kind = InputEvent::Kind::KeyDown, .key = Key::Backspace});
            return Frames(2);
        case Kind::Type: host_->input().Push({.kind = InputEvent::Kind::Text, .text = step.text}); return Frames(2);
        case Kind::ExpectText: return ExpectText(step.subject, step.text);
        case Kind::ExpectHidden: return ExpectHidden(step.subject);
        case Kind::UntilHidden: return UntilHidden(step.subject, step.seconds);
        case Kind::ExpectCount: return ExpectCount(step.subject, step.count);
        case Kind::UntilCount: return UntilCount(step.subject, step.count, step.seconds);
        case Kind::ExpectPooled: return ExpectPooled(step.subject, step.count);
        case Kind::Mark:
            // Marking a path again replaces its earlier mark, so later checks measure from the
            // newest one.
            marks_.insert_or_assign(step.subject, PositionMark(ScreenReader(*host_), step.subject));
            return;
        // The step's one number field, seconds, holds a distance here, degrees for ExpectTurned
        // and a real time limit for ExpectSteps.
        case Kind::ExpectMoved: return ExpectMoved(step.subject, step.seconds, true);
        case Kind::ExpectStill: return ExpectMoved(step.subject, kStillDistance, false);
        case Kind::ExpectTurned: return ExpectTurned(step.subject, step.seconds);
        case Kind::ExpectSide: return ExpectSide(step.subject, step.text == "left");
        case Kind::ExpectState: return ExpectState(step.subject, step.text);
        case Kind::Restart:
            App::StopClient();
            host_.reset();
            return StartGame();
        case Kind::Server:
            if (!standIn_->Switch(step.subject)) {
                throw StepFailure(fmt::format("the stand-in knows no switch '{}'", step.subject));
            }
            return;
        case Kind::Device: return SetDevice(step.subject, step.text);
        case Kind::Inject: standIn_->Inject(step.subject, step.bytes); return;
        case Kind::InjectOversized:
            standIn_->InjectOversized(step.subject,
                                      step.unreliable ? Engine::Channel::Unreliable : Engine::Channel::Reliable,
                                      step.messageSize);
            return;
        case Kind::ExpectLink:
            // The platform keeps its links for the whole run, so a link opened at any earlier step
            // counts, also one from before a restart.
            if (std::ranges::find(platform_->openedLinks, step.text) == platform_->openedLinks.end()) {
                throw StepFailure(fmt::format("the game opened no link \"{}\" (it opened: {})", step.text,
                                              fmt::join(platform_->openedLinks, ", ")));
            }
            return;
        case Kind::ExpectQuit:
            if (!platform_->IsQuitRequested()) throw StepFailure("the game did not ask to quit");
            return;
        case Kind::Shot: return Shot(step.subject);
        case Kind::Tree: out << ScreenReader(*host_).Tree() << std::flush; return;
        case Kind::TimeSteps: return TimeSteps(step.drawEachStep);
        case Kind::ExpectSteps: return ExpectStepsUnder(step.seconds, out);
    }
}

void JourneyRunner::Frame() {
    clock_.Advance(Runtime::kStepSpan);
    const auto started = std::chrono::steady_clock::now();
    host_->runtime().Tick();
    if (timing_) {
        timing_->seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    standIn_->Update();
    ++frames_;
    // Faults are looked for in every frame, so one fails whichever step is running at that moment,
    // even a plain wait.
    if (const int faults = TakeFaultCount(); faults > 0) {
        throw StepFailure(
            fmt::format("the game reported {} fault{} (see the log above)", faults, faults == 1 ? "" : "s"));
    }
    // Searches the whole screen only at frames 6, 12, 18 and so on; Frames adds a look at its end.
    if (frames_ % kLocaleCheckFrames == 0) {
        if (const std::optional<std::string> raw = ScreenReader(*host_).FindRawLocaleKey()) {
            throw StepFailure(fmt::format("a raw locale key shows: {}", *raw));
        }
    }
}

void JourneyRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
    // Makes sure that short steps are looked at too: a tap that ends on frame 8 falls between the
    // regular looks at 6 and 12. With a count of zero this look still takes place.
    if (const std::optional<std::string> raw = ScreenReader(*host_).FindRawLocaleKey()) {
        throw StepFailure(fmt::format("a raw locale key shows: {}", *raw));
    }
}

// Changes the platform, which outlives the host, so a setting holds across restarts. Only language
// reads the value; for the others the setting's name says it all.
void JourneyRunner::SetDevice(const std::string& setting, const std::string& value) {
    if (setting == "language") {
        static constexpr std::array kCodes{"en", "ru", "es", "pt"};
        if (std::ranges::find(kCodes, value) == kCodes.end()) {
            throw StepFailure(fmt::format("the game speaks en, ru, es or pt, not '{}'", value));
        }
        platform_->device.language = value;
    } else if (setting == "away" || setting == "back") {
        platform_->SetFocus(setting == "back");
    } else {
        // Whatever setting comes this far sets whether the network is reachable: online gives
        // true, any other word false.
        platform_->reachable = setting == "online";
    }
}

void JourneyRunner::WaitSeconds(float seconds) { Frames(StepsFor(seconds)); }

void JourneyRunner::OpenScene(const std::string& name) {
    // A scene opened by name is looked at alone, on a host without the client and its cover.
    App::StopClient();
    // Run has already started a host by now, even if this is the journey's first step, so it is
    // dropped for a bare one.
    host_.reset();
    StartGame(false);
    const AssetRequest request = host_->assets().LoadScene(name);
    // Loading goes on while frames run, so the request is asked again after each. The limit is
    // tested before the frame, which allows exactly StepsFor(kLoadLimit) frames.
    for (int step = 0; !request->done(); ++step) {
        if (step >= StepsFor(kLoadLimit))
            throw StepFailure(fmt::format("scene {} did not load within {} s", name, kLoadLimit));
        Frame();
    }
    // A request that failed also counts as done, so leaving the loop does not yet mean that the
    // scene is there.
    if (request->failed()) throw StepFailure(fmt::format("scene {} did not load: {}", name, request->error()));
    // Gives the loaded scene one frame to run before the next step looks at it.
    Frames(1);
}

// Looks before running a frame, so an object that already shows costs no time, and looks once more
// after the last frame. A limit of 2 steps gives 3 looks and 2 frames; zero seconds makes it a
// plain check. The other Until methods count the same way.
void JourneyRunner::UntilVisible(const std::string& path, float seconds) {
    const int limit = StepsFor(seconds);
    for (int step = 0;; ++step) {
        const ScreenReader screen(*host_);
        const Ref<Object> object = screen.Find(path);
        if (object && screen.IsVisible(*object)) return;
        if (step >= limit) {
            throw StepFailure(
                fmt::format("{} did not become visible within {} s ({})", path, seconds,
                            object ? "it is there, but hidden or off the screen" : "there is no such object"));
        }
        Frame();
    }
}

void JourneyRunner::UntilReachable(const std::string& path, float seconds) {
    const int limit = StepsFor(seconds);
    for (int step = 0;; ++step) {
        try {
            // Called only for its checks: returning means that a touch would arrive, and throwing
            // means not yet. The point itself is dropped and found anew by the step that touches.
            TouchPoint(path);
            return;
        } catch (const StepFailure& failure) {
            if (step >= limit) {
                throw StepFailure(fmt::format("{} was not reachable within {} s: {}", path, seconds, failure.what()));
            }
        }
        // Stays outside the try: a fault or a raw locale key throws StepFailure too, and must end
        // the wait at once instead of being taken for not yet reachable.
        Frame();
    }
}

void JourneyRunner::UntilText(const std::string& path, const std::string& expected, float seconds) {
    const int limit = StepsFor(seconds);
    std::string shown;
    for (int step = 0;; ++step) {
        const ScreenReader screen(*host_);
        if (const Ref<Object> object = screen.Find(path); object && screen.IsVisible(*object)) {
            if (const std::optional<std::string> text = ShownText(*object)) {
                // Kept from turn to turn, so that the message can give the last text seen even if
                // the object has been hidden since.
                shown = *text;
                if (shown == expected) return;
            }
        }
        if (step >= limit) {
            throw StepFailure(
                fmt::format("{} did not show \"{}\" within {} s (last shown: \"{}\")", path, expected, seconds, shown));
        }
        Frame();
    }
}

// Finds the object or throws, with one message for a missing object and another for a hidden one.
// Use the reference before the next frame, as the game may destroy the object in a tick.
const Object& JourneyRunner::Visible(const std::string& path) {
    const ScreenReader screen(*host_);
    const Ref<Object> object = screen.Find(path);
    if (!object) throw StepFailure(fmt::format("there is no {}", path));
    if (!screen.IsVisible(*object)) throw StepFailure(fmt::format("{} is hidden or off the screen", path));
    return *object;
}

Vec2 JourneyRunner::TouchPoint(const std::string& path) {
    const Object& object = Visible(path);
    const ScreenReader screen(*host_);
    const Vec2 point = screen.VisibleRect(object)->Centre();
    std::string instead;
    // Being visible is not enough: a touch at the centre may land on something lying in front,
    // which Reaches names in instead.
    if (!screen.Reaches(object, point, instead)) {
        throw StepFailure(fmt::format("a touch at ({:.0f}, {:.0f}) does not reach {}: it lands on {}", point.x, point.y,
                                      path, instead));
    }
    return point;
}

void JourneyRunner::Tap(const std::string& path) { TapAt(TouchPoint(path)); }

// Down and up fall in different frames, so the game sees a touch that lasts. Nothing checks what
// lies under the point; Tap does that through TouchPoint, while a tap on the field does not.
void JourneyRunner::TapAt(Vec2 point) {
    const int touch = nextTouch_++;
    host_->input().PushTouch(InputEvent::Kind::TouchDown, touch, point);
    Frame();
    host_->input().PushTouch(InputEvent::Kind::TouchUp, touch, point);
    Frames(2);
}

void JourneyRunner::LongPress(const std::string& path) {
    const Vec2 point = TouchPoint(path);
    const int touch = nextTouch_++;
    host_->input().PushTouch(InputEvent::Kind::TouchDown, touch, point);
    // The touch stays down, without moving, while whole frames run.
    WaitSeconds(kLongPressSeconds);
    host_->input().PushTouch(InputEvent::Kind::TouchUp, touch, point);
    Frames(2);
}

void JourneyRunner::RightClick(const std::string& path) {
    const Vec2 point = TouchPoint(path);
    host_->input().Push({.kind = InputEvent::Kind::MouseDown, .position = point, .button = MouseButton::Secondary});
    Frame();
    host_->input().Push({.kind = InputEvent::Kind::MouseUp, .position = point, .button = MouseButton::Secondary});
    Frames(2);
}

// Fails in Press if a touch is already held, so a drag cannot take over a touch that an earlier
// press step left down.
void JourneyRunner::Drag(const std::string& path, Vec2 to) {
    Press(path);
    MoveTo(to);
    Release();
}

void JourneyRunner::Press(const std::string& path) {
    if (held_) throw StepFailure("a touch is held already: release it first");
    const Vec2 from = TouchPoint(path);
    // The touch outlives this step and stays down until Release. It has a number of its own, so a
    // tap in between acts as a second finger.
    held_ = HeldTouch{.touch = nextTouch_++, .at = from};
    host_->input().PushTouch(InputEvent::Kind::TouchDown, held_->touch, from);
    Frame();
}

void JourneyRunner::MoveTo(Vec2 to) {
    if (!held_) throw StepFailure("no touch is held: press first");
    // The start is copied, because the loop overwrites held_->at and each point is worked out from
    // the start.
    const Vec2 from = held_->at;
    for (int i = 1; i <= kDragFrames; ++i) {
        // From x 0 to x 120 the touch goes through 10, 20 and so on up to 120 in the twelfth
        // frame. Storing each point lets Release lift the touch where it is, and a further move go
        // on from there.
        held_->at = from + (to - from) * (float(i) / kDragFrames);
        host_->input().PushTouch(InputEvent::Kind::TouchMove, held_->touch, held_->at);
        Frame();
    }
}

void JourneyRunner::Release() {
    if (!held_) throw StepFailure("no touch is held: press first");
    // Copied out and cleared before the frames run, so that no touch counts as held if one of them
    // throws.
    const HeldTouch touch = *held_;
    held_.reset();
    host_->input().PushTouch(InputEvent::Kind::TouchUp, touch.touch, touch.at);
    Frames(2);
}

// The field's two numbers are the world's x and z, as ExpectField reads them; a point of the
// ground that is off the screen fails the step.
Vec2 JourneyRunner::FieldOnScreen(Vec2 field) {
    const std::optional<Vec2> point = ScreenReader(*host_).GroundPoint(field);
    if (!point) throw StepFailure(fmt::format("the field at {} {} is not on the screen", field.x, field.y));
    return *point;
}

std::vector<uint16_t> JourneyRunner::PortsOf(const std::string& server) {
    std::vector<uint16_t> ports = standIn_->PortsOf(server);
    // Without this, an expectation about a server that does not run would have no ports to match,
    // and ExpectNotSent would pass without testing anything.
    if (ports.empty()) throw StepFailure(fmt::format("the stand-in runs no {} server", server));
    return ports;
}

// Looks at what has been sent so far, without running a frame. It begins after the last message
// that ExpectSent matched for this server, or at the first message if there was none, and leaves
// that position alone, so later steps can still match what it read.
void JourneyRunner::ExpectNotSent(const std::string& server, const std::vector<uint8_t>& bytes) {
    const std::vector<uint16_t> ports = PortsOf(server);
    for (size_t at = readUpTo_[server]; at < sent_.size(); ++at) {
        const SentMessage& message = sent_[at];
        if (std::ranges::find(ports, message.port) != ports.end() && SentMatches(message.bytes, bytes, {})) {
            throw StepFailure(fmt::format("a message {} went to the {} server", Hex(message.bytes), server));
        }
    }
}

void JourneyRunner::ExpectField(const std::string& path, Vec2 field) {
    const Object& object = Visible(path);
    // An object with a rect is placed on a canvas, so its position cannot be compared with a place
    // on the field.
    if (object.transform().rect()) throw StepFailure(fmt::format("{} is on a canvas, not in the world", path));
    const Vec3 at = object.transform().position();
    // Only x and z are compared, within kNearField; height plays no part.
    if (glm::distance(Vec2(at.x, at.z), field) > kNearField) {
        throw StepFailure(fmt::format("{} stands at {:.3f} {:.3f}, not {} {}", path, at.x, at.z, field.x, field.y));
    }
}

// Waits for a matching message and uses it up. Messages passed over on the way are used up as
// well, so expectations for one server must come in the order of sending: after A and B are sent,
// expecting B and then A fails.
void JourneyRunner::ExpectSent(const std::string& server, const std::vector<uint8_t>& bytes,
                               const std::vector<size_t>& nearFloats) {
    const std::vector<uint16_t> ports = PortsOf(server);
    const auto toServer = [&](const SentMessage& message) {
        return std::ranges::find(ports, message.port) != ports.end();
    };
    // A reference into the map, so that the position is kept for the next step; a server not read
    // before starts at 0.
    size_t& readUpTo = readUpTo_[server];
    for (int step = 0;; ++step) {
        for (; readUpTo < sent_.size(); ++readUpTo) {
            const SentMessage& message = sent_[readUpTo];
            if (toServer(message) && SentMatches(message.bytes, bytes, nearFloats)) {
                // Moves past the match, so that one message cannot satisfy two steps.
                ++readUpTo;
                return;
            }
        }
        if (step >= StepsFor(kSendLimit)) break;
        Frame();
    }
    std::string seen;
    // Lists everything sent to this server since the runner began, including messages that earlier
    // steps matched.
    for (const SentMessage& message : sent_) {
        if (toServer(message)) seen += fmt::format("\n    {}", Hex(message.bytes));
    }
    throw StepFailure(fmt::format("no message {} went to the {} server within {} s; it was sent:{}", Hex(bytes), server,
                                  kSendLimit, seen.empty() ? " nothing" : seen));
}

// Compares, for both servers, the reliable messages the game sent with those the server received,
// and waits while some may still be on their way.
void JourneyRunner::ExpectDelivered(std::ostream& out) {
    for (const std::string server : {"observer", "game"}) {
        const std::vector<uint16_t> ports = standIn_->PortsOf(server);
        for (int step = 0;; ++step) {
            // Heartbeats go unreliably, and the servers leave them out of what they received.
            std::vector<std::vector<uint8_t>> sent;
            for (const SentMessage& message : sent_) {
                if (message.reliable && std::ranges::find(ports, message.port) != ports.end())
                    sent.push_back(message.bytes);
            }
            // Both lists are taken anew each turn, since the frame just run may have sent more as
            // well as delivered more.
            const Delivery delivery = CheckDelivery(sent, standIn_->Received(server));
            if (delivery.state == Delivery::State::Complete) {
                const StandIn::Relayed relayed = standIn_->RelayedTo(server);
                out << fmt::format(
                    "the {} server: {} messages arrived once and in order; its relay took {} datagrams "
                    "and passed {}\n",
                    server, sent.size(), relayed.received, relayed.delivered);
                break;
            }
            // A broken delivery fails at once, as further frames cannot mend it; one that is
            // merely incomplete has until the limit.
            if (delivery.state == Delivery::State::Broken || step >= StepsFor(kSendLimit)) {
                throw StepFailure(fmt::format("the {} server: {}", server, delivery.problem));
            }
            Frame();
        }
    }
}

void JourneyRunner::ExpectSentOnce(const std::string& server, const std::vector<uint8_t>& bytes) {
    // Leaves the server's position just after the first copy, so the search below sees only what
    // was sent later.
    ExpectSent(server, bytes, {});
    WaitSeconds(kRepeatWindow);
    const std::vector<uint16_t> ports = standIn_->PortsOf(server);
    for (size_t i = readUpTo_[server]; i < sent_.size(); ++i) {
        const SentMessage& message = sent_[i];
        // A second copy is any message that begins with the expected bytes: for 05 01, the message
        // 05 01 7F counts, while 05 alone is too short. The length test also keeps std::equal from
        // reading past the message's end.
        if (std::ranges::find(ports, message.port) != ports.end() && message.bytes.size() >= bytes.size() &&
            std::equal(bytes.begin(), bytes.end(), message.bytes.begin())) {
            throw StepFailure(
                fmt::format("{} went to the {} server twice: {}", Hex(bytes), server, Hex(message.bytes)));
        }
    }
}

// Compares the client's profile with the one the observer stores for this device, and gives
// changes on their way until the limit to arrive. A missing client or a missing stored profile
// fails at once, without waiting.
void JourneyRunner::ExpectMirror() {
    const std::string& device = platform_->Device().id;
    for (int step = 0;; ++step) {
        // Asked for again each turn, so that no pointer is kept across a frame.
        Client::ClientWorld* world = Client::ClientWorld::Instance();
        if (!world) throw StepFailure("the game runs no client");
        const auto stored = standIn_->StoredProfile(device);
        if (!stored) throw StepFailure(fmt::format("the observer keeps no profile for the device '{}'", device));
        const std::vector<std::string> differences = ProfileDifferences(*world->Profile().Tree(), *stored);
        if (differences.empty()) return;
        if (step >= StepsFor(kSendLimit)) {
            throw StepFailure(fmt::format("the profile mirror differs from the observer's:\n    {}",
                                          fmt::join(differences, "\n    ")));
        }
        Frame();
    }
}

void JourneyRunner::ExpectBattleRecord(bool fresh) {
    // Lists the values that differ from a fresh record. Fresh demands that the list is empty,
    // changed that it holds at least one.
    const std::vector<std::string> changed = Database::BattleLifetime().Unfresh();
    if (fresh && !changed.empty()) {
        throw StepFailure(fmt::format("the battle's record holds values that a fresh one does not:\n    {}",
                                      fmt::join(changed, "\n    ")));
    }
    if (!fresh && changed.empty()) throw StepFailure("every value of the battle's record reads as a fresh one");
}

void JourneyRunner::Buy(const std::string& storeKey) {
    Client::IAPManager* store = Client::IAPManager::Instance();
    if (!store) throw StepFailure("the game runs no store");
    // The callback does nothing, because this step checks only that a purchase started; what comes
    // of it is for later steps to expect.
    if (!store->BuyCustomKey(storeKey, purchaser_, [](const std::string&) {})) {
        throw StepFailure(fmt::format("the store started no purchase of '{}'", storeKey));
    }
}

void JourneyRunner::ShowAdvert(const std::string& type, int32_t count) {
    Client::AdvertisingManager* adverts = Client::AdvertisingManager::Instance();
    if (!adverts) throw StepFailure("the game runs no advertising manager");
    // The type's name is compared with the names of these four only; any other, even one the enum
    // has, is refused below.
    for (const auto each : {Database::AdvertisingType::AdvertBoxInShop, Database::AdvertisingType::SoftExchange,
                            Database::AdvertisingType::BoxTimerSkip, Database::AdvertisingType::FreeDailyDeal}) {
        if (EnumName(each) == type) {
            adverts->ShowRewardedAd({}, each, count);
            return Frames(1);
        }
    }
    throw StepFailure(fmt::format("there is no advert type '{}'", type));
}

void JourneyRunner::ExpectPosted(const std::string& path) {
    // The file host answers on threads of its own: the wait is in real time as well as in frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(kSendLimit));
    for (int step = 0;; ++step) {
        const std::vector<std::string> posts = standIn_->AnalyticsPosts();
        // Posts leave on threads of their own, so they may arrive in any order.
        postsMatched_.resize(posts.size());
        for (size_t post = 0; post < posts.size(); ++post) {
            // Comparing the end lets a journey leave out the start of the address.
            if (!postsMatched_[post] && posts[post].ends_with(path)) {
                postsMatched_[post] = true;
                return;
            }
        }
        // Both limits must have passed. Frames can run much faster than real time, so their count
        // alone could be used up before the other threads had a chance to answer.
        if (step >= StepsFor(kSendLimit) && std::chrono::steady_clock::now() > deadline) {
            throw StepFailure(fmt::format("no analytics post to {} within {} s; posted: {}", path, kSendLimit,
                                          posts.empty() ? "nothing" : fmt::format("{}", fmt::join(posts, ", "))));
        }
        Frame();
        // Once the frames of the limit are used up, only real time is still waited for, so the
        // loop slows down instead of spinning.
        if (step >= StepsFor(kSendLimit)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void JourneyRunner::ExpectNotPosted(const std::string& path) {
    // Whatever is on its way has a second to arrive.
    WaitSeconds(1);
    // Frames move only the game's clock; the threads that carry posts need real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::vector<std::string> posts = standIn_->AnalyticsPosts();
    postsMatched_.resize(posts.size());
    for (size_t post = 0; post < posts.size(); ++post) {
        // Posts that an earlier ExpectPosted matched are passed over, so this step can follow one
        // for the same path and check that no other came.
        if (!postsMatched_[post] && posts[post].ends_with(path))
            throw StepFailure(fmt::format("an analytics post went to {}", posts[post]));
    }
}

void JourneyRunner::ExpectText(const std::string& path, const std::string& expected) {
    const std::optional<std::string> text = ShownText(Visible(path));
    if (!text) throw StepFailure(fmt::format("{} shows no text", path));
    const std::string& shown = *text;
    if (shown != expected) throw StepFailure(fmt::format("{} shows \"{}\", not \"{}\"", path, shown, expected));
}

void JourneyRunner::ExpectHidden(const std::string& path) {
    const ScreenReader screen(*host_);
    const Ref<Object> object = screen.Find(path);
    // An object that does not exist counts as hidden, so a path with a typing error passes too.
    if (object && screen.IsVisible(*object)) throw StepFailure(fmt::format("{} is visible", path));
}

void JourneyRunner::UntilHidden(const std::string& path, float seconds) {
    const int limit = StepsFor(seconds);
    for (int step = 0;; ++step) {
        const ScreenReader screen(*host_);
        const Ref<Object> object = screen.Find(path);
        if (!object || !screen.IsVisible(*object)) return;
        if (step >= limit) throw StepFailure(fmt::format("{} is still visible after {} s", path, seconds));
        Frame();
    }
}

void JourneyRunner::ExpectCount(const std::string& path, const CountBound& count) {
    // Counts only the objects that show, while ExpectPooled counts every object found at the path,
    // shown or not.
    const int shown = CountShown(ScreenReader(*host_), path);
    if (!count.Holds(shown))
        throw StepFailure(fmt::format("{} objects at {} show, not {}", shown, path, count.Describe()));
}

void JourneyRunner::ExpectPooled(const std::string& path, const CountBound& count) {
    const auto all = static_cast<int>(FindEvery(ScreenReader(*host_), path).size());
    if (!count.Holds(all)) throw StepFailure(fmt::format("{} objects are at {}, not {}", all, path, count.Describe()));
}

void JourneyRunner::UntilCount(const std::string& path, const CountBound& count, float seconds) {
    const int limit = StepsFor(seconds);
    for (int step = 0;; ++step) {
        const int shown = CountShown(ScreenReader(*host_), path);
        if (count.Holds(shown)) return;
        if (step >= limit) {
            throw StepFailure(
                fmt::format("{} objects at {} show after {} s, not {}", shown, path, seconds, count.Describe()));
        }
        Frame();
    }
}

// Finds the mark that the moved, still and turned checks measure from.
const PositionMark& JourneyRunner::MarkOf(const std::string& path) const {
    const auto mark = marks_.find(path);
    if (mark == marks_.end()) throw StepFailure(fmt::format("no `mark {}` came before", path));
    // An empty mark is refused, as it has no object whose movement could be measured.
    if (mark->second.size() == 0) throw StepFailure(fmt::format("nothing at {} showed when it was marked", path));
    return mark->second;
}

void JourneyRunner::ExpectTurned(const std::string& path, float degrees) {
    // The largest turn decides, so one object that turned far enough is sufficient. No value means
    // that none of the marked objects is active, which says nothing about turning and so fails.
    const std::optional<float> largest = MarkOf(path).LargestTurn();
    if (!largest) throw StepFailure(fmt::format("none of the objects marked at {} is active any more", path));
    if (*largest < degrees) {
        throw StepFailure(
            fmt::format("nothing at {} turned {}° since the mark (at most {:.1f}°)", path, degrees, *largest));
    }
}

void JourneyRunner::ExpectMoved(const std::string& path, float distance, bool moved) {
    const std::optional<float> largest = MarkOf(path).LargestMove();
    if (!largest) throw StepFailure(fmt::format("none of the objects marked at {} is active any more", path));
    if (moved && *largest < distance) {
        throw StepFailure(
            fmt::format("nothing at {} moved {} since the mark (at most {:.3f})", path, distance, *largest));
    }
    if (!moved && *largest > distance) {
        throw StepFailure(fmt::format("something at {} moved {:.3f} since the mark", path, *largest));
    }
}

void JourneyRunner::ExpectSide(const std::string& path, bool left) {
    const ScreenReader screen(*host_);
    const float middle = static_cast<float>(host_->display().Size().x) / 2;
    int shown = 0;
    for (const Ref<Object>& object : FindEvery(screen, path)) {
        const std::optional<Rect> area = screen.VisibleRect(*object);
        // Objects that do not show take no part; every one that does must stand on the expected
        // side.
        if (!area) continue;
        ++shown;
        const float x = area->Centre().x;
        // On a display 1280 wide the middle is 640: a centre at 639 is left, and one at exactly
        // 640 is right.
        if ((x < middle) != left) {
            throw StepFailure(
                fmt::format("one of {} stands at x {:.0f}, in the {} half", path, x, left ? "right" : "left"));
        }
    }
    if (shown == 0) throw StepFailure(fmt::format("nothing at {} shows", path));
}

void JourneyRunner::ExpectState(const std::string& path, const std::string& state) {
    const ScreenReader screen(*host_);
    std::vector<std::string> playing;
    for (const Ref<Object>& object : FindEvery(screen, path)) {
        if (!screen.IsVisible(*object)) continue;
        const std::optional<std::string> current = AnimatorState(*object);
        // One visible object in the state is enough. An object without an animator gives no value,
        // which never equals a state.
        if (current == state) return;
        playing.push_back(current.value_or("no animator"));
    }
    if (playing.empty()) throw StepFailure(fmt::format("nothing at {} shows", path));
    throw StepFailure(fmt::format("nothing at {} plays \"{}\"; they play {}", path, state, fmt::join(playing, ", ")));
}

void JourneyRunner::TimeSteps(bool drawn) {
    // Starts a new list, dropping any timing in progress; from here on Frame adds the real time of
    // each tick.
    timing_ = StepTiming{.seconds = {}, .drawn = drawn};
    host_->SetDrawEachFrame(drawn);
}

void JourneyRunner::ExpectStepsUnder(float limit, std::ostream& out) {
    if (!timing_) throw StepFailure("no `time steps` came before");
    // Takes the times out and ends the timing in one move, before any check can throw, so each
    // report needs its own time steps before it.
    std::vector<double> seconds = std::exchange(timing_, std::nullopt)->seconds;
    host_->SetDrawEachFrame(false);
    if (seconds.empty()) throw StepFailure("no step ran since `time steps`");
    // The limit is in seconds, like the recorded times, and a step that takes exactly the limit
    // counts as over it.
    const size_t over = static_cast<size_t>(std::ranges::count_if(seconds, [&](double s) { return s >= limit; }));
    std::ranges::sort(seconds);
    const auto at = [&](double fraction) {
        // Picks from the sorted times by position and turns seconds into milliseconds. With 200
        // steps the median is at index 100 and the 99th percentile at 198; with a single step both
        // are at 0. The bound keeps a fraction of 1 on the last entry.
        return 1000 * seconds[std::min(seconds.size() - 1, static_cast<size_t>(fraction * seconds.size()))];
    };
    const std::string summary = fmt::format("{} steps: median {:.1f} ms, 99th percentile {:.1f} ms, slowest {:.1f} ms",
                                            seconds.size(), at(0.5), at(0.99), 1000 * seconds.back());
    // Written before the limit is judged, so the figures appear for a failing run as well.
    out << summary << '\n' << std::flush;
    if (over > 0) throw StepFailure(fmt::format("{} of the {}; limit {:.0f} ms", over, summary, 1000 * limit));
}

void JourneyRunner::Shot(const std::string& name) {
    if (!IsPlainName(name))
        throw StepFailure(fmt::format("a picture's name is letters, digits, - and _, not '{}'", name));
    // The picture is drawn even when no shots folder is set, so the step still finds faults in
    // drawing; only saving is left out.
    const Image picture = host_->Capture();
    if (TakeFaultCount() > 0) throw StepFailure("drawing the picture reported a fault (see the log above)");
    if (settings_.shots.empty()) return;
    std::filesystem::create_directories(settings_.shots);
    SavePng(picture, settings_.shots / (name + ".png"));
}

}  // namespace Tarvex::Harness
