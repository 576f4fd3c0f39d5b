#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/lifetimes.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

enum class SkewMethod { Pixels, Angles };

/// An image drawn as a parallelogram: the top edge shifted by the skew's x against the bottom, the right edge by
/// its y against the left, the rectangle inside the shape.
class SkewedImage : public Engine::UiImage {
public:
    static void Describe(Engine::Schema<SkewedImage>& s);

    /// The corners in the order of their texture coordinates (0,0), (0,1), (1,1), (1,0).
    static std::array<Vec2, 4> Corners(const Engine::Rect& rect, Vec2 skew);
    /// The skew in canvas units for this image's rectangle.
    Vec2 Skew(const Engine::Rect& rect) const;

    SkewMethod skewMethod = SkewMethod::Pixels;
    Vec2 SkewAngles{0};
    Vec2 SkewVector{0};

protected:
    void Fill(Engine::UiMesh& mesh, const Engine::Rect& rect, Engine::Color tint) override;
};

/// Placement helpers of a rectangle, by its corners and its size.
namespace RectExt {
float GetWidth(const Engine::RectTransform& rect);
float GetHeight(const Engine::RectTransform& rect);
Vec2 GetSize(const Engine::RectTransform& rect);
void SetDefaultScale(Engine::Transform& transform);
void SetPivotAndAnchors(Engine::RectTransform& rect, Vec2 v);
void SetPositionOfPivot(Engine::Transform& transform, Vec2 p);
void SetLeftBottomPosition(Engine::Transform& transform, Vec2 p);
void SetLeftTopPosition(Engine::Transform& transform, Vec2 p);
void SetRightBottomPosition(Engine::Transform& transform, Vec2 p);
void SetRightTopPosition(Engine::Transform& transform, Vec2 p);
/// Grows or shrinks about the pivot: the anchors' offsets move apart or together.
void SetSize(Engine::RectTransform& rect, Vec2 size);
void SetWidth(Engine::RectTransform& rect, float width);
void SetHeight(Engine::RectTransform& rect, float height);
}  // namespace RectExt

/// Keeps a row at its own size where the parent has room for it, and shrinks it evenly where the parent is
/// narrower: its width plus `reserved` (the room the parent keeps beside it) never exceeds the parent's width.
class ShrinkToFitWidth : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<ShrinkToFitWidth>& s) { s.Field("reserved", &ShrinkToFitWidth::reserved); }
    /// The scale that fits `width` + `reserved` into `parentWidth`: 1 at most.
    static float FitScale(float width, float reserved, float parentWidth);

    float reserved = 0;

protected:
    void LateUpdate() override;
};

/// Where a world point shows on the battle interface's canvas, implemented by the battle scene while it exists.
class BattleCanvasMapping {
public:
    virtual ~BattleCanvasMapping() = default;
    /// The anchored position on the battle canvas; none behind the camera.
    virtual std::optional<Vec2> WorldToCanvas(Vec3 world) = 0;
};

/// Keeps its rectangle over a 3D object of the battle.
class FollowTargetRect : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<FollowTargetRect>& s) { s.Field("target", &FollowTargetRect::target); }
    static void SetMapping(BattleCanvasMapping* mapping) { Mapping() = mapping; }

    Engine::Ref<Engine::Object> target;

protected:
    void LateUpdate() override;

private:
    /// The battle scene's mapping while it exists.
    static BattleCanvasMapping*& Mapping() {
        return Database::ClientLifetime().Of<Database::Held<BattleCanvasMapping, BattleCanvasMapping*>>().value;
    }
};

/// A bar of three segments with trailing fills.
class DownSliderBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<DownSliderBehaviour>& s);
    void SetValue(float value);

    Engine::Ref<Engine::UiImage> _100, _75, _50, _100_Lerp, _75_Lerp, _50_Lerp;
    float value100 = 1, value75 = 1, value50 = 1;
    float LerpSpeed = 0.2f;

protected:
    void Update() override;
};

/// A cross-fade between two fader images, driven by `Alpha` and `AlphaTopValue`.
class CutedMaskBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<CutedMaskBehaviour>& s);
    static void SetAlpha(Engine::Graphic* image, float alpha);

    float Alpha = 0;
    float AlphaTopValue = 1;
    Engine::Ref<Engine::Graphic> basicFader, cutedFader;

protected:
    void Update() override;
};

/// The "new" label of a card view: shown for a card not owned or newly received, as the profile mirror's
/// collection tells (without a mirror yet, no card is new).
class NewSubstracteBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<NewSubstracteBehaviour>& s) {
        s.Field("label", &NewSubstracteBehaviour::label);
    }

    void UpdateLableNew(uint16_t binaryIndex, bool flag);
    bool isNew = false;
    /// The label; its own object when none is set.
    Engine::Ref<Engine::Object> label;
};

/// Whether a top panel item is in the panel's current configuration, implemented by the top panel's elements.
class TopPanelElement {
public:
    virtual ~TopPanelElement() = default;
    virtual bool IsActive() const = 0;
};

/// A top panel element that fades in and out.
class FadeElementBehaviour : public Engine::Behaviour {
public:
    static constexpr float kTryOffWait = 1;
    static void Describe(Engine::Schema<FadeElementBehaviour>& s);

    void Enable(bool v);
    /// Fades out after a second when its item is not in the top panel's configuration.
    void TryOff();

    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<TopPanelElement> upPanelElement;
    float FadeDuration = 0.15f;

protected:
    void Awake() override;
};

/// Moves an object along a path of points, over and over.
class AlongThePathMovingTween : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<AlongThePathMovingTween>& s);
    void Init();

    Engine::Ref<Engine::Object> objectToMove;
    float circleDuration = 4;
    std::vector<Engine::Ref<Engine::Object>> path;

protected:
    void OnDisable() override;

private:
    std::vector<Vec3> cachedPath_;
    Vec3 startPos_{0};
    bool cached_ = false;
    Engine::Tween tween_;
};

/// A text whose content is a locale key, replaced by its text when it starts.
class LocaleBehaviour : public Engine::Behaviour {
protected:
    /// At once, when the object first wakes: a text made during a frame is drawn translated in that frame.
    void Awake() override;
};

/// Marks the particle child that a battle flag's animation switches.
class EmptyParticleFlagComponent : public Engine::Behaviour {};

}  // namespace Tarvex::Client
