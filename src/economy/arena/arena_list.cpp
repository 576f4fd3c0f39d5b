/*
 * Builds the row of arenas on a scrolling panel, glides that panel to the player's rating or to
 * the next arena, and hides arenas that leave the screen. Init creates and fills the arenas and
 * applies the rating; SetArenasPositions then settles their widths, and must run before a scroll
 * method reads positions. The scroll methods store a target and raise a flag, and Update moves the
 * panel a step at a time until the player touches the screen. Targets are kept as x inside the
 * list, so the panel's own x is their negative. The second class is a scroll view nested in
 * another one, which hands a horizontal drag to the outer view when it cannot use it itself.
 */
#include "economy/arena/arena_list.h"

#include <algorithm>

#include "client/battle_result/battle_data_container.h"
#include "client/profile/profile_instance.h"
#include "client/ui/window_manager.h"
#include "data/database/settings.h"
#include "economy/arena/arena_window.h"
#include "engine/core/math.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_offsets.h"
#include "engine/ui/ui_system.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

namespace {

/// Below this squared distance the panel has not moved since the last in-view check.
constexpr float kStillSquared = 0.00001f;
/// From this squared distance on the glide moves the panel; nearer it puts the panel on its target.
constexpr float kArrivedSquared = 0.1f;
/// Written into the last checked position so that the next in-view check sees a moved panel.
constexpr float kForceCheck = 20;

float SquaredDistance(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

void ArenaListBehaviour::Describe(Engine::Schema<ArenaListBehaviour>& s) {
    s.Field("mainRect", &ArenaListBehaviour::mainRect);
    s.Field("mainScrollRect", &ArenaListBehaviour::mainScrollRect);
    s.Field("arenaPrefab", &ArenaListBehaviour::arenaPrefab);
    s.Field("arenaWindow", &ArenaListBehaviour::arenaWindow);
    s.Field("parentScrollContainer", &ArenaListBehaviour::parentScrollContainer);
    s.Field("fader", &ArenaListBehaviour::fader);
    s.Field("ArenasProgressFader", &ArenaListBehaviour::ArenasProgressFader);
    s.Field("snapSpeed", &ArenaListBehaviour::snapSpeed);
}

// ---- Building ----

void ArenaListBehaviour::Init() {
    if (fader) {
        if (const Ref<Engine::Canvas> canvas = fader->Get<Engine::Canvas>()) canvas->sortingLayer = "Fader";
    }
    // Also switches horizontal scrolling back on, in case an earlier blocker left it off.
    SetClickBlockerEnabled(false);
    const ProfileInstance* profile = ProfileOrNull();
    const Ref<BattleDataContainer> result = BattleDataContainer::Instance();
    if (result && result->CheckForNewArena()) {
        // From the best rating before the battle: the one that decided the promotion. The rating before it is
        // zeroed once the finish window is left, which would start every promotion in the first arena.
        rating = ArenaRating::Of(result->PreviousMaxRating, result->PreviousMaxRating);
    } else if (profile) {
        // With neither a promotion nor a profile, the rating stays as it was.
        rating = ArenaRating::Of(profile->Rating().current(), profile->Rating().max());
    }
    const auto arenas = Database::Settings::Get<Database::ArenaSettings>();
    const std::vector<uint16_t> queue = arenas.queue.Items();
    arenaContentList.clear();
    for (size_t i = 0; i < queue.size() && i < kShownArenas; ++i) {
        if (!parentScrollContainer || !arenaWindow) break;
        const Ref<Object> made = runtime().templates().Instantiate(arenaPrefab, &parentScrollContainer->object());
        const Ref<ArenaContentBehaviour> arena = made ? made->Get<ArenaContentBehaviour>() : nullptr;
        // Stops instead of skipping, because the loop below pairs arenaContentList[j] with
        // queue[j]; a gap would shift all later arenas onto the wrong records.
        if (!arena) break;
        // Has to precede InitData, which copies this name to the arena's title.
        made->SetName("Arena " + std::to_string(i + 1));
        // Locks the last place that can be shown, and nothing if the queue is shorter. InitData
        // hands the lock to the title, so the flag must be set by then.
        if (i + 1 >= kShownArenas) arena->SetLocked(true);
        arenaContentList.push_back(arena);
    }
    // Ratings in the records are lengths, so the starts are running sums: records of 300, 400 and
    // 500 give starts of 0, 300 and 700.
    uint32_t start = 0;
    for (size_t j = 0; j < arenaContentList.size(); ++j) {
        Database::BinaryBattlefields record;
        // An arena without a record is left unfilled and adds nothing to the starts after it.
        if (!Database::Battlefields::Instance().Get(queue[j], record)) continue;
        arenaContentList[j]->InitData(*arenaWindow, *this, static_cast<int32_t>(j), start, false, record);
        start += record.rating;
    }
    arenaIndexInView = 0;
    snapSpeedTemp = snapSpeed;
    // A first pass over the sliders; SetArenasPositions repeats it once the track positions are
    // laid out.
    SetNewRating(rating);
}

// Clamps the number into the list: with five arenas, 7 gives the last one and -1 the first. The
// result is null for an empty list, so callers test for that and need no range check.
ArenaContentBehaviour* ArenaListBehaviour::ArenaAt(int32_t number) const {
    if (arenaContentList.empty()) return nullptr;
    const auto last = static_cast<int32_t>(arenaContentList.size()) - 1;
    return arenaContentList[static_cast<size_t>(std::clamp(number, 0, last))].Get();
}

void ArenaListBehaviour::SetNewRating(const ArenaRating& value) {
    rating = value;
    // ratingData.number chooses the arena for both scroll methods and for GetNewHerows, so a new
    // rating has to pass through here before a scroll starts.
    ratingData = Database::Settings::Get<Database::ArenaSettings>().GetArenaData(rating.current);
    for (const Ref<ArenaContentBehaviour>& arena : arenaContentList) {
        arena->SetMyRating(rating);
        arena->SetMaxRating(rating);
    }
}

// ---- Positions ----

Vec2 ArenaListBehaviour::PanelPosition() const {
    // Falls back to the origin while the panel has no rect.
    return parentScrollContainer && parentScrollContainer->rect() ? parentScrollContainer->rect()->anchoredPosition
                                                                  : Vec2(0);
}

void ArenaListBehaviour::SetPanelPosition(Vec2 position) {
    if (!parentScrollContainer || !parentScrollContainer->rect()) return;
    parentScrollContainer->rect()->anchoredPosition = position;
    // The scroll view follows content moved from outside only while it is itself at rest.
    if (mainScrollRect) mainScrollRect->StopMovement();
}

float ArenaListBehaviour::ViewportWidth() const {
    return mainRect && mainRect->rect() ? mainRect->rect()->size().x : 0;
}

void ArenaListBehaviour::SetArenasPositions() {
    // Twice: the arenas' widths come from their laid-out blocks and tracks, the list's places from those widths.
    if (Engine::UiSystem* ui = Engine::UiSystem::Of(runtime())) {
        ui->LayoutNow();
        for (const Ref<ArenaContentBehaviour>& arena : arenaContentList) arena->UpdateLocalContants();
        ui->LayoutNow();
    }
    // Read after the layout passes, which may have moved the panel.
    const float x = PanelPosition().x;
    for (const Ref<ArenaContentBehaviour>& arena : arenaContentList) {
        // Comes first in the loop: it sets the track's x and the half window width that the calls
        // below depend on. It is also the single width update when there is no UI system.
        arena->UpdateLocalContants();
        // The rating has not changed, but the fills are computed from marker positions, which the
        // layout may just have moved.
        arena->SetMyRating(rating);
        arena->SetMaxRating(rating);
        arena->SetTitleToPanelPosition(x);
        arena->StartAnimationInVisibleRewards(x);
    }
}

void ArenaListBehaviour::UpdateAllArenaTitles() {
    const float x = PanelPosition().x;
    for (const Ref<ArenaContentBehaviour>& arena : arenaContentList) arena->SetTitleToPanelPosition(x);
}

// Makes the next CheckInView run although the panel has not moved: an offset of 0.1 gives a
// squared distance of 0.01, well above kStillSquared.
void ArenaListBehaviour::AfterOpenLootBox() {
    const Vec2 panel = PanelPosition();
    currentPosition = {panel.x + 0.1f, panel.y};
}

void ArenaListBehaviour::SetClickBlockerEnabled(bool enabled) {
    if (fader) fader->SetActive(enabled);
    // The fader blocks clicks, while this stops horizontal scrolling; the two are switched
    // together.
    if (mainScrollRect) mainScrollRect->horizontal = !enabled;
}

// Starts the fader at the first arena the best rating has not reached. With starts of 0, 300 and
// 700 and a best rating of 450, that is the third arena; a best rating of exactly 700 counts it as
// reached. The arena's x is read as laid out, so position the arenas first.
void ArenaListBehaviour::SetArenasProgressFader() {
    if (!ArenasProgressFader) return;
    ArenasProgressFader->object().SetActive(true);
    const ProfileInstance* profile = ProfileOrNull();
    const uint32_t max = profile ? profile->Rating().max() : 0;
    const auto ahead =
        std::find_if(arenaContentList.begin(), arenaContentList.end(),
                     [&](const Ref<ArenaContentBehaviour>& arena) { return arena->StartRating() > max; });
    if (ahead == arenaContentList.end() || !ArenasProgressFader->rect()) return;
    Engine::SetOffsetMin(*ArenasProgressFader->rect(), {(*ahead)->PositionInArenasList(), 0});
    const Ref<WindowManager> manager = WindowManager::Instance();
    if (ArenasProgressFader->object().childCount() == 0 || !manager || !manager->MainCanvas) return;
    const Ref<Engine::CanvasScaler> scaler = manager->MainCanvas->object().Get<Engine::CanvasScaler>();
    const Engine::Transform& canvas = manager->MainCanvas->transform();
    const float height = canvas.rect() ? canvas.rect()->size().y : 0;
    const float reference = scaler ? scaler->referenceResolution.y : 0;
    // Stretches the first child along x alone: a canvas height of 1350 against a reference of 1080
    // gives a scale of 1.25. The test also keeps a missing scaler, read as 0, out of the division.
    if (reference > 0) ArenasProgressFader->object().child(0).transform().SetLocalScale({height / reference, 1, 1});
}

float ArenaListBehaviour::GetNewHerows() const {
    const ArenaContentBehaviour* arena = ArenaAt(ratingData.number);
    // Grows by 1.5 for each hero not yet viewed in the current arena, so four of them give 6.
    return arena ? static_cast<float>(arena->newHeroesCount()) * 1.5f : 0;
}

// ---- Scrolling ----

void ArenaListBehaviour::ScrollToMyRating(bool scrollFromNewArena) {
    snapSpeedTemp = snapSpeed;
    ArenaContentBehaviour* arena = ArenaAt(ratingData.number);
    // Must come before the reads below: it settles the arena's place and refreshes RatingPosition.
    SetArenasPositions();
    if (!arena) return;
    Vec2 panel = PanelPosition();
    // When coming from a new arena the glide starts from wherever the panel is now; otherwise the
    // panel first jumps to the arena.
    if (!scrollFromNewArena) {
        // Puts the arena's left edge one block width into the view: an arena at 2000 with a block
        // of 600 gives a panel x of -1400, which shows the edge at 600.
        panel.x = arena->ArenaCardsAndHeroesWidth() - arena->PositionInArenasList();
        SetPanelPosition(panel);
    }
    UpdateAllArenaTitles();
    // An offset of 20 is far above the stillness limit, so the next CheckInView refreshes which
    // arenas are shown even if the panel stays put.
    currentPosition = {panel.x + kForceCheck, panel.y};
    // Aims the rating at the middle of the view. An arena at 2000, a rating at 900 and a view of
    // 1000 give 2400; with the panel at -2400 the rating shows at 500.
    targetPosition = {arena->PositionInArenasList() + arena->RatingPosition() - 0.5f * ViewportWidth(), panel.y};
    isScrollingToMyRating = true;
    arena->SetSliderMovingState(true);
}

// Unlike ScrollToMyRating this runs no layout, so it relies on positions settled earlier.
void ArenaListBehaviour::ScrollToNextArena() {
    ArenaContentBehaviour* left = ArenaAt(ratingData.number);
    ArenaContentBehaviour* reached = ArenaAt(ratingData.number + 1);
    if (!left || !reached) return;
    Vec2 panel = PanelPosition();
    // The limit of 0 keeps the panel from being pulled right of the list's start: for the first
    // arena, at 0 with a block of 600, the panel stays at 0 instead of going to 600.
    panel.x = std::min(left->ArenaCardsAndHeroesWidth() - left->PositionInArenasList(), 0.f);
    SetPanelPosition(panel);
    currentPosition = {panel.x + kForceCheck, panel.y};
    // Centres a span as wide as the heroes' block, measured from the arena's left edge. An arena
    // at 2000 with heroes 600 wide and a view of 1000 gives 2000 - 500 + 300 = 1800.
    targetPosition = {reached->PositionInArenasList() - 0.5f * ViewportWidth() + 0.5f * reached->NewHeroesWidth(),
                      panel.y};
    isScrollingToMyRating = true;
    reached->ShowNewHeroesEffect();
    reached->SetSliderMovingState(false);
}

// A finger resting on the screen counts, as do a mouse press and the back button. Without an input
// source the answer is no, and the glide runs on undisturbed.
bool ArenaListBehaviour::PlayerTouched() const {
    const Engine::UiSystem* ui = Engine::UiSystem::Of(runtime());
    const Engine::Input* input = ui ? ui->input() : nullptr;
    if (!input) return false;
    return !input->touches().empty() || input->WasPressed(Engine::MouseButton::Primary) || input->BackPressed();
}

// The check runs before the glide, so a glide step is picked up by the check in the next Update.
void ArenaListBehaviour::Update() {
    CheckInView();
    if (isScrollingToMyRating) GlideStep();
}

void ArenaListBehaviour::CheckInView() {
    const Vec2 panel = PanelPosition();
    // currentPosition stays unchanged on this exit, so very slow movement adds up until it passes
    // the limit and is not lost.
    if (SquaredDistance(panel, currentPosition) < kStillSquared) return;
    for (const Ref<ArenaContentBehaviour>& arena : arenaContentList) {
        const bool onScreen = arena->IsArenaOnScreen(panel.x);
        arena->HideArena(!onScreen);
        // Arenas off screen are hidden and skip the title and animation work.
        if (!onScreen) continue;
        arena->SetTitleToPanelPosition(panel.x);
        arena->StartAnimationInVisibleRewards(panel.x);
    }
    currentPosition = panel;
}

// Tests the distance as well as the flag, because arriving does not clear the flag; a touch in
// GlideStep does.
bool ArenaListBehaviour::GlideDone() const {
    const Vec2 destination{-targetPosition.x, targetPosition.y};
    return !isScrollingToMyRating || SquaredDistance(PanelPosition(), destination) < kArrivedSquared;
}

void ArenaListBehaviour::GlideStep() {
    // The panel stays where the touch caught it, so the player takes over without a jump.
    if (PlayerTouched()) {
        isScrollingToMyRating = false;
        return;
    }
    const Vec2 panel = PanelPosition();
    const Vec2 destination{-targetPosition.x, targetPosition.y};
    if (SquaredDistance(panel, destination) >= kArrivedSquared) {
        // Covers a fixed share of the remaining way per call, so the glide slows as it nears the
        // target: with a share of 0.1, a distance of 1000 shrinks to 900 and then 810. Clamping
        // the share to 1 prevents overshooting.
        SetPanelPosition(panel + (destination - panel) * Engine::Clamp01(snapSpeedTemp));
        return;
    }
    // The last fraction is closed in one step, since the easing alone would keep creeping closer.
    SetPanelPosition(destination);
    if (ArenaContentBehaviour* arena = ArenaAt(arenaIndexInView)) {
        arena->SetTitleToPanelPosition(destination.x);
        arena->StartAnimationInVisibleRewards(destination.x);
    }
}

// ---- The nested view ----

void ArenaNestedScrollBehaviour::Describe(Engine::Schema<ArenaNestedScrollBehaviour>& s) {
    ScrollRect::Describe(s);
    s.Field("SliderLayoutRect", &ArenaNestedScrollBehaviour::SliderLayoutRect);
}

void ArenaNestedScrollBehaviour::Awake() {
    ScrollRect::Awake();
    // The search begins at the parent because this object is itself a ScrollRect and must not find
    // itself.
    if (Object* above = object().parent()) MainScrollRect = above->GetInParents<Engine::ScrollRect>();
}

bool ArenaNestedScrollBehaviour::Scrollable() const {
    const Engine::Transform* view = viewport ? viewport.Get() : &transform();
    if (!view || !view->rect() || !content || !content->rect()) return false;
    // Content exactly as wide as the view has nothing to scroll, so its drags go to the outer
    // view.
    return view->rect()->size().x < content->rect()->size().x;
}

bool ArenaNestedScrollBehaviour::IsParentDrag(Vec2 delta) const {
    if (!MainScrollRect) return false;
    const float x = horizontalNormalizedPosition();
    // A drag belongs to the outer view when it pushes past an end already reached: leftwards at
    // the right end, rightwards at the left end. The first and last views keep such a drag at
    // their outer side. The margin of 0.001 allows for positions that stop just short of 0 or 1.
    return (delta.x < 0 && x > 0.999f && !last) || (delta.x > 0 && x < 0.001f && !first);
}

// Both views are told, since it is not yet known which of them will take the drag.
void ArenaNestedScrollBehaviour::OnInitializePotentialDrag(const Engine::PointerEventData& data) {
    ScrollRect::OnInitializePotentialDrag(data);
    if (MainScrollRect) MainScrollRect->OnInitializePotentialDrag(data);
}

void ArenaNestedScrollBehaviour::OnBeginDrag(const Engine::PointerEventData& data) {
    // Ends the automatic scroll, which would otherwise pull against the finger in Update.
    autoScrolling = false;
    if (Scrollable() && !IsParentDrag(data.delta)) {
        ScrollRect::OnBeginDrag(data);
    } else if (MainScrollRect) {
        MainScrollRect->OnBeginDrag(data);
        _draggingParent = true;
    }
}

void ArenaNestedScrollBehaviour::OnDrag(const Engine::PointerEventData& data) {
    if (_draggingParent) {
        // The owner is decided again on each event, so one gesture can move from the outer view to
        // this one and back.
        if (!Scrollable() || IsParentDrag(data.delta)) {
            if (MainScrollRect) MainScrollRect->OnDrag(data);
        } else {
            _draggingParent = false;
            // This view may not have seen the gesture begin, so its drag starts from the current
            // event; movement follows from the next one.
            ScrollRect::OnBeginDrag(data);
        }
        return;
    }
    if (Scrollable() && !IsParentDrag(data.delta)) {
        ScrollRect::OnDrag(data);
    } else if (MainScrollRect) {
        // The outer view likewise gets its begin first, and its OnDrag calls start with the next
        // event.
        MainScrollRect->OnBeginDrag(data);
        _draggingParent = true;
    }
}

void ArenaNestedScrollBehaviour::OnEndDrag(const Engine::PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    // The outer view hears of the end just when it holds the drag at that moment.
    if (MainScrollRect && _draggingParent) {
        _draggingParent = false;
        MainScrollRect->OnEndDrag(data);
    }
}

// Sets a target for Update and moves nothing itself. With a view of 1000 and a track of 3000, a
// rating at 400 lies in the first half view and gives 0, one at 2700 lies in the last half view
// and gives 1, and one at 1500 gives 1500 / 3000 = 0.5.
void ArenaNestedScrollBehaviour::SetScrollPosition(float myRatingXPos) {
    autoScrolling = true;
    const Engine::Transform* view = viewport ? viewport.Get() : &transform();
    const float h = view && view->rect() ? view->rect()->size().x * 0.5f : 0;
    const float w = SliderLayoutRect && SliderLayoutRect->rect() ? SliderLayoutRect->rect()->size().x : 0;
    float target = 0;
    if (myRatingXPos < h) {
        target = 0;
    } else if (h > w - myRatingXPos) {
        target = 1;
    } else {
        // The test guards the division when neither the view nor the track has a width yet.
        target = w > 0 ? myRatingXPos / w : 0;
    }
    currentNormalizedPos.x = Engine::Clamp01(target);
}

void ArenaNestedScrollBehaviour::SetFirstLast(bool isFirst, bool isLast) {
    first = isFirst;
    last = isLast;
    movementType = Engine::MovementType::Elastic;
}

void ArenaNestedScrollBehaviour::Update() {
    if (!autoScrolling) return;
    const Vec2 now = normalizedPosition();
    // Eases by a share of the remaining distance and does not stop by itself; OnBeginDrag ends it.
    SetNormalizedPosition(now + (currentNormalizedPos - now) * kAutoScrollEase);
}

}  // namespace Tarvex::Client
