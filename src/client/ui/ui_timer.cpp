/*
 * Shows a time as a row of cells, each a number with a unit letter. Setting a time destroys the
 * old cells, makes new ones from a template and runs UpdateTime, which splits the span into units
 * and gives each cell its target. The cells then glide to their targets in their own Update. A
 * countdown repeats UpdateTime from a routine that Update starts, until the moment has passed and
 * the timer hides itself; a static time is split once.
 */
#include "client/ui/ui_timer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/database/locales.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

// Taken from the clock's own type, so the divisions below follow its resolution, as long as its
// period is one over a whole number.
constexpr int64_t kTicksPerSecond = TimeSpan::period::den;

// Compares in 64 bits before the cast, so nothing wraps: for uint8_t, 300 becomes 255 and -5
// becomes 0.
template <class Integer>
Integer ClampTo(int64_t value) {
    return static_cast<Integer>(std::clamp<int64_t>(value, 0, std::numeric_limits<Integer>::max()));
}

/// Whole seconds of a span, rounded up; a negative span is 0.
int64_t SecondsUp(TimeSpan span) {
    if (span.count() <= 0) return 0;
    // Adding one tick less than a second lifts any started second: 1.2 s gives 2, while exactly 1
    // s stays 1.
    return (span.count() + kTicksPerSecond - 1) / kTicksPerSecond;
}

}  // namespace

// ---- UITimerValueBehaviour ----

void UITimerValueBehaviour::Describe(Schema<UITimerValueBehaviour>& s) {
    s.Field("LerpSpeed", &UITimerValueBehaviour::LerpSpeed);
    s.Field("ValueText", &UITimerValueBehaviour::ValueText);
    s.Field("ValueTypeText", &UITimerValueBehaviour::ValueTypeText);
}

std::string_view UITimerValueBehaviour::LetterKey(TimerValueType type) {
    switch (type) {
        case TimerValueType::h: return "locale:772";
        case TimerValueType::m: return "locale:1471";
        case TimerValueType::s: return "locale:820";
        default: return "locale:769";
    }
}

void UITimerValueBehaviour::Init(float valueFontSize, float valueTypeFontSize, TimerValueType type) {
    valueType_ = type;
    if (ValueText) ValueText->fontSize = valueFontSize;
    if (ValueTypeText) {
        ValueTypeText->fontSize = valueTypeFontSize;
        ValueTypeText->SetText(Database::Locales::Get(LetterKey(type)));
        // The letter's offset down from the cell's top lines it up with the number's baseline.
        if (RectTransform* rect = ValueTypeText->transform().rect()) {
            // With sizes 58 and 32 and an authored y of -5 this gives -(13 + 32 - 5) = -40. The
            // result depends on the old offset, so Init must run once per cell, as AddCell does on
            // a fresh one; a second run would move the letter again.
            const float previousTop = -rect->anchoredPosition.y;
            rect->anchoredPosition.y = -((valueFontSize - valueTypeFontSize) / 2 + valueTypeFontSize - previousTop);
        }
    }
}

void UITimerValueBehaviour::ShowNumber(int value) {
    // Spares the text a rebuild on frames where the number stays. The start value -1 is no
    // possible target, so a first 0 is still written.
    if (value == shown_) return;
    shown_ = value;
    if (ValueText) ValueText->SetText(std::to_string(value));
}

// Moves a fixed share of the remaining way each frame, so the pace follows the frame rate. Going
// from 12 to 10 at 0.2, the value runs 11.6, 11.28, 11.02, 10.82; the last truncates to 10, so the
// cell shows 10 where rounding would give 11. The value keeps its fraction, and the next glide
// starts from there.
void UITimerValueBehaviour::Update() {
    // Where the glide stops, the cell shows its target, not the rounding of where it stopped.
    if (newValue_ == Truncate<int>(currentValue_)) {
        ShowNumber(newValue_);
        return;
    }
    const float before = currentValue_;
    currentValue_ += (newValue_ - currentValue_) * LerpSpeed;
    // A step too small to change the number ends the glide at its target.
    if (currentValue_ == before) currentValue_ = newValue_;
    ShowNumber(newValue_ == Truncate<int>(currentValue_) ? newValue_ : RoundToInt<int>(currentValue_));
}

// ---- UITimerBehaviour ----

void UITimerBehaviour::Describe(Schema<UITimerBehaviour>& s) {
    s.Field("ValueFontSize", &UITimerBehaviour::ValueFontSize);
    s.Field("ValueTypeFontSize", &UITimerBehaviour::ValueTypeFontSize);
    s.Field("ShowingItemsCount", &UITimerBehaviour::ShowingItemsCount);
    s.Field("TimerLayoutRect", &UITimerBehaviour::TimerLayoutRect);
    s.Field("TimerValueTemplate", &UITimerBehaviour::TimerValueTemplate);
    s.Field("ClockIcon", &UITimerBehaviour::ClockIcon);
}

// Null for a unit without a cell, which is normal for a static time; SetValue and DisableValue
// then do nothing.
UITimerValueBehaviour* UITimerBehaviour::Cell(TimerValueType type) const {
    const auto found = values_.find(type);
    return found != values_.end() ? found->second.Get() : nullptr;
}

// Call it after Clear: a second cell of the same unit would replace the first in the map and leave
// that one in the row, out of reach.
void UITimerBehaviour::AddCell(TimerValueType type, bool shown) {
    Object& row = TimerLayoutRect ? *TimerLayoutRect : object();
    Ref<Object> made = runtime().templates().Instantiate(TimerValueTemplate, &row);
    Ref<UITimerValueBehaviour> cell = made->Get<UITimerValueBehaviour>();
    if (!cell)
        throw std::invalid_argument(
            fmt::format("the timer cell '{}' has no UITimerValueBehaviour", TimerValueTemplate));
    cell->Init(ValueFontSize, ValueTypeFontSize, type);
    made->SetActive(shown);
    values_[type] = cell;
}

void UITimerBehaviour::Clear() {
    for (auto& [type, cell] : values_) {
        if (cell) DestroyNow(cell->object());
    }
    values_.clear();
}

void UITimerBehaviour::SetFinishedTime(uint32_t secondsToOpen) {
    // Widened before multiplying, since the tick count of a 32-bit number of seconds can exceed 32
    // bits.
    SetFinishedTime(runtime().clock().UtcNow() + TimeSpan(int64_t{secondsToOpen} * kTicksPerSecond));
}

// A running refresh may go on, because UpdateTime reads the mode and the moment afresh each time.
// Both flags must be set before UpdateTime, as they choose the span and the layout. A local 15:00
// at an offset of +3 hours becomes 12:00 UTC.
void UITimerBehaviour::SetFinishedTime(UtcTime finishTime, bool isLocal) {
    Clear();
    isStatic_ = false;
    isNarrowed_ = false;
    finishTime_ = isLocal ? finishTime - runtime().clock().UtcOffset() : finishTime;
    // A countdown may come to need any unit, so all four cells exist from the start, hidden until
    // UpdateTime shows them.
    for (TimerValueType type : {TimerValueType::d, TimerValueType::h, TimerValueType::m, TimerValueType::s})
        AddCell(type, false);
    UpdateTime();
    object().SetActive(true);
}

void UITimerBehaviour::SetStaticTime(uint32_t value, bool narrowed) {
    refresh_.Stop();
    staticTime_ = TimeSpan(int64_t{value} * kTicksPerSecond);
    Clear();
    isStatic_ = true;
    isNarrowed_ = narrowed;
    if (narrowed) {
        // Keeps the number to two digits below the day unit: 5999 s is 99 minutes, 6000 s is 1
        // hour, and 360000 s is 4 days.
        narrowedType_ = value < 60           ? TimerValueType::s
                        : value < 100 * 60   ? TimerValueType::m
                        : value < 100 * 3600 ? TimerValueType::h
                                             : TimerValueType::d;
        AddCell(narrowedType_, true);
    } else {
        // The order must match TimerValueType, whose values index the array. 90000 s splits into
        // 1, 1, 0, 0 and gets a day and an hour cell only.
        const uint32_t parts[] = {value / 86400, value / 3600 % 24, value / 60 % 60, value % 60};
        for (TimerValueType type : {TimerValueType::d, TimerValueType::h, TimerValueType::m, TimerValueType::s}) {
            if (parts[static_cast<int>(type)] != 0) AddCell(type, true);
        }
    }
    UpdateTime();
    object().SetActive(true);
}

TimeSpan UITimerBehaviour::Span() const { return isStatic_ ? staticTime_ : finishTime_ - runtime().clock().UtcNow(); }

// At the exact finish moment the timer still counts as running.
bool UITimerBehaviour::IsFinished() const { return runtime().clock().UtcNow() > finishTime_; }

uint16_t UITimerBehaviour::GetSecondsToFinish() const {
    return ClampTo<uint16_t>(SecondsUp(finishTime_ - runtime().clock().UtcNow()));
}

void UITimerBehaviour::SetValue(TimerValueType type, uint8_t value) {
    UITimerValueBehaviour* cell = Cell(type);
    if (!cell) return;
    // Returns before the target changes, so a hidden cell keeps its last one.
    if (value == 0) {
        cell->object().SetActive(false);
        return;
    }
    cell->object().SetActive(true);
    cell->SetValue(value);
}

void UITimerBehaviour::DisableValue(TimerValueType type) {
    if (UITimerValueBehaviour* cell = Cell(type)) cell->object().SetActive(false);
}

void UITimerBehaviour::UpdateTime() {
    const TimeSpan span = Span();
    const int64_t total = SecondsUp(span);
    // Listeners get seconds rounded up, the cells rounded down: with 59.4 s left the event carries
    // 60 and the cell shows 59.
    OnTimerUpdate.Invoke(ClampTo<uint32_t>(total));
    const int64_t whole = std::max<int64_t>(span.count(), 0) / kTicksPerSecond;
    if (isStatic_ && isNarrowed_) {
        const int64_t divisor = narrowedType_ == TimerValueType::s   ? 1
                                : narrowedType_ == TimerValueType::m ? 60
                                : narrowedType_ == TimerValueType::h ? 3600
                                                                     : 86400;
        SetValue(narrowedType_, ClampTo<uint8_t>(whole / divisor));
        return;
    }
    const int64_t days = whole / 86400;
    const int64_t parts[] = {whole / 3600 % 24, whole / 60 % 60, whole % 60};
    int used = 0;
    // Days show whatever ShowingItemsCount says, and take the first place.
    if (days > 0) {
        SetValue(TimerValueType::d, ClampTo<uint8_t>(days));
        used = 1;
    } else {
        DisableValue(TimerValueType::d);
    }
    const TimerValueType units[] = {TimerValueType::h, TimerValueType::m, TimerValueType::s};
    for (int i = 0; i < 3; ++i) {
        // Leading zeros are passed over, but after the first used unit a zero takes a place too.
        // With two places, 3605 s gives hour 1, then minute 0, which SetValue hides; the seconds
        // find no place left.
        if ((parts[i] > 0 || used > 0) && used < ShowingItemsCount) {
            SetValue(units[i], static_cast<uint8_t>(parts[i]));
            ++used;
        } else {
            DisableValue(units[i]);
        }
    }
}

void UITimerBehaviour::Update() {
    // Must come first: SetStaticTime leaves finishTime_ alone, so IsFinished would judge a moment
    // that has nothing to do with the shown duration.
    if (isStatic_) return;
    if (IsFinished()) {
        TimerFinished.Invoke();
        refresh_.Stop();
        refresh_ = {};
        object().SetActive(false);
        return;
    }
    // Checked each frame, so a countdown set after a finish or a static time gets its refresh
    // again.
    if (!refresh_.IsRunning()) refresh_ = InvokeRepeating(0, kRefresh, [this] { UpdateTime(); });
}

}  // namespace Tarvex::Client
