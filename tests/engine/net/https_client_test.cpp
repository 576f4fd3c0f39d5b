/*
 * Runs HttpsClient against a real TLS server on the loopback address, covering blocking Get calls
 * and Post calls that finish through callbacks. The certificate is made once for the suite, while
 * server, port, listening thread and log capture are new for each test. Get returns its outcome
 * directly; Post only starts a request, and its callback runs while the test pumps the client.
 * Both report failures in an HttpsResponse, where status 0 means that no HTTP status was received.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "engine/core/files.h"
#include "engine/net/https_client.h"
#include "tests/support/log_capture.h"

namespace Tarvex::Engine {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

/// A local HTTPS server with a certificate made for this run, trusted by nobody but the tests that ask.
class LocalHttpsServer : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the key pair is generated a single time and
    // shared through folder_.
    static void SetUpTestSuite() {
        folder_ = new TemporaryFolder;
        // The subject alternative names must include the host used by Url(), or the host name
        // check would fail even for a client that trusts the certificate. The key has no
        // passphrase, so the server can load it unattended.
        const std::string command = fmt::format(
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj "
            "/CN=files.localhost "
            "-addext subjectAltName=DNS:localhost,DNS:files.localhost,IP:127.0.0.1 -keyout '{}' -out '{}' 2>/dev/null",
            Key().string(), Certificate().string());
        ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
    }
    static void TearDownTestSuite() { delete folder_; }

    static std::filesystem::path Certificate() { return folder_->path() / "cert.pem"; }
    static std::filesystem::path Key() { return folder_->path() / "key.pem"; }

    void SetUp() override {
        server_ = std::make_unique<httplib::SSLServer>(Certificate().c_str(), Key().c_str());
        ASSERT_TRUE(server_->is_valid());
        server_->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("world", "text/plain");
        });
        server_->Get("/slow", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(1500ms);
            response.set_content("late", "text/plain");
        });
        server_->Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + " " + request.body, "text/plain");
        });
        // The system picks a free port, so parallel runs do not collide; Url() reads it from
        // port_.
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until the server is stopped, hence the thread. The wait that
        // follows makes sure that no test sends a request, and TearDown does not call stop, before
        // the server is running.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(1ms);
    }

    void TearDown() override {
        // stop must come before join, because it is what makes the listening thread return.
        server_->stop();
        thread_.join();
    }

    std::string Url(std::string_view path) const { return fmt::format("https://files.localhost:{}{}", port_, path); }

    // Builds a new client on each call, so a timeout set in one test step does not carry over to
    // the next client.
    HttpsClient Trusting() const { return HttpsClient({.caFile = Certificate()}); }

    /// Pumps until the client has nothing pending.
    static void PumpToEnd(HttpsClient& client) {
        // The deadline keeps a request that never finishes from hanging the run. Reaching it is
        // not reported here, so callers check the answers they collected.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            client.Pump();
            std::this_thread::sleep_for(1ms);
        }
    }

    static inline TemporaryFolder* folder_ = nullptr;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    Testing::LogCapture log_;
};

TEST_F(LocalHttpsServer, GetsFromATrustedServer) {
    const HttpsResponse response = Trusting().Get(Url("/hello"));
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "world");
}

TEST_F(LocalHttpsServer, GetFailuresAreReportedWithTheirCause) {
    // A client without the test's CA file rejects the certificate during the handshake, so there
    // is neither a status nor a body.
    const HttpsResponse untrusted = HttpsClient().Get(Url("/hello"));
    EXPECT_FALSE(untrusted.ok);
    EXPECT_EQ(untrusted.status, 0);
    EXPECT_THAT(untrusted.error, HasSubstr("certificate"));
    EXPECT_TRUE(untrusted.body.empty());

    // An answer with an error status counts as a failure too: ok is false although the exchange
    // itself worked, and status keeps the 404.
    const HttpsResponse missing = Trusting().Get(Url("/nothing"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.error, "HTTP 404");

    HttpsClient impatient = Trusting();
    // The handler sleeps for 1500 ms, five times this limit, so the timeout comes first even on a
    // slow machine.
    impatient.SetTimeout(300ms);
    const HttpsResponse slow = impatient.Get(Url("/slow"));
    EXPECT_FALSE(slow.ok);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_THAT(slow.error, HasSubstr("timed out"));

    const HttpsResponse plain = Trusting().Get(fmt::format("http://files.localhost:{}/hello", port_));
    EXPECT_FALSE(plain.ok) << "only HTTPS is spoken";
    EXPECT_TRUE(log_.Contains("GET")) << "failures are logged";
}

TEST_F(LocalHttpsServer, PostCompletesInALaterPump) {
    HttpsClient client = Trusting();
    Tracked owner;
    std::vector<HttpsResponse> answers;
    const auto keep = [&](const HttpsResponse& response) { answers.push_back(response); };
    client.Post(owner, Url("/echo"), R"({"pl":1})", {"Content-Type: application/json"}, keep);
    client.Post(owner, Url("/nothing"), "x", {}, keep);
    // The value would smuggle in a second header line. Such a request fails through the callback
    // like any other failure, with status 0, and not by an exception from Post.
    client.Post(owner, Url("/echo"), "x", {"X-Evil: a\r\nHost: elsewhere"}, keep);
    EXPECT_TRUE(answers.empty()) << "nothing completes inside Post";

    PumpToEnd(client);
    ASSERT_EQ(answers.size(), 3u);
    // Looks answers up by status because the requests may finish in any order; the three outcomes
    // 200, 404 and 0 are distinct.
    const auto find = [&](long status) {
        return *std::ranges::find_if(answers, [&](const HttpsResponse& r) { return r.status == status; });
    };
    EXPECT_TRUE(find(200).ok);
    EXPECT_EQ(find(200).body, R"(application/json {"pl":1})");
    EXPECT_EQ(find(404).error, "HTTP 404");
    EXPECT_THAT(find(0).error, HasSubstr("line break"));
}

TEST_F(LocalHttpsServer, PostCompletionEndsWithItsOwnerAndTimesOut) {
    HttpsClient client = Trusting();
    client.SetTimeout(300ms);
    std::optional<HttpsResponse> answer;
    {
        // The owner is destroyed before the first Pump, so the callback, which would set answer,
        // must never run.
        Tracked gone;
        client.Post(gone, Url("/echo"), "x", {}, [&](const HttpsResponse& response) { answer = response; });
    }
    Tracked owner;
    int timedOut = 0;
    server_->Post("/slowpost", [](const httplib::Request&, httplib::Response&) { std::this_thread::sleep_for(1s); });
    // The handler takes 1 s against a limit of 300 ms. Counting instead of setting a flag also
    // catches a callback that runs twice.
    client.Post(owner, Url("/slowpost"), "x", {},
                [&](const HttpsResponse& response) { timedOut += !response.ok && response.timedOut; });
    PumpToEnd(client);
    EXPECT_FALSE(answer) << "the owner died before the answer came";
    EXPECT_EQ(timedOut, 1);
}

}  // namespace
}  // namespace Tarvex::Engine
