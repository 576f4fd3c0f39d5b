/*
 * Collects small interface behaviours and rectangle helpers that work independently of each other.
 * The slider, the cross-fade, the target follower and the width fitter recompute their output
 * every frame from their current fields, so callers just change those fields. The label, fade and
 * path behaviours act when they are called, and the locale text once on waking. The RectExt
 * helpers share one notion of a rectangle's size, which also works before layout has resolved it.
 */
#include "client/ui/layout_widgets.h"

#include <algorithm>
#include <cmath>

#include "client/app/client_world.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Client {

using namespace Engine;

// ---- SkewedImage ----

void SkewedImage::Describe(Schema<SkewedImage>& s) {
    // The image's own fields apply to the skewed one as they stand.
    Schema<UiImage> image(s.type());
    UiImage::Describe(image);
    s.Field("SkewMethod", &SkewedImage::skewMethod);
    s.Field("SkewAngles", &SkewedImage::SkewAngles);
    s.Field("SkewVector", &SkewedImage::SkewVector);
}

// Positive and negative parts of the skew push different corners outwards, so the shape never cuts
// into the rectangle. For a rectangle from (0,0) to (100,50) and a skew of (10,0), the bottom edge
// runs from -10 to 100 and the top edge from 0 to 110; with (-10,0) the bottom runs from 0 to 110
// and the top from -10 to 100.
std::array<Vec2, 4> SkewedImage::Corners(const Rect& rect, Vec2 skew) {
    const float px = std::max(skew.x, 0.f), nx = std::min(skew.x, 0.f);
    const float py = std::max(skew.y, 0.f), ny = std::min(skew.y, 0.f);
    const Vec2 lo = rect.min, hi = rect.max;
    return {Vec2(lo.x - px, lo.y - py), Vec2(lo.x + nx, hi.y - ny), Vec2(hi.x + px, hi.y + py),
            Vec2(hi.x - nx, lo.y + ny)};
}

Vec2 SkewedImage::Skew(const Rect& rect) const {
    if (skewMethod == SkewMethod::Pixels) return SkewVector;
    constexpr float kDegrees = kPi / 180;
    const Vec2 size = rect.Size();
    // The x angle leans over the height and the y angle over the width: 45 degrees on a rectangle
    // 50 high shifts the top edge by 50.
    return {std::tan(SkewAngles.x * kDegrees) * size.y, std::tan(SkewAngles.y * kDegrees) * size.x};
}

void SkewedImage::Fill(UiMesh& mesh, const Rect& rect, Color tint) {
    const auto corners = Corners(rect, Skew(rect));
    const Vec2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The mesh may already hold other vertices, so the indices of the two triangles count from
    // here.
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i < 4; ++i) mesh.vertices.push_back({corners[i], uvs[i], tint, Vec2(0)});
    for (uint32_t index : {0u, 1u, 2u, 2u, 3u, 0u}) mesh.indices.push_back(first + index);
}

// ---- RectExt ----

namespace RectExt {

namespace {

Vec2 CurrentSize(const RectTransform& rect) {
    const Vec2 resolved = rect.size();
    // One positive side is enough to count as resolved, so 100 by 0 is used as it is. The size
    // delta stands in only while neither side is positive.
    return resolved.x > 0 || resolved.y > 0 ? resolved : rect.sizeDelta;
}

void SetLocalXY(Transform& transform, Vec2 p) {
    const Vec3 at = transform.localPosition();
    // Depth is kept, so placing a rectangle does not change its z.
    transform.SetLocalPosition({p.x, p.y, at.z});
}

const RectTransform& RectOf(const Transform& transform) {
    if (!transform.rect()) throw std::invalid_argument(transform.object().Path() + " has no rectangle");
    return *transform.rect();
}

}  // namespace

float GetWidth(const RectTransform& rect) { return CurrentSize(rect).x; }
float GetHeight(const RectTransform& rect) { return CurrentSize(rect).y; }
Vec2 GetSize(const RectTransform& rect) { return CurrentSize(rect); }
void SetDefaultScale(Transform& transform) { transform.SetLocalScale(Vec3(1)); }

// Only these fields change; neither the position nor the size delta is adjusted to make up for it.
void SetPivotAndAnchors(RectTransform& rect, Vec2 v) { rect.pivot = rect.anchorMin = rect.anchorMax = v; }

void SetPositionOfPivot(Transform& transform, Vec2 p) { SetLocalXY(transform, p); }

void SetLeftBottomPosition(Transform& transform, Vec2 p) {
    const RectTransform& rect = RectOf(transform);
    const Vec2 size = CurrentSize(rect);
    // The local position is that of the pivot, so the corner's distance to the pivot is added.
    // With a size of 100 by 40, a centred pivot and p = (10,20), the pivot goes to (60,40). The
    // other corner helpers use 1 - pivot for the right and top sides. The local scale does not
    // enter into it.
    SetLocalXY(transform, {p.x + rect.pivot.x * size.x, p.y + rect.pivot.y * size.y});
}

void SetLeftTopPosition(Transform& transform, Vec2 p) {
    const RectTransform& rect = RectOf(transform);
    const Vec2 size = CurrentSize(rect);
    SetLocalXY(transform, {p.x + rect.pivot.x * size.x, p.y - (1 - rect.pivot.y) * size.y});
}

void SetRightBottomPosition(Transform& transform, Vec2 p) {
    const RectTransform& rect = RectOf(transform);
    const Vec2 size = CurrentSize(rect);
    SetLocalXY(transform, {p.x - (1 - rect.pivot.x) * size.x, p.y + rect.pivot.y * size.y});
}

void SetRightTopPosition(Transform& transform, Vec2 p) {
    const RectTransform& rect = RectOf(transform);
    const Vec2 size = CurrentSize(rect);
    SetLocalXY(transform, {p.x - (1 - rect.pivot.x) * size.x, p.y - (1 - rect.pivot.y) * size.y});
}

void SetSize(RectTransform& rect, Vec2 size) {
    // The offsets move by d × pivot and d × (1 − pivot): the pivot stays, the size delta takes all of d.
    rect.sizeDelta += size - CurrentSize(rect);
    // The resolved rectangle is rewritten here as well, after the size delta, whose change is
    // measured against the old size. A size of 100 by 40 with a centred pivot gives (-50,-20) to
    // (50,20).
    rect.rect.min = -rect.pivot * size;
    rect.rect.max = rect.rect.min + size;
}

// The other side is passed back at its current value, so only one dimension changes.
void SetWidth(RectTransform& rect, float width) { SetSize(rect, {width, CurrentSize(rect).y}); }
void SetHeight(RectTransform& rect, float height) { SetSize(rect, {CurrentSize(rect).x, height}); }

}  // namespace RectExt

// ---- FollowTargetRect ----

void FollowTargetRect::LateUpdate() {
    if (!target || !Mapping()) return;
    RectTransform* rect = transform().rect();
    if (!rect) return;
    // When the mapping gives no position, the rectangle stays where it was last placed.
    if (auto at = Mapping()->WorldToCanvas(target->transform().position())) rect->anchoredPosition = *at;
}

// ---- DownSliderBehaviour ----

void DownSliderBehaviour::Describe(Schema<DownSliderBehaviour>& s) {
    s.Field("_100", &DownSliderBehaviour::_100);
    s.Field("_75", &DownSliderBehaviour::_75);
    s.Field("_50", &DownSliderBehaviour::_50);
    s.Field("_100_Lerp", &DownSliderBehaviour::_100_Lerp);
    s.Field("_75_Lerp", &DownSliderBehaviour::_75_Lerp);
    s.Field("_50_Lerp", &DownSliderBehaviour::_50_Lerp);
    s.Field("LerpSpeed", &DownSliderBehaviour::LerpSpeed);
}

void DownSliderBehaviour::SetValue(float v) {
    if (v > 0.75f) {
        value100 = (v - 0.75f) * 4;
        value75 = 1;
        value50 = 1;
    } else if (v > 0.5f) {
        value100 = 0;
        value75 = (v - 0.5f) * 4;
        value50 = 1;
    } else {
        value100 = 0;
        value75 = 0;
        value50 = 2 * v;
    }
}

void DownSliderBehaviour::Update() {
    const std::pair<UiImage*, UiImage*> bars[] = {
        {_100.Get(), _100_Lerp.Get()}, {_75.Get(), _75_Lerp.Get()}, {_50.Get(), _50_Lerp.Get()}};
    const float values[] = {value100, value75, value50};
    for (int i = 0; i < 3; ++i) {
        if (bars[i].first) bars[i].first->fillAmount = values[i];
        // The main fill jumps to its value while the trail closes a share of the gap on each
        // update: from 1 towards 0.5 at a LerpSpeed of 0.2 it goes to 0.9, then 0.82.
        if (UiImage* trail = bars[i].second) trail->fillAmount += (values[i] - trail->fillAmount) * LerpSpeed;
    }
}

// ---- CutedMaskBehaviour ----

void CutedMaskBehaviour::Describe(Schema<CutedMaskBehaviour>& s) {
    s.Field("Alpha", &CutedMaskBehaviour::Alpha);
    s.Field("AlphaTopValue", &CutedMaskBehaviour::AlphaTopValue);
    s.Field("basicFader", &CutedMaskBehaviour::basicFader);
    s.Field("cutedFader", &CutedMaskBehaviour::cutedFader);
}

void CutedMaskBehaviour::SetAlpha(Graphic* image, float alpha) {
    if (image) image->color = image->color.WithAlpha(alpha);
}

void CutedMaskBehaviour::Update() {
    // The two alphas add up to AlphaTopValue: an Alpha of 0.25 with a top value of 0.8 gives 0.2
    // here and 0.6 for the basic fader.
    SetAlpha(cutedFader.Get(), Alpha * AlphaTopValue);
    SetAlpha(basicFader.Get(), (1 - Alpha) * AlphaTopValue);
}

// ---- NewSubstracteBehaviour ----

void NewSubstracteBehaviour::UpdateLableNew(uint16_t binaryIndex, bool flag) {
    // Reset first, so a call without a world or profile does not keep the previous card's answer.
    isNew = false;
    ClientWorld* world = ClientWorld::Instance();
    if (ProfileInstance* profile = world ? world->Home().UserProfile() : nullptr) {
        const ClientCardData card = profile->inventory().GetCardData(binaryIndex);
        // Level 0 alone does not make a card new; it must have no copies either, or carry the mark
        // itself. The flag hides the label but leaves isNew as computed.
        isNew = (card.level == 0 && card.count == 0) || card.isNew;
    }
    (label ? *label : object()).SetActive(flag && isNew);
}

// ---- FadeElementBehaviour ----

void FadeElementBehaviour::Describe(Schema<FadeElementBehaviour>& s) {
    s.Field("upPanelElement", &FadeElementBehaviour::upPanelElement);
    s.Field("FadeDuration", &FadeElementBehaviour::FadeDuration);
}

void FadeElementBehaviour::Awake() {
    // A group assigned beforehand wins over the one on this object.
    if (!canvasGroup) canvasGroup = object().Get<CanvasGroup>();
}

void FadeElementBehaviour::Enable(bool v) {
    if (!canvasGroup) return;
    Tween::Fade(*canvasGroup, v ? 1.f : 0.f, FadeDuration);
    // Input is switched at once, not when the fade ends, so an element on its way out no longer
    // blocks what lies beneath it.
    canvasGroup->blocksRaycasts = v;
}

void FadeElementBehaviour::TryOff() {
    if (!upPanelElement || upPanelElement->IsActive()) return;
    Invoke(kTryOffWait, [this] { Enable(false); });
}

// ---- AlongThePathMovingTween ----

void AlongThePathMovingTween::Describe(Schema<AlongThePathMovingTween>& s) {
    s.Field("objectToMove", &AlongThePathMovingTween::objectToMove);
    s.Field("circleDuration", &AlongThePathMovingTween::circleDuration);
    s.Field("path", &AlongThePathMovingTween::path);
    s.Operation("Init", &AlongThePathMovingTween::Init);
}

void AlongThePathMovingTween::Init() {
    if (!objectToMove) return;
    // The start and the path offsets are read on the first run only. A later Init finds the object
    // wherever the last tween left it, and reading again would shift the whole path.
    if (!cached_) {
        cached_ = true;
        for (const Ref<Object>& point : path) {
            if (point) cachedPath_.push_back(point->transform().localPosition());
        }
        startPos_ = objectToMove->transform().localPosition();
    }
    objectToMove->transform().SetLocalPosition(startPos_);
    objectToMove->SetActive(true);
    // The old tween must end before a new one starts, or both would move the same object.
    tween_.Kill();
    std::vector<Vec3> points;
    // Path points are offsets from the start, not positions: a start of (10,0,0) and a point of
    // (5,5,0) lead to (15,5,0).
    for (const Vec3& point : cachedPath_) points.push_back(startPos_ + point);
    tween_ = Tween::PathLocal(objectToMove->transform(), points, circleDuration, PathType::Linear, 10)
                 .Ease(Ease::Linear)
                 .Loops(-1, LoopType::Restart);
}

void AlongThePathMovingTween::OnDisable() {
    // An object that is not being moved keeps its visibility; otherwise it is hidden, and Init
    // shows it again from the start.
    if (!tween_.IsActive()) return;
    tween_.Kill();
    if (objectToMove) objectToMove->SetActive(false);
}

// ---- LocaleBehaviour ----

void LocaleBehaviour::Awake() {
    Ref<Text> text = object().Get<Text>();
    // The key is overwritten by its translation, and an empty text is not looked up.
    if (text && !text->text.empty()) text->SetText(Database::Locales::Get(text->text));
}

float ShrinkToFitWidth::FitScale(float width, float reserved, float parentWidth) {
    // Also avoids a division by zero for a row that has no width yet.
    if (width <= 0) return 1;
    // A row of 400 with 20 reserved in a parent of 300 gets 0.7; a row of 200 would get 1.4 and is
    // held at 1. A reserve larger than the parent gives 0 instead of a negative, mirrored scale.
    return std::clamp((parentWidth - reserved) / width, 0.f, 1.f);
}

void ShrinkToFitWidth::LateUpdate() {
    const Engine::RectTransform* own = transform().rect();
    const Engine::Object* parent = object().parent();
    const Engine::RectTransform* outer = parent ? parent->transform().rect() : nullptr;
    if (!own || !outer) return;
    const float scale = FitScale(own->size().x, reserved, outer->size().x);
    // Comparing x is enough because x and y are set together, and an unchanged scale is not
    // written again.
    if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, 1});
}

}  // namespace Tarvex::Client
