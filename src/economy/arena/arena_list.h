#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/database/arena_tables.h"
#include "economy/arena/arena_content.h"
#include "economy/arena/arena_rating.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/scroll_rect.h"

namespace Tarvex::Client {

class ArenaWindowBehaviour;

/// The arena path's horizontal list: the first six arenas of the queue side by side (the sixth locked), built
/// once a menu load. The list content ("panel") moves by jumps, by the player's drags and by a glide that eases a
/// point of the list towards the viewport's left edge each frame until a touch, a key or StopScrolling.
class ArenaListBehaviour : public Engine::Behaviour {
public:
    /// The path shows at most this many arenas; the last of them is always locked.
    static constexpr size_t kShownArenas = 6;

    static void Describe(Engine::Schema<ArenaListBehaviour>& s);

    void Init();
    const std::vector<Engine::Ref<ArenaContentBehaviour>>& ArenaContentList() const { return arenaContentList; }
    void SetNewRating(const ArenaRating& rating);
    void SetArenasPositions();
    void UpdateAllArenaTitles();
    void ScrollToMyRating(bool scrollFromNewArena);
    void ScrollToNextArena();
    void StartScrolling() { isScrollingToMyRating = true; }
    void StopScrolling() { isScrollingToMyRating = false; }
    void AfterOpenLootBox();
    void SetClickBlockerEnabled(bool enabled);
    void SetArenasProgressFader();
    float GetNewHerows() const;

    /// The panel's anchored position.
    Vec2 PanelPosition() const;
    void SetPanelPosition(Vec2 position);
    bool IsScrolling() const { return isScrollingToMyRating; }
    /// The glide has stopped, or has brought the panel to its target.
    bool GlideDone() const;
    const Database::EventArenaData& RatingData() const { return ratingData; }
    const ArenaRating& Rating() const { return rating; }
    Vec2 TargetPosition() const { return targetPosition; }

    Engine::Ref<Engine::Transform> mainRect;
    Engine::Ref<Engine::ScrollRect> mainScrollRect;
    std::string arenaPrefab;
    Engine::Ref<ArenaWindowBehaviour> arenaWindow;
    Engine::Ref<Engine::Transform> parentScrollContainer;
    Engine::Ref<Engine::Object> fader;
    Engine::Ref<Engine::Transform> ArenasProgressFader;
    float snapSpeed = 0.1f;
    float snapSpeedTemp = 0.1f;

protected:
    void Update() override;

private:
    /// The arena at `number`, clamped to the arenas shown; none for an empty list.
    ArenaContentBehaviour* ArenaAt(int32_t number) const;
    float ViewportWidth() const;
    void CheckInView();
    void GlideStep();
    bool PlayerTouched() const;

    Database::EventArenaData ratingData;
    std::vector<Engine::Ref<ArenaContentBehaviour>> arenaContentList;
    ArenaRating rating;
    bool isScrollingToMyRating = false;
    Vec2 targetPosition{0};
    int32_t arenaIndexInView = 0;
    Vec2 currentPosition{0};
};

/// A horizontal scroll view inside another: a drag past either end of its row goes on to the view around it.
class ArenaNestedScrollBehaviour : public Engine::ScrollRect {
public:
    static constexpr float kAutoScrollEase = 0.2f;

    static void Describe(Engine::Schema<ArenaNestedScrollBehaviour>& s);

    void SetSliderRect(Engine::Transform* rect) { SliderLayoutRect = rect; }
    void SetScrollPosition(float myRatingXPos);
    void EnableAutoScroll() { autoScrolling = true; }
    void SetFirstLast(bool isFirst, bool isLast);

    void OnInitializePotentialDrag(const Engine::PointerEventData& data) override;
    void OnBeginDrag(const Engine::PointerEventData& data) override;
    void OnDrag(const Engine::PointerEventData& data) override;
    void OnEndDrag(const Engine::PointerEventData& data) override;

    bool AutoScrolling() const { return autoScrolling; }
    Vec2 CurrentNormalizedPos() const { return currentNormalizedPos; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool Scrollable() const;
    bool IsParentDrag(Vec2 delta) const;

    Engine::Ref<Engine::ScrollRect> MainScrollRect;
    bool _draggingParent = false;
    Engine::Ref<Engine::Transform> SliderLayoutRect;
    bool autoScrolling = true;
    Vec2 currentNormalizedPos{0};
    bool first = false, last = false;
};

}  // namespace Tarvex::Client
