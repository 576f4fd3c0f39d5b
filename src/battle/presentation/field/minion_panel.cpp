#include "battle/presentation/field/minion_panel.h"

#include "battle/interface/hud/stars_singleton.h"
#include "battle/presentation/field/battle_screen.h"
#include "battle/presentation/field/hero_damage_bar.h"
#include "battle/presentation/field/minion_health_bar.h"
#include "battle/presentation/field/tag_spacing.h"
#include "battle/presentation/units/minion_materials_behaviour.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_system.h"

namespace Tarvex::Client {
UnitDamageLook* MinionPanel::DamageLook() const {
    for (const auto& behaviour : object().behaviours()) {
        if (auto* look = dynamic_cast<UnitDamageLook*>(behaviour.get())) return look;
    }
    return nullptr;
}

void MinionPanel::Punch() {
    if (UnitDamageLook* look = DamageLook()) look->Punch();
}

void MinionPanel::Describe(Engine::Schema<MinionPanel>& s) {
    s.Field("minMinionDamage", &MinionPanel::minMinionDamage);
    s.Field("PanelPrefabHero", &MinionPanel::PanelPrefabHero);
    s.Field("PanelPrefabMinion", &MinionPanel::PanelPrefabMinion);
    s.Field("isNonTarget", &MinionPanel::isNonTarget);
    s.Field("PanelPosition", &MinionPanel::PanelPosition);
    s.Field("limits", &MinionPanel::limits);
    s.Operation("Delete", &MinionPanel::Delete);
}

void MinionPanel::Spawn(uint8_t level, float maxHP, int32_t baseHp, bool isHero, bool isEnemy,
                        Database::MinionLayerType layer, uint16_t minionIndex) {
    isEnemy_ = isEnemy;
    maxHP_ = maxHP;
    layer_ = layer;
    isHero_ = isHero;
    if (isNonTarget) return;
    if (UnitDamageLook* look = DamageLook()) look->SetHeroEnemy(isHero, isEnemy);
    BattleScreen* screen = BattleScreen::Current();
    Engine::Transform* container = screen ? screen->PanelsContainer() : nullptr;
    const std::string& prefab = isHero ? PanelPrefabHero : PanelPrefabMinion;
    if (!container || prefab.empty()) return;
    Delete();
    panel_ = runtime().templates().Instantiate(prefab, &container->object());
    panel_->SetAsFirstSibling();
    manager_ = panel_->Get<MinionHealthBar>();
    if (!manager_) {
        Engine::Log::Error("the panel template {} has no health bar", prefab);
        Engine::DestroyNow(*panel_);
        panel_ = {};
        return;
    }
    manager_->minionPanel = Engine::Ref<MinionPanel>(this);
    placedFrom_ = {};
    placedAt_.reset();
    Place();
    manager_->SetLevel(level);
    manager_->ActivateHealthBar(false);
    manager_->Health = maxHP;
    manager_->Init(baseHp, minionIndex);
    panel_->SetActive(isHero);
    if (auto* hero = dynamic_cast<HeroDamageBar*>(manager_.Get())) {
        hero->soundManager = object().GetInChildren<MinionSoundManager>(Engine::Inactive::Include);
    }
    if (isEnemy) manager_->MakeRed();
    spawned_ = true;
}

void MinionPanel::SetSliderValue(float value, Database::MinionLayerType layer) {
    if (!manager_) return;
    const float old = manager_->Health;
    manager_->Health = value;
    if (spawned_) {
        const float share = maxHP_ > 0 ? Clamp01(value / maxHP_) : 0.f;
        manager_->SetValue(share, minMinionDamage <= old - value, &object(), layer);
    }
    // The stage is read after the bar took the value: a hero killed in one frame reports its last star before its
    // death may take the panel.
    if (isHero_) {
        if (auto* hero = dynamic_cast<HeroDamageBar*>(manager_.Get())) {
            StarsSingleton::Instance().SetStarsAndFlags(static_cast<int>(hero->state()), !isEnemy_);
        }
    }
}

void MinionPanel::SetHeroSkillValue(int32_t skill1, int32_t skill2) {
    // The bars are deleted at the battle's end while skill values may still come.
    if (manager_) manager_->SetSkillValue(skill1, skill2);
}

void MinionPanel::Delete() {
    // The canvas may be going with the scene already.
    if (panel_ && !panel_->IsDestroying()) Engine::DestroyNow(*panel_);
    panel_ = {};
    spawned_ = false;
    manager_ = {};
}

void MinionPanel::HidePanel(bool hide) {
    if (!isHero_ && panel_) panel_->SetActive(!hide);
}

void MinionPanel::SetMinionAgro(bool show) {
    auto* bar = dynamic_cast<MinionPanelManager*>(manager_.Get());
    if (!bar) return;
    isInArgroRadius = show;
    if (bar->PointIsInAgroRadius) bar->PointIsInAgroRadius->SetActive(show);
    if (Engine::Ref<MinionMaterialsBehaviour> materials = object().Get<MinionMaterialsBehaviour>()) {
        if (show) {
            materials->SetDamageMaterials(isEnemy_);
        } else {
            materials->SetDefaultMaterials();
        }
    }
}

void MinionPanel::LateUpdate() {
    if (spawned_) Place();
}

void MinionPanel::Place() {
    BattleScreen* screen = BattleScreen::Current();
    const PanelPlacement* placement = screen ? screen->Placement(runtime()) : nullptr;
    if (!placement || !panel_) return;
    const Engine::Transform& anchor = PanelPosition ? *PanelPosition : transform();
    const PlacedFrom from{placement->stamp(), anchor.WorldStamp(), transform().WorldStamp()};
    if (from != placedFrom_) {
        placedFrom_ = from;
        local_ = ContainerPoint(*placement, anchor.position());
    }
    if (!local_) return;
    Vec2 at{local_->x, local_->y + kAboveUnit};
    if (const Engine::Ref<TagSpacing> spacing = TagSpacing::Instance(); spacing && manager_) {
        const Vec2 offset = manager_->ShownOffset();
        at = spacing->Claim(at + offset, manager_->ShownSize(), isHero_) - offset;
    }
    // A bar that stands where it stood is left alone: a move would mark it for the canvas layout, which would
    // only place it where its rectangle says again.
    Engine::Transform& bar = panel_->transform();
    if (placedAt_ == at && PlacedOnCanvas(bar, at)) return;
    placedAt_ = at;
    PlaceOnCanvas(bar, at);
}

std::optional<Vec2> MinionPanel::ContainerPoint(const PanelPlacement& placement, Vec3 anchor) const {
    const Vec2 size = placement.screenSize();
    Vec2 point = placement.ToScreen(anchor);
    // A minion off the visible field (an unplaced squad waiting beside it) takes its bar along instead of leaving
    // it clamped to the screen's edge; a hero's bar always stays whole on the screen.
    if (isHero_ || ScreenLimits::OnScreen(placement.ToScreen(transform().position()), size))
        point = limits.Clamp(point, size);
    return placement.ToContainer(point);
}

}  // namespace Tarvex::Client
