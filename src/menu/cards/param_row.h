#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/tarvex_button.h"
#include "client/ui/window_manager.h"
#include "data/database/records.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/curve.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "menu/cards/card_params.h"

namespace Tarvex::Client {

class HeroStatsBarsConfig;

/// Marks, inside a parameter row, the text that shows the value.
class ValueParamTextDefiner : public Engine::Behaviour {};
/// Marks, inside a parameter row, the text that shows the increase.
class AdditionalValueParamTextDefiner : public Engine::Behaviour {};

/// What a window whose rows rate a hero offers them: the hero they show.
class HeroParamsSource {
public:
    virtual ~HeroParamsSource() = default;
    virtual uint16_t ChosenHero() const = 0;
};

/// One row description of a row template.
struct UnitParamData {
    UnitParamType type = UnitParamType::HP;
    /// Locale keys of the short and the long title.
    std::string Title, Description;
    uint8_t AfterCommaCount = 0;
    bool isProgressable = false;
    std::string Icon;
    /// Locale key of the unit after the value; empty for none.
    std::string ending;
    std::string prefix;

    /// The per-level growth: health's for HP, damage's for every other type.
    float ProgressPercent() const;
};

/// The segmented bar of a hero row: from 2 to 6 sections that fill and gain their separators one by one.
class HeroParamBarController : public Engine::Behaviour {
public:
    static constexpr int32_t _maxBarSectionsCount = 6;
    enum ColorsNum : uint8_t { Green = 0, Orange = 1, Yellow = 2, Blue = 3 };

    static void Describe(Engine::Schema<HeroParamBarController>& s);

    void SetUpBar(UnitParamType type, int32_t barsCount);
    void SetBarColor(UnitParamType type);
    void StopCoroutines();

    Engine::Ref<Engine::Transform> barHolderRect;
    Engine::Ref<Engine::Transform> imageBarRect;
    Engine::Ref<Engine::UiImage> imageBar;
    std::vector<std::string> barColors;
    std::vector<Engine::Ref<Engine::Object>> separators;
    float delayBeforeAnim = 0;
    float timeToAnim = 0.4f;
    Engine::Curve curve;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// The frame's width and a little more, measured once the frame has a size.
    float BarMaxWidth();
    Engine::Routine Show();
    Engine::Routine ShowSeparators();
    void SetFillWidth(float width);

    Engine::RoutineHandle corout_1, corout_2;
    int32_t _currentBarSectionsCount = 0;
    float _barMaxWidth = 0;
};

/// Switches a row between its numbers view and its bars view.
class HeroParamsChanger : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroParamsChanger>& s) {
        s.Field("textRect", &HeroParamsChanger::textRect);
        s.Field("barsRect", &HeroParamsChanger::barsRect);
        s.Operation("ChangeProgressBarView", &HeroParamsChanger::ChangeProgressBarView);
    }
    void ChangeProgressBarView();

    Engine::Ref<Engine::Object> textRect, barsRect;
};

/// One characteristic of a hero or a unit: icon, title, value with prefix and unit, an additional word, the growth
/// to the next level and, for heroes, a bar.
class HeroParamBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<HeroParamBehaviour>& s);

    void UpdateParamView(UnitParamType type);
    /// The first entry of that type; the first entry for a type the list lacks, a default one for an empty list.
    const UnitParamData& GetData(UnitParamType type) const;
    UnitParamType GetType() const { return data.type; }
    void SetValue(float value, bool PlayerHas, float plus);
    void SetStringValue(const std::string& text);
    void SetAdditionalValue(const std::string& text);
    void SetPlusValue(float amount);
    void SetDefaultValue();
    void ResetParam();
    void CloseInfoButtom();
    void ShowBack(bool shown);
    void ChangeBarView();
    float GetLvlValue() const { return value; }
    float GetPlusLvlValue() const { return plusValue; }
    float GetNextLvlValue() const;
    float GetDifferenceValue() const;
    float GetNextNextLvlValue() const;
    float GetNextDifferenceValue() const;
    void LerpParamValue();
    void OnInfoButtonClick();
    /// Sections for a value against the configured bounds of the row's type: 2 to 6, and 2 for equal bounds.
    int32_t BarsNumberCounter(float v) const;
    void SetOffenceDeffence();

    Engine::Ref<Engine::Text> Title, ValuePrefix, Value, AdditionalValue, PlusValue;
    Engine::Ref<Engine::UiImage> Icon;
    Engine::Ref<TarvexButton> InfoButton;
    Engine::Ref<Engine::Object> back;
    bool ShortTitle = true;
    float SlowAttackBound = 0, AttackBound = 0;
    Engine::Ref<HeroParamBarController> heroParamBarController;
    /// The bar bounds; the hero window gives them to its rows.
    const HeroStatsBarsConfig* heroStatsBarsConfig = nullptr;
    Engine::Ref<HeroParamsChanger> heroParamsChanger;
    /// Set by the hero window on each of its rows; empty on card rows.
    Engine::Ref<WindowBehaviour> heroWindowBehaviour;
    /// Chosen before any UpdateParamView: the first entry of the list.
    UnitParamData data;
    std::vector<UnitParamData> data_list;
    float value = 0, lastValue = 0, lastPlusValue = 0, plusValue = 0;
    Database::MinionOffence minionOffence{};
    Database::MinionDefence minionDefence{};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine CountText(Engine::Ref<Engine::Text> text, int32_t from, int32_t to);
};

}  // namespace Tarvex::Client

template <>
struct Tarvex::Engine::FieldCodec<Tarvex::Client::UnitParamData> : PlainFieldCodec<Tarvex::Client::UnitParamData> {
    /// {type: HP, Title: "locale:1", Description: "locale:2", AfterCommaCount: 0, isProgressable: true,
    ///  Icon: params/hp, ending: "", prefix: ""}
    static void Read(Tarvex::Client::UnitParamData& value, const ContentNode& node, LoadContext& context);
};
