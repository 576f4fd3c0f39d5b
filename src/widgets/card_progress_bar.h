#pragma once

#include <optional>
#include <vector>

#include "client/app/settings_assets.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "widgets/progress_bar_change_value.h"

namespace Tarvex::Client {

/// The count bar of a card tile: copies owned against copies needed, filled in the rarity's colour or in the
/// upgrade colour, with a jumping up arrow while the card can be upgraded and paid for.
///
/// The fill's looks are objects under the fill, one a rarity (`fillers`, common to legendary) and one for an
/// upgrade (`upgradeFiller`); the one in use is shown, the others hidden. The bar on the same object reports
/// through its events (settled fill, below the maximum); this bar never asks for it by type.
class CardProgressBarBehaviour : public Engine::Behaviour {
public:
    static constexpr float kArrowJumpSeconds = 0.4f;
    static constexpr float kArrowJumpHeight = 7.5f;
    static constexpr float kArrowJumpScale = 0.05f;

    static void Describe(Engine::Schema<CardProgressBarBehaviour>& s);

    void SetRarity(CardRarity rarity);
    /// Re-applies the stored rarity's fill.
    void UpgateProgressBarSlider() { SetRarity(_rarity); }
    void SetCanUpdate(std::optional<bool> can_update, bool enoughMoney);
    void SetSlider(uint32_t have, uint32_t need);
    void SetLevel(uint32_t level);
    void HideStaticLighter();
    Engine::Text* GetText() const { return CountText.Get(); }
    bool IsArrowJumping() const { return sequence.IsActive(); }

    Engine::Ref<ProgressBarChangeValueBehaviour> ProgressValue;
    Engine::Ref<Engine::Text> CountText;
    Engine::Ref<Engine::Text> LevelText;
    std::vector<Engine::Ref<Engine::Object>> fillers;
    Engine::Ref<Engine::Object> upgradeFiller;
    std::vector<Engine::Ref<Engine::Object>> levelImages;
    Engine::Ref<Engine::Transform> Arrow;
    Engine::Ref<Engine::Object> UpArrowImage;
    Engine::Ref<Engine::Object> SlideLighter;
    Engine::Ref<Engine::Object> StaticLighter;
    CardRarity _rarity = CardRarity::Common;

protected:
    void Awake() override;

private:
    void ArrowJumping(bool runOrStop);
    static void ShowOnly(const std::vector<Engine::Ref<Engine::Object>>& looks, size_t shown);

    Engine::Tween sequence;
    /// Where the arrow rests between jumps.
    std::optional<float> arrowRest_;
};

}  // namespace Tarvex::Client
