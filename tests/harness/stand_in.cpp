/*
 * Runs the game's services inside the test process: a file host for the design data, a game server
 * and an observer, the last two behind datagram relays. The constructor compiles the design,
 * starts the parts in order of dependency and collects in `overrides_` the domain, ports and
 * authority file that the game needs to reach them. After that, Update must be called regularly to
 * move datagrams through relays and servers. Journeys change the behaviour with Switch,
 * ChooseProfile and the Inject methods, and read back what arrived or was saved.
 */
#include "tests/harness/stand_in.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "data/wire/message_types.h"
#include "devserver/design_compiler/design_compiler.h"
#include "devserver/game/game_server.h"
#include "devserver/game/game_switches.h"
#include "devserver/host/analytics_log.h"
#include "devserver/host/certificate.h"
#include "devserver/host/file_host.h"
#include "devserver/observer/default_names.h"
#include "devserver/observer/design_tables.h"
#include "devserver/observer/observer.h"
#include "devserver/observer/profile_store.h"
#include "devserver/relay/datagram_relay.h"
#include "devserver/served_design.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/net/transport.h"
#include "engine/scene/templates.h"

namespace Tarvex::Harness {

namespace {

// Goes both into the names of the certificate and to the game as its service domain; the two must
// agree for TLS to accept the host.
constexpr std::string_view kServiceDomain = "tarvex.localhost";
/// What `wrong-version` puts in front of the application's version in the design data.
constexpr std::string_view kOlderVersionPrefix = "0.";
/// The one locale file that `missing-locale` leaves: the language every other one falls back to.
constexpr std::string_view kKeptLocale = "Locales/en.csv";
/// The code that `refusal` sends: not enough soft currency.
constexpr Database::CommandError kRefusalCode = Database::CommandError::NotEnoughSoft;
/// "network-NAME" puts the named conditions on the datagrams to and from both message servers.
constexpr std::string_view kNetworkSwitch = "network-";
/// "no-win", "no-right", ...: a game server switch turned off again.
constexpr std::string_view kSwitchOff = "no-";

// Compiles the whole design again under the given version, so the result has none of the changes
// made to the files served before.
Server::ServedFiles ServeDesign(const Engine::Clock& clock, const std::string& version) {
    const std::filesystem::path project = Engine::ProjectFolder();
    const Server::CompiledDesign design =
        Server::CompileDesign(project / "devserver" / "design", {.version = version, .now = clock.UtcNow()});
    return Server::MakeServedFiles(design, project / "devserver" / "remote_content");
}

}  // namespace

// The order matters: the game relay needs the game server's port, the observer's options need the
// game relay's port, and the observer relay needs the observer's port.
StandIn::StandIn(const std::filesystem::path& dataFolder, const Engine::Clock& clock) : clock_(clock) {
    const std::filesystem::path project = Engine::ProjectFolder();
    const Server::CompiledDesign design =
        Server::CompileDesign(project / "devserver" / "design",
                              {.version = std::string(Engine::ApplicationVersion()), .now = clock.UtcNow()});
    files_ = std::make_unique<Server::ServedFiles>(
        Server::MakeServedFiles(design, project / "devserver" / "remote_content"));
    const std::string domain(kServiceDomain);
    const Server::CertificateFiles certificate =
        Server::EnsureCertificate(dataFolder / "tls", Server::CertificateNames(domain));
    analytics_ = std::make_unique<Server::AnalyticsLog>(dataFolder / "analytics.jsonl");
    host_ = std::make_unique<Server::FileHost>(*files_, certificate, *analytics_);
    overrides_.serviceDomain = domain;
    // Port 0 leaves the choice open, and the port that comes back is the one the game is told.
    overrides_.httpsPort = host_->Start(0);
    overrides_.caFile = certificate.authority;

    design_ = Server::ReadDesignTables(design);
    gameServer_ = std::make_unique<Server::GameServer>(clock_, *design_);
    // The game reaches both message servers through relays, which pass datagrams on at once until a journey
    // makes the network worse.
    gameRelay_ = std::make_unique<Server::DatagramRelay>(clock_, gameServer_->port());
    // The game server's address given here is that of its relay, so that the observer sends the
    // game there and not past the relay.
    observerOptions_ = std::make_unique<Server::ObserverOptions>(Server::ObserverOptions{
        .profileFolder = dataFolder / "observer",
        .startingProfiles = project / "devserver" / "observer" / "profiles",
        .startingProfile = "tutorial",
        .port = 0,
        .gameServer = Engine::Endpoint::Loopback(gameRelay_->port()),
        .applicationVersion = std::string(Engine::ApplicationVersion()),
        .defaultNames = Server::DefaultNames(design),
    });
    observer_ = std::make_unique<Server::Observer>(clock_, *design_, *observerOptions_, gameServer_.get());
    // The port that was chosen is written back, so that an observer built later from the same
    // options takes it again. The observer relay is built once for this port and would otherwise
    // lose its server.
    observerOptions_->port = observer_->port();
    observerRelay_ = std::make_unique<Server::DatagramRelay>(clock_, observer_->port());
    overrides_.observerPort = observerRelay_->port();
}

StandIn::~StandIn() {
    // The destructor's body runs before the members are destroyed, so the host stops while the
    // files and the analytics log still exist.
    if (host_) host_->Stop();
}

void StandIn::Update() {
    // Relayed both before and after the servers, so that a clean relay adds no frame to either way.
    observerRelay_->Update();
    gameRelay_->Update();
    // A datagram that the first relay pass hands over is handled here, and the second pass can
    // carry the answer back within the same Update.
    observer_->Update();
    gameServer_->Update();
    observerRelay_->Update();
    gameRelay_->Update();
}

std::vector<std::string> StandIn::AnalyticsPosts() const {
    std::vector<std::string> paths;
    // A log that cannot be read counts as empty.
    std::istringstream lines(Engine::ReadFile(analytics_->file()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // Parsing without exceptions turns a broken line, such as one half written, into a value
        // that is no object, and the check below skips it. Paths come in the order of the log,
        // repeats included.
        const auto post = nlohmann::json::parse(line, nullptr, false);
        if (post.is_object() && post.contains("path") && post["path"].is_string()) paths.push_back(post["path"]);
    }
    return paths;
}

// The server's own port comes first, then its relay's. An unknown name gives an empty list.
std::vector<uint16_t> StandIn::PortsOf(std::string_view server) const {
    if (server == "observer") return {observer_->port(), observerRelay_->port()};
    if (server == "game") return {gameServer_->port(), gameRelay_->port()};
    return {};
}

// The span does not own the datagrams. Do not keep the observer's across ChooseProfile, which
// destroys that observer.
std::span<const std::vector<uint8_t>> StandIn::Received(std::string_view server) const {
    if (server == "observer") return observer_->Received();
    if (server == "game") return gameServer_->Received();
    return {};
}

StandIn::Relayed StandIn::RelayedTo(std::string_view server) const {
    const Server::DatagramRelay* relay = server == "observer" ? observerRelay_.get()
                                         : server == "game"   ? gameRelay_.get()
                                                              : nullptr;
    if (!relay) return {};
    return {.received = relay->received(), .delivered = relay->delivered()};
}

// Loads from the profile folder at each call, so it shows what the observer has saved and not what
// it may still hold in memory. Null when the device has no stored profile.
std::shared_ptr<const Database::PlayerProfileInstance> StandIn::StoredProfile(std::string_view deviceId) const {
    auto stored = Server::ProfileStore(observerOptions_->profileFolder).Load(deviceId);
    if (!stored) return nullptr;
    return std::make_shared<const Database::PlayerProfileInstance>(std::move(*stored));
}

// Both checks come before any change, so after false the old observer is still running. The name
// must be a single plain one, which keeps the file directly in the folder of starting profiles.
bool StandIn::ChooseProfile(std::string_view name) {
    if (!Engine::IsPlainContentName(name) || name.find('/') != std::string_view::npos) return false;
    std::error_code error;
    // With the error code, a file system failure counts as a missing file and does not throw.
    if (!std::filesystem::is_regular_file(observerOptions_->startingProfiles / (std::string(name) + ".yaml"), error)) {
        return false;
    }
    observerOptions_->startingProfile = std::string(name);
    observer_.reset();  // frees the port for the next one
    // Only the observer is replaced; the game server and both relays keep running.
    observer_ = std::make_unique<Server::Observer>(clock_, *design_, *observerOptions_, gameServer_.get());
    return true;
}

// Tries exact names first, then the network prefix, then the observer's result switches, and takes
// what is left as a game server switch. So "win" turns that switch on, and "no-win" has its prefix
// cut and turns it off. The result is false when nobody knows the name.
bool StandIn::Switch(std::string_view name) {
    if (name == "silent" || name == "awake") {
        observer_->SetSilent(name == "silent");
    } else if (name == "wrong-version") {
        // Version "1.4" is served as "0.1.4". The files are compiled afresh, so this also brings
        // back the locales that `missing-locale` removed, while the other order keeps both
        // effects.
        host_->Replace(
            ServeDesign(clock_, std::string(kOlderVersionPrefix) + std::string(Engine::ApplicationVersion())));
    } else if (name == "missing-locale") {
        // The shared pointer keeps the present files alive while they are copied from.
        const std::shared_ptr<const Server::ServedFiles> served = host_->Files();
        Server::ServedFiles kept;
        for (const auto& [address, file] : served->All()) {
            // Files outside "Locales/" all stay; inside it only the fallback language does.
            if (!address.starts_with("Locales/") || address == kKeptLocale)
                kept.Add(address, file.bytes, file.contentType);
        }
        host_->Replace(std::move(kept));
    } else if (name == "refusal") {
        observer_->Refuse(kRefusalCode);
    } else if (name == "grant") {
        observer_->Grant();
    } else if (name == "spend") {
        observer_->Spend();
    } else if (name.starts_with(kNetworkSwitch)) {
        const auto conditions = Server::NetworkConditions::Named(name.substr(kNetworkSwitch.size()));
        // An unknown name returns before either relay is touched, so both always get the same
        // conditions from here.
        if (!conditions) return false;
        observerRelay_->SetConditions(*conditions);
        gameRelay_->SetConditions(*conditions);
    } else if (observer_->SetResultSwitch(name)) {
        // Asked before the "no-" prefix is looked at, so a result switch whose name starts that
        // way would still reach the observer whole.
        return true;
    } else if (name.starts_with(kSwitchOff)) {
        return Server::SetGameSwitch(gameServer_->switches(), name.substr(kSwitchOff.size()), false);
    } else {
        return Server::SetGameSwitch(gameServer_->switches(), name, true);
    }
    return true;
}

// The bytes go to the named server to be sent as they are. False means only that the server's name
// is unknown, not that sending failed.
bool StandIn::Inject(std::string_view server, std::span<const uint8_t> bytes) {
    if (server == "observer") {
        observer_->SendAsIs(bytes);
    } else if (server == "game") {
        gameServer_->SendAsIs(bytes);
    } else {
        return false;
    }
    return true;
}

// Takes a channel and a size in place of bytes; the server makes up the message itself. The result
// means the same as for Inject.
bool StandIn::InjectOversized(std::string_view server, Engine::Channel channel, size_t size) {
    if (server == "observer") {
        observer_->SendOversized(channel, size);
    } else if (server == "game") {
        gameServer_->SendOversized(channel, size);
    } else {
        return false;
    }
    return true;
}

}  // namespace Tarvex::Harness
