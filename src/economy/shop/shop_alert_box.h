#pragma once

#include <string>
#include <vector>

#include "client/ui/layout_widgets.h"
#include "client/ui/popups.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The badge of the main menu's Shop button: "1" while the first daily deal waits, and path effects until the
/// shop is opened while a new generation of deals is unseen.
class ShopAlertBoxBehaviour : public Engine::Behaviour {
public:
    /// The stored preference of the deals' generation last seen in the shop.
    static constexpr const char* kLastGenerationKey = "_lastGenerationTime";

    static void Describe(Engine::Schema<ShopAlertBoxBehaviour>& s);

    void UpdateAlertBox();
    void UpdateVfxState();
    /// The deals' next generation as stored: its UTC ticks in decimal.
    static std::string GenerationText(const ProfileInstance& profile);

    Engine::Ref<AlertBoxBehaviour> alertBox;
    std::vector<Engine::Ref<AlongThePathMovingTween>> vfxTweens;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnShopOpened();

    bool _isShopWindowWasOpened = false;
    std::string _lastGenerationTime;
    ProfileInstance* _profile = nullptr;
};

}  // namespace Tarvex::Client
