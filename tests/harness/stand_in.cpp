#include "tests/harness/stand_in.h"

#include "devserver/design_compiler/design_compiler.h"
#include "devserver/host/analytics_log.h"
#include "devserver/host/certificate.h"
#include "devserver/host/file_host.h"
#include "devserver/served_design.h"
#include "engine/core/build_info.h"

namespace Tarvex::Harness {

namespace {

constexpr std::string_view kServiceDomain = "tarvex.localhost";

}  // namespace

StandIn::StandIn(const std::filesystem::path& dataFolder, const Engine::Clock& clock) {
    const std::filesystem::path project = Engine::ProjectFolder();
    const Server::CompiledDesign design = Server::CompileDesign(
        project / "devserver" / "design",
        {.version = std::string(Engine::ApplicationVersion()), .now = clock.UtcNow()});
    files_ = std::make_unique<Server::ServedFiles>(
        Server::MakeServedFiles(design, project / "devserver" / "remote_content"));
    const std::string domain(kServiceDomain);
    const Server::CertificateFiles certificate =
        Server::EnsureCertificate(dataFolder / "tls", Server::CertificateNames(domain));
    analytics_ = std::make_unique<Server::AnalyticsLog>(dataFolder / "analytics.jsonl");
    host_ = std::make_unique<Server::FileHost>(*files_, certificate, *analytics_);
    overrides_.serviceDomain = domain;
    overrides_.httpsPort = host_->Start(0);
    overrides_.caFile = certificate.authority;
}

StandIn::~StandIn() {
    if (host_) host_->Stop();
}

std::vector<uint16_t> StandIn::PortsOf(std::string_view) const { return {}; }

bool StandIn::ChooseProfile(std::string_view) { return false; }

bool StandIn::Switch(std::string_view) { return false; }

}  // namespace Tarvex::Harness
