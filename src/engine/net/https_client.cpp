/*
 * Sends HTTPS requests through libcurl in two ways. Get runs a Pending to its end on the calling
 * thread. Post prepares one there and hands it to the Transfers thread, which drives it and queues
 * the outcome until Pump takes it and runs the completion on its own caller's thread. The two
 * sides share the incoming and finished lists and the stop flag under one mutex; completions stay
 * behind in waiting_, matched to their outcome by request id.
 */
#include "engine/net/https_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/net/endpoint.h"

namespace Tarvex::Engine {
namespace {

void InitializeCurlOnce() {
    // The initializer of a static runs once per process, even with several threads; a failure is
    // logged then and not tried again.
    static const bool initialized = [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("The HTTPS library cannot start");
            return false;
        }
        return true;
    }();
    (void)initialized;
}

// May run many times for one answer. Returning any count but the bytes given makes curl fail the
// transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;

/// "host:port:127.0.0.1" for a URL whose host is a local name, so that the system's resolver is not asked.
std::optional<std::string> LocalResolveEntry(const std::string& url) {
    CURLU* parsed = curl_url();
    std::optional<std::string> entry;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && IsLocalHostName(host)) {
        entry = fmt::format("{}:{}:{}", host, port, *ResolveHostName(host));
    }
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parsed);
    return entry;
}

}  // namespace

/// One request with everything that must live as long as it runs.
struct HttpsClient::Pending {
    uint64_t id = 0;
    Easy easy;
    Slist headers;
    Slist resolve;
    std::string url;
    std::string requestBody;
    // curl keeps the addresses of body, error and requestBody, so a Pending must not move in
    // memory once prepared; posts therefore pass between threads as unique_ptr.
    std::string body;
    char error[CURL_ERROR_SIZE] = {};
    /// Set when the request could not start; it then completes with this error.
    std::string failure;

    /// False with `why` set when the request cannot even start.
    bool Prepare(const HttpsSettings& settings, std::string& why) {
        // Needs url to be set already. The settings are read here, on the caller's thread, so
        // changing them later affects later requests only.
        easy.reset(curl_easy_init());
        if (!easy) {
            why = "cannot start a request";
            return false;
        }
        CURL* handle = easy.get();
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, settings.caFile.c_str());
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
        // Keeps curl from using signals for time-outs, which do not suit a program with several
        // threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
        if (const auto entry = LocalResolveEntry(url)) {
            resolve.reset(curl_slist_append(nullptr, entry->c_str()));
            curl_easy_setopt(handle, CURLOPT_RESOLVE, resolve.get());
        }
        return true;
    }

    bool SetPost(const std::vector<std::string>& lines, std::string& why) {
        for (const std::string& line : lines) {
            if (HasLineBreak(line)) {
                why = "a header line holds a line break";
                return false;
            }
            // The append returns the head of the same list. Releasing first matters: with get(),
            // reset would free the very list it had just been given.
            headers.reset(curl_slist_append(headers.release(), line.c_str()));
        }
        CURL* handle = easy.get();
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, requestBody.data());
        // The explicit size lets the body hold zero bytes; curl reads it in place, without a copy.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody.size()));
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        return true;
    }

    // The status is read even after a failure, so an answer that breaks off midway can have status
    // 200, part of a body and ok false. The body is moved out, so call this once per request.
    HttpsResponse Finish(CURLcode code) {
        HttpsResponse response;
        curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
        if (code != CURLE_OK) {
            response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            response.error = error[0] ? error : curl_easy_strerror(code);
        } else if (response.status < 200 || response.status > 299) {
            response.error = fmt::format("HTTP {}", response.status);
        } else {
            response.ok = true;
        }
        response.body = std::move(body);
        return response;
    }
};

/// The posts' thread: it owns the multi handle and every running request, and hands finished ones back.
struct HttpsClient::Transfers {
    struct Finished {
        uint64_t id = 0;
        std::string url;
        HttpsResponse response;
    };

    Transfers() : multi(curl_multi_init()), thread([this] { Run(); }) {}

    // The thread is joined before the handles are touched, since a multi handle must not be used
    // by two threads at once. Each easy handle leaves the multi handle before its own cleanup, and
    // the multi handle goes last.
    ~Transfers() {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (const auto& request : running) curl_multi_remove_handle(multi, request->easy.get());
        running.clear();
        incoming.clear();
        curl_multi_cleanup(multi);
    }

    /// From the caller's thread.
    void Add(std::unique_ptr<Pending> request) {
        {
            const std::lock_guard lock(mutex);
            incoming.push_back(std::move(request));
        }
        // Cuts the thread's poll short. If it is not polling yet, its next poll returns at once,
        // so a request added just after the swap is not left waiting.
        curl_multi_wakeup(multi);
    }

    /// From the caller's thread: the posts finished since the last call.
    std::vector<Finished> TakeFinished() {
        const std::lock_guard lock(mutex);
        return std::exchange(finished, {});
    }

    // Each round takes the new requests, moves the transfers on without blocking, collects those
    // that ended, then sleeps until something happens or the idle time is over. The lock covers
    // just the swap, so Add does not wait for network work.
    void Run() {
        constexpr int kIdleMilliseconds = 100;
        for (;;) {
            std::vector<std::unique_ptr<Pending>> taken;
            {
                const std::lock_guard lock(mutex);
                if (stop) return;
                taken.swap(incoming);
            }
            for (auto& request : taken) Start(std::move(request));
            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg != CURLMSG_DONE) continue;
                const auto found = std::ranges::find_if(
                    running, [&](const auto& request) { return request->easy.get() == message->easy_handle; });
                if (found == running.end()) continue;
                // The message is no longer valid once its handle is removed, so the result is
                // copied first.
                const CURLcode code = message->data.result;
                curl_multi_remove_handle(multi, message->easy_handle);
                std::unique_ptr<Pending> request = std::move(*found);
                running.erase(found);
                Complete(*request, request->Finish(code));
            }
            curl_multi_poll(multi, nullptr, 0, kIdleMilliseconds, nullptr);
        }
    }

    // A request whose preparation failed arrives without an easy handle and completes at once with
    // its failure text.
    void Start(std::unique_ptr<Pending> request) {
        if (request->easy && curl_multi_add_handle(multi, request->easy.get()) == CURLM_OK) {
            running.push_back(std::move(request));
            return;
        }
        HttpsResponse response;
        response.error = request->failure.empty() ? "cannot start a request" : request->failure;
        Complete(*request, std::move(response));
    }

    // Takes the mutex itself, so callers must not hold it.
    void Complete(const Pending& request, HttpsResponse response) {
        const std::lock_guard lock(mutex);
        finished.push_back({request.id, request.url, std::move(response)});
    }

    CURLM* multi;
    std::mutex mutex;
    std::vector<std::unique_ptr<Pending>> incoming;  // guarded by `mutex`
    std::vector<Finished> finished;                  // guarded by `mutex`
    bool stop = false;                               // guarded by `mutex`
    std::vector<std::unique_ptr<Pending>> running;   // the thread's alone
    // Declared last, so that every other member exists before Run starts.
    std::thread thread;
};

HttpsClient::HttpsClient(HttpsSettings settings) : settings_(std::move(settings)) { InitializeCurlOnce(); }

// Defined here, where Transfers is a complete type. Members end in reverse order: waiting_ drops
// the completions, then transfers_ stops its thread.
HttpsClient::~HttpsClient() = default;

HttpsResponse HttpsClient::Get(std::string_view url) const {
    Pending request;
    request.url = url;
    HttpsResponse response;
    if (!request.Prepare(settings_, response.error)) return response;
    response = request.Finish(curl_easy_perform(request.easy.get()));
    if (!response.ok) Log::Warning("GET {} failed: {}", request.url, response.error);
    return response;
}

void HttpsClient::Post(const Tracked& owner, std::string_view url, std::string body, std::vector<std::string> headers,
                       Completion done) {
    auto request = std::make_unique<Pending>();
    request->id = nextPost_++;
    request->url = url;
    request->requestBody = std::move(body);
    std::string& failure = request->failure;
    if (!request->Prepare(settings_, failure) || !request->SetPost(headers, failure)) {
        request->easy.reset();  // still completes on a later Pump, like every other outcome
    }
    waiting_.emplace(request->id, Waiting{Ref(owner), std::move(done)});
    if (!transfers_) transfers_ = std::make_unique<Transfers>();
    transfers_->Add(std::move(request));
}

void HttpsClient::Pump() {
    if (!transfers_) return;
    // The list is taken whole, so a post made by a completion waits for a later Pump.
    for (Transfers::Finished& finished : transfers_->TakeFinished()) {
        const HttpsResponse& response = finished.response;
        if (!response.ok) Log::Warning("POST {} failed: {}", finished.url, response.error);
        const auto found = waiting_.find(finished.id);
        if (found == waiting_.end()) continue;
        // The entry leaves the map before its completion runs, so the completion may call Post,
        // and PendingCount no longer counts it.
        Waiting waiting = std::move(found->second);
        waiting_.erase(found);
        if (waiting.owner && waiting.done) Guarded("an HTTPS completion", [&] { waiting.done(response); });
    }
}

size_t HttpsClient::PendingCount() const { return waiting_.size(); }

}  // namespace Tarvex::Engine
