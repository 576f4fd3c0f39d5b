#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/interface/skills/arena_zones.h"
#include "data/battle/battle_records.h"
#include "data/database/unit_tables.h"
#include "engine/ecs/entity.h"
#include "engine/platform/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/assets.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Engine {
class ParticleSystem;
}

namespace Tarvex::Client {

class BattleSkillViewBehaviour;
class SoundSource;
class ClientWorld;

/// A hero skill button of the battle interface. The player taps it (it rises and stays selected) and then taps the
/// field, or drags it up: below the field's near border the icon follows and shrinks, and beyond it the skill's
/// preview ("Drag/<drag_prefab>") follows the pointer on the ground; letting go over the field casts the skill
/// there (12, then the tutorial tap 17). A skill is cast only once its timer has run out, except in the sandbox.
class BattleSkillDragBehaviour : public Engine::Behaviour, public Engine::PointerDownHandler {
public:
    static constexpr int kNoTouch = std::numeric_limits<int>::max();
    /// The popup of a use refused.
    static constexpr const char* kRefusalText = "locale:1285";
    static constexpr float kRefusalTime = 2;
    static constexpr float kRiseSeconds = 0.2f;

    static void Describe(Engine::Schema<BattleSkillDragBehaviour>& s);

    /// The only entry that makes the button live.
    void InitSkillView(const Database::BinarySkill& binary);
    /// Set-up without a record; runs once.
    void Init();
    void UpdateSkill(int32_t time, uint8_t myBridgesCount, float skillSpeed, Database::BattleInstanceStatus status);
    void Deselect(float delay);
    void TutorialStopUseSkill();
    /// Does nothing.
    void SetPivot(Engine::Object*, Vec2) {}
    /// The button reads its touches itself (Update); taking the press keeps it from what lies under the button.
    void OnPointerDown(const Engine::PointerEventData&) override {}

    bool IsInited() const { return isInited; }
    bool IsDraged() const { return isDrag; }
    bool IsSelected() const { return isSelected; }
    int SkillIndex() const { return skillIndex; }
    void SkillIndex(int index) { skillIndex = index; }
    const Database::BinarySkill& BinarySkill() const { return binarySkill; }
    int32_t skillCooldown() const;
    /// The holder of the preview, which marks the target point.
    Engine::Object* DragObject() const { return dragObject.Get(); }
    bool PreviewShown() const { return !isHidden_; }

    int skillIndex = 0;
    /// Sounds when a use is refused.
    Engine::Ref<SoundSource> cantDragSkill;
    bool IsBlockedByTutorial = false;
    /// A fixed target point (x, z) set from outside; (0, 0) for none. Cleared by the use it replaces.
    Vec2 CustomSpawnPosition{0};

protected:
    void Update() override;
    void OnDestroy() override;

private:
    BattleSkillViewBehaviour* viewBehaviour();
    ClientWorld* World() const;
    std::optional<Database::BattleInstance> Battle() const;

    void TouchStep(const Engine::Input& input);
    void MouseStep(const Engine::Input& input);
    bool InsideButton(Vec2 screen) const;
    /// Whether a ray from the interface camera through the point meets a collider (another card or button).
    bool HitsCollider(Vec2 screen) const;

    void Select(Vec2 pointer);
    void StartDrag();
    void Drag(Vec2 pointer);
    void Release(Vec2 pointer);
    /// Ends a drag without a use: nothing is sent, the button goes back.
    void CancelDrag();
    bool TryUseSkill(Vec2 pointer);
    void UseSkillAt(Vec3 position);
    std::optional<Vec3> GroundPoint(Vec2 pointer) const;
    void ReturnAnimation(float delay);
    void RemoveHighlight();

    void LoadPreview();
    void PreviewLoaded(Engine::Object& preview);
    void ShowPreview();
    void HidePreview(bool force);
    void SwitchPreviewParts(bool on);

    Engine::Ref<Engine::Object> dragObject;
    Engine::Ref<Engine::ParticleSystem> dragSkillParticle;
    std::vector<Engine::Ref<Engine::ParticleSystem>> pss;
    std::vector<Engine::Ref<Engine::MeshRenderer>> mrs;
    Engine::AssetRequest previewRequest_;
    Engine::Ref<BattleSkillViewBehaviour> viewBehaviour_;

    Database::BinarySkill binarySkill;
    Vec3 startScale{1};
    Vec2 startPosition{0}, selectedPosition{0}, startDragPosition{0};
    Vec2 touchStartPosition{0}, touchLocalPosition{0};
    int currentTouchId = kNoTouch;
    int32_t currentTimerValue = 0;
    bool isDrag = false, isSelected = false, isPointerOnField = false, isInited = false, isHidden_ = false;
    bool isSandbox = false;
    Engine::Entity zoneHighlight{};
    Engine::Tween moveTween_, scaleTween_;
};

}  // namespace Tarvex::Client
