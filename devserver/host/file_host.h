#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devserver/host/analytics_log.h"
#include "devserver/host/certificate.h"
#include "devserver/host/served_files.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace Tarvex::Server {

/// The HTTPS host of the design data, the locale files and the remote content, which also takes the
/// client's analytics posts. Bound to 127.0.0.1 alone. Serves on threads of its own.
/// What it serves can be replaced as a whole while it runs, which is how a scripted fault (another version,
/// a cut file, a missing locale) reaches the client; a request sees either the old table or the new one.
class FileHost {
public:
    /// Serves `files`, which must outlive the host or its replacement.
    FileHost(const ServedFiles& files, const CertificateFiles& certificate, AnalyticsLog& analytics);
    ~FileHost();
    FileHost(const FileHost&) = delete;
    FileHost& operator=(const FileHost&) = delete;

    /// Starts listening on `port`, or on a free port when it is 0, and returns the port. Throws when it cannot.
    uint16_t Start(uint16_t port);
    /// Stops and waits for the serving threads; the host may then be destroyed.
    void Stop();

    /// Serves `files` from the next request on.
    void Replace(ServedFiles files);
    std::shared_ptr<const ServedFiles> Files() const;

private:
    void Get(const httplib::Request& request, httplib::Response& response) const;
    void Post(const httplib::Request& request, httplib::Response& response) const;

    mutable std::mutex filesMutex_;
    std::shared_ptr<const ServedFiles> files_;
    AnalyticsLog& analytics_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
};

}  // namespace Tarvex::Server
