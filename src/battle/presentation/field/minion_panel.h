#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/interface/hud/unit_timer_behaviour.h"
#include "battle/presentation/units/unit_links.h"
#include "client/audio/unit_sounds.h"
#include "data/database/unit_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Client {

class MinionHealthBar;
class PanelPlacement;

/// The unit's hit look, which its damage effect gives: the flash of a hit, coloured for heroes and sides.
class UnitDamageLook {
public:
    virtual ~UnitDamageLook() = default;
    virtual void SetHeroEnemy(bool isHero, bool isEnemy) = 0;
    virtual void Punch() = 0;
};

/// The owner of a unit's health panel, on the unit's object: it makes the bar on the interface canvas once a unit
/// is bound, keeps it above the unit inside the screen, and feeds it the health.
class MinionPanel : public Engine::Behaviour, public UnitHealthPanel, public UnitSidePanel, public PanelVisibility {
public:
    static constexpr float kAboveUnit = 15;

    static void Describe(Engine::Schema<MinionPanel>& s);

    /// Makes the bar (none for a unit that cannot be targeted). `minionIndex` is the unit's design entity.
    void Spawn(uint8_t level, float maxHP, int32_t baseHp, bool isHero, bool isEnemy, Database::MinionLayerType layer,
               uint16_t minionIndex);
    /// The health this frame: a hero's stage becomes stars; a drop of at least `minMinionDamage` is a visible hit.
    void SetSliderValue(float value, Database::MinionLayerType layer);
    /// The cooldowns left of a hero's skills; nothing without a bar.
    void SetHeroSkillValue(int32_t skill1, int32_t skill2);
    void Delete() override;
    void HidePanel(bool hide) override;
    /// A minion inside an enemy's aggro radius shows the mark and its damage look.
    void SetMinionAgro(bool show);
    /// The unit's hit flash (its damage effect's), when it has one.
    void Punch();

    bool IsEnemy() const override { return isEnemy_; }
    bool IsHero() const { return isHero_; }
    bool Spawned() const { return spawned_; }
    MinionHealthBar* manager() const { return manager_.Get(); }
    Engine::Object* panel() const { return panel_.Get(); }
    float maxHP() const { return maxHP_; }

    float minMinionDamage = 25;
    /// The bar templates; the battlefield's own unless a unit's template names others.
    std::string PanelPrefabHero = "battlefields/hud/hero_bar";
    std::string PanelPrefabMinion = "battlefields/hud/minion_bar";
    bool isNonTarget = false;
    ScreenLimits limits{50, 100, 100, 50};
    Engine::Ref<Engine::Transform> PanelPosition;
    bool isInArgroRadius = false;

protected:
    void LateUpdate() override;
    void OnDestroy() override { Delete(); }

private:
    /// What the bar's point was worked out from: the placement's stamp and the anchor's and the unit's world
    /// stamps. While they stay, the point does.
    struct PlacedFrom {
        uint64_t placement = 0;
        uint64_t anchor = 0;
        uint64_t unit = 0;
        bool operator==(const PlacedFrom&) const = default;
    };

    void Place();
    /// The bar's point in the container, before it is raised above the unit and kept clear of the other tags.
    std::optional<Vec2> ContainerPoint(const PanelPlacement& placement, Vec3 anchor) const;
    UnitDamageLook* DamageLook() const;

    Engine::Ref<Engine::Object> panel_;
    Engine::Ref<MinionHealthBar> manager_;
    bool spawned_ = false;
    bool isEnemy_ = false;
    bool isHero_ = false;
    float maxHP_ = 0;
    Database::MinionLayerType layer_ = Database::MinionLayerType::Ground;
    PlacedFrom placedFrom_;
    std::optional<Vec2> local_;
    /// Where the bar was last put.
    std::optional<Vec2> placedAt_;
};

}  // namespace Tarvex::Client
