/*
 * Copies the soft and hard counts from the profile's stock into two animated or plain counters,
 * and turns clicks on the plus buttons into shop openings. UpdateValue pulls both counts at once,
 * while the setters push a single number. Visibility is separate from the values: counters fade,
 * plus buttons are switched active or inactive.
 */
#include "economy/top_panel/currencies_behaviour.h"

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "client/ui/tarvex_helpers.h"
#include "engine/scene/object.h"
#include "widgets/menu_windows.h"

namespace Tarvex::Client {

using namespace Engine;

void CurrenciesBehaviour::Describe(Schema<CurrenciesBehaviour>& s) {
    s.Field("Soft", &CurrenciesBehaviour::Soft);
    s.Field("Hard", &CurrenciesBehaviour::Hard);
    s.Field("SoftPlusButton", &CurrenciesBehaviour::SoftPlusButton);
    s.Field("HardPlusButton", &CurrenciesBehaviour::HardPlusButton);
    s.Operation("OnSoftPlusButtonClick", &CurrenciesBehaviour::OnSoftPlusButtonClick);
    s.Operation("OnHardPlusButtonClick", &CurrenciesBehaviour::OnHardPlusButtonClick);
}

void CurrenciesBehaviour::UpdateValue() {
    ClientWorld* world = ClientWorld::Instance();
    if (!world) return;
    const PlayerStock& stock = world->Profile().Stock();
    SetHard(static_cast<int32_t>(stock.GetCount(CurrencyType::Hard)));
    SetSoft(static_cast<int32_t>(stock.GetCount(CurrencyType::Soft)));
}

void CurrenciesBehaviour::SetSoft(int32_t value) {
    if (Soft) Soft->SetValue(value);
}

void CurrenciesBehaviour::SetHard(int32_t value) {
    if (Hard) Hard->SetValue(value);
}

// The fade is looked up on the counter's own object, so a counter without that component simply
// stays as it is.
void CurrenciesBehaviour::Fade(ChangeValueBehaviour* counter, bool shown) {
    if (!counter) return;
    if (Ref<FadeElementBehaviour> fade = counter->object().Get<FadeElementBehaviour>()) fade->Enable(shown);
}

void CurrenciesBehaviour::EnablePlusButtons(bool v) {
    if (SoftPlusButton) SoftPlusButton->SetActive(v);
    if (HardPlusButton) HardPlusButton->SetActive(v);
}

// Without a main menu the click does nothing; the same holds for the gems button, which differs
// only in the shop section.
void CurrenciesBehaviour::OnSoftPlusButtonClick() {
    if (MainMenuNavigation* main = MainMenu()) main->OpenShopWithSection(RedirectMenuSection::BankCoins);
}

void CurrenciesBehaviour::OnHardPlusButtonClick() {
    if (MainMenuNavigation* main = MainMenu()) main->OpenShopWithSection(RedirectMenuSection::BankGems);
}

void CurrencyBehaviour::SetValue(int32_t value) {
    if (text) text->SetText(TarvexHelpers::FormatByDigits(std::to_string(value)));
}

}  // namespace Tarvex::Client
