#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"

namespace Tarvex::Client {

class ClientWorld;

/// What the rate-us pop-up does, apart from its look: it records in the profile that it was shown (and, for a
/// player above level 5, that it need not come again), sends that record, reports one analytics event and opens the
/// store page when the player accepts.
class RateUsFlow {
public:
    static constexpr int kRatedFromLevel = 5;

    /// The pop-up has just been made.
    explicit RateUsFlow(ClientWorld& world);

    /// The rate action: opens the store page, records the rating, then closes.
    void RedirectToDownloadNewVersion();
    /// The close action; the event goes once however the pop-up closes.
    void CloseWindow();

    /// Raised by every close; the pop-up then scales out and is destroyed.
    Engine::Event<> Closing;

    /// "market://details?id=" and the application's identifier.
    static std::string StorePage(ClientWorld& world);

private:
    ClientWorld& world_;
    bool eventSent_ = false;
};

/// Whether the main menu shows the pop-up on entering after a won battle.
bool ShouldShowRateUs(uint32_t rating, int accountLevel, bool shown, bool rated);

}  // namespace Tarvex::Client
