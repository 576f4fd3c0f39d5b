#pragma once

#include <cstdint>
#include <string>

#include "battle/interface/screens/neighbour_views.h"
#include "engine/core/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

class BattleFinishWindowBehaviour;
class ProgressBarChangeValueBehaviour;
class RewardViewBehaviour;

/// One star of the result header: the gold star grows in over the empty one.
class FinishBattleStarBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FinishBattleStarBehaviour>& s);
    /// The gold star to `finalScale`; the empty one goes once it is there.
    void Enable();

    Engine::Ref<Engine::Object> StarBackRect;
    Engine::Ref<Engine::Object> StarActiveRect;
    Engine::Ease ScaleEaseType = Engine::Ease::OutBack;
    float appearScaleTime = 0.3f;
    float finalScale = 1;
    Vec3 starScale{0};

protected:
    void OnEnable() override;
};

/// The result header: victory, draw or defeat (text, colours and picture), and up to three stars one by one.
class FinishBattleHeaderBehaviour : public Engine::Behaviour {
public:
    struct GradientColors {
        Engine::Color UpColor = Engine::Color::White();
        Engine::Color DownColor = Engine::Color::White();
    };
    /// The header text's place on a defeat without stars.
    static constexpr float kDefeatNoStarsY = 40;

    static void Describe(Engine::Schema<FinishBattleHeaderBehaviour>& s);

    void Init(uint8_t stars, BattleResult result);
    void Victory();
    void Draw();
    void Defeat();
    void SetText(uint16_t LocaleKey);
    void SetTextColors(const GradientColors& colors);
    void SetStars(uint8_t count);

    Engine::Ref<Engine::Object> TextRect;
    Engine::Ref<FinishBattleStarBehaviour> LeftStar;
    Engine::Ref<FinishBattleStarBehaviour> CenterStar;
    Engine::Ref<FinishBattleStarBehaviour> RightStar;
    float TimeBetweenStarsAppear = 0.3f;
    std::string VictorySprite;
    std::string DrawSprite;
    std::string DefeatSprite;
    Engine::Ref<Engine::UiImage> MainImage;
    Engine::Ref<Engine::Text> HeaderText;
    GradientColors VictoryColors;
    GradientColors DrawColors;
    GradientColors DefeatColors;
    uint16_t VictoryLocaleKey = 0;
    uint16_t DrawLocaleKey = 0;
    uint16_t DefeatLocaleKey = 0;
    uint8_t stars = 0;

private:
    void Show(const GradientColors& colors, uint16_t key, const std::string& sprite);
};

/// The main reward: a won card, or a won loot box over a touch catcher; it grows in when shown.
class FinishBattleMainRewardBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FinishBattleMainRewardBehaviour>& s);

    void Init(const Database::BattleRatingResultRewardCards& cards);
    /// The box's view by its record's name; nothing shows for a box the table lacks.
    void SetLootBox(uint16_t LootIndex);
    void SetCard(uint16_t index, uint32_t count, LootCardType type);
    void Appear();

    std::string CardPrefab;
    Engine::Ref<Engine::Graphic> RaycastImage;
    float LootBoxScale = 0.5f;
    float ScaleTime = 0.3f;
    Vec3 FinishScale{1};
    Engine::Ease ScaleEase = Engine::Ease::OutBounce;

protected:
    void Awake() override;
};

/// The victories towards the next loot box: a bar of three and the next box's icon. When the battle won a box,
/// the bar fills, the group fades out and the box appears.
class VictoriesBehaviour : public Engine::Behaviour {
public:
    static constexpr uint32_t kVictoriesForBox = 3;

    static void Describe(Engine::Schema<VictoriesBehaviour>& s);

    void Init(bool isBox);
    void Show();
    void DisableObjects();

    Engine::Ref<ProgressBarChangeValueBehaviour> ProgressBar;
    Engine::Ref<RewardViewBehaviour> CurrentBoxView;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    float FadeOutTime = 0.2f;
    Engine::Ref<BattleFinishWindowBehaviour> BattleFinishWindow;
};

}  // namespace Tarvex::Client

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::FinishBattleHeaderBehaviour::GradientColors>
    : PlainFieldCodec<Tarvex::Client::FinishBattleHeaderBehaviour::GradientColors> {
    /// {UpColor: "#RRGGBB", DownColor: "#RRGGBB"}; a missing one stays white.
    static void Read(Tarvex::Client::FinishBattleHeaderBehaviour::GradientColors& value, const ContentNode& node,
                     LoadContext& context);
};
