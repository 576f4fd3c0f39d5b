/*
 * Draws a minion's health bar and level badge and reports how much room they take. MinionPanel
 * sets the panel link, the level and the base health, then sends health shares to SetValue, which
 * opens the bar at the first loss and closes it at 0. Init only stores the width; SetValue or
 * ActivateHealthBar applies it later. ShownSize and ShownOffset describe what is visible at the
 * moment, and MinionPanel::Place uses both to keep tags apart.
 */
#include "battle/presentation/field/minion_health_bar.h"

#include <utility>

#include <algorithm>
#include <string>

#include "battle/presentation/field/health_slider_behaviour.h"
#include "battle/presentation/field/minion_panel.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {

using Database::MinionLayerType;

void MinionPanelManager::Describe(Engine::Schema<MinionPanelManager>& s) {
    s.Field("slider", &MinionPanelManager::slider);
    s.Field("LevelObject", &MinionPanelManager::LevelObject);
    s.Field("levelText", &MinionPanelManager::levelText);
    s.Field("levelImage", &MinionPanelManager::levelImage);
    s.Field("PointIsInAgroRadius", &MinionPanelManager::PointIsInAgroRadius);
    s.Field("redSpriteLevel", &MinionPanelManager::redSpriteLevel, Engine::NameKind::Sprite);
}

// A base health of 300 gives 40, 301 and 1299 give 60, and 1300 gives 80.
int32_t MinionPanelManager::WidthFor(int32_t baseHp) {
    if (baseHp >= kBigFrom) return BigBarWidth;
    if (baseHp >= kMediumFrom) return MediumBarWidth;
    return SmallBarWidth;
}

void MinionPanelManager::Init(int32_t baseHp, uint16_t) { panelWidth = WidthFor(baseHp); }

void MinionPanelManager::SetLevel(uint8_t level) {
    if (levelText) levelText->SetText(std::to_string(level));
    // An enemy's badge shows at once, another unit's only when SetValue turns it on. This needs
    // minionPanel, which must be set first.
    if (LevelObject) LevelObject->SetActive(minionPanel && minionPanel->IsEnemy());
}

void MinionPanelManager::ResetFull() {
    if (slider) slider->SetValue(1, true, false, MinionLayerType::Ground);
}

void MinionPanelManager::ActivateHealthBar(bool flag) {
    if (!slider) return;
    slider->SetWidth(flag ? static_cast<float>(panelWidth) : 0.f);
    ResetFull();
    if (Engine::UiSystem* ui = Engine::UiSystem::Of(runtime())) ui->LayoutNow();
}

void MinionPanelManager::DeActivateHealthBar() {
    if (slider) slider->SetWidth(0);
}

void MinionPanelManager::SetValue(float v, bool shouldView, Engine::Object* unit, MinionLayerType layer) {
    if (!slider) return;
    // A closed bar is first reset to 1, so a unit still at full health matches below and stays
    // closed, while 0.9 counts as a drop from full.
    if (!slider->IsActive()) ResetFull();
    if (v == slider->CurrentValue()) return;
    if (v != 0) {
        if (!slider->IsActive()) slider->SetWidth(static_cast<float>(panelWidth));
        if (shouldView && v < slider->CurrentValue() && unit && minionPanel) minionPanel->Punch();
        slider->SetValue(v, false, shouldView, layer);
        if (LevelObject) LevelObject->SetActive(true);
        return;
    }
    if (slider->IsActive()) slider->SetWidth(0);
}

void MinionPanelManager::MakeRed() {
    if (levelImage && !redSpriteLevel.empty()) levelImage->sprite = redSpriteLevel;
    if (slider) slider->SetRedSprites();
}

// A bar of 60 by 8 with a badge of 20 by 16 gives 60 by 16; a badge 40 wide would widen the box to
// 80.
Vec2 MinionPanelManager::ShownSize() const {
    const Engine::RectTransform* bar = slider ? std::as_const(slider->transform()).rect() : nullptr;
    const float barWidth = BarShown() ? bar->sizeDelta.x : 0;
    const Vec2 badgeSize = BadgeShown() ? std::as_const(LevelObject->transform()).rect()->sizeDelta : Vec2(0);
    if (barWidth <= 0) return badgeSize;
    // The badge stands left of the bar's start: the box spans both, centred on the point.
    return {std::max(barWidth, 2 * badgeSize.x), std::max(bar->sizeDelta.y, badgeSize.y)};
}

Vec2 MinionPanelManager::ShownOffset() const {
    // While the bar is empty its start, from which the badge is placed, is the panel's point.
    if (BarShown() || !BadgeShown()) return Vec2(0);
    const Engine::RectTransform& badge = *std::as_const(LevelObject->transform()).rect();
    // This is the badge's middle: at x -30 with pivot 1 and width 20 it is -30 + (0.5 - 1) * 20 =
    // -40.
    return badge.anchoredPosition + (Vec2(0.5f) - badge.pivot) * badge.sizeDelta;
}

bool MinionPanelManager::BarShown() const {
    const Engine::RectTransform* bar = slider ? std::as_const(slider->transform()).rect() : nullptr;
    return bar && slider->object().activeInHierarchy() && bar->sizeDelta.x > 0;
}

bool MinionPanelManager::BadgeShown() const {
    return LevelObject && std::as_const(LevelObject->transform()).rect() && LevelObject->activeInHierarchy();
}

}  // namespace Tarvex::Client
