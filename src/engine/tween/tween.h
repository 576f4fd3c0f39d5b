#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"

namespace Tarvex::Engine {

class Behaviour;
class CanvasGroup;
class Graphic;
class Object;
class Runtime;
class Transform;

namespace Detail {
struct TweenCore;
}

/// How a tween repeats: from the start again, back and forth, or on from where the last run ended.
enum class LoopType { Restart, Yoyo, Incremental };
/// Rotations: the shortest way to the end rotation, or through the Euler angles as given, past 360 too.
enum class RotateMode { Fast, Beyond360 };
/// Paths: straight lines between the points, or a Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

/// What a tween belongs to: it ends, without completing, once its target is destroyed. A transform, a
/// behaviour or an object.
struct TweenTarget {
    /// Nothing: a sequence, which lives by its children.
    TweenTarget() = default;
    TweenTarget(Transform& transform);
    TweenTarget(Behaviour& behaviour);
    TweenTarget(Object& object);

    Ref<const Tracked> tracked;
    Ref<Object> object;
    Runtime* runtime = nullptr;
};

/// A change of a value over time, and the handle to it.
///
///     Tween::Scale(transform(), 1.1f, 0.3f).Ease(Ease::OutSine).Delay(0.1f).OnComplete([this] { Done(); });
///
/// A tween plays from the moment it is made, in the animation phase of each logic step, on scaled game time. Its
/// start value is read when it begins, that is, after its delay. Tweens on one value run in the order they were
/// made, so the newest wins. A tween goes on while its object is inactive and ends, without completing, when its
/// target is destroyed.
///
/// The handle may outlive the tween: then it is inactive and every control does nothing. Options set after the
/// tween has begun apply from then on. Callbacks run inside the engine's fault net: one that throws is a fault
/// and kills its tween. Main thread only.
class Tween {
public:
    Tween() = default;

    // ---- transforms ----
    static Tween Move(Transform& transform, Vec3 to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween MoveZ(Transform& transform, float to, float duration);
    static Tween MoveLocal(Transform& transform, Vec3 to, float duration);
    static Tween MoveLocalX(Transform& transform, float to, float duration);
    static Tween MoveLocalY(Transform& transform, float to, float duration);
    static Tween MoveLocalZ(Transform& transform, float to, float duration);
    /// The anchored position of an object on a canvas; these throw std::invalid_argument for one without.
    static Tween Anchored(Transform& transform, Vec2 to, float duration);
    static Tween AnchoredX(Transform& transform, float to, float duration);
    static Tween AnchoredY(Transform& transform, float to, float duration);
    static Tween AnchorMin(Transform& transform, Vec2 to, float duration);
    static Tween AnchorMax(Transform& transform, Vec2 to, float duration);
    /// The local scale.
    static Tween Scale(Transform& transform, Vec3 to, float duration);
    static Tween Scale(Transform& transform, float to, float duration) { return Scale(transform, Vec3(to), duration); }
    static Tween ScaleX(Transform& transform, float to, float duration);
    static Tween ScaleY(Transform& transform, float to, float duration);
    static Tween ScaleZ(Transform& transform, float to, float duration);
    /// Euler angles in degrees, of the world rotation or the local one.
    static Tween Rotate(Transform& transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);
    static Tween RotateLocal(Transform& transform, Vec3 to, float duration, RotateMode mode = RotateMode::Fast);

    /// Swings the local position, scale or Euler angles towards `punch` and back to where it began, `vibrato`
    /// times a run, each swing smaller; `elasticity` (0 to 1) is how far it swings past the start on the way back.
    static Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(Transform& transform, float punch, float duration, int vibrato = 10, float elasticity = 1) {
        return PunchScale(transform, Vec3(punch), duration, vibrato, elasticity);
    }
    static Tween PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    /// Shakes the local position, scale or Euler angles by up to `strength` on each axis, `vibrato` moves a run
    /// in directions that turn by up to `randomness` degrees (0 to 180) each move, and comes back to the start.
    /// With `fadeOut` the moves die down towards the end.
    static Tween ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    /// Moves to `to` in `jumps` hops of height `power` (along y).
    static Tween Jump(Transform& transform, Vec3 to, float power, int jumps, float duration);
    static Tween JumpLocal(Transform& transform, Vec3 to, float power, int jumps, float duration);
    /// Moves from where it is through `points`, at an even speed along the way. `resolution` is how many pieces
    /// measure each curved segment. Repeated points are allowed.
    static Tween Path(Transform& transform, std::vector<Vec3> points, float duration,
                      PathType type = PathType::CatmullRom, int resolution = 10);
    static Tween PathLocal(Transform& transform, std::vector<Vec3> points, float duration,
                           PathType type = PathType::CatmullRom, int resolution = 10);

    // ---- pictures ----
    static Tween Color(Graphic& graphic, Engine::Color to, float duration);
    /// The alpha of a graphic's colour, or of a canvas group.
    static Tween Fade(Graphic& graphic, float to, float duration);
    static Tween Fade(CanvasGroup& group, float to, float duration);

    // ---- anything ----
    /// Any value that a getter reads and a setter writes, for as long as `owner` lives.
    static Tween To(TweenTarget owner, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration);
    static Tween To(TweenTarget owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                    float duration);
    static Tween To(TweenTarget owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to,
                    float duration);
    static Tween To(TweenTarget owner, std::function<Engine::Color()> get, std::function<void(Engine::Color)> set,
                    Engine::Color to, float duration);

    // ---- options ----
    /// The default is OutQuad (Linear for a sequence).
    Tween& Ease(Engine::Ease ease, EaseShape shape = {});
    Tween& Ease(Engine::Ease ease, float overshoot, float period = 0) {
        return Ease(ease, EaseShape{overshoot, period});
    }
    /// An authored curve over progress 0 to 1.
    Tween& Ease(Curve curve);
    /// Seconds before it begins; only before the first run.
    Tween& Delay(float seconds);
    /// Runs `count` times (-1: for ever). Incremental loops do not apply to sequences, which restart instead.
    Tween& Loops(int count, LoopType type = LoopType::Restart);
    /// Runs from the end value back to the value that the property has now, which it takes at once.
    Tween& From();
    /// Runs from `value`, taken at once, to the end value. The value's kind must match the tween's.
    Tween& From(float value);
    Tween& From(Vec2 value);
    Tween& From(Vec3 value);
    Tween& From(Engine::Color value);
    /// The end value is added to the start value.
    Tween& Relative();
    /// Ends it, without completing, when `owner` is destroyed too: give the behaviour whose callbacks it calls
    /// when that is not on the target's object.
    Tween& Owner(const Tracked& owner);
    /// A channel name to kill or complete tweens by.
    Tween& Id(std::string id);
    Tween& OnStart(std::function<void()> callback);
    /// After each step in which it moved.
    Tween& OnUpdate(std::function<void()> callback);
    /// Once, when the last run ends (never for an endless tween, unless Complete is called).
    Tween& OnComplete(std::function<void()> callback);
    /// Once, when it stops for any reason: completed, killed or its target gone.
    Tween& OnKill(std::function<void()> callback);

    // ---- control ----
    /// Stops it; with `complete` it first jumps to the end, as Complete does.
    void Kill(bool complete = false);
    /// Jumps to the end of the last run (of the run under way for an endless tween), completes and stops.
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    /// Back to the beginning, its delay included; the start value stays the one read when it first began.
    void Restart();
    /// Puts it at `seconds` from its beginning (its delay included), firing what it passes.
    void Goto(float seconds);

    bool IsActive() const;
    bool IsPlaying() const;
    /// One run, without delay.
    float Duration() const;
    /// The delay and every run; infinity for an endless tween.
    float TotalDuration() const;
    /// Seconds since it was made, its delay included.
    float Elapsed() const;
    int CompletedLoops() const;

    // ---- by target and channel ----
    /// Kills the tweens on `target` (a transform, a behaviour, or an object: then also the tweens on its
    /// transform and behaviours) and the sequences that hold one. Returns how many.
    static int KillOf(const Tracked& target, bool complete = false);
    static int CompleteOf(const Tracked& target) { return KillOf(target, true); }
    static int KillId(std::string_view id, bool complete = false);
    static int CompleteId(std::string_view id) { return KillId(id, true); }
    static bool IsTweening(const Tracked& target);

    /// For the engine: a handle to a tween it made.
    explicit Tween(std::shared_ptr<Detail::TweenCore> core) : core_(std::move(core)) {}
    const std::shared_ptr<Detail::TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<Detail::TweenCore> core_;
};

/// Tweens laid out on one timeline, played as one tween. Children keep their own easing; the sequence's easing
/// (default Linear) bends the timeline as a whole. A child begins (reads its start value) when the timeline
/// reaches it, and a step that passes over children plays each of them to its end, in order.
///
///     Sequence bump;
///     bump.Append(Tween::ScaleY(t, 1.3f, 0.15f).Loops(2, LoopType::Yoyo))
///         .Join(Tween::Scale(t, {1.2f, 1, 1.2f}, 0.1f).Delay(0.3f))
///         .Append(Tween::Scale(t, 1, 0.1f));
///
/// A tween that has begun, one that is endless, or one already in a sequence cannot be added
/// (std::logic_error). The sequence's runtime is that of its first child unless one is given.
class Sequence : public Tween {
public:
    Sequence();
    explicit Sequence(Runtime& runtime);

    /// After everything so far.
    Sequence& Append(Tween tween);
    /// At the start of the last appended, joined or inserted item.
    Sequence& Join(Tween tween);
    Sequence& Insert(float at, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
};

}  // namespace Tarvex::Engine
