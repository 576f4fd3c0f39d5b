// The kinds of tween: what each reads when it begins and writes as it goes.
#include <cmath>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Engine {

using Detail::MakeTween;
using Detail::TweenValue;

namespace {

/// Bounds on what a caller may ask for, so that a wild number costs neither memory nor time.
constexpr int kMaxShakes = 1000;
constexpr int kMaxPathResolution = 100;

// The value classes reach their target through this pair alone, so one LineValue serves positions,
// scales, colours and a caller's own functions.
template <class T>
struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};

// The number of components must match the type exactly: one for float, two for Vec2, three for
// Vec3, and four for the remaining case, which is built as a Color. Three components for a float
// tween throw instead of being cut short.
template <class T>
T FromComponents(const std::vector<float>& c) {
    constexpr size_t kCount = std::is_same_v<T, float>  ? 1
                              : std::is_same_v<T, Vec2> ? 2
                              : std::is_same_v<T, Vec3> ? 3
                                                        : 4;
    if (c.size() != kCount) throw std::logic_error("the From value does not match the tween's kind");
    const auto at = [&](size_t i) { return c[i]; };
    if constexpr (std::is_same_v<T, float>) {
        return at(0);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return Vec2(at(0), at(1));
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Vec3(at(0), at(1), at(2));
    } else {
        return Color{at(0), at(1), at(2), at(3)};
    }
}

/// A value that runs in a straight line from its start to its end.
template <class T>
class LineValue final : public TweenValue {
public:
    LineValue(Access<T> access, T to) : access_(std::move(access)), to_(to) {}

    // The ends are settled here because the target may have changed since the tween was made. A
    // start fixed by SwapEnds or SetStart is kept. When relative, a start of 2 and a `to_` of 5
    // give an end of 7.
    void Begin() override {
        if (!fixedStart_) start_ = access_.get();
        end_ = relative_ ? start_ + to_ : to_;
    }
    // Unclamped so that an overshooting ease shows: from 0 to 10, an eased progress of 1.1 writes
    // 11.
    void Apply(float eased) override { access_.set(LerpUnclamped(start_, end_, eased)); }
    // The step must be taken before start_ is overwritten. A run from 2 to 5 is followed by one
    // from 5 to 8.
    void ShiftRun() override {
        const T step = end_ - start_;
        start_ = end_;
        end_ = end_ + step;
    }
    // The current value becomes the end and the given one the start: with `to_` at 0 and a current
    // value of 10, the tween runs from 0 to 10. The read has to come before the write, which
    // replaces the current value.
    void SwapEnds() override {
        const T now = access_.get();
        start_ = to_;
        to_ = now;
        fixedStart_ = true;
        access_.set(start_);
    }
    // The end stays as given. FromComponents throws before anything is assigned, so a mismatch
    // leaves this value unchanged.
    void SetStart(const std::vector<float>& components) override {
        start_ = FromComponents<T>(components);
        fixedStart_ = true;
        access_.set(start_);
    }
    void MakeRelative() override { relative_ = true; }

private:
    Access<T> access_;
    T to_;
    T start_{};
    T end_{};
    bool fixedStart_ = false;
    bool relative_ = false;
};

/// A rotation the shortest way round.
class TurnValue final : public TweenValue {
public:
    TurnValue(Access<Quat> access, Vec3 toEuler) : access_(std::move(access)), toEuler_(toEuler) {}

    // Multiplying on the right makes a relative turn go about the object's own axes. SwapEnds and
    // SetStart are not overridden here, so the From options throw for this kind.
    void Begin() override {
        start_ = access_.get();
        end_ = relative_ ? start_ * FromEuler(toEuler_) : FromEuler(toEuler_);
    }
    // The slerp takes the shorter arc: a target 270 degrees away about one axis is reached by
    // turning 90 degrees the other way.
    void Apply(float eased) override { access_.set(glm::normalize(glm::slerp(start_, end_, eased))); }
    // `step` satisfies start_ * step == end_, so appending it to the end repeats the same turn.
    void ShiftRun() override {
        const Quat step = glm::inverse(start_) * end_;
        start_ = end_;
        end_ = end_ * step;
    }
    void MakeRelative() override { relative_ = true; }

private:
    Access<Quat> access_;
    Vec3 toEuler_;
    Quat start_ = kNoRotation;
    Quat end_ = kNoRotation;
    bool relative_ = false;
};

/// Half-swings that start towards the punch; each is smaller than the one before, and those back past the start
/// are scaled by the elasticity. 0 at both ends.
float PunchWave(float t, int vibrato, float elasticity) {
    // Overshooting eases can leave 0..1; they get no offset here, and progress 1 puts back the
    // exact start.
    if (t <= 0 || t >= 1) return 0;
    // A vibrato of 3 makes 4 half-swings: the first peaks at 1 when t is 0.125, the second at
    // -0.75 times the elasticity when t is 0.375. A vibrato of zero or less still gives two.
    const int swings = std::max(1, vibrato) + 1;
    const float along = Clamp01(t) * swings;
    const int swing = std::min(swings - 1, FloorToInt(along));
    const float size = 1 - static_cast<float>(swing) / swings;
    const float side = swing % 2 == 0 ? 1.f : -Clamp01(elasticity);
    return std::sin(kPi * (along - swing)) * size * side;
}

// Each write is worked out from start_ and not from the current value, so offsets do not pile up
// from step to step.
class PunchValue final : public TweenValue {
public:
    PunchValue(Access<Vec3> access, Vec3 punch, int vibrato, float elasticity)
        : access_(std::move(access)), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

    void Begin() override { start_ = access_.get(); }
    void Apply(float eased) override { access_.set(start_ + punch_ * PunchWave(eased, vibrato_, elasticity_)); }

private:
    Access<Vec3> access_;
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
    Vec3 start_{0};
};

// Shakes that begin together still get different seeds. A seed depends only on how many shakes
// began earlier in the process.
uint64_t NextShakeSeed() {
    static uint64_t seed = 0;
    return ++seed;
}

// Begin draws a list of offsets from the start value, and Apply walks along it in straight lines.
// The list opens and closes with zero, so a shake leaves from the start value and returns to it.
class ShakeValue final : public TweenValue {
public:
    // Apply subtracts 2 from the size of the list; at least one move means the list has three
    // entries or more once Begin has run.
    ShakeValue(Access<Vec3> access, Vec3 strength, int vibrato, float randomness, bool fadeOut)
        : access_(std::move(access)),
          strength_(strength),
          vibrato_(std::clamp(vibrato, 1, kMaxShakes)),
          randomness_(std::clamp(randomness, 0.f, 180.f)),
          fadeOut_(fadeOut) {}

    void Begin() override {
        start_ = access_.get();
        Random random(NextShakeSeed());
        // Holds 1 for each axis with strength and 0 for the others. Masking before normalizing
        // spends no length on axes that do not move: a strength of (5, 0, 0) leaves only the x
        // part of a direction.
        const Vec3 axes = glm::vec3(glm::notEqual(strength_, Vec3(0)));
        const auto masked = [&](Vec3 v) { return Normalized(v * axes); };
        Vec3 direction = masked(random.InsideUnitSphere() + Vec3(0.01f) * axes);
        offsets_.assign(1, Vec3(0));
        for (int i = 0; i < vibrato_; ++i) {
            // Each move heads roughly back the other way, turned by up to the randomness.
            const Vec3 axis = Normalized(glm::cross(direction, random.InsideUnitSphere() + Vec3(0, 0, 0.01f)));
            const float turn = random.Range(-randomness_, randomness_);
            // The rotation can lead off the permitted axes, so its result is masked again. A cross
            // product of parallel vectors is zero, and kUp then stands in as the axis.
            Vec3 next = masked(AngleAxis(turn, glm::length(axis) > 0 ? axis : kUp) * -direction);
            // The mask can leave nothing when the turned direction lies wholly on axes without
            // strength; the move then goes straight back.
            if (glm::length(next) == 0) next = -direction;
            direction = next;
            // With 4 fading moves the sizes are 1, 0.75, 0.5 and 0.25; the closing zero is added
            // after the loop.
            const float size = fadeOut_ ? 1 - static_cast<float>(i) / vibrato_ : 1.f;
            offsets_.push_back(direction * strength_ * size);
        }
        offsets_.push_back(Vec3(0));
    }
    void Apply(float eased) override {
        // Three moves make 5 offsets and 4 stretches; a progress of 0.6 gives 2.4, which is 0.4 of
        // the way from offset 2 to offset 3.
        const float along = Clamp01(eased) * static_cast<float>(offsets_.size() - 1);
        // At progress 1 the index would be the last entry, which has no successor. Holding it one
        // lower makes the fraction 1 and lands on that entry.
        const size_t at = std::min(offsets_.size() - 2, static_cast<size_t>(along));
        access_.set(start_ + glm::mix(offsets_[at], offsets_[at + 1], along - static_cast<float>(at)));
    }

private:
    Access<Vec3> access_;
    Vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    Vec3 start_{0};
    std::vector<Vec3> offsets_;
};

class JumpValue final : public TweenValue {
public:
    JumpValue(Access<Vec3> access, Vec3 to, float power, int jumps)
        : access_(std::move(access)), to_(to), power_(power), jumps_(std::max(1, jumps)) {}

    void Begin() override { start_ = access_.get(); }
    void Apply(float eased) override {
        const float hops = Clamp01(eased) * jumps_;
        const float hop = hops - std::floor(hops);
        // Each hop is a parabola that peaks at power_ halfway. With power 2 and 2 jumps, progress
        // 0.25 is half a hop and adds 2, while 0.5 is a landing and adds 0.
        const float height = hops >= jumps_ ? 0.f : 4 * power_ * hop * (1 - hop);
        // The line is unclamped but the hops are not, so an overshooting ease slides past the end
        // without leaving the line.
        access_.set(LerpUnclamped(start_, to_, eased) + kUp * height);
    }

private:
    Access<Vec3> access_;
    Vec3 to_;
    float power_;
    int jumps_;
    Vec3 start_{0};
};

class PathValue final : public TweenValue {
public:
    PathValue(Access<Vec3> access, std::vector<Vec3> points, PathType type, int resolution)
        : access_(std::move(access)),
          points_(std::move(points)),
          type_(type),
          resolution_(std::clamp(resolution, 1, kMaxPathResolution)) {}

    // The first point of the path is where the target stands when the tween begins, so the line
    // cannot be built earlier, and Apply relies on this having run. The given points are absolute
    // in the space of the Access, not offsets from the start.
    void Begin() override {
        std::vector<Vec3> all{access_.get()};
        all.insert(all.end(), points_.begin(), points_.end());
        line_ = PathLine(all, type_ == PathType::CatmullRom, resolution_);
    }
    void Apply(float eased) override { access_.set(line_.At(eased)); }

private:
    Access<Vec3> access_;
    std::vector<Vec3> points_;
    PathType type_;
    int resolution_;
    PathLine line_;
};

// ---- what the transform kinds read and write ----

Access<Vec3> WorldPosition(Transform& transform) {
    // The lambdas outlive this call, so they hold a Ref by value and not the reference passed in.
    // They expect the transform to be alive whenever they run.
    Ref<Transform> t(transform);
    return {[t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }};
}

Access<Vec3> LocalPosition(Transform& transform) {
    Ref<Transform> t(transform);
    return {[t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }};
}

Access<Vec3> LocalScale(Transform& transform) {
    Ref<Transform> t(transform);
    return {[t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }};
}

Access<Vec3> LocalEuler(Transform& transform) {
    Ref<Transform> t(transform);
    return {[t] { return t->localEuler(); }, [t](Vec3 v) { t->SetLocalEuler(v); }};
}

Access<Vec3> WorldEuler(Transform& transform) {
    Ref<Transform> t(transform);
    return {[t] { return t->euler(); }, [t](Vec3 v) { t->SetEuler(v); }};
}

/// One axis of a vector.
Access<float> Axis(Access<Vec3> whole, int axis) {
    // A write reads the whole vector again and changes one component, so MoveX and MoveY can run
    // together on one transform: each leaves the other's axis as it finds it.
    return {[whole, axis] { return whole.get()[axis]; },
            [whole, axis](float v) {
                Vec3 value = whole.get();
                value[axis] = v;
                whole.set(value);
            }};
}

RectTransform& RectOf(Transform& transform) {
    RectTransform* rect = transform.rect();
    if (!rect) throw std::invalid_argument(transform.object().Path() + " is not on a canvas");
    return *rect;
}

/// A field of the rectangle data, read afresh each time (the data may be replaced).
Access<Vec2> RectField(Transform& transform, Vec2 RectTransform::* field) {
    // Called only for its check: a transform without a rectangle throws while the tween is being
    // made, not later at its first read.
    RectOf(transform);
    Ref<Transform> t(transform);
    return {[t, field] { return RectOf(*t).*field; }, [t, field](Vec2 v) { RectOf(*t).*field = v; }};
}

Access<float> RectAxis(Transform& transform, Vec2 RectTransform::* field, int axis) {
    const Access<Vec2> whole = RectField(transform, field);
    return {[whole, axis] { return whole.get()[axis]; },
            [whole, axis](float v) {
                Vec2 value = whole.get();
                value[axis] = v;
                whole.set(value);
            }};
}

// `target` says what the tween is on, `access` what it reads and writes; the two need not concern
// the same object.
template <class T>
Tween Line(TweenTarget target, Access<T> access, T to, float duration) {
    return MakeTween(std::move(target), std::make_unique<LineValue<T>>(std::move(access), to), duration);
}

}  // namespace

// No start is passed, because LineValue reads it in Begin.
Tween Tween::Move(Transform& t, Vec3 to, float d) { return Line(t, WorldPosition(t), to, d); }
Tween Tween::MoveX(Transform& t, float to, float d) { return Line(t, Axis(WorldPosition(t), 0), to, d); }
Tween Tween::MoveY(Transform& t, float to, float d) { return Line(t, Axis(WorldPosition(t), 1), to, d); }
Tween Tween::MoveZ(Transform& t, float to, float d) { return Line(t, Axis(WorldPosition(t), 2), to, d); }
Tween Tween::MoveLocal(Transform& t, Vec3 to, float d) { return Line(t, LocalPosition(t), to, d); }
Tween Tween::MoveLocalX(Transform& t, float to, float d) { return Line(t, Axis(LocalPosition(t), 0), to, d); }
Tween Tween::MoveLocalY(Transform& t, float to, float d) { return Line(t, Axis(LocalPosition(t), 1), to, d); }
Tween Tween::MoveLocalZ(Transform& t, float to, float d) { return Line(t, Axis(LocalPosition(t), 2), to, d); }

Tween Tween::Anchored(Transform& t, Vec2 to, float d) {
    return Line(t, RectField(t, &RectTransform::anchoredPosition), to, d);
}
Tween Tween::AnchoredX(Transform& t, float to, float d) {
    return Line(t, RectAxis(t, &RectTransform::anchoredPosition, 0), to, d);
}
Tween Tween::AnchoredY(Transform& t, float to, float d) {
    return Line(t, RectAxis(t, &RectTransform::anchoredPosition, 1), to, d);
}
Tween Tween::AnchorMin(Transform& t, Vec2 to, float d) {
    return Line(t, RectField(t, &RectTransform::anchorMin), to, d);
}
Tween Tween::AnchorMax(Transform& t, Vec2 to, float d) {
    return Line(t, RectField(t, &RectTransform::anchorMax), to, d);
}

Tween Tween::Scale(Transform& t, Vec3 to, float d) { return Line(t, LocalScale(t), to, d); }
Tween Tween::ScaleX(Transform& t, float to, float d) { return Line(t, Axis(LocalScale(t), 0), to, d); }
Tween Tween::ScaleY(Transform& t, float to, float d) { return Line(t, Axis(LocalScale(t), 1), to, d); }
Tween Tween::ScaleZ(Transform& t, float to, float d) { return Line(t, Axis(LocalScale(t), 2), to, d); }

// Beyond360 moves each Euler angle in a straight line, so going from 0 to 720 about one axis makes
// two full turns. Otherwise the target becomes a quaternion, for which 720 is the same as 0, and
// nothing turns. RotateLocal makes the same choice.
Tween Tween::Rotate(Transform& t, Vec3 to, float d, RotateMode mode) {
    if (mode == RotateMode::Beyond360) return Line(t, WorldEuler(t), to, d);
    Ref<Transform> ref(t);
    Access<Quat> access{[ref] { return ref->rotation(); }, [ref](Quat q) { ref->SetRotation(q); }};
    return MakeTween(t, std::make_unique<TurnValue>(std::move(access), to), d);
}

Tween Tween::RotateLocal(Transform& t, Vec3 to, float d, RotateMode mode) {
    if (mode == RotateMode::Beyond360) return Line(t, LocalEuler(t), to, d);
    Ref<Transform> ref(t);
    Access<Quat> access{[ref] { return ref->localRotation(); }, [ref](Quat q) { ref->SetLocalRotation(q); }};
    return MakeTween(t, std::make_unique<TurnValue>(std::move(access), to), d);
}

// Punches and shakes change local values, so a parent can move meanwhile and still carry the
// object along.
Tween Tween::PunchPosition(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return MakeTween(t, std::make_unique<PunchValue>(LocalPosition(t), punch, vibrato, elasticity), d);
}
Tween Tween::PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return MakeTween(t, std::make_unique<PunchValue>(LocalScale(t), punch, vibrato, elasticity), d);
}
Tween Tween::PunchRotation(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    return MakeTween(t, std::make_unique<PunchValue>(LocalEuler(t), punch, vibrato, elasticity), d);
}

Tween Tween::ShakePosition(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return MakeTween(t, std::make_unique<ShakeValue>(LocalPosition(t), strength, vibrato, randomness, fadeOut), d);
}
Tween Tween::ShakeScale(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return MakeTween(t, std::make_unique<ShakeValue>(LocalScale(t), strength, vibrato, randomness, fadeOut), d);
}
Tween Tween::ShakeRotation(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return MakeTween(t, std::make_unique<ShakeValue>(LocalEuler(t), strength, vibrato, randomness, fadeOut), d);
}

Tween Tween::Jump(Transform& t, Vec3 to, float power, int jumps, float d) {
    return MakeTween(t, std::make_unique<JumpValue>(WorldPosition(t), to, power, jumps), d);
}
Tween Tween::JumpLocal(Transform& t, Vec3 to, float power, int jumps, float d) {
    return MakeTween(t, std::make_unique<JumpValue>(LocalPosition(t), to, power, jumps), d);
}

Tween Tween::Path(Transform& t, std::vector<Vec3> points, float d, PathType type, int resolution) {
    return MakeTween(t, std::make_unique<PathValue>(WorldPosition(t), std::move(points), type, resolution), d);
}
Tween Tween::PathLocal(Transform& t, std::vector<Vec3> points, float d, PathType type, int resolution) {
    return MakeTween(t, std::make_unique<PathValue>(LocalPosition(t), std::move(points), type, resolution), d);
}

// The type is written Engine::Color because inside Tween the plain name finds this function.
Tween Tween::Color(Graphic& graphic, Engine::Color to, float d) {
    Ref<Graphic> g(graphic);
    return Line<Engine::Color>(graphic, {[g] { return g->color; }, [g](Engine::Color c) { g->color = c; }}, to, d);
}

// Leaves red, green and blue alone. Color writes alpha as well, so if both run on one graphic, the
// later write wins.
Tween Tween::Fade(Graphic& graphic, float to, float d) {
    Ref<Graphic> g(graphic);
    return Line<float>(graphic, {[g] { return g->color.a; }, [g](float a) { g->color.a = a; }}, to, d);
}

Tween Tween::Fade(CanvasGroup& group, float to, float d) {
    Ref<CanvasGroup> g(group);
    return Line<float>(group, {[g] { return g->alpha; }, [g](float a) { g->alpha = a; }}, to, d);
}

// `owner` does not receive the value; what the tween changes is up to `set`. Whatever the two
// functions capture must stay valid for as long as the tween can call them.
Tween Tween::To(TweenTarget owner, std::function<float()> get, std::function<void(float)> set, float to, float d) {
    return Line<float>(std::move(owner), {std::move(get), std::move(set)}, to, d);
}
Tween Tween::To(TweenTarget owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float d) {
    return Line<Vec2>(std::move(owner), {std::move(get), std::move(set)}, to, d);
}
Tween Tween::To(TweenTarget owner, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float d) {
    return Line<Vec3>(std::move(owner), {std::move(get), std::move(set)}, to, d);
}
Tween Tween::To(TweenTarget owner, std::function<Engine::Color()> get, std::function<void(Engine::Color)> set,
                Engine::Color to, float d) {
    return Line<Engine::Color>(std::move(owner), {std::move(get), std::move(set)}, to, d);
}

}  // namespace Tarvex::Engine
