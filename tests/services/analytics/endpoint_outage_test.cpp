#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "devserver/design_compiler/design_compiler.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/net/https_client.h"
#include "engine/platform/fake_platform.h"
#include "services/services_root.h"
#include "tests/client/client_fixture.h"

namespace Tarvex::Client {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// A frame of the services, whatever the endpoint does. Well above a frame's 16 ms, since the tests share a busy
/// machine, and well below the 200 ms that a handshake on the game's thread takes.
constexpr milliseconds kFrameBound{100};
/// Ending the services and their HTTPS client, as the game's exit does (a hung request would hold it 30 s).
constexpr milliseconds kExitBound{1000};

/// A loopback TCP socket: listening but never accepting (a connection completes in the backlog and then hears
/// nothing, as from an endpoint that hangs), or closed again at once (its port refuses every connection).
class LoopbackSocket {
public:
    explicit LoopbackSocket(bool listening) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        const bool bound = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                           getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0;
        if (bound) port_ = ntohs(address.sin_port);
        if (bound && listening && listen(fd_, 8) != 0) port_ = 0;
        if (!listening) Close();
    }
    ~LoopbackSocket() { Close(); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    uint16_t port() const { return port_; }

private:
    void Close() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    uint16_t port_ = 0;
};

class EndpointOutage : public testing::TestWithParam<bool> {
protected:
    static void SetUpTestSuite() { LoadStandInDesign(); }

    EndpointOutage() {
        world.Home().Simulation(true);
        auto player = std::make_shared<Database::PlayerProfileInstance>();
        player->SetDefault(Database::DesignData::Instance(), Engine::VirtualClock::kDefaultStart);
        EXPECT_TRUE(world.Profile().BuildFromObserverInstance(player, false));
    }

    Engine::TemporaryFolder data;
    Engine::FakePlatform platform{data.path()};
    Engine::VirtualClock clock;
    ClientWorld world{std::string(ClientWorld::kName), ClientEnvironment{.platform = &platform, .clock = &clock}};
};

// The endpoint refuses every connection (dead) or takes it and never answers (slow): the posts are started, the
// frames that move them on stay short, and the exit does not wait for them.
TEST_P(EndpointOutage, NeverDelaysAFrameOrTheExit) {
    const bool hangs = GetParam();
    const LoopbackSocket endpoint(hangs);
    ASSERT_NE(endpoint.port(), 0);
    const std::string base = "https://analytics.tarvex.localhost:" + std::to_string(endpoint.port()) + "/";

    auto https = std::make_unique<Engine::HttpsClient>();  // the game's own time-outs: 30 s a request
    auto root = std::make_unique<ServicesRoot>(world, *https, ShippedServicesSettings(base), nullptr, nullptr, nullptr);
    root->StartSession(false);  // first open and login: two posts
    ASSERT_EQ(https->PendingCount(), 2u);

    milliseconds slowest{0};
    const Clock::time_point start = Clock::now();
    // Half a second of frames, in real time, so that a refused connection has long been refused.
    while (Clock::now() - start < milliseconds(500)) {
        const Clock::time_point before = Clock::now();
        root->Update();
        slowest = std::max(slowest, std::chrono::duration_cast<milliseconds>(Clock::now() - before));
        clock.Advance(std::chrono::milliseconds(16));
    }
    EXPECT_LT(slowest, kFrameBound);
    // A dead endpoint has answered (with its failure); a slow one still holds both posts.
    EXPECT_EQ(https->PendingCount(), hangs ? 2u : 0u);

    const Clock::time_point exitStart = Clock::now();
    root.reset();
    https.reset();
    EXPECT_LT(Clock::now() - exitStart, kExitBound);
}

INSTANTIATE_TEST_SUITE_P(DeadAndSlow, EndpointOutage, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Slow" : "Dead"; });

}  // namespace
}  // namespace Tarvex::Client
