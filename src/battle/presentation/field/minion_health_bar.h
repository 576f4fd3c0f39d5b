#pragma once

#include <cstdint>
#include <string>

#include "data/database/unit_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Text;
class UiImage;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class HealthSliderBehaviour;
class MinionPanel;

/// A unit's bar on the interface canvas: a minion's small bar or a hero's three-stage bar.
class MinionHealthBar : public Engine::Behaviour {
public:
    virtual void SetLevel(uint8_t level) = 0;
    virtual void MakeRed() = 0;
    virtual void DeActivateHealthBar() = 0;
    virtual void ActivateHealthBar(bool flag) = 0;
    virtual void Init(int32_t baseHp, uint16_t minionIndex) = 0;
    /// The bar at `value` (0..1); `shouldView` for a visible hit, `unit` the unit's object (may be null).
    virtual void SetValue(float value, bool shouldView, Engine::Object* unit, Database::MinionLayerType layer) = 0;
    virtual void SetSkillValue(int32_t, int32_t) {}
    /// The size of what the bar shows now, in canvas units; nothing while it shows nothing.
    virtual Vec2 ShownSize() const { return Vec2(0); }
    /// Where the middle of what it shows stands from the panel's point.
    virtual Vec2 ShownOffset() const { return Vec2(0); }

    Engine::Ref<MinionPanel> minionPanel;
    /// The last health given, in hit points.
    float Health = 0;
};

/// A minion's bar: hidden at full health, shown by the first hit, hidden again at death; sized by the unit's
/// base health, with a level badge.
class MinionPanelManager : public MinionHealthBar {
public:
    static constexpr int32_t SmallBarWidth = 40;
    static constexpr int32_t MediumBarWidth = 60;
    static constexpr int32_t BigBarWidth = 80;
    static constexpr int32_t kMediumFrom = 301;
    static constexpr int32_t kBigFrom = 1300;

    static void Describe(Engine::Schema<MinionPanelManager>& s);

    /// The width for a base health.
    static int32_t WidthFor(int32_t baseHp);

    void SetLevel(uint8_t level) override;
    void MakeRed() override;
    void DeActivateHealthBar() override;
    void ActivateHealthBar(bool flag) override;
    void Init(int32_t baseHp, uint16_t minionIndex) override;
    void SetValue(float value, bool shouldView, Engine::Object* unit, Database::MinionLayerType layer) override;
    int32_t width() const { return panelWidth; }
    Vec2 ShownSize() const override;
    /// A badge alone stands left of the point.
    Vec2 ShownOffset() const override;

    Engine::Ref<HealthSliderBehaviour> slider;
    Engine::Ref<Engine::Object> LevelObject;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::UiImage> levelImage;
    Engine::Ref<Engine::Object> PointIsInAgroRadius;
    std::string redSpriteLevel;

private:
    /// The slider at full, without a flash.
    void ResetFull();
    /// Whether the bar shows with some width, and whether the level badge shows.
    bool BarShown() const;
    bool BadgeShown() const;

    int32_t panelWidth = SmallBarWidth;
};

}  // namespace Tarvex::Client
