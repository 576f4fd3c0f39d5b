#pragma once

#include <string>

#include "engine/render/camera.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas_scaling.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Engine {

class UiSystem;

enum class CanvasMode {
    /// Fills the screen, drawn over the world by the interface camera.
    Overlay,
    /// A rectangle placed in the world, drawn and hit through the world camera.
    World,
    /// Fills the view of its `camera` at `planeDistance` in front of it, in units of its scaler (as an overlay
    /// canvas), and is drawn and hit as a world canvas. A camera that follows the world camera keeps it on the
    /// screen while its distances stay world distances. Its parents should not scale it.
    Camera,
};

/// The root of an interface: it lays out, draws and hit-tests the rectangles below it.
///
/// A canvas below another canvas belongs to it, unless it has `overrideSorting`: then it draws and hits by its
/// own sorting layer and order (in front of or behind its parent), with its own hit testing.
class Canvas : public Behaviour, public PointerRaycaster {
public:
    static void Describe(Schema<Canvas>& s);

    CanvasMode mode = CanvasMode::Overlay;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool overrideSorting = false;
    /// Whether the pointer hits this canvas's graphics at all.
    bool raycasts = true;
    /// The camera whose view a `Camera` canvas fills; without one it stays where it is placed, as a world canvas.
    Ref<Camera> camera;
    /// In world units in front of `camera`.
    float planeDistance = 30;

    /// Drawn and hit through the world camera (`World` or `Camera`).
    bool InWorld() const { return mode != CanvasMode::Overlay; }

    /// Draws and hits on its own: a root canvas, or a nested one with its own sorting.
    bool IsSortingRoot() const;
    /// The canvas that draws this one: itself when it is a sorting root.
    Canvas& SortingRoot();
    /// A key that orders sorting roots back to front.
    std::pair<int, int> SortKey() const;

    /// Screen pixels to world units on an overlay canvas: its scaler's factor, or 1 without one.
    float ScaleFactor(Vec2 screen) const;

    void Raycast(Vec2 screen, std::vector<PointerHit>& hits) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<UiSystem> ui_;
};

/// How an overlay canvas follows the screen: its units are reference pixels, scaled to fit the screen's width
/// or height as `match` blends them (0 width, 1 height).
class CanvasScaler : public Behaviour {
public:
    static void Describe(Schema<CanvasScaler>& s);

    Vec2 referenceResolution{1920, 1080};
    float match = 1;

    CanvasScaling scaling() const { return {referenceResolution, match}; }
};

/// Fades everything below it, and decides whether it can be used and hit.
class CanvasGroup : public Behaviour {
public:
    static void Describe(Schema<CanvasGroup>& s);

    float alpha = 1;
    /// Off: the selectables below are not interactable.
    bool interactable = true;
    /// Off: the pointer passes through everything below.
    bool blocksRaycasts = true;
    /// Groups above this one are disregarded.
    bool ignoreParentGroups = false;
};

/// Clips what is drawn below it to its rectangle, and lets the pointer hit only inside it.
class RectMask : public Behaviour {
public:
    static void Describe(Schema<RectMask>& s);

protected:
    void Awake() override;
};

/// The combined effect of the canvas groups on and above an object.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const Object& object);

/// The pointer receivers of an object and of every parent, innermost first: the path that a hit on it takes.
std::vector<PointerTarget> ReceiverPath(const Object& hit);

}  // namespace Tarvex::Engine
