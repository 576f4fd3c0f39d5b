#pragma once

#include <cstdint>

#include "battle/presentation/field/panel_placement.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace Tarvex::Engine {
class Camera;
class Object;
class Runtime;
class Transform;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class SimpleTimerBehaviour;
class UpStarsView;

/// What the battle's clock, health panels and stars need of the battle interface root: the views it holds and the
/// cameras that carry world points onto its canvas. The root implements it and makes itself current while it
/// lives; without a current screen these systems do nothing.
class BattleScreen {
public:
    virtual ~BattleScreen() = default;

    /// The current screen, or null once its owner is gone.
    static BattleScreen* Current();
    /// `owner` is the behaviour that implements the screen: the screen reads as absent once it is destroyed.
    static void SetCurrent(BattleScreen* screen, const Engine::Tracked& owner);
    /// Forgets `screen` if it is the current one.
    static void Clear(const BattleScreen* screen);

    /// The world camera, or the scene's main camera when the screen names none.
    Engine::Camera* FieldCamera(Engine::Runtime& runtime);
    /// How the units' points reach the panel container now; null without a field camera, a container or an
    /// interface that reaches it. Worked out again only when one of them moved.
    const PanelPlacement* Placement(Engine::Runtime& runtime);

    /// The interface canvas, its camera and the world camera.
    virtual Engine::Object* CanvasObject() = 0;
    virtual Engine::Camera* InterfaceCamera() = 0;
    virtual Engine::Camera* WorldCamera() = 0;
    /// The parent of the units' health panels.
    virtual Engine::Transform* PanelsContainer() = 0;
    /// The preparation clock of the top panel.
    virtual SimpleTimerBehaviour* BattleTimer() = 0;
    virtual UpStarsView* PlayerStarsView() = 0;
    virtual UpStarsView* EnemyStarsView() = 0;
    /// Whether this battle was joined while it ran, without the opening.
    virtual bool IsGameReloaded() const = 0;
    /// The battle clock for the opening sequence: the milliseconds left of the phase, and whether it is the
    /// preparation.
    virtual void SetBattleTime(int32_t timer, bool isPrepare) = 0;

private:
    /// The panels' placement, kept while the screen lives.
    PanelPlacement placement_;
};

/// Puts an element of a canvas at `local`, a point in its parent's own space, through its anchored position (the
/// canvas layout would undo a plain move); an element without rectangle data moves plainly.
void PlaceOnCanvas(Engine::Transform& element, Vec2 local);
/// Whether the element's rectangle puts it at `local` already, as PlaceOnCanvas would.
bool PlacedOnCanvas(const Engine::Transform& element, Vec2 local);

}  // namespace Tarvex::Client
