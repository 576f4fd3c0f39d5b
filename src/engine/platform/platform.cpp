/*
 * Answers what the game asks of the device. Focus, pause and quit are flags whose setters raise an
 * event only when the value changes. Requests for the advertising identifier wait in a queue until
 * DeliverAnswers finds one.
 */
#include "engine/platform/platform.h"

#include <algorithm>
#include <cctype>

namespace Tarvex::Engine {

bool IsOpenableLink(std::string_view url) {
    const auto startsWith = [&](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::ranges::equal(url.substr(0, scheme.size()), scheme,
                                  [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    // Besides web addresses, the store's page of an application: the one link of another scheme the game opens.
    if (!startsWith("http://") && !startsWith("https://") && !startsWith("market://details?id=")) return false;
    return std::ranges::none_of(url, [](char c) {
        // Unsigned, or UTF-8 bytes above 0x7F would be negative and count as blanks.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F;
    });
}

void Platform::SetFocus(bool focus) {
    if (focus_ == focus) return;
    // Set before the event, so handlers that read HasFocus see the new value.
    focus_ = focus;
    FocusChanged.Invoke(focus);
}

void Platform::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    PauseChanged.Invoke(paused);
}

void Platform::RequestAdvertisingId(const Tracked& owner, AdvertisingIdCallback done) {
    pendingAnswers_.push_back({Ref(owner), std::move(done)});
}

void Platform::DeliverAnswers() {
    if (pendingAnswers_.empty()) return;
    const auto answer = AdvertisingId();
    if (!answer) return;
    // Taken out first, so a callback may ask again without disturbing this loop.
    auto pending = std::move(pendingAnswers_);
    pendingAnswers_.clear();
    for (const PendingAnswer& request : pending) {
        if (request.owner) Guarded("an advertising identifier answer", [&] { request.done(*answer); });
    }
}

void Platform::RequestQuit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    QuitRequested.Invoke();
}

}  // namespace Tarvex::Engine
