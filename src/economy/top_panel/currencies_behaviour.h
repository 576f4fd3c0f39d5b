#pragma once

#include <cstdint>

#include "client/ui/layout_widgets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "widgets/change_value.h"

namespace Tarvex::Client {

/// The soft and hard currency counters of the top panel with their plus buttons, which open the shop's bank.
class CurrenciesBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CurrenciesBehaviour>& s);

    /// The stock's counts, hard first; nothing without a profile mirror.
    void UpdateValue();
    void SetSoft(int32_t value);
    void SetHard(int32_t value);
    void EnableSoft(bool v) { Fade(Soft.Get(), v); }
    void EnableHard(bool v) { Fade(Hard.Get(), v); }
    void EnablePlusButtons(bool v);
    void OnSoftPlusButtonClick();
    void OnHardPlusButtonClick();

    Engine::Ref<ChangeValueBehaviour> Soft, Hard;
    Engine::Ref<Engine::Object> SoftPlusButton, HardPlusButton;

private:
    static void Fade(ChangeValueBehaviour* counter, bool shown);
};

/// A fixed currency amount, digit-grouped.
class CurrencyBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CurrencyBehaviour>& s) {
        s.Field("text", &CurrencyBehaviour::text);
        s.Field("Icon", &CurrencyBehaviour::Icon);
    }
    void SetValue(int32_t value);

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Graphic> Icon;
};

}  // namespace Tarvex::Client
