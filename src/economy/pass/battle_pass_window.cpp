/*
 * Runs the battle pass window: a scrolling strip of levels with a progress slider, a top panel and
 * a premium panel. Init passes from the window to its content, which reads the season and builds
 * the parts from it; an ordinary opening then lays out the strip, sets its scroll target and
 * reveals the levels in view. The window, strip and premium panel each subscribe to profile
 * updates, while per-frame updates ease the scroll and slider. Loot boxes are handed to other
 * windows through BoxToOpen, and openingLootBox tells the next SelfOpen to restore the claimed
 * chest instead of rebuilding the view.
 */
#include "economy/pass/battle_pass_window.h"

#include <algorithm>
#include <map>
#include <string>

#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/ui_system.h"
#include "widgets/profile_access.h"
#include "widgets/reward_decorations.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;
using State = BattlePassRewardState;

namespace {

uint8_t StarsOnLevel() {
    return Database::PlayerProfileBattlePass::StarsOnLevel(Database::Settings::Get<Database::BaseGameSettings>());
}

// A missing profile reads as zero stars, so the strip can still be built without one.
int32_t ProfileStars() {
    const ProfileInstance* profile = ProfileOrNull();
    return profile ? profile->battlePass().stars() : 0;
}

// A missing transform or rect gives width 0, which callers use without a check of their own.
float Width(const Ref<Engine::Transform>& rect) { return rect && rect->rect() ? rect->rect()->size().x : 0.f; }

Vec2 Lerp(Vec2 from, Vec2 to, float t) { return from + (to - from) * t; }

}  // namespace

// ---- Slider ----

void BattlePassSliderBehaviour::Describe(Engine::Schema<BattlePassSliderBehaviour>& s) {
    s.Field("Fill", &BattlePassSliderBehaviour::Fill);
    s.Field("ShadowFill", &BattlePassSliderBehaviour::ShadowFill);
    s.Field("SlideSpeed", &BattlePassSliderBehaviour::SlideSpeed);
}

// Only the target is set here; Update moves the bars towards it, so a new value never makes the
// slider jump unless SlideSpeed is 1 or more.
void BattlePassSliderBehaviour::SetFill(int32_t starsInLevel, int32_t level, int32_t maxLevel) {
    currentFillMaxAnchor.x = PassProgress::SliderFill(starsInLevel, level, maxLevel, StarsOnLevel());
}

// The fill starts empty, so that its first easing grows from nothing.
void BattlePassSliderBehaviour::Start() {
    if (Fill && Fill->rect()) Fill->rect()->anchorMax = Vec2(0, 0);
}

void BattlePassSliderBehaviour::Update() {
    // The share is taken once per frame, not per second. At 0.1, a fill going from 0 to 0.5 stands
    // at 0.05 after one frame and at 0.095 after two.
    const float t = Engine::Clamp01(SlideSpeed);
    if (Fill && Fill->rect()) Fill->rect()->anchorMax = Lerp(Fill->rect()->anchorMax, currentFillMaxAnchor, t);
    if (ShadowFill && ShadowFill->rect()) {
        // The shadow's lower anchor heads for the same point as the fill's upper one, so the
        // shadow settles where the fill ends.
        ShadowFill->rect()->anchorMin = Lerp(ShadowFill->rect()->anchorMin, currentFillMaxAnchor, t);
    }
}

// ---- Strip ----

void BattlePassScrollContentBehaviour::Describe(Engine::Schema<BattlePassScrollContentBehaviour>& s) {
    s.Field("levelPrefab", &BattlePassScrollContentBehaviour::levelPrefab);
    s.Field("contentHolder", &BattlePassScrollContentBehaviour::contentHolder);
    s.Field("contentParent", &BattlePassScrollContentBehaviour::contentParent);
    s.Field("sliderBehaviour", &BattlePassScrollContentBehaviour::sliderBehaviour);
    s.Field("snapSpeed", &BattlePassScrollContentBehaviour::snapSpeed);
}

// Takes the player's progress as it stands now, then makes one view per treasure in the season's
// order. The position in currentLevels, not the level's number, is what the layout and scrolling
// code works with.
void BattlePassScrollContentBehaviour::Init(const Database::BinaryBattlePass& binaryBattlePass,
                                            BattlePassWindowBehaviour& battlePassWindow) {
    const ProfileInstance* profile = ProfileOrNull();
    const uint8_t perLevel = StarsOnLevel();
    treasuresCount = static_cast<int32_t>(binaryBattlePass.tresures.size());
    allStars = ProfileStars();
    starsInCurrentLevel =
        profile ? profile->battlePass().StarsInCurrentLevel(Database::Settings::Get<Database::BaseGameSettings>()) : 0;
    // Stars beyond the last level are capped: 12 levels reached in a season of 10 treasures gives
    // 10. That is one past the last index, so currentLevel needs a bounds check before it is used
    // to pick a view.
    currentLevel = std::min(PassProgress::ReachedLevel(allStars, perLevel), treasuresCount);
    Object* holder = contentHolder ? &contentHolder->object() : &object();
    for (const auto& [level, treasure] : binaryBattlePass.tresures) {
        const Ref<Object> made = runtime().templates().Instantiate(levelPrefab, holder);
        const Ref<BattlePassLevelBehaviour> view = made ? made->Get<BattlePassLevelBehaviour>() : nullptr;
        // A level that cannot be made is left out rather than stored empty, so currentLevels can
        // be shorter than treasuresCount.
        if (!view) continue;
        // Each level is named by its number, so that a journey can name one.
        made->SetName("Level" + std::to_string(level));
        view->Init(treasure, level, currentLevel, binaryBattlePass.timeStart, battlePassWindow, binaryBattlePass);
        currentLevels.push_back(view);
    }
    // The flag keeps a second Init from subscribing twice; without a profile it stays false, and a
    // later Init can still subscribe.
    if (ProfileInstance* mirror = ProfileOrNull(); mirror && !listening_) {
        listening_ = true;
        Listen(mirror->PlayerProfileUpdated, [this] { OnPlayerProfileUpdated(); });
    }
}

void BattlePassScrollContentBehaviour::OnDestroy() { listening_ = false; }

// The order matters: layout gives the widths and positions that the scroll target and the
// visibility check read, and the starting scales must be in place before any level plays its
// appearance. The check here sees the strip before it has scrolled; Update repeats it as the strip
// moves.
void BattlePassScrollContentBehaviour::OpenWindow() {
    SetUpLevels();
    SetInitialScales();
    ScrollToMyRating();
    CheckVisibleRewards();
}

// Stars come first because they may move currentLevel, and CheckPremium enables the premium reward
// at that index.
void BattlePassScrollContentBehaviour::OnPlayerProfileUpdated() {
    CheckStars();
    CheckPremium();
}

void BattlePassScrollContentBehaviour::SetUpLevels() {
    // The layout is forced now so that the width read next is up to date.
    if (Engine::UiSystem* ui = Engine::UiSystem::Of(runtime())) ui->LayoutNow();
    const float width = Width(contentHolder);
    const auto count = static_cast<float>(currentLevels.size());
    for (size_t i = 0; i < currentLevels.size(); ++i) {
        // Levels divide the holder's width evenly and run to negative positions: with a width of
        // 1000 and 10 levels, index 3 lands at -300. An empty strip never reaches the division.
        if (currentLevels[i]) currentLevels[i]->SetPosition(-(width / count) * static_cast<float>(i));
    }
}

void BattlePassScrollContentBehaviour::SetInitialScales() {
    for (size_t i = 0; i < currentLevels.size(); ++i) {
        if (!currentLevels[i]) continue;
        // Levels already reached and the next ones skip the entrance: with currentLevel 3, indices
        // 0 to 4 are set without animation, and those from 5 on start at their initial scale until
        // they come into view.
        if (static_cast<int32_t>(i) < currentLevel + 2) {
            currentLevels[i]->SetInitialNoAnimation();
        } else {
            currentLevels[i]->SetInitialScale();
        }
    }
}

// Plays the entrance of levels that have not had it and now lie in view. Level positions are
// negative like the content's own offset, so the visible span runs from x - view to x, both ends
// included: with x at -300 and a view of 400, levels at -300 to -700 qualify.
void BattlePassScrollContentBehaviour::CheckVisibleRewards() {
    const float view = Width(contentParent);
    const float x = ContentPosition().x;
    for (const Ref<BattlePassLevelBehaviour>& level : currentLevels) {
        if (!level || level->HadFirstAppearance()) continue;
        const float position = level->GetPosition();
        if (x - view <= position && position <= x) level->PlayAnimationOnFirstAppearance();
    }
    // Update measures movement from this point, so it is stored even when no level appeared.
    currentPosition = ContentPosition();
}

// Aims at the first level that reports IsActiveToCollected, or at index 0 if none does. It only
// sets the target and the flag; MoveToTarget does the moving, frame by frame.
void BattlePassScrollContentBehaviour::ScrollToMyRating() {
    int32_t active = 0;
    for (size_t i = 0; i < currentLevels.size(); ++i) {
        if (currentLevels[i] && currentLevels[i]->IsActiveToCollected()) {
            active = static_cast<int32_t>(i);
            break;
        }
    }
    const float x =
        PassProgress::ScrollTargetX(active, static_cast<int32_t>(currentLevels.size()), Width(contentHolder),
                                    Width(contentParent), starsInCurrentLevel, StarsOnLevel());
    // Only x is scrolled; y keeps its present value.
    targetPosition = Vec2(x, ContentPosition().y);
    isScrollingToMyRating = true;
}

Vec2 BattlePassScrollContentBehaviour::ContentPosition() const {
    return contentHolder && contentHolder->rect() ? contentHolder->rect()->anchoredPosition : Vec2(0);
}

void BattlePassScrollContentBehaviour::SetContentPosition(Vec2 position) {
    if (contentHolder && contentHolder->rect()) contentHolder->rect()->anchoredPosition = position;
}

void BattlePassScrollContentBehaviour::Update() {
    // The slider gets its first target only after updateTime has passed, 0.35 seconds by default.
    // This happens once in the strip's life; later targets come from CheckStars.
    if (!ratingSetted) {
        timer += time().delta;
        if (timer > updateTime) {
            ratingSetted = true;
            if (sliderBehaviour) sliderBehaviour->SetFill(starsInCurrentLevel, currentLevel, treasuresCount);
        }
    }
    if (isScrollingToMyRating) MoveToTarget();
    const Vec2 moved = ContentPosition() - currentPosition;
    // The squared distance is compared, so 0.00001 stands for a shift of about 0.003 units. A
    // resting strip therefore skips the walk over the levels.
    if (glm::dot(moved, moved) >= kMovedDistance) CheckVisibleRewards();
}

// Eases the strip towards its target and ends the scroll on arrival. A touch or a primary mouse
// press ends it at once where the strip stands, so that the player's drag is not fought.
void BattlePassScrollContentBehaviour::MoveToTarget() {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    const Engine::Input* input = ui ? ui->input() : nullptr;
    const bool touched = input && (!input->touches().empty() || input->IsHeld(Engine::MouseButton::Primary) ||
                                   input->WasPressed(Engine::MouseButton::Primary));
    const Vec2 gap = targetPosition - ContentPosition();
    // This limit is squared too: 3 means about 1.7 units. Above it, each frame covers snapSpeed of
    // the gap, so at 0.15 a gap of 100 shrinks to 85; below it the strip jumps to the target,
    // which easing alone would only approach.
    if (!touched && glm::dot(gap, gap) >= kSnapDistance) {
        SetContentPosition(ContentPosition() + gap * Engine::Clamp01(snapSpeed));
        return;
    }
    if (!touched) SetContentPosition(targetPosition);
    isScrollingToMyRating = false;
}

void BattlePassScrollContentBehaviour::CheckStars() {
    const int32_t stars = ProfileStars();
    // Only a rise in stars is followed; an equal or lower count leaves the strip as it is.
    if (allStars >= stars) return;
    const uint8_t perLevel = StarsOnLevel();
    const int32_t reached = PassProgress::ReachedLevel(stars, perLevel);
    const auto count = static_cast<int32_t>(currentLevels.size());
    if (currentLevel < reached && reached < count) {
        // Every level from the old current one on follows: the newly reached take the states building them now
        // would give, the rest their markers.
        for (int32_t i = currentLevel; i < count; ++i) {
            if (currentLevels[i]) currentLevels[i]->Reach(reached);
        }
        currentLevel = reached;
    }
    allStars = stars;
    // This comes after currentLevel has moved, so the remainder counts from the new level: at 10
    // stars a level, 34 stars with currentLevel 3 leave 4.
    starsInCurrentLevel = stars - currentLevel * perLevel;
    if (sliderBehaviour) sliderBehaviour->SetFill(starsInCurrentLevel, currentLevel, treasuresCount);
}

// Runs in full on each profile update once the pass is bought, so ActivatePremiumReward and
// EnablePremiumReward are called again on views that already had them.
void BattlePassScrollContentBehaviour::CheckPremium() {
    const ProfileInstance* profile = ProfileOrNull();
    if (!profile || !profile->battlePass().isPremiumBought()) return;
    for (const Ref<BattlePassLevelBehaviour>& level : currentLevels) {
        if (level) level->ActivatePremiumReward();
    }
    // With all levels reached, currentLevel can equal the number of views, and then there is no
    // current view to enable.
    if (currentLevel >= 0 && currentLevel < static_cast<int32_t>(currentLevels.size()) && currentLevels[currentLevel]) {
        currentLevels[currentLevel]->EnablePremiumReward();
    }
}

// ---- Top panel ----

void BattlePassTopPanelBehaviour::Describe(Engine::Schema<BattlePassTopPanelBehaviour>& s) {
    s.Field("seasonTitleText", &BattlePassTopPanelBehaviour::seasonTitleText);
    s.Field("buttonPriceText", &BattlePassTopPanelBehaviour::buttonPriceText);
    s.Field("buttonTitleText", &BattlePassTopPanelBehaviour::buttonTitleText);
    s.Field("nextLevelText", &BattlePassTopPanelBehaviour::nextLevelText);
    s.Field("timer", &BattlePassTopPanelBehaviour::timer);
    s.Field("progressBar", &BattlePassTopPanelBehaviour::progressBar);
    s.Operation("BuyLevelButtonClick", &BattlePassTopPanelBehaviour::BuyLevelButtonClick);
}

// The level and star numbers are written once from the values passed in; this panel does not
// subscribe to the profile.
void BattlePassTopPanelBehaviour::Init(const Database::BinaryBattlePass& battlePass, int32_t nextLevel,
                                       int32_t starsInCurrentLevel) {
    if (buttonPriceText) buttonPriceText->SetText("25");
    if (timer) timer->SetFinishedTime(battlePass.timeEnd);
    if (buttonTitleText) buttonTitleText->SetText("Buy level " + std::to_string(nextLevel));
    if (nextLevelText) {
        nextLevelText->SetText("<size=50%>" + Database::Locales::Get("locale:775") + "</size>" +
                               std::to_string(nextLevel));
    }
    // The clamp comes before the cast, as a negative count would turn into a huge unsigned number:
    // -1 would become 4294967295.
    if (progressBar) progressBar->Set(static_cast<uint32_t>(std::max(starsInCurrentLevel, 0)), true, StarsOnLevel());
    if (seasonTitleText) seasonTitleText->SetText(Database::Locales::Get(battlePass.title));
}

// ---- Premium panel ----

void BattlePassPremiumPassPanelBehaviour::Describe(Engine::Schema<BattlePassPremiumPassPanelBehaviour>& s) {
    s.Field("activateButton", &BattlePassPremiumPassPanelBehaviour::activateButton);
    s.Field("activatedText", &BattlePassPremiumPassPanelBehaviour::activatedText);
    s.Operation("ActivateButtonClick", &BattlePassPremiumPassPanelBehaviour::ActivateButtonClick);
}

// Shows the state known now, then follows the profile. Without a profile the pass counts as not
// bought and no subscription is made.
void BattlePassPremiumPassPanelBehaviour::Init(BattlePassWindowBehaviour& battlePassWindow) {
    windowBehaviour = Ref<BattlePassWindowBehaviour>(battlePassWindow);
    ProfileInstance* profile = ProfileOrNull();
    isPremiumBought = profile && profile->battlePass().isPremiumBought();
    Apply();
    if (!profile) return;
    Listen(profile->PlayerProfileUpdated, [this] {
        // The profile is fetched anew on each update instead of capturing the pointer from Init,
        // so the handler does not rely on that one still being there.
        const ProfileInstance* mirror = ProfileOrNull();
        // Updates that leave the premium state alone stop here; Apply runs only on a change, in
        // either direction.
        if (!mirror || mirror->battlePass().isPremiumBought() == isPremiumBought) return;
        isPremiumBought = mirror->battlePass().isPremiumBought();
        Apply();
    });
}

// Exactly one of the two is meant to show, so both are set from the same flag.
void BattlePassPremiumPassPanelBehaviour::Apply() {
    if (activateButton) activateButton->SetActive(!isPremiumBought);
    if (activatedText) activatedText->SetActive(isPremiumBought);
}

void BattlePassPremiumPassPanelBehaviour::ActivateButtonClick() {
    if (windowBehaviour) windowBehaviour->OpenShop();
}

// ---- Content ----

void BattlePassContentBehaviour::Describe(Engine::Schema<BattlePassContentBehaviour>& s) {
    s.Field("scrollContentBehaviour", &BattlePassContentBehaviour::scrollContentBehaviour);
    s.Field("topPanelBehaviour", &BattlePassContentBehaviour::topPanelBehaviour);
    s.Field("premiumPassPanelBehaviour", &BattlePassContentBehaviour::premiumPassPanelBehaviour);
}

void BattlePassContentBehaviour::Init(BattlePassWindowBehaviour& battlePassWindow) {
    const std::optional<Database::BinaryBattlePass> season = Database::Shop::Instance().BattlePass().GetCurrent();
    // Without a season nothing below is initialised, and the strip has no levels to lay out on
    // opening.
    if (!season) return;
    const auto count = static_cast<int32_t>(season->tresures.size());
    // The level count goes in along with the stars, so the top panel's numbers are worked out for
    // this season's length.
    const PassProgress::TopPanelNumbers numbers = PassProgress::TopPanel(ProfileStars(), StarsOnLevel(), count);
    if (scrollContentBehaviour) scrollContentBehaviour->Init(*season, battlePassWindow);
    if (topPanelBehaviour) topPanelBehaviour->Init(*season, numbers.nextLevel, numbers.stars);
    if (premiumPassPanelBehaviour) premiumPassPanelBehaviour->Init(battlePassWindow);
}

// Only the strip has work to do on each opening; the other two panels are set up in Init.
void BattlePassContentBehaviour::OpenWindow() {
    if (scrollContentBehaviour) scrollContentBehaviour->OpenWindow();
}

// Gives the premium panel's transform, or null when that panel is not set, so callers must check
// it.
Engine::Transform* BattlePassContentBehaviour::GetLeft() const {
    return premiumPassPanelBehaviour ? &premiumPassPanelBehaviour->transform() : nullptr;
}

// ---- Window ----

void BattlePassWindowBehaviour::Describe(Engine::Schema<BattlePassWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("contentBehaviour", &BattlePassWindowBehaviour::contentBehaviour);
    s.Field("scrollRect", &BattlePassWindowBehaviour::scrollRect);
    s.Field("_canvasUpPanel", &BattlePassWindowBehaviour::_canvasUpPanel);
    s.Operation("OpenShop", &BattlePassWindowBehaviour::OpenShop);
}

// The callback runs last, once the content has been set up, and it runs even when there is no
// season or no content.
void BattlePassWindowBehaviour::Init(std::function<void()> callback) {
    if (ProfileInstance* profile = ProfileOrNull()) {
        Listen(profile->PlayerProfileUpdated, [this] { OnPlayerProfileUpdated(); });
    }
    if (contentBehaviour) contentBehaviour->Init(*this);
    if (callback) callback();
}

// Opens in one of two ways. After a claim, only the claimed reward is reset and the strip keeps
// its scroll position; otherwise the content goes through its whole opening again.
void BattlePassWindowBehaviour::SelfOpen() {
    object().SetActive(true);
    if (openingLootBox) {
        // Back from the opening window: only the claimed chest is made again, closed.
        if (lootBoxReward) lootBoxReward->ResetAfterOpening();
        // Both marks of the claim are cleared, so the opening after this one is an ordinary one.
        lootBoxReward = {};
        openingLootBox = false;
    } else if (contentBehaviour) {
        contentBehaviour->OpenWindow();
    }
    if (scrollRect) scrollRect->SetEnabled(true);
}

void BattlePassWindowBehaviour::SelfClose() {
    // The premium panel's canvas is raised together with _canvasUpPanel; if the latter is not set,
    // neither layer is touched.
    if (_canvasUpPanel) {
        _canvasUpPanel->sortingLayer = kTopLayer;
        if (contentBehaviour && contentBehaviour->premiumPassPanelBehaviour) {
            if (const Ref<Engine::Canvas> canvas =
                    contentBehaviour->premiumPassPanelBehaviour->object().Get<Engine::Canvas>()) {
                canvas->sortingLayer = kTopLayer;
            }
        }
    }
    object().SetActive(false);
}

// Refreshes a visible window by running its own close and open steps directly, without going
// through the window manager. A hidden window does nothing, as its next opening does the same
// work.
void BattlePassWindowBehaviour::OnPlayerProfileUpdated() {
    if (!object().activeInHierarchy()) return;
    SelfClose();
    SelfOpen();
}

// Opens a child by its place in childs_windows. A missing manager ends the call silently, while an
// index out of range or an empty entry is logged; in both cases nothing opens.
void BattlePassWindowBehaviour::OpenChild(size_t index, const std::map<std::string, std::string>* settings) {
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (!manager) return;
    WindowBehaviour* window = nullptr;
    if (index < childs_windows.size()) window = childs_windows[index].Get();
    if (!window) {
        Engine::Log::Warning("the battle pass window has no child window at {}", index);
        return;
    }
    manager->OpenWindow(*window, settings);
}

// Hands a claimed box to the opening window. The reward, the box and the flag are all set before
// OpenChild, because the opened window may ask for the box at once and the next SelfOpen relies on
// the flag and the reward.
void BattlePassWindowBehaviour::OpenLootBox(BattlePassLootBoxItemBehaviour& reward) {
    lootBoxReward = Ref<BattlePassLootBoxItemBehaviour>(reward);
    BoxToOpen = reward.GetLootBox();
    if (BoxToOpen) {
        // A box with this behaviour has its scaling reset before it is lent; one without it is
        // passed on as it is.
        if (const Ref<RectScaleToBehaviour> scale = BoxToOpen->object().Get<RectScaleToBehaviour>()) {
            scale->Reset();
            Engine::Log::Info("Reset RectScaleToBehaviour Scale");
        }
    }
    openingLootBox = true;
    // The claim follows the window's own opening closely: it must not be taken for a second tap.
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->NotWait();
    OpenChild(kOpeningWindow);
}

void BattlePassWindowBehaviour::ShowLootBox(BattlePassLootBoxItemBehaviour& reward) {
    // A preview leaves the strip as it is: it does not count as a hand-over.
    ShowBox = Ref<BattlePassLootBoxItemBehaviour>(reward);
    // Claims and previews share BoxToOpen, so the latest of the two decides which box the getters
    // return.
    BoxToOpen = reward.GetLootBox();
    const Ref<WindowManager> manager = WindowManager::Instance();
    // The pop-up is taken from the manager's own list, not from childs_windows, so the list's
    // length is checked before it is indexed.
    if (!manager || manager->Windows.size() <= WindowManager::kLootBoxWindow) return;
    WindowBehaviour* popUp = manager->Windows[WindowManager::kLootBoxWindow].Get();
    if (!popUp) return;
    const std::map<std::string, std::string> settings{{"battlePass", "close"}};
    manager->OpenWindow(*popUp, settings);
}

// The output is overwritten even when no box is set; the result tells whether it holds one.
bool BattlePassWindowBehaviour::GetClickedBox(Ref<LootBoxViewBehaviour>& clickedBox) const {
    clickedBox = BoxToOpen;
    return static_cast<bool>(clickedBox);
}

// Answers from the same BoxToOpen as GetClickedBox, since ShowLootBox stores the previewed box
// there.
bool BattlePassWindowBehaviour::GetClickedShowBox(Ref<LootBoxViewBehaviour>& clickedBox) {
    clickedBox = BoxToOpen;
    return static_cast<bool>(clickedBox);
}

void BattlePassWindowBehaviour::OpenShop() { OpenChild(kShopWindow); }

}  // namespace Tarvex::Client
