#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/database/records.h"
#include "data/database/unit_tables.h"
#include "data/lifetimes.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Tarvex::Engine {
class Collider;
class ParticleSystem;
}  // namespace Tarvex::Engine

// The hero skill button that the scripted battle tutorial drives: it charges from the battle's one rage timer, can
// be held and dragged up until its card vanishes and the skill's preview follows the touch on the field, and `Use`
// casts the skill where the preview stands.
namespace Tarvex::Client {

class BattleSkillViewBehaviour;
struct TouchResult;

/// What a rage-charged skill shows for the rage time left: the rage settings give the full rage time and the
/// elapsed times at which the first and the second skill are ready.
struct RageCharge {
    /// Milliseconds until the skill is ready; negative once it is.
    int32_t left = 0;
    /// The share of the skill's own span still to charge, 0 to 1.
    float fader = 0;
    bool full = false;
    /// For the second skill, whether the first is ready; always for the first.
    bool firstSkillReady = true;
    bool timerShown = false;
    /// The seconds left as the button shows them: whole, within a byte.
    uint8_t timerSeconds = 0;

    static RageCharge Of(const Database::HeroRageSettings& settings, uint8_t index, int32_t timer, float skillSpeed);
    /// The elapsed rage time at which skill `index` is ready.
    static int32_t SkillCooldown(const Database::HeroRageSettings& settings, uint8_t index);
};

/// The card's size while it is dragged `rise` pixels up from where it was pressed: full below the press, shrinking
/// to nothing `maxDelta` pixels above it.
float DragCardScale(float rise, float maxDelta);

class BattleSkillBehaviour : public Engine::Behaviour {
public:
    static constexpr float kPreviewHeight = 0.2f;
    static constexpr float kResetLerp = 0.5f;
    static void Describe(Engine::Schema<BattleSkillBehaviour>& s);

    /// Whether a skill's preview shows somewhere: set by a hold over the field, cleared by a use. Fresh in each
    /// battle.
    static bool& isAnySelected() {
        return Database::BattleLifetime().Of<Database::Held<BattleSkillBehaviour, bool>>().value;
    }

    /// Takes the record, loads its preview ("Drag/<drag_prefab>") under the drag object and shows its icon.
    void InitSkillView(const Database::BinarySkill& binary);
    /// The rage time left (`time`, ms), the hero's level and the bridges held.
    void UpdateSkill(int32_t time, uint8_t level, uint8_t myBridgesCount, float skillSpeed);
    void SetSelected(bool value);
    /// A frame's hits under the touch: the preview shows unless the touch is over the interface, follows the hits on
    /// the field's floor, and a held, moved pointer drags the card.
    void Hold(const std::vector<TouchResult>& hits);
    /// Casts the skill where the drag object stands (or at the fixed point) and hides the preview.
    void Use();
    void ResetPosition(float lerp);
    void SetFaderAmount(float v);
    void SetupChargeEffects(bool isFull, bool firstSkillReady, uint8_t myBridgesCount);
    void ShowDragSkillPrefab();
    void HideDragSkillPrefab(bool forceHide);

    uint8_t Index() const { return _index; }
    int32_t skillCooldown() const { return RageCharge::SkillCooldown(settings, _index); }
    bool IsReady() const { return skillCooldown() < settings.cooldown - timer; }
    bool IsDraggable() const { return isDraggable_; }
    bool Selected() const { return selected_; }
    Engine::Object* DragObject() const { return dragObject.Get(); }
    Engine::ParticleSystem* DragSkillParticle() const { return dragSkillParticle.Get(); }
    const Database::BinarySkill& binary() const { return _binary; }

    uint8_t _index = 0;
    Engine::Ref<Engine::Text> TimerText;
    Engine::Ref<Engine::Object> TimerObject;
    Engine::Ref<Engine::UiImage> Fader;
    Engine::Ref<BattleSkillBehaviour> battleSkill;
    Engine::Ref<BattleSkillViewBehaviour> skillView;
    Engine::Ref<Engine::Object> effectSkillPrepareSpeed_0, effectSkillPrepareSpeed_1, effectSkillPrepareSpeed_2;
    Engine::Ref<Engine::Object> effectSkillPrepared;
    bool isBlockedByTutorial = false;
    float maxDelta = 60;
    /// A fixed target point (x, z); (0, 0) for none. Cleared by the use it replaces.
    Vec2 CustomSpawnPosition{0};
    Database::HeroRageSettings settings;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Init(const Database::BinarySkill& binary);
    void LoadPreview();
    void PreviewLoaded(Engine::Object& preview);
    void SwitchPreviewParts(bool on);
    void Drag(Vec2 movement);
    void UseSkill(Vec3 position);

    Database::BinarySkill _binary;
    int32_t timer = 0;
    bool isDraggable_ = false;
    bool selected_ = false;
    bool ownsDragObject_ = false;
    Engine::Ref<Engine::Object> dragObject;
    Engine::Ref<Engine::ParticleSystem> dragSkillParticle;
    Engine::Ref<Engine::Collider> WorldFloorCollider;
    Engine::AssetRequest previewRequest_;
    Vec2 startPosition{0}, startDragPosition{0};
    Vec3 startScale{1};
    /// The stored touch: where it is and how far it moved from the press.
    Vec2 touchPosition{0}, touchMovement{0};
};

}  // namespace Tarvex::Client
