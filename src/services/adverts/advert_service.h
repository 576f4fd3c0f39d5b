#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Tarvex::Client {

/// The platform's rewarded-video service: one advert at a time, watched to its end or skipped.
class RewardedAdvertService : public Engine::Tracked {
public:
    virtual bool IsRewardedReady() const = 0;
    /// Shows a rewarded advert; the service decides what happens when none is ready.
    virtual void ShowRewarded() = 0;

    Engine::Event<> Completed;
    Engine::Event<> Skipped;
};

/// The advert of this platform: a placeholder with nothing to watch, always ready. While it shows, the player
/// finishes or skips it; shown again while showing, it stays one advert.
class AdvertPlaceholder : public RewardedAdvertService {
public:
    bool IsRewardedReady() const override { return true; }
    void ShowRewarded() override;
    bool IsShowing() const { return showing_; }
    /// Watched to the end: Completed.
    void Finish();
    /// Closed early: Skipped.
    void Skip();

    /// Raised when the placeholder should appear on screen.
    Engine::Event<> Shown;

private:
    bool showing_ = false;
};

}  // namespace Tarvex::Client
