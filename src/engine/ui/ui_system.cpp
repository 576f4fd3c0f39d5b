/*
 * Ties the canvases of one runtime to the screen, the pointers and the keyboard. In the runtime's
 * input phase it turns touches and the secondary mouse button into pointer samples, then passes
 * text and editing keys to the focused receiver. In the layout phase it sizes the outermost
 * canvases, and their contents are laid out from there. On request, it gathers the graphics of the
 * sorted canvases into batches for drawing. Canvases register themselves as both drawing roots and
 * pointer targets, and fonts are loaded on first use and then kept. Overlay canvases are laid out
 * so that their world coordinates equal screen coordinates, which hit tests, screen rectangles and
 * the overlay camera rely on.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "engine/core/fault.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/layout_behaviours.h"

namespace Tarvex::Engine {
namespace {

constexpr std::string_view kFontFamily = "Manrope";
constexpr std::string_view kDefaultFont = "ExtraBold";
/// The pointer of the secondary mouse button, apart from every touch.
constexpr int kSecondaryPointer = -2;

// The registry behind UiSystem::Of: the constructor adds an entry and the destructor removes it.
// Being a local static, it is made on first use, whatever the order in which other statics are
// initialised.
std::vector<std::pair<const Runtime*, UiSystem*>>& Systems() {
    static std::vector<std::pair<const Runtime*, UiSystem*>> systems;
    return systems;
}

PointerPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return PointerPhase::Began;
        case TouchPhase::Moved: return PointerPhase::Moved;
        case TouchPhase::Stationary: return PointerPhase::Stationary;
        case TouchPhase::Ended: return PointerPhase::Ended;
        case TouchPhase::Cancelled: return PointerPhase::Canceled;
    }
    return PointerPhase::Canceled;
}

}  // namespace

UiSystem::UiSystem(Runtime& runtime, const Input* input) : runtime_(runtime), input_(input) {
    pointers_.AddRaycaster(Ref<PointerRaycaster>(&colliders_, &colliders_));
    // Loads the default face at once, so that a missing one throws here rather than at the first
    // text. This comes before the registry entry: a constructor that throws runs no destructor,
    // and the entry would be left behind.
    FindFont(kDefaultFont);
    Systems().emplace_back(&runtime, this);
    runtime.OnPhase(Phase::Input).Add(*this, [this](const GameTime&) {
        // Without an input object this phase does nothing.
        if (input_) FeedInput(*input_);
    });
    runtime.OnPhase(Phase::Layout).Add(*this, [this](const GameTime&) { LayoutNow(); });
}

UiSystem::~UiSystem() {
    std::erase_if(Systems(), [this](const auto& entry) { return entry.second == this; });
}

UiSystem* UiSystem::Of(const Runtime& runtime) {
    for (const auto& [owner, system] : Systems()) {
        if (owner == &runtime) return system;
    }
    return nullptr;
}

// Frames the screen exactly, with the lower-left corner at the world's origin. On a 1920 by 1080
// screen the half height is 540 and the centre (960, 540). With the camera at z -100 and planes at
// 1 and 200, it sees depths from -99 to 100. It clears nothing, so what was drawn before stays
// visible behind the overlay.
CameraView UiSystem::OverlayCamera() const {
    CameraView camera;
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = screen_.y / 2;
    camera.position = {screen_.x / 2, screen_.y / 2, -100};
    camera.nearPlane = 1;
    camera.farPlane = 200;
    camera.clear = ClearMode::Nothing;
    return camera;
}

namespace {

/// An overlay is hit straight in.
Ray OverlayRay(Vec2 screen) { return Ray{{screen, -1}, kForward}; }

}  // namespace

std::optional<Ray> UiSystem::ScreenRay(const Canvas& canvas, Vec2 screen) const {
    if (canvas.mode == CanvasMode::Overlay) return OverlayRay(screen);
    if (!worldCamera_) return std::nullopt;
    return worldCamera_->ScreenPointToRay(screen, screen_);
}

std::optional<Vec2> ScreenToLocalMap::ToLocal(Vec2 screen) const {
    return PlanePoint(inverse_, camera_ ? camera_->ScreenPointToRay(screen) : OverlayRay(screen));
}

// Does the canvas search and the matrix inversion once, so that several screen points can be
// mapped for one object. Empty when the object is under no canvas, or when its sorting root is not
// an overlay and there is no world camera.
std::optional<ScreenToLocalMap> UiSystem::LocalMap(const Object& object) const {
    const Ref<Canvas> canvas = object.GetInParents<Canvas>(Inactive::Include);
    if (!canvas) return std::nullopt;
    std::optional<CameraProjection> camera;
    if (canvas->SortingRoot().mode != CanvasMode::Overlay) {
        if (!worldCamera_) return std::nullopt;
        camera.emplace(*worldCamera_, screen_);
    }
    return ScreenToLocalMap(camera, object.transform().InverseWorldMatrix());
}

std::optional<Vec2> UiSystem::ScreenToLocal(const Object& object, Vec2 screen) const {
    const std::optional<ScreenToLocalMap> map = LocalMap(object);
    return map ? map->ToLocal(screen) : std::nullopt;
}

// The upright box around the object's corners, so a rotated object gets a box larger than itself.
// Overlay corners already are screen coordinates and need no projection. Empty without a canvas or
// a rect, or for a world canvas while there is no world camera.
std::optional<Rect> UiSystem::ScreenRect(const Object& object) const {
    const Ref<Canvas> canvas = object.GetInParents<Canvas>(Inactive::Include);
    if (!canvas || !object.transform().rect()) return std::nullopt;
    const bool inWorld = canvas->SortingRoot().InWorld();
    if (inWorld && !worldCamera_) return std::nullopt;
    std::optional<Rect> box;
    for (const Vec3& corner : object.transform().WorldCorners()) {
        const Vec2 at = inWorld ? Vec2(worldCamera_->WorldToScreen(corner, screen_)) : Vec2(corner);
        box = box ? Rect{glm::min(box->min, at), glm::max(box->max, at)} : Rect{at, at};
    }
    return box;
}

bool UiSystem::IsReachable(const Object& object) {
    if (!object.activeInHierarchy()) return false;
    const auto box = ScreenRect(object);
    // Only the centre of the box is tried: an object whose centre is off the screen or covered by
    // something else counts as out of reach, even if its edge could be tapped.
    if (!box || !Rect{{0, 0}, screen_}.Contains(box->Centre())) return false;
    const std::optional<PointerHit> hit = pointers_.FrontHit(box->Centre());
    if (!hit || !hit->element) return false;
    // The object itself, a part of it, or what it is a part of (a label on its button) may take the tap.
    const auto* element = static_cast<const Object*>(hit->element);
    return element == &object || element->IsChildOf(object) || object.IsChildOf(*element);
}

GlyphAtlas& UiSystem::FindFont(std::string_view name) {
    const std::string style(name.empty() ? kDefaultFont : name);
    // Looked up first, so a face that failed to load is neither tried nor reported again.
    if (const auto alias = fallbacks_.find(style); alias != fallbacks_.end()) return *alias->second;
    if (const auto found = fonts_.find(style); found != fonts_.end()) return *found->second.atlas;
    LoadedFont loaded;
    try {
        loaded.font = Font::Load(FindFontFile(kFontFamily, style));
    } catch (const FontError& error) {
        // The default face has nothing to fall back on. Throwing here also ends the recursion
        // below.
        if (style == kDefaultFont) throw;
        // A text that names a face we lack is reported once and drawn in the default face.
        ReportFault("text", error.what());
        GlyphAtlas& fallback = FindFont(kDefaultFont);
        fallbacks_[style] = &fallback;
        return fallback;
    }
    loaded.atlas = std::make_unique<GlyphAtlas>(*loaded.font);
    // The atlas is held by pointer, so its address stays the same as more fonts are added.
    // References returned from here, and maps keyed by that address, depend on it.
    return *fonts_.emplace(style, std::move(loaded)).first->second.atlas;
}

void UiSystem::StartGlyphFrame(double seconds) {
    for (auto& [name, loaded] : fonts_) loaded.atlas->StartFrame(seconds);
}

void UiSystem::AddSprite(std::string name, UiSprite sprite) { sprites_[std::move(name)] = std::move(sprite); }

const UiSprite* UiSystem::FindSprite(std::string_view name) const {
    const auto found = sprites_.find(std::string(name));
    return found == sprites_.end() ? nullptr : &found->second;
}

int UiSystem::SortingLayerIndex(std::string_view name) const {
    const auto found = std::ranges::find(sortingLayers_, name);
    if (found == sortingLayers_.end()) {
        // The insertion succeeds once for each name, which limits the report to one. The canvas is
        // then sorted with the first layer.
        if (unknownLayers_.insert(std::string(name)).second) {
            ReportFault("canvas", fmt::format("no sorting layer named {}", name));
        }
        return 0;
    }
    return static_cast<int>(found - sortingLayers_.begin());
}

void UiSystem::FeedInput(const Input& input) {
    // Keeps the last known size when the input reports no width.
    SetScreenSize(input.screenSize().x > 0 ? input.screenSize() : screen_);
    ++inputFrame_;
    std::unordered_map<int, uint64_t> began;
    for (const Touch& touch : input.touches()) {
        const auto known = touchBegan_.find(touch.id);
        const bool fresh = touch.phase == TouchPhase::Began || known == touchBegan_.end();
        // Remembers the input frame in which each touch began. A touch first seen in frame 10
        // keeps the value 10 while it lasts, so TouchedSince(9) is true and TouchedSince(10)
        // false. A touch first met in a later phase counts as beginning now. The map is rebuilt
        // every frame, which drops touches that are gone.
        began[touch.id] = fresh ? inputFrame_ : known->second;
    }
    touchBegan_ = std::move(began);
    std::vector<PointerSample> samples;
    for (const Touch& touch : input.touches()) {
        samples.push_back({.id = touch.id, .position = touch.position, .phase = PhaseOf(touch.phase)});
    }
    const auto secondary = [&](PointerPhase phase) {
        samples.push_back({.id = kSecondaryPointer,
                           .position = input.mousePosition(),
                           .phase = phase,
                           .button = PointerButton::Secondary});
    };
    if (input.WasPressed(MouseButton::Secondary)) secondary(PointerPhase::Began);
    // The frame of the press already sends Began, so Moved waits for the next one. A press and
    // release within one frame send both Began and Ended.
    if (input.IsHeld(MouseButton::Secondary) && !input.WasPressed(MouseButton::Secondary))
        secondary(PointerPhase::Moved);
    if (input.WasReleased(MouseButton::Secondary)) secondary(PointerPhase::Ended);

    // Must be reset before the pointers are processed, because a handler that takes the press
    // calls SetFocus, which sets it again. A press that nobody claims this way takes the focus
    // from its holder.
    focusClaimed_ = false;
    pointers_.Process(samples, runtime_.time().unscaledTime);
    const bool pressed =
        std::ranges::any_of(samples, [](const PointerSample& s) { return s.phase == PointerPhase::Began; });
    if (pressed && !focusClaimed_) ClearFocus();

    // Read after the pointers, so a receiver focused by this frame's press also gets this frame's
    // text.
    KeyboardReceiver* receiver = focus_.Get();
    if (!receiver) return;
    Guarded("keyboard input", [&] {
        if (!input.text().empty()) receiver->OnTextInput(input.text());
        constexpr Key kEditing[] = {Key::Backspace, Key::Delete, Key::Enter, Key::Left,
                                    Key::Right,     Key::Home,   Key::End};
        for (const Key key : input.keyPresses()) {
            // The focus is checked again before each key: handling one, such as Enter, may give it
            // up, and the remaining keys must not reach the old receiver.
            if (std::ranges::find(kEditing, key) != std::end(kEditing) && focus_.Get() == receiver)
                receiver->OnKeyInput(key);
        }
    });
}

bool UiSystem::TouchedSince(uint64_t since) const {
    return std::ranges::any_of(touchBegan_, [since](const auto& touch) { return touch.second > since; });
}

void UiSystem::SetFocus(Ref<KeyboardReceiver> receiver) {
    // Set even when the receiver already has the focus; otherwise a press on the focused field
    // would count as unclaimed and clear it.
    focusClaimed_ = true;
    if (focus_.Get() == receiver.Get()) return;
    ClearFocus();
    focus_ = std::move(receiver);
}

void UiSystem::ClearFocus() {
    // The focus is emptied before the callback, so a ClearFocus from within OnFocusLost finds
    // nothing and does not call it again.
    if (KeyboardReceiver* previous = std::exchange(focus_, {}).Get()) {
        Guarded("keyboard focus", [&] { previous->OnFocusLost(); });
    }
}

void UiSystem::Register(Canvas& canvas) {
    // Registering twice has no effect. The order of this list decides between canvases with equal
    // sort keys in Collect.
    if (std::ranges::none_of(canvases_, [&](const Ref<Canvas>& each) { return each.Get() == &canvas; })) {
        canvases_.emplace_back(&canvas);
        pointers_.AddRaycaster(Ref<PointerRaycaster>(&canvas, &canvas));
    }
}

void UiSystem::Unregister(Canvas& canvas) {
    // Entries whose canvas is already gone are dropped along the way.
    std::erase_if(canvases_, [&](const Ref<Canvas>& each) { return !each || each.Get() == &canvas; });
    pointers_.RemoveRaycaster(canvas);
}

namespace {

/// Places a `Camera` canvas across its camera's view at its plane distance, sized by its scaler.
void FitToCamera(Canvas& canvas, const Camera& camera, Vec2 screen) {
    // Needs a transform that already has a rect, which LayoutCanvas makes first.
    Transform& transform = canvas.transform();
    RectTransform& rect = *transform.rect();
    const Vec2 size = screen / canvas.ScaleFactor(screen);
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.5f);
    rect.anchoredPosition = Vec2(0);
    rect.sizeDelta = size;
    rect.rect = {-size / 2.f, size / 2.f};
    const Transform& eye = camera.transform();
    const float distance = canvas.planeDistance;
    // The height of the camera's view at the plane's distance. With a field of view of 60 degrees
    // and a distance of 10 it is 2 * 10 * tan(30°), about 11.55, so a canvas 1080 units high gets
    // a scale of about 0.0107. An orthographic view is equally high at any distance.
    const float height = camera.projection == Projection::Orthographic
                             ? 2 * camera.orthographicSize
                             : 2 * distance * std::tan(glm::radians(camera.fieldOfView) / 2);
    const float unit = size.y > 0 ? height / size.y : 0.f;
    transform.SetPosition(eye.position() + eye.rotation() * (kForward * distance));
    transform.SetRotation(eye.rotation());
    transform.SetLocalScale({unit, unit, unit});
}

}  // namespace

void UiSystem::LayoutCanvas(Canvas& canvas) {
    Transform& transform = canvas.transform();
    RectTransform& rect = transform.MakeRect();
    // Read before the branches below overwrite it, to tell LayoutMarked whether the canvas's own
    // rect changed.
    const Rect before = rect.rect;
    if (canvas.mode == CanvasMode::Overlay) {
        const float scale = canvas.ScaleFactor(screen_);
        // Size times scale gives back the screen: at scale 2, a 1920 by 1080 screen makes a canvas
        // of 960 by 540 units. Centred on the screen without rotation, its corners fall on the
        // screen's corners in world space.
        const Vec2 size = screen_ / scale;
        rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.5f);
        rect.anchoredPosition = Vec2(0);
        rect.sizeDelta = size;
        rect.rect = {-size / 2.f, size / 2.f};
        transform.SetLocalPosition({screen_ / 2.f, 0});
        transform.SetLocalRotation(kNoRotation);
        transform.SetLocalScale({scale, scale, 1});
    } else if (canvas.mode == CanvasMode::Camera && canvas.camera) {
        FitToCamera(canvas, *canvas.camera, screen_);
    } else {
        // World canvases, and camera canvases without a camera, take their size from their own
        // rect, resolved against an empty parent, and keep their transform.
        rect.rect = rect.Resolve({}).rect;
    }
    laidOut_ += LayoutMarked(canvas.object(), rect.rect != before, layoutReads_);
}

void UiSystem::LayoutNow() {
    std::erase_if(canvases_, [](const Ref<Canvas>& each) { return !each; });
    layoutReads_.MarkChanged();
    laidOut_ = 0;
    // Lives until the function returns, so it spans the layout of all canvases.
    const Transform::LayoutRunning running;
    // Iterates over a copy, because a canvas registered or unregistered during layout would change
    // canvases_ under the loop. Each entry is checked again, as an earlier canvas's layout may
    // have removed or disabled it.
    const std::vector<Ref<Canvas>> canvases = canvases_;
    for (const Ref<Canvas>& canvas : canvases) {
        Canvas* live = canvas.Get();
        if (!live || !live->isActiveAndEnabled()) continue;
        const Object* parent = live->object().parent();
        if (parent && parent->GetInParents<Canvas>(Inactive::Include)) continue;  // laid out with its parent
        Guarded("canvas layout", [&] { LayoutCanvas(*live); });
    }
}

std::vector<UiCanvasDraw> UiSystem::Collect() {
    // Sorted by layer and order; canvases alike keep the order in which they were enabled.
    std::vector<std::pair<std::tuple<int, int, size_t>, Ref<Canvas>>> sorted;
    for (const Ref<Canvas>& canvas : canvases_) {
        if (!canvas || !canvas->isActiveAndEnabled() || !canvas->IsSortingRoot()) continue;
        const auto [layer, order] = canvas->SortKey();
        // The position in the list is the last part of the key, so equal layers and orders keep
        // their order although the sort itself is not stable.
        sorted.push_back({{layer, order, sorted.size()}, canvas});
    }
    std::ranges::sort(sorted, {}, &decltype(sorted)::value_type::first);
    std::vector<Ref<Canvas>> roots;
    for (auto& entry : sorted) roots.push_back(entry.second);

    std::vector<UiCanvasDraw> out;
    for (const Ref<Canvas>& canvas : roots) {
        const Mat4 canvasWorld = canvas->transform().WorldMatrix();
        // Graphics are brought from their own space into their canvas's, so one transform,
        // canvasWorld, serves all batches of the draw.
        const Mat4 toCanvas = canvas->transform().InverseWorldMatrix();
        UiCanvasDraw& draw = out.emplace_back(UiCanvasDraw{canvas, canvasWorld, {}});
        WalkCanvas(canvas->object(), *canvas, {}, [&](Graphic& graphic, const WalkState& state) {
            if (state.alpha <= 0) return;
            Guarded("UI drawing", [&] {
                const Paint paint = graphic.paint(state.alpha);
                // Only the last batch may take a graphic. Joining an earlier one would save a draw
                // call but paint the graphic beneath those that came between.
                if (draw.batches.empty() || !draw.batches.back().Takes(paint)) draw.batches.emplace_back();
                UiBatch& batch = draw.batches.back();
                // Set only when present: a plain graphic that joins a batch must not erase the
                // texture or font the others there need.
                if (paint.texture) batch.texture = paint.texture;
                if (paint.font) batch.font = paint.font;
                UiMesh& mesh = batch.mesh;
                // Marks where this graphic's part of the shared mesh begins, so that placing,
                // filling and clipping leave the earlier graphics alone.
                const size_t firstVertex = mesh.vertices.size();
                const size_t firstIndex = mesh.indices.size();
                graphic.BuildMesh(mesh, state.alpha);
                const Mat4 place = toCanvas * graphic.transform().WorldMatrix();
                // A font outranks a texture, and silhouette matters only with a texture.
                const UiFill fill = paint.font         ? UiFill::Text
                                    : !paint.texture   ? UiFill::Plain
                                    : paint.silhouette ? UiFill::Silhouette
                                                       : UiFill::Texture;
                for (size_t i = firstVertex; i < mesh.vertices.size(); ++i) {
                    UiVertex& vertex = mesh.vertices[i];
                    vertex.position = Vec2(place * Vec4(vertex.position, 0, 1));
                    // A textured corner keeps the grey that a mesh modifier asked for.
                    if (fill != UiFill::Texture || vertex.fill != UiFill::Greyscale) vertex.fill = fill;
                    vertex.outline = paint.outline;
                }
                // Comes last: the clip rectangle is compared with positions in canvas space, and
                // corners made by the cut copy the fill and outline set above.
                if (state.clip) ClipMesh(mesh, *state.clip, firstIndex);
            });
        });
        // A batch can end up without triangles when its graphics built none or were clipped away
        // entirely. The canvas keeps its entry even if no batch is left.
        std::erase_if(draw.batches, [](const UiBatch& batch) { return batch.mesh.indices.empty(); });
    }
    return out;
}

}  // namespace Tarvex::Engine
