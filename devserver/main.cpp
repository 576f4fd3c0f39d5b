// tarvex-devserver: the local stand-in for the game's servers.
#include <CLI/CLI.hpp>

#include <csignal>

#include "devserver/design_compiler/design_compiler.h"
#include "devserver/host/certificate.h"
#include "devserver/host/data_folder.h"
#include "devserver/host/file_host.h"
#include "devserver/observer/default_names.h"
#include "devserver/observer/observer_thread.h"
#include "devserver/served_design.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"
#include "engine/core/content_node.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/net/transport.h"

namespace {

using namespace Tarvex;

// An empty path is a choice of its own: no dataFolder means DefaultDataFolder(), no exportFolder
// means serve, and no portsFile means that none is written.
struct Options {
    std::filesystem::path dataFolder;
    std::filesystem::path designFolder = ProjectFolder() / "devserver" / "design";
    std::filesystem::path contentFolder = ProjectFolder() / "devserver" / "remote_content";
    std::filesystem::path exportFolder;
    std::filesystem::path portsFile;
    std::string serviceDomain = "tarvex.localhost";
    uint16_t httpsPort = 0;
    std::string profile = "tutorial";
};

// The clock is read once per call, so Serve runs on a design compiled for the moment it started.
Server::CompiledDesign CompileServedDesign(const Options& options) {
    const SystemClock clock;
    return Server::CompileDesign(options.designFolder,
                                 {.version = std::string(ApplicationVersion()), .now = clock.UtcNow()});
}

Server::ServedFiles BuildServedFiles(const Options& options) {
    return Server::MakeServedFiles(CompileServedDesign(options), options.contentFolder);
}

/// Waits for SIGINT or SIGTERM, which were blocked before any thread started.
void AwaitStopSignal(const sigset_t& signals) {
    int received = 0;
    // A signal that arrives during start-up stays pending while blocked and is taken here at once,
    // so it isn't lost.
    sigwait(&signals, &received);
}

int Serve(const Options& options) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that starts them, so this has to come before the host
    // and the observer are made. Otherwise a signal could reach a thread that does not block it
    // and end the process without any clean-up.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const std::filesystem::path dataFolder =
        options.dataFolder.empty() ? Server::DefaultDataFolder() : options.dataFolder;
    const Server::CompiledDesign design = CompileServedDesign(options);
    // The host keeps a plain pointer to `files` and a reference to `analytics`, so both are
    // declared before it. Locals are destroyed in reverse order, and the host's destructor stops
    // its thread, which also covers the early return and exceptions below.
    const Server::ServedFiles files = Server::MakeServedFiles(design, options.contentFolder);
    const Server::CertificateFiles certificate =
        Server::EnsureCertificate(dataFolder / "tls", Server::CertificateNames(options.serviceDomain));
    Server::AnalyticsLog analytics(dataFolder / "analytics.jsonl");
    Server::FileHost host(files, certificate, analytics);
    // With httpsPort at 0 the system picks the port, so everything below uses the returned number
    // and not the option.
    const uint16_t port = host.Start(options.httpsPort);

    Server::ObserverOptions observerOptions;
    observerOptions.profileFolder = dataFolder / "observer";
    observerOptions.startingProfiles = ProjectFolder() / "devserver" / "observer" / "profiles";
    observerOptions.startingProfile = options.profile;
    observerOptions.applicationVersion = std::string(ApplicationVersion());
    // The names come from the same compiled design that the files and the observer use.
    observerOptions.defaultNames = Server::DefaultNames(design);
    Server::ObserverThread observer(design, observerOptions);

    Log::Info("stand-in: files on https://prod.{}:{}/, observer on UDP {}, game server on UDP {}",
              options.serviceDomain, port, observer.port(), observer.gamePort());
    // Written only once the host listens and the observer exists, so a script can wait for this
    // file and then connect. The observer's game port is given in the log line alone.
    if (!options.portsFile.empty() &&
        !WriteFileAtomically(options.portsFile,
                             fmt::format("domain={}\nhttps={}\nobserver={}\nca={}\nready\n", options.serviceDomain,
                                         port, observer.port(), certificate.authority.string())))
        return 1;
    AwaitStopSignal(signals);
    // Ends serving before any local is destroyed; the host's destructor then finds no thread to
    // join and does nothing.
    host.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("The local stand-in for the game's servers.");
    app.add_option("--data-dir", options.dataFolder,
                   "Folder of the certificate, the analytics log and the players' profiles");
    // CLI11 runs this check on a value given on the command line, not on the default, so a missing
    // default folder shows up only when it is read.
    app.add_option("--design", options.designFolder, "Folder of the design data")->check(CLI::ExistingDirectory);
    app.add_option("--content", options.contentFolder, "Folder served as content/")->check(CLI::ExistingDirectory);
    app.add_option("--service-domain", options.serviceDomain, "Domain that the certificate is made for");
    app.add_option("--https-port", options.httpsPort, "Port of the file host; 0 picks a free one");
    app.add_option("--profile", options.profile, "The starting profile of a new device (devserver/observer/profiles)");
    app.add_option("--export", options.exportFolder, "Write the files that would be served into DIR and exit");
    app.add_option(
        "--ports-file", options.portsFile,
        "Once listening, write the domain, the ports and the CA file there as key=value lines, then \"ready\"");
    // On a bad argument, and after --help, this macro returns from main with CLI11's exit code.
    CLI11_PARSE(app, argc, argv);

    try {
        // An export needs only the design and the content: it makes no certificate, opens no port
        // and leaves the data folder alone.
        if (!options.exportFolder.empty()) return BuildServedFiles(options).Export(options.exportFolder) ? 0 : 1;
        return Serve(options);
    } catch (const std::exception& error) {
        // Start-up errors, such as an unusable certificate or a port that is taken, arrive here as
        // exceptions and end in one log line and exit code 1.
        Log::Error("{}", error.what());
        return 1;
    }
}
