/*
 * Draws the battle pass button from the current season, the profile's stars and the stars the
 * progress bar still holds back. Each redraw goes through SetState, which works out level, stars
 * and hold, then picks the look, then feeds the bar; the later steps read fields the first one
 * stores. Init only hooks up the bar or, without a season, shows the locked look. When the bar
 * reports that it is full, CollectEffect pauses it, and a routine resumes it and redraws after
 * ShiftTime.
 */
#include "economy/pass/battle_pass_button.h"

#include <optional>

#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "data/database/shop_tables.h"
#include "economy/pass/pass_progress.h"
#include "engine/scene/object.h"
#include "engine/scene/show.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Show;

using Engine::Object;
using Engine::Ref;

namespace {

constexpr const char* kNoSeason = "locale:1291";

// Looked up afresh on each call, so a season that starts or ends shows at the next redraw.
std::optional<Database::BinaryBattlePass> Season() { return Database::Shop::Instance().BattlePass().GetCurrent(); }

// Without a profile the count is 0, so a redraw needs no check of its own.
int32_t Stars() {
    const ProfileInstance* profile = ProfileOrNull();
    return profile ? profile->battlePass().stars() : 0;
}

}  // namespace

// "progressBar" and "ProgressBar" are two fields that differ only in case: the first is the
// behaviour that runs the bar, the second the object shown or hidden around it.
void BattlePassButtonBehaviour::Describe(Engine::Schema<BattlePassButtonBehaviour>& s) {
    s.Field("progressBar", &BattlePassButtonBehaviour::progressBar);
    s.Field("ActiveVFX", &BattlePassButtonBehaviour::ActiveVFX);
    s.Field("CanCollectVFX", &BattlePassButtonBehaviour::CanCollectVFX);
    s.Field("ShiftVFX", &BattlePassButtonBehaviour::ShiftVFX);
    s.Field("ShiftTime", &BattlePassButtonBehaviour::ShiftTime);
    s.Field("ActivePass", &BattlePassButtonBehaviour::ActivePass);
    s.Field("CollectPass", &BattlePassButtonBehaviour::CollectPass);
    s.Field("TimerPass", &BattlePassButtonBehaviour::TimerPass);
    s.Field("noActiveEventText", &BattlePassButtonBehaviour::noActiveEventText);
    s.Field("ProgressBar", &BattlePassButtonBehaviour::ProgressBar);
    s.Field("TextName", &BattlePassButtonBehaviour::TextName);
    s.Field("levelText", &BattlePassButtonBehaviour::levelText);
    s.Field("button", &BattlePassButtonBehaviour::button);
}

void BattlePassButtonBehaviour::Awake() {
    StarsOnLevel =
        Database::PlayerProfileBattlePass::StarsOnLevel(Database::Settings::Get<Database::BaseGameSettings>());
    // A button already assigned wins; otherwise the one on this same object is taken.
    if (!button) button = object().Get<TarvexButton>();
}

void BattlePassButtonBehaviour::OnEnable() {
    // A shift cut short by leaving the menu must not leave the bar stopped.
    if (progressBar) progressBar->StopUpdating(false);
}

void BattlePassButtonBehaviour::Init() {
    if (!Season()) {
        SetActiveBattlePass(false);
        return;
    }
    // Read while the last battle's stars are still held: the main menu clears them once it has queued their
    // particles.
    if (progressBar) {
        holdValue = progressBar->GetHoldValue();
        // Removing first keeps a repeated Init from subscribing twice, which would start two shift
        // routines for one full bar.
        progressBar->FullBarEvent.Remove(*this);
        progressBar->FullBarEvent.Add(*this, [this] { CollectEffect(); });
    }
}

void BattlePassButtonBehaviour::SetState() {
    CalculateLevelStars();
    SetActiveBattlePass(static_cast<bool>(Season()));
    SetProgressBar();
}

void BattlePassButtonBehaviour::CalculateLevelStars() {
    const std::optional<Database::BinaryBattlePass> season = Season();
    if (!season) return;
    holdValue = progressBar ? progressBar->GetHoldValue() : 0;
    const PassProgress::ButtonLevel level =
        PassProgress::ButtonLevelStars(Stars(), holdValue, StarsOnLevel, static_cast<int32_t>(season->tresures.size()));
    currentLevel = level.level;
    starsInCurrentLevel = level.stars;
}

// Relies on currentLevel as CalculateLevelStars last stored it, so a call before the first
// SetState counts from level 0.
int32_t BattlePassButtonBehaviour::CollectableLevelsCount() const {
    const std::optional<Database::BinaryBattlePass> season = Season();
    const ProfileInstance* profile = ProfileOrNull();
    if (!season || !profile) return 0;
    return PassProgress::CollectableLevels(profile->battlePass(), currentLevel,
                                           static_cast<int32_t>(season->tresures.size()));
}

void BattlePassButtonBehaviour::SetActiveBattlePass(bool isActive) {
    if (button) {
        button->isLocked = !isActive;
        button->interactable = isActive;
        button->object().SetActive(isActive);
    }
    // All looks go off first, so that exactly one of ActivePass and CollectPass comes on below.
    Show(noActiveEventText, false);
    Show(ActivePass, false);
    Show(CollectPass, false);
    if (isActive) {
        Show(ProgressBar, true);
        // A full level takes the collect look even when the count is 0: with 10 stars to a level,
        // 9 stars show the level number and 10 show CollectPass.
        if (CollectableLevelsCount() <= 0 && starsInCurrentLevel < StarsOnLevel) {
            if (levelText) levelText->SetText(std::to_string(currentLevel));
            Show(ActivePass, true);
        } else {
            Show(CollectPass, true);
        }
        return;
    }
    const std::string text = Database::Locales::Get(kNoSeason);
    if (button) button->localeAlert = text;
    if (TextName) TextName->SetText(text);
    DisableShiftEffect();
    DisableActiveEffect();
    Show(ProgressBar, false);
    Show(ActivePass, true);
    // The locked button stays visible: it was switched off with the other parts above and comes
    // back here, still not interactable.
    if (button) button->object().SetActive(true);
}

void BattlePassButtonBehaviour::SetProgressBar() {
    if (!progressBar) return;
    const int32_t stars = Stars();
    const PassProgress::HeldBar bar = PassProgress::BarWithHold(stars, holdValue, StarsOnLevel);
    // The test for at least 1 keeps a zero or negative hold from being written to the bar.
    if (holdValue >= 1 && StarsOnLevel != 0) progressBar->SetHoldValue(static_cast<uint32_t>(bar.hold));
    progressBar->Set(bar.shown, true, StarsOnLevel);
}

void BattlePassButtonBehaviour::DisableShiftEffect() { Show(ShiftVFX, false); }

void BattlePassButtonBehaviour::DisableActiveEffect() { Show(ActiveVFX, false); }

void BattlePassButtonBehaviour::SetCollectEffect(bool value) { Show(CanCollectVFX, value); }

void BattlePassButtonBehaviour::CollectEffect() {
    if (progressBar) progressBar->StopUpdating(true);
    Show(ShiftVFX, true);
    StartRoutine(ShiftThenRedraw());
}

Engine::Routine BattlePassButtonBehaviour::ShiftThenRedraw() {
    co_await Engine::Seconds(ShiftTime);
    // The bar resumes before the redraw, so SetState sets its new value on a bar that is no longer
    // stopped.
    if (progressBar) progressBar->StopUpdating(false);
    SetState();
}

}  // namespace Tarvex::Client
