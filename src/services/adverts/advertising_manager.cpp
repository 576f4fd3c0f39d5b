#include "services/adverts/advertising_manager.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/lifetimes.h"
#include "engine/core/enum_names.h"
#include "services/analytics/analytics_manager.h"

namespace Tarvex::Client {
namespace {
/// The one that lives, for as long as it lives.
AdvertisingManager*& Current() {
    return Database::ClientLifetime().Of<Database::Held<AdvertisingManager, AdvertisingManager*>>().value;
}
}  // namespace

AdvertisingManager::AdvertisingManager(ClientWorld& world, RewardedAdvertService& service)
    : world_(world), service_(service) {
    Current() = this;
    service_.Completed.Add(*this, [this] { OnCompleted(); });
    service_.Skipped.Add(*this, [this] { OnSkipped(); });
}

AdvertisingManager::~AdvertisingManager() {
    if (Current() == this) Current() = nullptr;
}

AdvertisingManager* AdvertisingManager::Instance() { return Current(); }

void AdvertisingManager::ShowRewardedAd(RewardCallback callback, Database::AdvertisingType type, int32_t count) {
    callback_ = std::move(callback);
    showingType_ = type;
    count_ = count;
    if (auto* analytics = AnalyticsManager::Instance()) analytics->AdvertisingOpened();
    service_.ShowRewarded();
}

void AdvertisingManager::OnCompleted() {
    rewards_.push_back(
        Reward{world_.clock().Milliseconds() + kRewardDelayMilliseconds, showingType_, count_, std::move(callback_)});
    callback_ = nullptr;
}

void AdvertisingManager::OnSkipped() {
    if (auto* analytics = AnalyticsManager::Instance()) analytics->AdvertisingFinished(false);
}

void AdvertisingManager::Update() {
    const int64_t now = world_.clock().Milliseconds();
    while (!rewards_.empty() && rewards_.front().due <= now) {
        Reward reward = std::move(rewards_.front());
        rewards_.erase(rewards_.begin());
        if (auto* analytics = AnalyticsManager::Instance()) {
            analytics->AdvertisingFinished(true);
            analytics->AdvertisingReward(Engine::EnumName(reward.type));
        }
        world_.Profile().AdvertViewSuccess(reward.type, reward.count);
        if (reward.callback) reward.callback();
    }
}

}  // namespace Tarvex::Client
