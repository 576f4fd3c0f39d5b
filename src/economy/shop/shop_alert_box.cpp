/*
 * Drives the Shop button's badge and its path effects from the profile's daily deals. The badge is
 * redrawn on enabling and whenever the profile or inventory reports a change. The effects depend
 * on a stored text of the deals' next generation: UpdateVfxState compares it with the current one,
 * and OnShopOpened overwrites it.
 */
#include "economy/shop/shop_alert_box.h"

#include "client/audio/sound_services.h"
#include "client/profile/profile_instance.h"
#include "economy/shop/shop_window.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

void ShopAlertBoxBehaviour::Describe(Engine::Schema<ShopAlertBoxBehaviour>& s) {
    s.Field("alertBox", &ShopAlertBoxBehaviour::alertBox);
    s.Field("vfxTweens", &ShopAlertBoxBehaviour::vfxTweens);
    s.Operation("UpdateVfxState", &ShopAlertBoxBehaviour::UpdateVfxState);
}

std::string ShopAlertBoxBehaviour::GenerationText(const ProfileInstance& profile) {
    return std::to_string(profile.dailyDeals().nextGeneration.ticks);
}

void ShopAlertBoxBehaviour::Awake() {
    Listen(ShopWindowBehaviour::shopWindowOpened, [this] { OnShopOpened(); });
    // The profile is fetched once, here; without one nothing is listened to and the badge stays
    // hidden.
    _profile = ProfileOrNull();
    if (_profile) {
        Listen(_profile->PlayerProfileUpdated, [this] { UpdateAlertBox(); });
        Listen(_profile->inventory().AllertUpdated, [this] { UpdateAlertBox(); });
    }
}

void ShopAlertBoxBehaviour::OnEnable() { UpdateAlertBox(); }

void ShopAlertBoxBehaviour::UpdateAlertBox() {
    if (!alertBox) return;
    alertBox->HideAll();
    if (!_profile) return;
    const auto& deals = _profile->dailyDeals().offers;
    // Only the first deal counts, so the badge goes once that one is bought, even if others are
    // left.
    if (!deals.empty() && !deals.front().buyed) alertBox->ShowRedAlert("1");
}

void ShopAlertBoxBehaviour::UpdateVfxState() {
    if (_isShopWindowWasOpened || !_profile) return;
    Engine::Preferences* preferences = SoundServicesOf(runtime()).preferences;
    _lastGenerationTime = preferences ? preferences->GetString(kLastGenerationKey) : std::string();
    // Equal texts mean that this set of deals was already seen in the shop, perhaps in an earlier
    // session.
    if (_lastGenerationTime == GenerationText(*_profile)) return;
    for (const Engine::Ref<AlongThePathMovingTween>& tween : vfxTweens) {
        if (tween) tween->Init();
    }
}

void ShopAlertBoxBehaviour::OnShopOpened() {
    _isShopWindowWasOpened = true;
    if (_profile) {
        if (Engine::Preferences* preferences = SoundServicesOf(runtime()).preferences) {
            preferences->SetString(kLastGenerationKey, GenerationText(*_profile));
        }
    }
    // The event is static and outlives this behaviour; one opening is enough to settle the flag
    // and the stored text.
    ShopWindowBehaviour::shopWindowOpened.Remove(*this);
}

}  // namespace Tarvex::Client
