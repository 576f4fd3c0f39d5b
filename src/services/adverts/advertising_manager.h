#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/wire/message_types.h"
#include "engine/core/ref.h"
#include "services/adverts/advert_service.h"

namespace Tarvex::Client {

class ClientWorld;

/// Shows rewarded adverts and grants their reward.
///
/// A request remembers its type, count and callback; a completed advert fixes those three at once, and 0.5 s of game
/// time later reports AdvertisingFinished and AdvertisingReward, posts the advert to the observer server
/// (62 {10, type[, count]}) and runs the callback. A request made in that half second is a request of its own. A
/// skipped advert grants nothing. The manager is subscribed to the service for its whole life.
class AdvertisingManager : public Engine::Tracked {
public:
    static constexpr int64_t kRewardDelayMilliseconds = 500;
    using RewardCallback = std::function<void()>;

    /// `world` and `service` must outlive the manager.
    AdvertisingManager(ClientWorld& world, RewardedAdvertService& service);
    ~AdvertisingManager() override;

    /// The manager while one exists, else null.
    static AdvertisingManager* Instance();

    bool isRewardedReady() const { return service_.IsRewardedReady(); }
    void ShowRewardedAd(RewardCallback callback, Database::AdvertisingType type, int32_t count);
    /// Grants the rewards that are due; every frame.
    void Update();

private:
    struct Reward {
        int64_t due = 0;
        Database::AdvertisingType type{};
        int32_t count = 0;
        RewardCallback callback;
    };

    void OnCompleted();
    void OnSkipped();

    ClientWorld& world_;
    RewardedAdvertService& service_;
    RewardCallback callback_;
    Database::AdvertisingType showingType_ = Database::AdvertisingType::SoftExchange;
    int32_t count_ = 0;
    std::vector<Reward> rewards_;
};

}  // namespace Tarvex::Client
