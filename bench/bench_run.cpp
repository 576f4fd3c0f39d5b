#include "bench/bench_run.h"

#include <GLES3/gl3.h>
#include <stdlib.h>

#include <array>
#include <chrono>
#include <stdexcept>

#include "app/app/client_start.h"
#include "app/app/game_host.h"
#include "bench/cover_quad.h"
#include "bench/samples.h"
#include "bench/scripted_battle.h"
#include "bench/touch_script.h"
#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/net/server_components.h"
#include "client/net/snapshot_intake.h"
#include "data/wire/wire_io.h"
#include "engine/net/transport.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_time.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui_system.h"
#include "tests/harness/screen.h"
#include "tests/harness/stand_in.h"

namespace Tarvex::Bench {

using Engine::Runtime;
using WallClock = std::chrono::steady_clock;

namespace {

// mkdtemp fills in the X's inside the string's own buffer, so after it succeeds `pattern` holds
// the name of the new folder, which no other run shares.
std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvex-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder for the game");
    return pattern;
}

double MillisecondsSince(WallClock::time_point start) {
    return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

}  // namespace

// The host is given the clock and the platform by reference, so both exist before it. Vsync is off
// because a wait for the display would otherwise count as frame time.
BenchRun::BenchRun(const std::filesystem::path& contentFolder, int width, int height)
    : dataFolder_(MakeDataFolder()), width_(width), height_(height) {
    Engine::Transport::FollowClock(&clock_);
    platform_ = std::make_unique<Engine::FakePlatform>(dataFolder_ / "game");
    standIn_ = std::make_unique<Harness::StandIn>(dataFolder_ / "stand-in", clock_);
    host_ = std::make_unique<App::GameHost>(
        clock_, *platform_,
        App::HostSettings{
            .contentFolder = contentFolder, .size = {width_, height_}, .openAudioDevice = false, .vsync = false});
    // Draw() does the drawing, so that a step can be timed apart from it.
    host_->SetDrawEachFrame(false);
}

// Takes things down in reverse: the client stops while its host still lives, and the host goes
// before the platform it refers to. Transport lets go of clock_ before that member dies. The
// folder is removed last, with an error code, since an exception leaving a destructor would end
// the process.
BenchRun::~BenchRun() {
    App::StopClient();
    host_.reset();
    standIn_.reset();
    platform_.reset();
    Engine::Transport::FollowClock(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
}

void BenchRun::Step() {
    clock_.Advance(Runtime::kStepSpan);
    host_->runtime().Tick();
    standIn_->Update();
}

// glFinish returns once the GPU has carried out the commands; without it a frame's time would end
// when they were merely queued.
void BenchRun::Draw() {
    host_->DrawFrame();
    glFinish();
}

bool BenchRun::StartUntilReachable(const std::string& path, float seconds) {
    // Taken before the client starts, so that GameSeconds() covers the whole start.
    started_ = clock_.Elapsed();
    App::StartClient(*host_, standIn_->overrides());
    return UntilReachable(path, seconds);
}

bool BenchRun::IsReachable(const std::string& path) const {
    const Harness::ScreenReader screen(*host_);
    const Engine::Ref<Engine::Object> object = screen.Find(path);
    const std::optional<Engine::Rect> rect = object ? screen.VisibleRect(*object) : std::nullopt;
    std::string instead;
    // An object that is missing leaves `rect` empty, so the test stops before `*object` is read.
    // What the press would hit in its place is not used.
    return rect && screen.Reaches(*object, rect->Centre(), instead);
}

bool BenchRun::UntilReachable(const std::string& path, float seconds) {
    // Game time turned into steps: at 60 steps a second, 3 seconds allow 180. Each turn looks
    // before it steps, so an object already within reach costs no game time.
    const int limit = static_cast<int>(seconds * Engine::GameTime::kStepsPerSecond);
    for (int step = 0; step < limit; ++step) {
        if (IsReachable(path)) return true;
        Step();
    }
    return false;
}

std::string BenchRun::Tree() const { return Harness::ScreenReader(*host_).Tree(); }

bool BenchRun::Switch(const std::string& name) { return standIn_->Switch(name); }

bool BenchRun::ChooseProfile(const std::string& name) { return standIn_->ChooseProfile(name); }

double BenchRun::GameSeconds() const { return std::chrono::duration<double>(clock_.Elapsed() - started_).count(); }

// Tells where the object shows, not whether a press there reaches it; IsReachable() checks that as
// well.
std::optional<Engine::Vec2> BenchRun::TouchPoint(const std::string& path) const {
    const Harness::ScreenReader screen(*host_);
    const Engine::Ref<Engine::Object> object = screen.Find(path);
    const std::optional<Engine::Rect> rect = object ? screen.VisibleRect(*object) : std::nullopt;
    if (!rect) return std::nullopt;
    return rect->Centre();
}

// Press and release fall in separate steps, so the game sees the finger down for one step, and a
// third step follows the release. The point is found once, so both land on the same spot even if
// the object moves. True means that the touch was sent, not that the object reacted.
bool BenchRun::Tap(const std::string& path) {
    const std::optional<Engine::Vec2> point = TouchPoint(path);
    if (!point) return false;
    host_->input().PushTouch(Engine::InputEvent::Kind::TouchDown, 1, *point);
    Step();
    host_->input().PushTouch(Engine::InputEvent::Kind::TouchUp, 1, *point);
    Step();
    Step();
    return true;
}

void BenchRun::Back() {
    host_->input().Push({.kind = Engine::InputEvent::Kind::KeyDown, .key = Engine::Key::Back});
    Step();
    Step();
}

namespace {

/// The client's connection to the game server while it plays a battle, else none.
const Server::ServerConnectionClient* PlayingConnection() {
    Client::ClientWorld* world = Client::ClientWorld::Instance();
    if (!world) return nullptr;
    for (const Engine::Entity entity : world->With<Server::ServerConnectionClient>().Entities()) {
        const auto& client = world->Get<Server::ServerConnectionClient>(entity);
        // Points at the component inside the world, so callers use it at once and look it up
        // afresh the next time.
        if (client.status == Database::PlayerGameStatus::Playing) return &client;
    }
    return nullptr;
}

/// The message as it arrives: read from the start, its type byte already taken.
template <class Record>
Database::NetworkMessageRaw Arrived(Database::PlayerGameMessage type, const Record& record) {
    Database::NetworkMessageRaw message = Database::Compose(type, record);
    // Stops the run, since a snapshot cut short would measure a smaller battle than the one asked
    // for.
    if (message.failed) throw std::runtime_error("a scripted snapshot does not fit a message");
    message.size = 1;
    return message;
}

/// Units a minion snapshot message holds, as the game server splits them.
constexpr size_t kUnitsPerMessage = 136;

}  // namespace

void BenchRun::Play(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

bool BenchRun::UntilPlaying(float seconds) {
    const int limit = static_cast<int>(seconds * Engine::GameTime::kStepsPerSecond);
    for (int step = 0; step < limit; ++step) {
        if (PlayingConnection()) return true;
        Step();
    }
    return false;
}

// Stamps the messages with the client's battle time plus the connection's offset, and hands the
// intake that same pair: at time 5000 with offset 200, the server time is 5200. Needs a client
// that is playing, and throws otherwise, so that no figures come from a battle that is over.
BenchRun::Arrivals BenchRun::Compose(const ScriptedBattle& battle) const {
    const Server::ServerConnectionClient* connection = PlayingConnection();
    Client::ClientWorld* world = Client::ClientWorld::Instance();
    if (!connection || !world) throw std::runtime_error("the battle ended while it was measured");
    const int64_t now = world->Battle().CurrentTime();
    Arrivals arrivals{.clock = {now, connection->offset}};
    const int64_t serverTime = now + connection->offset;

    const std::vector<Database::MinionSnapshot> units = battle.Units(scriptTime_, serverTime);
    // 255 units make two messages, of 136 and 119, both with the same server time; 128 units fit
    // in one.
    for (size_t first = 0; first < units.size(); first += kUnitsPerMessage) {
        Database::MinionSnapshotMessage part;
        part.serverTime = serverTime;
        const size_t end = std::min(units.size(), first + kUnitsPerMessage);
        part.records.assign(units.begin() + static_cast<ptrdiff_t>(first), units.begin() + static_cast<ptrdiff_t>(end));
        arrivals.minions.push_back(Arrived(Database::PlayerGameMessage::MinionSnapshot, part));
    }
    Database::EffectSnapshotMessage effects;
    effects.serverTime = serverTime;
    effects.records = battle.Effects(scriptTime_, serverTime);
    arrivals.effects = Arrived(Database::PlayerGameMessage::EffectSnapshot, effects);
    // Tells this apart from a default Arrivals, which also has an effects message, but an empty
    // one that must not reach the intake.
    arrivals.any = true;
    return arrivals;
}

// Leaves the clock to the caller, who has to advance it before composing, as the snapshots carry
// its time. The world is needed only when something arrived, so menus are measured through here
// too.
void BenchRun::BattleStep(Arrivals& arrivals) {
    if (arrivals.any) {
        Client::ClientWorld* world = Client::ClientWorld::Instance();
        if (!world) throw std::runtime_error("the battle ended while it was measured");
        for (Database::NetworkMessageRaw& message : arrivals.minions) {
            Client::TakeMinionSnapshots(*world, message, arrivals.clock);
        }
        Client::TakeEffectSnapshots(*world, arrivals.effects, arrivals.clock);
    }
    host_->runtime().Tick();
    // Moves on at steps without snapshots as well, so the next snapshots show the battle three
    // steps later.
    scriptTime_ += 1000 / Engine::GameTime::kStepsPerSecond;
}

BenchRun::Arrivals BenchRun::ArrivalsFor(int frame, const ScriptedBattle* battle) const {
    // Frames 0, 3, 6 and so on bring snapshots. The count restarts with each stretch: after a
    // warm-up of 180 frames, whose last came at 177, frame 0 of the measurement keeps the spacing
    // of three.
    return battle && frame % 3 == 0 ? Compose(*battle) : Arrivals{};
}

namespace {

/// Warm-up frames drawn at its end.
constexpr int kDrawnWarmUpFrames = 10;
/// Measured frames drawn: every second one, the last among them, since the software rasteriser is most of the
/// run's time. Two, against the snapshots' three, so that drawn frames fall on every step of the snapshot cycle in
/// turn. Only the steps that follow a drawn frame are timed as steps: one after a frame left undrawn finds the
/// caches warmer than the game ever does.
constexpr int kDrawEvery = 2;

}  // namespace

void BenchRun::WarmUp(int frames, const ScriptedBattle* battle) {
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(Runtime::kStepSpan);
        Arrivals arrivals = ArrivalsFor(i, battle);
        BattleStep(arrivals);
        // Of 180 frames, those from 170 on are drawn; a warm-up of ten or fewer is drawn
        // throughout. The last one always is, as Measure() assumes.
        if (i >= frames - kDrawnWarmUpFrames) Draw();
        standIn_->Update();
    }
}

Figures BenchRun::Measure(int frames, const ScriptedBattle* battle, const TouchScript* touches) {
    Samples updates, whole;
    // The frame before the first was drawn: the warm-up's last.
    bool afterDrawing = true;
    for (int i = 0; i < frames; ++i) {
        clock_.Advance(Runtime::kStepSpan);
        // The messages are made before the clock starts: making them is the game server's work, taking them in
        // is the client's.
        Arrivals arrivals = ArrivalsFor(i, battle);
        // Queued before the timer starts, so that only the game's handling of the touch is timed.
        if (touches) touches->Play(i, host_->input());
        const WallClock::time_point start = WallClock::now();
        BattleStep(arrivals);
        if (afterDrawing) updates.Add(MillisecondsSince(start));
        // Counted back from the end so that the last frame is drawn whatever the length. Of 6
        // frames, 1, 3 and 5 are drawn, and steps 0, 2 and 4 are timed.
        afterDrawing = (frames - 1 - i) % kDrawEvery == 0;
        if (afterDrawing) {
            Draw();
            whole.Add(MillisecondsSince(start));
        }
        standIn_->Update();
    }
    // The last frame was drawn, so these counts belong to it.
    const Engine::FrameStats& stats = host_->graphics().renderer().Stats();
    return {.updateP50 = updates.Percentile(0.5),
            .updateP99 = updates.Percentile(0.99),
            .frameP50 = whole.Percentile(0.5),
            .drawCalls = stats.drawCalls,
            .triangles = stats.triangles};
}

// Renders straight through the renderer without ticking the game, and waits for the GPU as Draw()
// does, so the result compares with frameP50.
double BenchRun::FloorMs(int frames) {
    Engine::Renderer& renderer = host_->graphics().renderer();
    const Engine::Mesh quad(CoverQuad(Engine::Color::FromRgb(0x406080).WithAlpha(0.5f)));
    Engine::Material material(renderer.Shaders().Unlit(), "floor");
    material.queue = Engine::RenderQueue::Overlay;
    material.blend = Engine::BlendMode::Alpha;
    // The three layers lie at the same depth; with no depth test or write, none can hide another,
    // and every layer is blended in full.
    material.depthTest = false;
    material.depthWrite = false;
    material.cullBackFaces = false;
    Engine::DrawList layers;
    for (int layer = 0; layer < 3; ++layer) layers.Add(quad, material, Engine::Mat4(1), layer);
    const Engine::CameraView camera = host_->ui().OverlayCamera();
    Samples times;
    for (int i = 0; i < frames; ++i) {
        const WallClock::time_point start = WallClock::now();
        renderer.BeginFrame();
        renderer.Render(layers, camera);
        glFinish();
        times.Add(MillisecondsSince(start));
    }
    return times.Percentile(0.5);
}

}  // namespace Tarvex::Bench
