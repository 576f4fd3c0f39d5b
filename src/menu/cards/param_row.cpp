/*
 * Fills one parameter row and animates the sectioned bar beside its number. UpdateParamView picks
 * the row's entry from data_list and SetValue formats by that entry, so the type has to be set
 * before the value. SetValue also keeps the old and new numbers for the next-level getters and for
 * LerpParamValue, then has SetOffenceDeffence rate the chosen hero's stats into a section count
 * for the bar. The bar controller stores that count and plays it with two coroutines, one for the
 * fill and one for the separators.
 */
#include "menu/cards/param_row.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "client/app/settings_assets.h"
#include "client/ui/tarvex_helpers.h"
#include "data/battle/unit_stats.h"
#include "data/database/components.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "data/database/unit_tables.h"
#include "engine/core/enum_names.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/ui/ui_system.h"
#include "menu/cards/card_window.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float RoundEven(float value) { return std::nearbyint(value); }

/// The decimal text of a value cut to `decimals`: no trailing zeros, no point for a whole number.
std::string NiceText(float value, uint8_t decimals) {
    const float nice = TarvexHelpers::GetNiceValue(value, decimals);
    std::string text = fmt::format("{:.{}f}", nice, decimals);
    // Zeros are stripped only after a point is found; otherwise "100" would shrink to "1". With
    // two decimals, "1.50" becomes "1.5", and "2.00" becomes "2." and then loses its point.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

/// The locale key's text; an empty key is empty text.
std::string Localised(const std::string& key) { return key.empty() ? std::string() : Database::Locales::Get(key); }

}  // namespace

// The growth per level in percent, which is why callers divide by 100. Every type other than HP
// takes the damage growth.
float UnitParamData::ProgressPercent() const {
    const auto minions = Database::Settings::Get<Database::BaseBattleSettings>().minions;
    return type == UnitParamType::HP ? minions.health : minions.damage;
}

// ---- HeroParamBarController ----

void HeroParamBarController::Describe(Schema<HeroParamBarController>& s) {
    s.Field("barHolderRect", &HeroParamBarController::barHolderRect);
    s.Field("imageBarRect", &HeroParamBarController::imageBarRect);
    s.Field("imageBar", &HeroParamBarController::imageBar);
    s.Field("barColors", &HeroParamBarController::barColors);
    s.Field("separators", &HeroParamBarController::separators);
    s.Field("delayBeforeAnim", &HeroParamBarController::delayBeforeAnim);
    s.Field("timeToAnim", &HeroParamBarController::timeToAnim);
    s.Field("curve", &HeroParamBarController::curve);
}

// Show animates from the width it finds, so the first run grows from an empty bar.
void HeroParamBarController::Awake() { SetFillWidth(0); }

// Measured once: a positive width is kept for good, while zero is measured again on the next call.
float HeroParamBarController::BarMaxWidth() {
    if (_barMaxWidth > 0 || !barHolderRect || !barHolderRect->rect()) return _barMaxWidth;
    // A bar made this frame has not been laid out yet: its frame would measure nothing and the bar never fill.
    if (barHolderRect->rect()->size().x <= 0) {
        if (UiSystem* ui = UiSystem::Of(runtime())) ui->LayoutNow();
    }
    // Show applies the same factor to its own measurement. The two must stay equal, or the full
    // width would depend on which of them ran first.
    _barMaxWidth = barHolderRect->rect()->size().x * 1.0175f;
    return _barMaxWidth;
}

// Plays the stored count, which may have been set while the bar was hidden.
void HeroParamBarController::OnEnable() {
    StopCoroutines();
    StartRoutine(Show());
}

void HeroParamBarController::SetFillWidth(float width) {
    if (imageBarRect && imageBarRect->rect()) imageBarRect->rect()->sizeDelta.x = width;
}

void HeroParamBarController::SetUpBar(UnitParamType type, int32_t barsCount) {
    _currentBarSectionsCount = barsCount;
    SetBarColor(type);
    // A hidden bar only stores its count and colour here; OnEnable plays them once it is shown.
    if (barHolderRect && barHolderRect->object().activeInHierarchy()) {
        StopCoroutines();
        corout_1 = StartRoutine(Show());
    }
}

// A type without a colour of its own leaves the sprite as it is.
void HeroParamBarController::SetBarColor(UnitParamType type) {
    ColorsNum colour{};
    switch (type) {
        case UnitParamType::HP: colour = Green; break;
        case UnitParamType::DMG: colour = Orange; break;
        case UnitParamType::AttackSpeed: colour = Yellow; break;
        case UnitParamType::AttackType: colour = Blue; break;
        default: return;
    }
    if (imageBar && colour < barColors.size()) imageBar->sprite = barColors[colour];
}

// ShowSeparators runs as a routine of its own, so it needs its own handle to be stopped along with
// the fill.
void HeroParamBarController::StopCoroutines() {
    corout_1.Stop();
    corout_2.Stop();
    corout_1 = {};
    corout_2 = {};
}

Routine HeroParamBarController::Show() {
    // A bar first shown before the canvas laid it out takes its width from its own size.
    if (_barMaxWidth == 0 && barHolderRect && barHolderRect->rect()) {
        _barMaxWidth = barHolderRect->rect()->sizeDelta.x * 1.0175f;
    }
    corout_2 = StartRoutine(ShowSeparators());
    // Starting from the present width lets an interrupted animation go on from where it stopped
    // instead of jumping back.
    const float start = imageBarRect && imageBarRect->rect() ? imageBarRect->rect()->sizeDelta.x : 0;
    // One section's width times the count, so a count of 0 empties the bar.
    const float final = BarMaxWidth() / _maxBarSectionsCount * static_cast<float>(_currentBarSectionsCount);
    // With timeToAnim at 0 the body never runs, so there is no division by zero and the final
    // width is set at once.
    for (float elapsed = 0; elapsed < timeToAnim; elapsed += time().delta) {
        SetFillWidth(start + (final - start) * curve.Evaluate(elapsed / timeToAnim));
        co_await NextFrame();
    }
    // The last frame of the loop falls short of the end, so the exact width is set here.
    SetFillWidth(final);
}

Routine HeroParamBarController::ShowSeparators() {
    const int32_t count = _currentBarSectionsCount;
    for (int32_t i = static_cast<int32_t>(separators.size()) - 1; i >= 0; --i) {
        const Ref<Object>& separator = separators[static_cast<size_t>(i)];
        // A bar of n sections has n - 1 dividers between them. With 5 separators and a count of 4,
        // indices 4 and 3 are hidden at once, then 2, 1 and 0 appear a quarter of timeToAnim
        // apart.
        if (i >= count - 1) {
            if (separator) separator->SetActive(false);
            continue;
        }
        co_await Seconds(count > 0 ? timeToAnim / static_cast<float>(count) : 0);
        if (separator) separator->SetActive(true);
    }
}

void HeroParamsChanger::ChangeProgressBarView() {
    // Both states are read before either changes, so switching one object can't affect the reading
    // of the other. Each flips by itself: they swap only if exactly one was showing.
    const bool text = textRect && textRect->activeInHierarchy();
    const bool bars = barsRect && barsRect->activeInHierarchy();
    if (textRect) textRect->SetActive(!text);
    if (barsRect) barsRect->SetActive(!bars);
}

// ---- HeroParamBehaviour ----

void HeroParamBehaviour::Describe(Schema<HeroParamBehaviour>& s) {
    s.Field("Title", &HeroParamBehaviour::Title);
    s.Field("ValuePrefix", &HeroParamBehaviour::ValuePrefix);
    s.Field("Value", &HeroParamBehaviour::Value);
    s.Field("AdditionalValue", &HeroParamBehaviour::AdditionalValue);
    s.Field("PlusValue", &HeroParamBehaviour::PlusValue);
    s.Field("Icon", &HeroParamBehaviour::Icon);
    s.Field("InfoButton", &HeroParamBehaviour::InfoButton);
    s.Field("back", &HeroParamBehaviour::back);
    s.Field("ShortTitle", &HeroParamBehaviour::ShortTitle);
    s.Field("SlowAttackBound", &HeroParamBehaviour::SlowAttackBound);
    s.Field("AttackBound", &HeroParamBehaviour::AttackBound);
    s.Field("heroParamBarController", &HeroParamBehaviour::heroParamBarController);
    s.Field("heroParamsChanger", &HeroParamBehaviour::heroParamsChanger);
    s.Field("data_list", &HeroParamBehaviour::data_list);
    s.Operation("OnInfoButtonClick", &HeroParamBehaviour::OnInfoButtonClick);
    s.Operation("ChangeBarView", &HeroParamBehaviour::ChangeBarView);
}

void HeroParamBehaviour::Awake() {
    // Gives the row an entry to format with until UpdateParamView chooses one.
    data = GetData(UnitParamType::HP);
    if (InfoButton) InfoButton->SuccessClickEvent.Add(*this, [this] { OnInfoButtonClick(); });
}

void HeroParamBehaviour::OnDestroy() {
    // The handler captures this row, so it must not outlive it.
    if (InfoButton) InfoButton->SuccessClickEvent.Remove(*this);
}

// An unlisted type falls back to the first entry, so the returned type can differ from the one
// asked for. The empty entry is static because a reference to it is returned.
const UnitParamData& HeroParamBehaviour::GetData(UnitParamType type) const {
    static const UnitParamData kNone{};
    const auto found = std::ranges::find(data_list, type, &UnitParamData::type);
    if (found != data_list.end()) return *found;
    return data_list.empty() ? kNone : data_list.front();
}

void HeroParamBehaviour::UpdateParamView(UnitParamType type) {
    data = GetData(type);
    if (Icon) Icon->sprite = data.Icon;
    if (Title) Title->SetText(Localised(ShortTitle ? data.Title : data.Description));
}

// The meaning of the number depends on the row's type: an entity index for Summon, a bit mask of
// layers for Targets, otherwise a plain amount. An unknown entity leaves the text empty.
void HeroParamBehaviour::SetValue(float newValue, bool PlayerHas, float plus) {
    std::string text;
    if (data.type == UnitParamType::Summon) {
        const auto index = static_cast<uint16_t>(newValue);
        if (Database::Entities::Instance().Find(index)) {
            text = Database::Locales::Get(fmt::format("entities:{}:title", index));
            if (InfoButton) InfoButton->object().SetActive(true);
        }
    } else if (data.type == UnitParamType::Targets) {
        const int32_t mask = static_cast<int32_t>(newValue);
        for (const auto layer :
             {Database::MinionLayerType::None, Database::MinionLayerType::Hero, Database::MinionLayerType::Ground,
              Database::MinionLayerType::Fly, Database::MinionLayerType::Building}) {
            // The words follow the order of the list above, and each brings its own leading space.
            if (mask & static_cast<int32_t>(layer)) text += " " + CardWindowDataBehaviour::GetTargetTypeLocales(layer);
        }
    } else {
        // The ending is a locale key, while the prefix below is shown as written.
        text = NiceText(newValue, data.AfterCommaCount) + Localised(data.ending);
    }
    if (Value) Value->SetText(text);
    if (!data.prefix.empty() && ValuePrefix) {
        ValuePrefix->SetText(data.prefix);
        ValuePrefix->object().SetActive(true);
    }
    if (data.isProgressable && PlayerHas) {
        // `plus` is the next level's total, not the gain. With a value of 200, a total of 220
        // shows +20; with no larger total given, a growth of 10 percent also gives 20.
        const float amount = plus > 0 && plus > newValue ? plus - newValue : data.ProgressPercent() * newValue / 100;
        lastPlusValue = amount;
        SetPlusValue(amount);
    }
    // The old number must be saved before it is overwritten, since LerpParamValue counts from it.
    // Setting the same number twice leaves nothing to count.
    lastValue = value;
    value = newValue;
    plusValue = plus;
    SetOffenceDeffence();
}

// Changes the text only; the stored numbers behind the getters stay as SetValue left them.
void HeroParamBehaviour::SetStringValue(const std::string& text) {
    if (Value) Value->SetText(text);
}

void HeroParamBehaviour::SetAdditionalValue(const std::string& text) {
    if (!AdditionalValue) return;
    AdditionalValue->object().SetActive(true);
    AdditionalValue->SetText(text);
}

void HeroParamBehaviour::SetPlusValue(float amount) {
    if (!PlusValue) return;
    PlusValue->SetText("+" + NiceText(amount, data.AfterCommaCount));
    PlusValue->object().SetActive(true);
}

// Zeroing the value also makes the next SetValue record 0 as the old number, so LerpParamValue
// then skips its count.
void HeroParamBehaviour::SetDefaultValue() {
    value = 0;
    plusValue = 0;
    if (PlusValue) PlusValue->object().SetActive(false);
}

// Hides the extra texts but keeps the stored numbers, unlike SetDefaultValue.
void HeroParamBehaviour::ResetParam() {
    if (AdditionalValue) AdditionalValue->object().SetActive(false);
    if (PlusValue) PlusValue->object().SetActive(false);
}

void HeroParamBehaviour::CloseInfoButtom() {
    if (InfoButton) InfoButton->object().SetActive(false);
}

void HeroParamBehaviour::ShowBack(bool shown) {
    if (back) back->SetActive(shown);
}

void HeroParamBehaviour::ChangeBarView() {
    if (heroParamsChanger) heroParamsChanger->ChangeProgressBarView();
}

// The rounded value plus its growth: 100 at 10 percent gives 110.
float HeroParamBehaviour::GetNextLvlValue() const {
    return RoundEven(value) + TarvexHelpers::GetNiceValue(value * data.ProgressPercent() / 100, data.AfterCommaCount);
}

float HeroParamBehaviour::GetDifferenceValue() const { return RoundEven(GetNextLvlValue() - value); }

// Growth compounds on the next level's number: from 100 at 10 percent, next is 110 and this gives
// 121, so GetNextDifferenceValue is 11 where GetDifferenceValue is 10.
float HeroParamBehaviour::GetNextNextLvlValue() const {
    const float next = value + GetDifferenceValue();
    return RoundEven(next) + TarvexHelpers::GetNiceValue(next * data.ProgressPercent() / 100, data.AfterCommaCount);
}

float HeroParamBehaviour::GetNextDifferenceValue() const {
    return RoundEven(GetNextNextLvlValue() - GetNextLvlValue());
}

void HeroParamBehaviour::LerpParamValue() {
    // Without a positive earlier number there is nothing to count from.
    if (lastValue <= 0 || !object().activeInHierarchy()) return;
    StartRoutine(CountText(Value, static_cast<int32_t>(lastValue), static_cast<int32_t>(value)));
    StartRoutine(CountText(PlusValue, static_cast<int32_t>(lastPlusValue), 0));
}

Routine HeroParamBehaviour::CountText(Ref<Text> text, int32_t from, int32_t to) {
    constexpr float kDuration = 1.0f;
    for (float elapsed = 0; elapsed < kDuration; elapsed += time().delta) {
        const float shown = static_cast<float>(from) + static_cast<float>(to - from) * (elapsed / kDuration);
        if (text) text->SetText(std::to_string(static_cast<int32_t>(shown)));
        co_await NextFrame();
    }
    // A count down to 0 ends by showing its starting number again, so the plus text returns to its
    // amount after running out.
    if (text) text->SetText(std::to_string(to > 0 ? to : from));
}

void HeroParamBehaviour::OnInfoButtonClick() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager) return;
    // The unit's level comes from the card window, so the pop-up opens only while that is the
    // current window.
    auto* cardWindow = dynamic_cast<CardWindowBehaviour*>(manager->CurrentWindow());
    if (!cardWindow) return;
    WindowBehaviour* miniWindow = WindowManager::kCardParameterWindow < manager->Windows.size()
                                      ? manager->Windows[WindowManager::kCardParameterWindow].Get()
                                      : nullptr;
    if (!miniWindow) return;
    const UiSystem* ui = UiSystem::Of(runtime());
    const Input* input = ui ? ui->input() : nullptr;
    Vec2 at = input ? input->mousePosition() : Vec2(0);
    // A touch takes precedence over the mouse position; with no input the height stays 0.
    if (input && !input->touches().empty()) at = input->touches().front().position;
    // Settings travel as text. On a Summon row the value is the entity index, so 42 is passed as
    // "42".
    const std::map<std::string, std::string> settings{
        {"index", std::to_string(static_cast<int32_t>(value))},
        {"level", std::to_string(cardWindow->ClickedCardLevel())},
        {"y", std::to_string(at.y)},
    };
    manager->OpenWindow(*miniWindow, settings);
}

int32_t HeroParamBehaviour::BarsNumberCounter(float v) const {
    const auto type = static_cast<int32_t>(data.type);
    const float min = heroStatsBarsConfig ? heroStatsBarsConfig->GetMinVal(type) : 0;
    const float max = heroStatsBarsConfig ? heroStatsBarsConfig->GetMaxVal(type) : 0;
    // Equal bounds rate nothing: the fewest sections rather than a division by zero.
    if (max == min) return 2;
    // With bounds 100 and 500, 300 gives 3, 301 rounds up to 4 and 500 gives 5. The clamp raises
    // the minimum's 1 to 2 and holds values far above the maximum at 6.
    return std::clamp(static_cast<int32_t>(std::ceil((v - min) / (max - min) * 4 + 1)), 2, 6);
}

// The rating comes from the chosen hero's minion, not from the number given to SetValue. A row
// whose window is no HeroParamsSource leaves its bar untouched.
void HeroParamBehaviour::SetOffenceDeffence() {
    const auto* source = dynamic_cast<const HeroParamsSource*>(heroWindowBehaviour.Get());
    if (!source) return;
    const Database::BinaryHero* hero = Database::Heroes::Instance().Find(source->ChosenHero());
    if (!hero) return;
    if (Database::Entities::Instance().Find(hero->minion)) {
        auto& components = Database::Components::Instance();
        if (auto offence = components.Get<Database::MinionOffence>().Find(hero->minion)) minionOffence = *offence;
        if (auto defence = components.Get<Database::MinionDefence>().Find(hero->minion)) minionDefence = *defence;
    }
    const auto minions = Database::Settings::Get<Database::BaseBattleSettings>().minions;
    int32_t sections = 0;
    switch (data.type) {
        case UnitParamType::HP:
            sections = BarsNumberCounter(Database::_health(minionDefence, minions.health, 1));
            break;
        case UnitParamType::DMG:
            sections = BarsNumberCounter(Database::_damage(minionOffence, minions.damage, 1, 100));
            break;
        case UnitParamType::AttackType: sections = BarsNumberCounter(minionOffence.radius); break;
        case UnitParamType::AttackSpeed: {
            const auto type = static_cast<int32_t>(data.type);
            const float min = heroStatsBarsConfig ? heroStatsBarsConfig->GetMinVal(type) : 0;
            const float max = heroStatsBarsConfig ? heroStatsBarsConfig->GetMaxVal(type) : 0;
            const float duration = static_cast<float>(minionOffence.duration);
            // Both differences are negated, so the scale is that of BarsNumberCounter. Shorter
            // durations rate higher only when the configured minimum is the larger bound: with
            // 2000 and 1000, a duration of 1500 gives 3 and 1000 gives 5.
            sections = min == max
                           ? 2
                           : std::clamp(static_cast<int32_t>(std::ceil((min - duration) / (min - max) * 4 + 1)), 2, 6);
            break;
        }
        default: break;
    }
    // Types not rated above pass 0 sections, which empties the bar and hides its separators.
    if (heroParamBarController) heroParamBarController->SetUpBar(data.type, sections);
}

}  // namespace Tarvex::Client

void Tarvex::Engine::FieldCodec<Tarvex::Client::UnitParamData>::Read(Tarvex::Client::UnitParamData& value,
                                                                     const ContentNode& node, LoadContext&) {
    // A new key has to be added to this list as well as read below.
    node.AllowKeys({"type", "Title", "Description", "AfterCommaCount", "isProgressable", "Icon", "ending", "prefix"});
    value.type = ReadEnum<Tarvex::Client::UnitParamType>(node["type"]);
    // An absent text key reads as empty, which the row shows as no text.
    const auto text = [&](std::string_view key) {
        const ContentNode* found = node.Find(key);
        return found ? found->AsString() : std::string();
    };
    value.Title = text("Title");
    value.Description = text("Description");
    value.Icon = text("Icon");
    value.ending = text("ending");
    value.prefix = text("prefix");
    // When absent, this and isProgressable keep the value the entry already had.
    if (const ContentNode* decimals = node.Find("AfterCommaCount")) value.AfterCommaCount = decimals->AsInt<uint8_t>();
    if (const ContentNode* progress = node.Find("isProgressable")) value.isProgressable = progress->AsBool();
}
