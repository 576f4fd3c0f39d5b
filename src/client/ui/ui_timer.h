#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/event.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

enum class TimerValueType { d, h, m, s };

/// One cell of a timer: a number that glides towards its target, and a localised unit letter.
class UITimerValueBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<UITimerValueBehaviour>& s);

    /// Font sizes, the unit letter and its rectangle's top offset.
    void Init(float valueFontSize, float valueTypeFontSize, TimerValueType type);
    void SetValue(uint8_t value) { newValue_ = value; }
    uint8_t newValue() const { return newValue_; }
    float currentValue() const { return currentValue_; }
    TimerValueType valueType() const { return valueType_; }
    /// The locale key of a unit's letter.
    static std::string_view LetterKey(TimerValueType type);

    float LerpSpeed = 0.2f;
    Engine::Ref<Engine::Text> ValueText;
    Engine::Ref<Engine::Text> ValueTypeText;

protected:
    void Update() override;

private:
    void ShowNumber(int value);

    TimerValueType valueType_ = TimerValueType::d;
    float currentValue_ = 0;
    uint8_t newValue_ = 0;
    /// The number on the text; -1 before the first.
    int shown_ = -1;
};

/// A remaining time as a row of cells, days to seconds: a countdown to a moment, refreshed twice a second, or a
/// fixed duration. Numbers beyond a type's range are clamped to it (a past moment counts as 0 left).
class UITimerBehaviour : public Engine::Behaviour {
public:
    static constexpr float kRefresh = 0.5f;

    static void Describe(Engine::Schema<UITimerBehaviour>& s);

    /// Counts down to now plus `secondsToOpen`.
    void SetFinishedTime(uint32_t secondsToOpen);
    /// Counts down to `finishTime`; a local moment is turned into UTC first.
    void SetFinishedTime(Engine::UtcTime finishTime, bool isLocal = false);
    void SetStaticTime(uint32_t value, bool narrowed);
    bool IsFinished() const;
    /// Rounded up, at most 65535.
    uint16_t GetSecondsToFinish() const;
    void UpdateTime();
    void Clear();
    /// 0 hides the cell; otherwise the cell shows and glides to `value`.
    void SetValue(TimerValueType type, uint8_t value);
    void DisableValue(TimerValueType type);

    UITimerValueBehaviour* Cell(TimerValueType type) const;
    bool isStatic() const { return isStatic_; }
    bool isNarrowed() const { return isNarrowed_; }
    Engine::UtcTime FinishTime() const { return finishTime_; }

    float ValueFontSize = 58;
    float ValueTypeFontSize = 32;
    uint8_t ShowingItemsCount = 2;
    Engine::Ref<Engine::Object> TimerLayoutRect;
    std::string TimerValueTemplate = "ui/timer_cell";
    Engine::Ref<Engine::Object> ClockIcon;

    Engine::Event<> TimerFinished;
    /// Whole seconds left, rounded up, at each refresh.
    Engine::Event<uint32_t> OnTimerUpdate;

protected:
    void Update() override;

private:
    void AddCell(TimerValueType type, bool shown);
    Engine::TimeSpan Span() const;

    std::map<TimerValueType, Engine::Ref<UITimerValueBehaviour>> values_;
    Engine::UtcTime finishTime_{};
    bool isStatic_ = false;
    bool isNarrowed_ = false;
    TimerValueType narrowedType_ = TimerValueType::s;
    Engine::TimeSpan staticTime_{};
    Engine::RoutineHandle refresh_;
};

}  // namespace Tarvex::Client
