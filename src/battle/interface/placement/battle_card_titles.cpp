/*
 * Keeps labels floating above squads: the shared title of the dragged card and the cost label over
 * a squad. Both kinds of Init go through Follow, which remembers the squad and one unit's panel
 * anchor. Update then turns these into a screen point and an anchored position, moves that clear
 * of the other tags and caps it below the parent's top. The isHidden flag gates this work, so a
 * label stops following as soon as Hide is called, while it is still fading out.
 */
#include "battle/interface/placement/battle_card_titles.h"

#include <algorithm>

#include "battle/interface/placement/battle_card_minions_drag_behaviour.h"
#include "battle/interface/placement/placement_scene.h"
#include "battle/presentation/field/battle_timer_system.h"
#include "battle/presentation/field/tag_spacing.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace Tarvex::Client {

void BattleCardLabelBehaviour::Awake() {
    Listen(BattleTimerSystem::OnBattleStart, [this] { Hide(); });
}

void BattleCardLabelBehaviour::Show() {
    // The flag flips at once, not when the fade ends, so a Hide during the fade-in is accepted.
    // Killing the running tween first keeps two fades from driving the same alpha.
    if (!isHidden) return;
    if (canvasGroup) {
        Engine::Tween::KillOf(*canvasGroup);
        Engine::Tween::Fade(*canvasGroup, 1, kFadeTime);
    }
    isHidden = false;
}

void BattleCardLabelBehaviour::Hide() {
    if (isHidden) return;
    if (canvasGroup) {
        Engine::Tween::KillOf(*canvasGroup);
        Engine::Tween::Fade(*canvasGroup, 0, kFadeTime);
    }
    isHidden = true;
}

void BattleCardLabelBehaviour::Follow(const Database::BinaryCard& card,
                                      const std::vector<Engine::Ref<SquadUnit>>& units,
                                      BattleCardMinionsDragBehaviour& squad) {
    // Cleared first, so that a label set up again for another squad does not keep the old unit
    // when the new list yields no anchor.
    minionPanelTransform = {};
    float farthest = 0;
    for (const Engine::Ref<SquadUnit>& unit : units) {
        if (!unit) continue;
        Engine::Transform* anchor = unit->PanelPosition();
        if (!anchor) continue;
        const float z = anchor->position().z;
        // Strictly greater, so ties keep the earlier unit: anchors at z 3, 5 and 5 pick the
        // second.
        if (!minionPanelTransform || z > farthest) {
            minionPanelTransform = Engine::Ref<Engine::Transform>(*anchor);
            farthest = z;
        }
    }
    dragMinions = Engine::Ref<BattleCardMinionsDragBehaviour>(squad);
    if (manaCostText) manaCostText->SetText(std::to_string(card.manaCost));
}

std::optional<Vec2> BattleCardLabelBehaviour::PlaceOverSquad() {
    Engine::Camera* camera = PlacementScene::MainCamera(runtime());
    if (!camera || !dragMinions) return std::nullopt;
    Vec3 point = dragMinions->transform().position();
    if (minionPanelTransform) {
        const Vec3 anchor = minionPanelTransform->position();
        // Height and depth come from the unit's anchor but x from the squad, so the label does not
        // shift sideways when that unit stands off to one side.
        point = Vec3(point.x, anchor.y, anchor.z);
    }
    const Vec3 screen = PlacementScene::WorldToScreen(runtime(), *camera, point);
    const auto placed = PlacementScene::AnchoredPositionForScreen(runtime(), transform(), Vec2(screen));
    if (!placed) return std::nullopt;
    return KeepBelowTop(*placed + minionOffset);
}

Vec2 BattleCardLabelBehaviour::KeepBelowTop(Vec2 placed) const {
    const Engine::RectTransform* rect = transform().rect();
    if (!rect) return placed;
    // Anchored at the parent's top: y is the pivot's height above that top.
    const float height = rect->sizeDelta.y;
    const float pivotToTop = (1.f - rect->pivot.y) * height;
    // With a height of 40, a pivot of 0.5 and an inset of 100, y is held at -100 - 20 = -120 or
    // lower.
    placed.y = std::min(placed.y, -topInset - pivotToTop);
    return placed;
}

void BattleCardLabelBehaviour::Update() {
    // PlaceOverSquad has already capped the height, but KeepClear returns a new position, so the
    // cap is applied again.
    if (!Positions() || !transform().rect()) return;
    // Kept clear of the other tags, but never under the top panel.
    if (const auto placed = PlaceOverSquad()) transform().rect()->anchoredPosition = KeepBelowTop(KeepClear(*placed));
}

Vec2 BattleCardLabelBehaviour::KeepClear(Vec2 placed) {
    const Engine::Ref<TagSpacing> spacing = TagSpacing::Instance();
    const Engine::RectTransform* rect = transform().rect();
    const Engine::Transform* parent = transform().parent();
    if (!spacing || !rect || !parent || !parent->rect()) return placed;
    // The spacing speaks of centres in the parent's own space, which the panels' container shares.
    const Engine::Rect& area = parent->rect()->rect;
    const Vec2 size = rect->sizeDelta;
    // Offset from an anchored position to the box's centre, valid while both anchors coincide. For
    // a parent from (-500, -300) to (500, 300), anchor (0.5, 1), pivot (0.5, 0) and size 100 by 40
    // it is (0, 320), so a label at (0, -60) has its centre at (0, 260).
    const Vec2 toCentre = area.min + rect->anchorMin * area.Size() + (Vec2(0.5f) - rect->pivot) * size;
    const Vec2 centre = placed + toCentre;
    const float ceiling = area.max.y - topInset;
    return (ClaimsItsBox() ? spacing->Claim(centre, size, false, ceiling) : spacing->Avoid(centre, size, ceiling)) -
           toCentre;
}

void BattleCardTitleBehaviour::Init(const Database::BinaryCard& card, const std::vector<Engine::Ref<SquadUnit>>& units,
                                    BattleCardMinionsDragBehaviour& squad) {
    Follow(card, units, squad);
    if (titleText) titleText->SetText(card.GetTitle());
    // The last sibling is drawn last, so the title lies over the other labels in its container.
    object().SetAsLastSibling();
}

void BattleCardManaTitleBehaviour::Init(int level, const Database::BinaryCard& card,
                                        const std::vector<Engine::Ref<SquadUnit>>& units,
                                        BattleCardMinionsDragBehaviour& squad) {
    // Unlike the shared title, this label is placed even when no unit gave an anchor, since its
    // Positions asks only for the squad.
    Follow(card, units, squad);
    if (levelText) levelText->SetText(std::to_string(level));
}

void BattleCardManaTitleBehaviour::SetCanSwap(bool can) {
    if (manaIcon) manaIcon->SetActive(!can);
    if (changeIcon) changeIcon->SetActive(can);
}

}  // namespace Tarvex::Client
