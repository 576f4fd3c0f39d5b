/*
 * Offers a missing amount of coins either for gems or for a rewarded advert. Each opening reads
 * the amount from the window's settings, derives the gem price from it and decides which of the
 * two buttons to show. The purchase goes through the profile at once, while the advert path does
 * its work in a callback that may run much later. Both report the exchange to analytics and drop
 * coin particles.
 */
#include "economy/windows/not_enough_coins.h"

#include <charconv>

#include <fmt/format.h>

#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "services/adverts/advertising_manager.h"
#include "services/analytics/analytics_manager.h"
#include "widgets/profile_access.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

/// The "count" setting as an unsigned number; 0 when it is missing or no number.
uint32_t CountSetting(const std::map<std::string, std::string>& settings) {
    const auto found = settings.find("count");
    if (found == settings.end()) return 0;
    uint32_t count = 0;
    const std::string& text = found->second;
    // On failure from_chars leaves count untouched, so it stays 0 for text without leading digits
    // and for a number too large for 32 bits. Parsing stops at the first other character, so
    // "12abc" gives 12.
    std::from_chars(text.data(), text.data() + text.size(), count);
    return count;
}

// Tolerates an unset reference, so a scene may leave either button out.
void Show(Behaviour* behaviour, bool shown) {
    if (behaviour) behaviour->object().SetActive(shown);
}

}  // namespace

void NotEnoughCoinsWindowBehaviour::Describe(Schema<NotEnoughCoinsWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &NotEnoughCoinsWindowBehaviour::WindowAnimator);
    s.Field("titleText", &NotEnoughCoinsWindowBehaviour::titleText);
    s.Field("subtitleText", &NotEnoughCoinsWindowBehaviour::subtitleText);
    s.Field("AdButton", &NotEnoughCoinsWindowBehaviour::AdButton);
    s.Field("PriceButton", &NotEnoughCoinsWindowBehaviour::PriceButton);
    s.Operation("OnBuy", &NotEnoughCoinsWindowBehaviour::OnBuy);
    s.Operation("OnAdvertView", &NotEnoughCoinsWindowBehaviour::OnAdvertView);
    s.Operation("MissClick", &NotEnoughCoinsWindowBehaviour::MissClick);
}

// Rounds up through the remainder, because adding 15 before dividing could wrap for amounts near
// the top of the range. 32 coins cost 2 gems and 33 cost 3; an amount of 0 still costs 1, so the
// price is never free.
uint32_t NotEnoughCoinsWindowBehaviour::HardPrice(uint32_t soft) {
    const uint32_t hard = soft / kSoftForOneHard + (soft % kSoftForOneHard != 0 ? 1 : 0);
    return hard == 0 ? 1 : hard;
}

void NotEnoughCoinsWindowBehaviour::Init(std::function<void()> callback) {
    // The title does not depend on the amount and is set once here, unlike the subtitle, which
    // SelfOpen rebuilds.
    if (titleText) titleText->SetText(Database::Locales::Get(kTitle));
    profile_ = ProfileOrNull();
    if (callback) callback();
}

bool NotEnoughCoinsWindowBehaviour::CanViewAdVideo() const {
    const ProfileInstance* profile = profile_ ? profile_ : ProfileOrNull();
    const AdvertisingManager* adverts = AdvertisingManager::Instance();
    if (!profile || !adverts) return false;
    // Asked as the client: the counts stay as the server sent them.
    Database::PlayerProfileAdvertising advertising = profile->advertising();
    const auto& settings = Database::Settings::Get<Database::AdvertisingSettings>().soft;
    // Both conditions must hold: an exchange is still allowed at the current UTC time, and a
    // rewarded advert is ready to play.
    return advertising.CanSoftExchange(true, settings, runtime().clock().UtcNow()) && adverts->isRewardedReady();
}

void NotEnoughCoinsWindowBehaviour::SelfOpen() {
    if (!profile_) profile_ = ProfileOrNull();
    // The "count" setting must be in place before the window opens, as everything below follows
    // from it. A count of 100 gives a price of 7 gems: 6 full sixteens and a remainder.
    needCountSoft = CountSetting(settings);
    if (subtitleText) {
        const std::string amount = fmt::format("<color=#f6c01a><size=130%>{}</size></color>", needCountSoft);
        subtitleText->SetText(Database::Locales::Get(kSubtitle, amount));
    }
    needCountHard = HardPrice(needCountSoft);
    if (PriceButton) PriceButton->SetPrice(needCountHard);
    const auto maximum = Database::Settings::Get<Database::AdvertisingSettings>().soft.soft_exchange_max;
    // The comparison is strict: with a maximum of 500, say, 499 coins can come from an advert
    // while 500 are offered for gems.
    const bool advert = CanViewAdVideo() && needCountSoft < maximum;
    // The two flags are opposites, so exactly one way to pay is offered at a time.
    Show(AdButton.Get(), advert);
    Show(PriceButton.Get(), !advert);
    object().SetActive(true);
}

void NotEnoughCoinsWindowBehaviour::SelfClose() {
    // An inactive object or a missing animator cannot play the closing animation, so the close is
    // finished directly.
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        ClosedAnimationFinish();
    }
}

// Purely the visual part: it asks for the same number of particles whatever the amount and does
// not touch the balance.
void NotEnoughCoinsWindowBehaviour::DropSoft() {
    if (const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance()) {
        particles->Drop(transform().position(), kParticles, LootCardType::Soft, CardRarity::Common);
    }
}

void NotEnoughCoinsWindowBehaviour::OnBuy() {
    ProfileInstance* profile = profile_ ? profile_ : ProfileOrNull();
    // The gem stock is checked before anything is reported or sent, so a player who cannot afford
    // the price causes no analytics event and no request.
    if (!profile || !profile->Stock().CanTake(CurrencyType::Hard, needCountHard)) return;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->SoftExchange(static_cast<int32_t>(needCountSoft), static_cast<int32_t>(needCountHard));
    }
    // Only the coin amount is passed on; the gem price worked out here is used for the label, the
    // stock check and analytics.
    profile->BuyNotEnoughCoins(static_cast<int32_t>(needCountSoft));
    DropSoft();
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->SubscribePriceButtonForProfileUpdate();
}

void NotEnoughCoinsWindowBehaviour::OnAdvertView() {
    AdvertisingManager* adverts = AdvertisingManager::Instance();
    if (!adverts) return;
    const Ref<NotEnoughCoinsWindowBehaviour> self(this);
    // The amounts are copied because the callback runs after the advert, when the window may have
    // been opened again with another count.
    const uint32_t soft = needCountSoft, hard = needCountHard;
    adverts->ShowRewardedAd(
        [self, soft, hard] {
            if (AnalyticsManager* analytics = AnalyticsManager::Instance())
                analytics->SoftExchange(static_cast<int32_t>(soft), static_cast<int32_t>(hard));
            const Ref<WindowManager> manager = WindowManager::Instance();
            if (manager) manager->SubscribePriceButtonForProfileUpdate();
            // The window reference is tested only for the particles, which need its position; the
            // analytics and window manager steps do not depend on it. The drop comes before the
            // pop-up is closed.
            if (self) self->DropSoft();
            if (manager) manager->ClosePopUp();
        },
        Database::AdvertisingType::SoftExchange, static_cast<int32_t>(needCountSoft));
}

void NotEnoughCoinsWindowBehaviour::MissClick() {
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

}  // namespace Tarvex::Client
