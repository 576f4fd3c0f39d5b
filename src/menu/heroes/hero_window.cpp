/*
 * Runs the hero window: the level bar, the buttons below the hero, and the window that shows one
 * hero, steps along the heroes order and passes select, upgrade and buy commands to the profile.
 * InitData loads the record, the standing and the minion's components of chosenHero into members,
 * and the Set methods draw from those members, so InitData has to come first. Commands change the
 * profile, and its update event brings the new data back through UpdateAll or the handler that
 * BuyHero adds.
 */
#include "menu/heroes/hero_window.h"

#include <algorithm>

#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "data/battle/unit_stats.h"
#include "data/database/components.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "economy/top_panel/account_behaviour.h"
#include "economy/top_panel/up_panel_behaviour.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/show.h"
#include "engine/scene/templates.h"
#include "menu/cards/card_params.h"
#include "menu/cards/card_window.h"
#include "menu/heroes/cutscene_window.h"
#include "menu/heroes/heroes_list.h"
#include "menu/heroes/level_up_hero.h"
#include "menu/main/main_window.h"
#include "menu/main/menu_heroes.h"
#include "services/analytics/analytics_manager.h"
#include "services/store/iap_manager.h"
#include "widgets/profile_access.h"
#include "widgets/reward_particles.h"

namespace Tarvex::Client {

using Engine::Show;

using namespace Engine;

namespace {

// Null when there is no profile; the callers here test for it before use.
ProfileInstance* Mirror() { return ProfileOrNull(); }

/// The Select button's text colour on the deck's own hero.
constexpr Color kSelectedColour{41 / 255.f, 176 / 255.f, 206 / 255.f, 1};
// Attack durations are held in milliseconds, while the rows show seconds and damage per second.
constexpr float kMillisecondsPerSecond = 1000;

uint32_t SoftHeld(const ProfileInstance& profile) { return profile.Stock().GetCount(CurrencyType::Soft); }

// The arrows and the steps share this one order, so an arrow leads to the hero it names.
const std::vector<uint16_t>& Order() { return Database::Heroes::Instance().SortedByArenaList(); }

}  // namespace

// ---- HeroLvlBehaviour ----

void HeroLvlBehaviour::Describe(Schema<HeroLvlBehaviour>& s) {
    s.Field("Filler", &HeroLvlBehaviour::Filler);
    s.Field("BarObject", &HeroLvlBehaviour::BarObject);
    s.Field("LvlText", &HeroLvlBehaviour::LvlText);
    s.Field("ExpText", &HeroLvlBehaviour::ExpText);
    s.Field("UpgradeArrow", &HeroLvlBehaviour::UpgradeArrow);
    s.Field("effect", &HeroLvlBehaviour::effect);
}

void HeroLvlBehaviour::SetData(uint8_t value) {
    level = value;
    const ProfileInstance* profile = Mirror();
    // The ceiling taken here is the account's level, or 0 without a profile.
    maxLevel = profile ? profile->Level().level() : uint8_t{0};
    if (LvlText) LvlText->SetText(std::to_string(level));
}

void HeroLvlBehaviour::ToggleBar(bool shown) { Show(BarObject, shown); }
void HeroLvlBehaviour::ResetExp() { Show(UpgradeArrow, false); }

// Starts emptying the bar; Update does the moving. A second call begins from where the filler
// stands, so the bar does not jump. The time must be above 0, since Update ignores a timer that is
// not positive.
void HeroLvlBehaviour::AnimationToZero(float time) {
    if (!Filler || !Filler->rect()) return;
    anchorCurrent = Filler->rect()->anchorMax;
    // The bar shrinks sideways: the right anchor goes to 0 and the height is kept.
    anchorTarget = {0, anchorCurrent.y};
    timer = allTime = time;
}

void HeroLvlBehaviour::Update() {
    // This test also guards the division below: timer and allTime are set together, so a running
    // timer means that allTime is above 0.
    if (timer <= 0) {
        Show(effect, false);
        return;
    }
    // The share of the time that has passed: with allTime 2 and timer 0.5 it is 0.75, and a filler
    // that began at 0.8 is drawn at 0.2.
    const float t = std::clamp(1 - timer / allTime, 0.f, 1.f);
    if (Filler && Filler->rect()) {
        Filler->rect()->anchorMax = anchorCurrent + (anchorTarget - anchorCurrent) * t;
    }
    timer -= time().delta;
    Show(effect, true);
}

// ---- HeroWindowDownButtonsBehaviour ----

void HeroWindowDownButtonsBehaviour::Describe(Schema<HeroWindowDownButtonsBehaviour>& s) {
    s.Field("ExpValue", &HeroWindowDownButtonsBehaviour::ExpValue);
    s.Field("BuyButton", &HeroWindowDownButtonsBehaviour::BuyButton);
    s.Field("UpgradeButtonContainer", &HeroWindowDownButtonsBehaviour::UpgradeButtonContainer);
    s.Field("UpgradePriceButton", &HeroWindowDownButtonsBehaviour::UpgradePriceButton);
    s.Field("BuyPriceButton", &HeroWindowDownButtonsBehaviour::BuyPriceButton);
    s.Field("UpgradeTarvexButton", &HeroWindowDownButtonsBehaviour::UpgradeTarvexButton);
    s.Field("UpgradeEffect", &HeroWindowDownButtonsBehaviour::UpgradeEffect);
    s.Field("SelectButton", &HeroWindowDownButtonsBehaviour::SelectButton);
    s.Field("SelectButtonGraphic", &HeroWindowDownButtonsBehaviour::SelectButtonGraphic);
    s.Field("selecctedButtonText", &HeroWindowDownButtonsBehaviour::selecctedButtonText);
    s.Field("UseButton", &HeroWindowDownButtonsBehaviour::UseButton);
    s.Field("LockedTextObject", &HeroWindowDownButtonsBehaviour::LockedTextObject);
    s.Field("ArenaText", &HeroWindowDownButtonsBehaviour::ArenaText);
    s.Field("LeftArrow", &HeroWindowDownButtonsBehaviour::LeftArrow);
    s.Field("RightArrow", &HeroWindowDownButtonsBehaviour::RightArrow);
    s.Field("AccountExpIconRect", &HeroWindowDownButtonsBehaviour::AccountExpIconRect);
}

// Puts the buttons into a blank state for a new hero. It has to run before NeedOpen, NeedBuy or
// Exists, because these turn on their own group and rely on the others being hidden already.
void HeroWindowDownButtonsBehaviour::InitButtons(const Database::BinaryHero& hero) {
    binaryHero = hero;
    Show(BuyButton, false);
    Show(UseButton, false);
    Show(UpgradeButtonContainer, false);
    Show(LockedTextObject, false);
    // With no owned record CanUpdate answers false, so an upgrade cannot go out for the hero shown
    // before.
    playerHero.reset();
}

void HeroWindowDownButtonsBehaviour::NeedOpen(int32_t number) {
    Show(LockedTextObject, true);
    if (ArenaText) ArenaText->SetText(Database::Locales::Get("locale:1360", number));
    Show(UpgradeButtonContainer, false);
}

void HeroWindowDownButtonsBehaviour::NeedBuy() {
    Show(BuyButton, true);
    // The price comes from the record that InitButtons stored, so that call must have been made
    // for this same hero.
    if (BuyPriceButton) ShowHeroPrice(*BuyPriceButton, binaryHero.price);
    Show(UpgradeButtonContainer, false);
}

void HeroWindowDownButtonsBehaviour::Exists(const Database::BinaryHero& hero, const Database::PlayerProfileHero& owned,
                                            const ProfileInstance& profile) {
    // Both records are stored before the select button is drawn, since UpdateSelectButtonText
    // compares binaryHero with the profile's selected hero.
    binaryHero = hero;
    playerHero = owned;
    UpdateSelectButtonText(profile);
    Show(UseButton, true);
    const HeroUpgradeCost cost = UpgradeCost(owned);
    // At the top level there is nothing to buy: no upgrade group, no command.
    Show(UpgradeButtonContainer, !cost.atTop);
    if (cost.atTop) return;
    if (UpgradePriceButton) UpgradePriceButton->SetPrice(cost.soft);
    if (ExpValue) ExpValue->SetText("+" + std::to_string(cost.experience));
    // Holding exactly the price is enough: at a cost of 500, 500 coins leave the button open and
    // 499 lock it.
    const bool shortOfSoft = SoftHeld(profile) < cost.soft;
    if (UpgradeTarvexButton) {
        UpgradeTarvexButton->isLocked = shortOfSoft;
        UpgradeTarvexButton->interactable = !shortOfSoft;
    }
    if (UpgradePriceButton) {
        UpgradePriceButton->IsNotEnoughtCoins(shortOfSoft);
        UpgradePriceButton->SetGrayMaterial(shortOfSoft);
        // The view is refreshed last, after the shortage and the gray look have been set.
        UpgradePriceButton->UpdateView();
    }
    Show(UpgradeEffect, !shortOfSoft);
}

void HeroWindowDownButtonsBehaviour::UpdateSelectButtonText(const ProfileInstance& profile) {
    const bool selected = binaryHero.index == profile.SelectedHero();
    // A hero that no arena lists counts as arena 0 and so passes the test below.
    const uint8_t arena = UnlockArena(binaryHero).value_or(0);
    // The graphic reaches one arena ahead of the player: with the current number 2, a hero of
    // arena 3 still has it and one of arena 4 does not. The selected hero has it in neither case.
    if (SelectButtonGraphic) SelectButtonGraphic->SetEnabled(!selected && arena <= profile.CurrentArena().number + 1);
    if (SelectButton) SelectButton->interactable = !selected;
    if (!selecctedButtonText) return;
    selecctedButtonText->SetText(Database::Locales::Get(selected ? "locale:934" : "locale:1960"));
    selecctedButtonText->color = selected ? kSelectedColour : Color::White();
}

// Works the answer out from the stock at the moment of the tap instead of relying on how the
// button was last drawn. It is false for a hero not owned, at the top level, or without a profile.
bool HeroWindowDownButtonsBehaviour::CanUpdate() const {
    const ProfileInstance* profile = Mirror();
    if (!playerHero || !profile) return false;
    const HeroUpgradeCost cost = UpgradeCost(*playerHero);
    return !cost.atTop && SoftHeld(*profile) >= cost.soft;
}

bool HeroWindowDownButtonsBehaviour::CanBuy() const {
    const ProfileInstance* profile = Mirror();
    if (!profile) return false;
    const Database::HeroPrice& price = binaryHero.price;
    // The hard price is looked at first, so it decides when a record carries both kinds.
    if (price.isHard()) return profile->Stock().CanTake(CurrencyType::Hard, price.hard);
    if (price.isSoft()) return profile->Stock().CanTake(CurrencyType::Soft, price.soft);
    // Real-money prices and heroes without a price have nothing to check against the stock.
    return true;
}

void HeroWindowDownButtonsBehaviour::SetLeftArrow(const std::string& name, Color colour) {
    if (LeftArrow) LeftArrow->SetHero(name, colour);
}
void HeroWindowDownButtonsBehaviour::SetRightArrow(const std::string& name, Color colour) {
    if (RightArrow) RightArrow->SetHero(name, colour);
}
void HeroWindowDownButtonsBehaviour::EnableLeftArrow(bool shown) {
    if (LeftArrow) LeftArrow->object().SetActive(shown);
}
void HeroWindowDownButtonsBehaviour::EnableRightArrow(bool shown) {
    if (RightArrow) RightArrow->object().SetActive(shown);
}
// Switches the upgrade button itself, apart from its container, which Exists shows or hides by
// level. UpgradeHero hides the button; BuildWindow and UpdateAfterUp bring it back.
void HeroWindowDownButtonsBehaviour::UpgradeButtonVisible(bool shown) {
    if (UpgradeTarvexButton) UpgradeTarvexButton->object().SetActive(shown);
}

void HeroWindowDownButtonsBehaviour::DropRewardParticlesForUpgrade() {
    if (!playerHero) return;
    const uint32_t experience = UpgradeCost(*playerHero).experience;
    if (UpPanelBehaviour* panel = UpPanelBehaviour::OfWindowManager()) {
        // The account panel learns the amount before the particles start towards it.
        if (AccountBehaviour* account = panel->PublicAccount()) account->SetHoldValueForParticlesCame(experience);
    }
    const Ref<RewardParticlesBehaviour> particles = RewardParticlesBehaviour::Instance();
    if (!particles || !AccountExpIconRect || experience == 0) return;
    // The cap is applied before the cast to eight bits; uncapped, an experience of 300 would wrap
    // to 44 particles.
    const auto count = static_cast<uint8_t>(std::min(experience, HeroWindowBehaviour::kMaxUpgradeParticles));
    particles->Drop(AccountExpIconRect->position(), count, LootCardType::Exp, CardRarity::Common);
}

// ---- HeroWindowBehaviour ----

void HeroWindowBehaviour::Describe(Schema<HeroWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("DownButtons", &HeroWindowBehaviour::DownButtons);
    s.Field("skill1", &HeroWindowBehaviour::skill1);
    s.Field("skill2", &HeroWindowBehaviour::skill2);
    s.Field("Lock", &HeroWindowBehaviour::Lock);
    s.Field("Name", &HeroWindowBehaviour::Name);
    s.Field("HeroLvl", &HeroWindowBehaviour::HeroLvl);
    s.Field("HeroParams", &HeroWindowBehaviour::HeroParams);
    s.Field("cutsceneWindow", &HeroWindowBehaviour::cutsceneWindow);
    s.Field("levelUpHeroBehavior", &HeroWindowBehaviour::levelUpHeroBehavior);
    s.Field("bunnunPos", &HeroWindowBehaviour::bunnunPos);
    s.Field("skillsWindow", &HeroWindowBehaviour::skillsWindow);
    s.Field("statsBarsConfig", &HeroWindowBehaviour::statsBarsConfig);
    s.Operation("Next", &HeroWindowBehaviour::Next);
    s.Operation("Previous", &HeroWindowBehaviour::Previous);
    s.Operation("ChooseHero", &HeroWindowBehaviour::ChooseHero);
    s.Operation("UpgradeHero", &HeroWindowBehaviour::UpgradeHero);
    s.Operation("BuyHero", &HeroWindowBehaviour::BuyHero);
    s.Operation("CloseOn", &HeroWindowBehaviour::CloseOn);
    s.Operation("OpenCutsceneWindow", &HeroWindowBehaviour::OpenCutsceneWindow);
    s.Operation("OpenSkills", &HeroWindowBehaviour::OpenSkills);
    s.Operation("ChangeAllProgressBarView", &HeroWindowBehaviour::ChangeAllProgressBarView);
    s.Operation("TapToClose", &HeroWindowBehaviour::TapToClose);
}

void HeroWindowBehaviour::Init(std::function<void()> callback) {
    // The member keeps the config alive, because the rows below receive a bare pointer into it.
    // With no path, or with an asset of another type, that pointer is null.
    if (!statsBarsConfig.empty())
        statsBars_ = SettingObject::Read(runtime().templates().source().Read(statsBarsConfig));
    const auto* bounds = dynamic_cast<const HeroStatsBarsConfig*>(statsBars_.get());
    for (const Ref<HeroParamBehaviour>& row : HeroParams) {
        if (row) row->heroStatsBarsConfig = bounds;
    }
    if (callback) callback();
    if (ProfileInstance* profile = Mirror()) Listen(profile->PlayerProfileUpdated, [this] { UpdateAll(); });
}

void HeroWindowBehaviour::ShowOnStage(uint16_t hero) {
    if (const Ref<MenuHeroesBehaviour> stage = MenuHeroesBehaviour::Instance()) stage->ShowHero(hero);
}

void HeroWindowBehaviour::SelfOpen() {
    const ProfileInstance* profile = Mirror();
    chosenHero = profile ? profile->SelectedHero() : uint16_t{0};
    // Opened from the heroes list, the window shows the hero tapped there; from elsewhere the
    // parent is another class and the selected hero stays.
    if (const auto* list = dynamic_cast<const HeroesWindowBehaviour*>(parent.Get()))
        chosenHero = list->GetClickedHero();
    ShowOnStage(chosenHero);
    InitData(chosenHero);
    BuildWindow();
    // The object is turned on after the build, so that the previous hero's contents do not show
    // first.
    object().SetActive(true);
}

void HeroWindowBehaviour::SelfClose() {
    ResetParams();
    object().SetActive(false);
    // Stepping through heroes may have left another one on the stage, so closing puts the selected
    // hero back.
    if (const ProfileInstance* profile = Mirror()) ShowOnStage(profile->SelectedHero());
}

// Loads what the Set methods draw and sets the buttons by the hero's standing. It can be repeated
// for the same hero, which is how profile updates are taken in.
void HeroWindowBehaviour::InitData(uint16_t hero) {
    // Cleared first, so that an early return leaves blank data and not the last hero's. The member
    // playerHero keeps its old value; owned tells whether it counts.
    binaryHero = {};
    heroOffence = {};
    heroDefence = {};
    heroSkills = {};
    owned = false;
    ProfileInstance* profile = Mirror();
    const Database::BinaryHero* record = Database::Heroes::Instance().Find(hero);
    if (!record || !profile) return;
    binaryHero = *record;
    // This hides the button groups, so it must come before the switch, which shows the ones that
    // fit the standing.
    if (DownButtons) DownButtons->InitButtons(binaryHero);
    const HeroStanding standing = CheckHero(*profile, hero);
    switch (standing.state) {
        case HeroState::NeedBuy:
            MarkHeroAsViewed(hero);
            if (DownButtons) DownButtons->NeedBuy();
            break;
        case HeroState::Exists:
            owned = true;
            playerHero = standing.owned;
            if (DownButtons) DownButtons->Exists(binaryHero, playerHero, *profile);
            MarkHeroAsViewed(hero);
            break;
        // Takes in locked heroes and ids without a record of standing; neither is marked as
        // viewed.
        default:
            if (DownButtons) DownButtons->NeedOpen(standing.arena);
            break;
    }
    // A hero whose minion is not in the entity table keeps the blank offence, defence and skills
    // set above.
    if (!Database::Entities::Instance().Find(binaryHero.minion)) return;
    auto& components = Database::Components::Instance();
    if (auto offence = components.Get<Database::MinionOffence>().Find(binaryHero.minion)) heroOffence = *offence;
    if (auto defence = components.Get<Database::MinionDefence>().Find(binaryHero.minion)) heroDefence = *defence;
    if (auto skills = components.Get<Database::MinionSkills>().Find(binaryHero.minion)) heroSkills = *skills;
}

void HeroWindowBehaviour::MarkHeroAsViewed(uint16_t hero) {
    ProfileInstance* profile = Mirror();
    // InitData runs again on profile updates; the test keeps it from sending the command again
    // once the profile lists the hero.
    if (profile && !HasViewed(*profile, hero)) profile->ViewHero(hero);
}

// Draws the whole window from the members, so InitData must already have run for the hero to be
// shown.
void HeroWindowBehaviour::BuildWindow() {
    if (Name) {
        if (const auto colour = Color::Parse(binaryHero.color)) {
            Name->SetName(binaryHero.title, *colour);
            Name->SetSecondName(binaryHero.second_name, *colour);
        }
        Name->SetDescription(binaryHero.description.empty() ? std::string{} : binaryHero.description);
    }
    SetLevel();
    SetParams();
    SetSkills();
    SetButtons();
    // An upgrade may have hidden the button just before the player stepped to another hero;
    // without this it would stay hidden there.
    if (DownButtons) DownButtons->UpgradeButtonVisible(true);
}

void HeroWindowBehaviour::SetLevel() {
    if (!HeroLvl) return;
    HeroLvl->object().SetActive(owned);
    // The bar of a hero not owned is hidden but still set to level 1, so it does not keep the
    // number of the hero shown before.
    HeroLvl->SetData(owned ? playerHero.level() : uint8_t{1});
}

// Fills the stat rows for the owned level, or for level 1 when the hero is not owned, so that a
// buyer sees the starting values.
void HeroWindowBehaviour::SetParams() {
    const uint8_t level = owned ? playerHero.level() : uint8_t{1};
    const auto minions = Database::Settings::Get<Database::BaseBattleSettings>().minions;
    const float damage = Database::_damage(heroOffence, minions.damage, level, 100);
    const float period = heroOffence.duration;
    for (size_t i = 0; i < HeroParams.size(); ++i) {
        const Ref<HeroParamBehaviour>& row = HeroParams[i];
        if (!row) continue;
        row->object().SetActive(true);
        // The position in HeroParams is the stat, so the rows in the scene must stand in the order
        // of UnitParamType.
        const auto type = static_cast<UnitParamType>(i);
        row->UpdateParamView(type);
        row->heroWindowBehaviour = Ref<WindowBehaviour>(this);
        float value = 0;
        switch (type) {
            case UnitParamType::HP:
                value = Database::_health(heroDefence, minions.health, level);
                // A value of 1 or less counts as no value and hides the row, as happens with a
                // blank defence component.
                row->object().SetActive(value > 1);
                break;
            case UnitParamType::DMG:
                value = damage;
                row->object().SetActive(value > 1);
                break;
            case UnitParamType::DPS:
                // An attack without a period deals no damage a second.
                value = period > 0 ? damage * kMillisecondsPerSecond / period : 0;
                row->object().SetActive(value > 1);
                break;
            case UnitParamType::AttackType:
                value = heroOffence.radius;
                row->SetAdditionalValue(CardWindowDataBehaviour::GetAttackTypePrefix(heroOffence.type));
                break;
            case UnitParamType::AttackSpeed:
                // A duration of 1500 becomes 1.5 seconds, and the prefix is chosen by that
                // converted value.
                value = period / kMillisecondsPerSecond;
                row->SetAdditionalValue(CardWindowDataBehaviour::GetAttackSpeedPrefix(value));
                break;
            case UnitParamType::Targets: value = heroOffence.target; break;
            default: break;
        }
        row->SetValue(value, owned, 0);
        // The bars rate health, damage, range and speed until an upgrade turns the rows to their numbers.
        const bool rated = type == UnitParamType::HP || type == UnitParamType::DMG ||
                           type == UnitParamType::AttackType || type == UnitParamType::AttackSpeed;
        if (row->heroParamBarController) {
            // The flag is read at this point, so a later SetParams does not bring the bars back
            // over the numbers.
            row->heroParamBarController->object().SetActive(rated && !_statsBarsAreReadyForUpgrade);
        }
    }
}

void HeroWindowBehaviour::SetSkills() {
    if (skill1) skill1->Init(heroSkills.skill1, PlayerHero());
    if (skill2) skill2->Init(heroSkills.skill2, PlayerHero());
}

void HeroWindowBehaviour::SetButtons() {
    const ProfileInstance* profile = Mirror();
    if (!DownButtons || !profile) return;
    // Serves both arrows: with no neighbour, or a neighbour without a record, the arrow is hidden
    // and its old name left alone; an unreadable colour falls back to white.
    const auto arrow = [](const std::optional<uint16_t>& hero, auto&& set, auto&& enable) {
        const Database::BinaryHero* record = hero ? Database::Heroes::Instance().Find(*hero) : nullptr;
        enable(record != nullptr);
        if (record) set(record->title, Color::Parse(record->color).value_or(Color::White()));
    };
    // The scan skips heroes that are locked, so the arrow names the very hero that Next will step
    // to.
    arrow(
        NextHero(*profile, Order(), binaryHero.index),
        [this](const std::string& name, Color c) { DownButtons->SetRightArrow(name, c); },
        [this](bool on) { DownButtons->EnableRightArrow(on); });
    arrow(
        PreviousHero(*profile, Order(), binaryHero.index),
        [this](const std::string& name, Color c) { DownButtons->SetLeftArrow(name, c); },
        [this](bool on) { DownButtons->EnableLeftArrow(on); });
}

void HeroWindowBehaviour::ResetParams() {
    for (const Ref<HeroParamBehaviour>& row : HeroParams) {
        if (row) row->ResetParam();
    }
}

// Moves the open window to another hero without closing it. With no hero, no record or a record
// not of the Player type, nothing changes and the current hero stays on view.
void HeroWindowBehaviour::Step(const std::optional<uint16_t>& hero) {
    if (!hero) return;
    const Database::BinaryHero* record = Database::Heroes::Instance().Find(*hero);
    if (!record || record->type != Database::BinaryHeroType::Player) return;
    chosenHero = *hero;
    ShowOnStage(chosenHero);
    // The rows are reset before the new data is loaded, just as when the window closes.
    ResetParams();
    InitData(chosenHero);
    BuildWindow();
}

void HeroWindowBehaviour::Next() {
    if (const ProfileInstance* profile = Mirror()) Step(NextHero(*profile, Order(), binaryHero.index));
}

void HeroWindowBehaviour::Previous() {
    if (const ProfileInstance* profile = Mirror()) Step(PreviousHero(*profile, Order(), binaryHero.index));
}

void HeroWindowBehaviour::ChooseHero() {
    ProfileInstance* profile = Mirror();
    // Selecting takes an owned hero; for others the tap sends nothing.
    if (!profile || !owned) return;
    profile->SelectHero(binaryHero);
    // The button compares with SelectedHero again, so this call has to follow the command.
    if (DownButtons) DownButtons->UpdateSelectButtonText(*profile);
}

// Sends the upgrade and starts its effects at once. The level and the buttons catch up through
// UpdateAll when the profile reports the change, and the stat rows through the delayed call below.
void HeroWindowBehaviour::UpgradeHero() {
    ProfileInstance* profile = Mirror();
    if (!profile || !DownButtons || !DownButtons->CanUpdate()) return;
    // The cost is worked out before the command, so that analytics gets the price of this step and
    // not of the one after.
    const HeroUpgradeCost cost = UpgradeCost(playerHero);
    profile->UpgradeHero(binaryHero.index);
    if (levelUpHeroBehavior) levelUpHeroBehavior->SwitchUpgradeEffect();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        analytics->HeroUpgrade(binaryHero.index, playerHero.level() + 1, static_cast<int32_t>(cost.soft));
    }
    // Hiding the button keeps a second tap from buying a further level while the effect plays.
    DownButtons->UpgradeButtonVisible(false);
    DownButtons->DropRewardParticlesForUpgrade();
    // The first hero upgrade closes the menu tutorial's hero chain; the home button then leads back.
    if (!profile->HasSoftTutorialState(Database::SoftTutorialState::UpgradeHero)) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
            analytics->SendOnBoardingStep(Database::AnalyticOnBoardingStep::UpgradeHero);
        }
        if (UpPanelBehaviour* panel = UpPanelBehaviour::OfWindowManager()) panel->HomeButtonBlick();
    }
    // This must follow the test above, which recognises the first upgrade by the state not being
    // there yet.
    profile->CompliteTutorial(Database::SoftTutorialState::UpgradeHero);
    // UpdateAll leaves the stat rows alone, so this call brings them to the new values after a
    // delay.
    Invoke(kParamsRefreshDelay, [this] { SetParams(); });
    // ChangeAllProgressBarView is a toggle; without the test a second upgrade would turn the rows
    // back to bars.
    if (!_statsBarsAreReadyForUpgrade) ChangeAllProgressBarView();
    SoftTutorialEvents::HeroUpgradeClicked.Invoke();
}

void HeroWindowBehaviour::ChangeAllProgressBarView() {
    // The flag and the rows flip together and have to stay in step, because SetParams decides by
    // the flag whether a row's bar is shown.
    _statsBarsAreReadyForUpgrade = !_statsBarsAreReadyForUpgrade;
    for (const Ref<HeroParamBehaviour>& row : HeroParams) {
        if (row) row->ChangeBarView();
    }
}

// Takes one of three ways: to the shop when the stock is short, through the store for a real-money
// price, or straight to the profile for the rest. The last two then wait for the next profile to
// redraw the window.
void HeroWindowBehaviour::BuyHero() {
    ProfileInstance* profile = Mirror();
    if (!profile || !DownButtons) return;
    // A copy, so that the price read after Home is still the one of the hero that was tapped.
    const Database::HeroPrice price = binaryHero.price;
    if (!DownButtons->CanBuy()) {
        const Ref<WindowManager> manager = WindowManager::Instance();
        if (!manager) return;
        manager->Home();
        // Home starts the open debounce; the shop opening that follows must not be dropped.
        manager->NotWait();
        if (auto* main = dynamic_cast<MainWindowBehaviour*>(manager->MainWindow.Get())) {
            // CanBuy refuses just soft and hard prices here, so a price that is not soft leads to
            // the gems.
            main->OpenShopWithSection(price.isSoft() ? RedirectMenuSection::BankCoins : RedirectMenuSection::BankGems);
        }
        return;
    }
    if (price.isReal()) {
        IAPManager* store = IAPManager::Instance();
        // The purchase is for the hero shown when it started, whichever the window shows when the receipt comes.
        const uint16_t hero = binaryHero.index;
        if (!store) return;
        store->BuyCustomKey(price.store_keys.android, *this, [hero](const std::string& receipt) {
            // The receipt may come much later, so the profile is looked up again instead of
            // keeping the earlier pointer.
            if (ProfileInstance* mirror = Mirror()) mirror->CreateHero(hero, receipt);
        });
    } else {
        profile->CreateHero(binaryHero.index, "");
    }
    // One refresh for the next profile, whichever purchase it answers.
    profile->PlayerProfileUpdated.Remove(purchaseWait_);
    // The handler takes itself off at its first call and so answers a single update. Unlike
    // UpdateAll it also redraws the stat rows.
    profile->PlayerProfileUpdated.Add(purchaseWait_, [this] {
        if (ProfileInstance* mirror = Mirror()) mirror->PlayerProfileUpdated.Remove(purchaseWait_);
        // The hero on view at that moment is loaded, which may be another than the one bought if
        // the player has stepped on.
        InitData(chosenHero);
        SetLevel();
        SetParams();
        SetSkills();
        SetButtons();
    });
}

void HeroWindowBehaviour::OnDestroy() {
    // The handler captures this window, so left in place it would be called on a destroyed object
    // by the next profile update.
    if (ProfileInstance* profile = Mirror()) profile->PlayerProfileUpdated.Remove(purchaseWait_);
}

// Answers profile updates. SetParams is left out on purpose of order: after an upgrade the stat
// rows change with the delayed call, not with the profile.
void HeroWindowBehaviour::UpdateAll() {
    // Both ids are 0 until a hero has been loaded, and an update that comes before then has
    // nothing to redraw.
    if (binaryHero.index == 0 && chosenHero == 0) return;
    InitData(chosenHero);
    SetLevel();
    SetSkills();
    SetButtons();
}

// The full refresh after an upgrade: unlike UpdateAll it redraws the stat rows and shows the
// upgrade button that UpgradeHero hid.
void HeroWindowBehaviour::UpdateAfterUp() {
    InitData(chosenHero);
    SetLevel();
    SetParams();
    SetSkills();
    SetButtons();
    if (DownButtons) DownButtons->UpgradeButtonVisible(true);
}

void HeroWindowBehaviour::CloseOn() {
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->Home();
}

void HeroWindowBehaviour::OpenCutsceneWindow() {
    // The anchor's position places the notice, so without the anchor or the cutscene object the
    // tap does nothing.
    if (cutsceneWindow && bunnunPos) cutsceneWindow->OpenCutsceneWindow(chosenHero, bunnunPos->position());
}

void HeroWindowBehaviour::OpenSkills() {
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (manager && skillsWindow) manager->OpenWindow(*skillsWindow);
}

}  // namespace Tarvex::Client
