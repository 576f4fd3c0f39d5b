#include "devserver/host/file_host.h"

#include <httplib.h>

#include <stdexcept>

#include "engine/core/log.h"

namespace Tarvex::Server {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
/// An analytics event is a small flat object; anything larger is refused before it is read.
constexpr size_t kMaximumPost = 64 * 1024;
constexpr time_t kTimeoutSeconds = 10;

/// Analytics events are posted to the endpoint's base address followed by "v2/" and the event's name.
bool IsAnalyticsPath(std::string_view path) {
    const size_t start = path.find("/v2/");
    return start != std::string_view::npos && start + 4 < path.size();
}

}  // namespace

FileHost::FileHost(const ServedFiles& files, const CertificateFiles& certificate, AnalyticsLog& analytics)
    : files_(std::shared_ptr<const ServedFiles>(&files, [](const ServedFiles*) {})),
      analytics_(analytics),
      server_(std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(), certificate.privateKey.c_str())) {
    if (!server_->is_valid()) throw std::runtime_error("host: the certificate or its key cannot be used");
    server_->set_payload_max_length(kMaximumPost);
    server_->set_read_timeout(kTimeoutSeconds, 0);
    server_->set_write_timeout(kTimeoutSeconds, 0);
    server_->Get(".*",
                 [this](const httplib::Request& request, httplib::Response& response) { Get(request, response); });
    server_->Post(".*",
                  [this](const httplib::Request& request, httplib::Response& response) { Post(request, response); });
}

FileHost::~FileHost() { Stop(); }

uint16_t FileHost::Start(uint16_t port) {
    const int bound =
        port == 0 ? server_->bind_to_any_port(kLoopback) : (server_->bind_to_port(kLoopback, port) ? port : -1);
    if (bound <= 0) throw std::runtime_error(fmt::format("host: cannot listen on {}:{}", kLoopback, port));
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the loop runs would be lost, so the loop is awaited.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return static_cast<uint16_t>(bound);
}

void FileHost::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

void FileHost::Replace(ServedFiles files) {
    auto replacement = std::make_shared<const ServedFiles>(std::move(files));
    const std::lock_guard lock(filesMutex_);
    files_ = std::move(replacement);
}

std::shared_ptr<const ServedFiles> FileHost::Files() const {
    const std::lock_guard lock(filesMutex_);
    return files_;
}

void FileHost::Get(const httplib::Request& request, httplib::Response& response) const {
    // The table is searched with the address as text; it is never joined to a folder.
    const std::string_view address = std::string_view(request.path).substr(request.path.starts_with('/') ? 1 : 0);
    const std::shared_ptr<const ServedFiles> files = Files();
    const ServedFile* file = files->Find(address);
    if (file == nullptr) {
        Log::Info("host: no file {}", request.path);
        response.status = 404;
        return;
    }
    response.set_content(file->bytes, file->contentType.c_str());
}

void FileHost::Post(const httplib::Request& request, httplib::Response& response) const {
    if (!IsAnalyticsPath(request.path)) {
        response.status = 404;
        return;
    }
    response.status = analytics_.Record(request.path, request.body) ? 200 : 400;
    response.set_content(response.status == 200 ? "{}" : "{\"error\":\"not a JSON object\"}", "application/json");
}

}  // namespace Tarvex::Server
