#pragma once

#include <cstdint>
#include <string_view>

#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "engine/animation/animator.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "widgets/offers.h"

namespace Tarvex::Client {

class ProfileInstance;

/// The window a soft price that the player cannot pay leads to: it offers the missing coins for gems, or for a
/// rewarded advert while exchanges are left today and the amount is small enough.
class NotEnoughCoinsWindowBehaviour : public WindowBehaviour {
public:
    static constexpr uint32_t kSoftForOneHard = 16;
    static constexpr uint8_t kParticles = 10;
    static constexpr std::string_view kTitle = "locale:1909", kSubtitle = "locale:1912";

    static void Describe(Engine::Schema<NotEnoughCoinsWindowBehaviour>& s);

    /// ⌈soft / 16⌉, and at least 1.
    static uint32_t HardPrice(uint32_t soft);

    void Init(std::function<void()> callback) override;
    void OnBuy();
    void OnAdvertView();
    void MissClick();
    bool CanViewAdVideo() const;

    Engine::Ref<Engine::Animator> WindowAnimator;
    Engine::Ref<Engine::Text> titleText, subtitleText;
    Engine::Ref<TarvexButton> AdButton;
    Engine::Ref<ButtonWithPriceViewBehaviour> PriceButton;
    uint32_t needCountSoft = 0;
    uint32_t needCountHard = 0;

protected:
    void SelfOpen() override;
    void SelfClose() override;

private:
    void DropSoft();

    ProfileInstance* profile_ = nullptr;
};

}  // namespace Tarvex::Client
