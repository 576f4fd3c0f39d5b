#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/camera_projection.h"
#include "engine/render/camera_view.h"
#include "engine/ui/collider_raycaster.h"
#include "engine/ui/font.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_reads.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_mesh.h"

namespace Tarvex::Engine {

class Canvas;
class Input;
enum class Key;
class Object;
class Runtime;
class Texture;

/// A picture that images can name: its place in a texture.
struct UiSprite {
    SpriteFrame frame;
    std::shared_ptr<Texture> texture;
};

/// Triangles of one canvas drawn together, in drawing order: plain ones with any others, and either textured
/// ones of one texture or texts of one font. Each vertex says how it is painted (`UiVertex::fill`).
struct UiBatch {
    /// The texture of the textured triangles, or the glyph atlas of the texts, when there are any.
    std::shared_ptr<Texture> texture;
    GlyphAtlas* font = nullptr;
    UiMesh mesh;

    /// Whether triangles of `paint` can join.
    bool Takes(const Paint& paint) const {
        if (paint.texture) return !font && (!texture || paint.texture == texture);
        if (paint.font) return !texture && (!font || paint.font == font);
        return true;
    }
};

/// Takes the typing while it holds the keyboard focus (an input field).
class KeyboardReceiver {
public:
    virtual ~KeyboardReceiver() = default;
    /// UTF-8 typed this frame.
    virtual void OnTextInput(std::string_view text) = 0;
    /// Backspace, Delete, Enter, the arrows, Home and End.
    virtual void OnKeyInput(Key key) = 0;
    virtual void OnFocusLost() = 0;
};

/// One canvas's drawing this frame, with what orders it against others.
struct UiCanvasDraw {
    Ref<Canvas> canvas;
    /// The batches' vertices are in the canvas's own space; this places them in the world.
    Mat4 transform{1};
    std::vector<UiBatch> batches;
};

/// Screen points into the own space of one object on a canvas, as `UiSystem::ScreenToLocal` carries them, with
/// the canvas's camera and the object's matrix worked out once for many points. It holds while the object stays
/// where it is, its canvas keeps its mode, and the interface's screen and world camera stay as they are.
class ScreenToLocalMap {
public:
    /// None off the canvas's plane.
    std::optional<Vec2> ToLocal(Vec2 screen) const;

private:
    friend class UiSystem;
    ScreenToLocalMap(std::optional<CameraProjection> camera, const Mat4& inverse)
        : camera_(camera), inverse_(inverse) {}

    /// The world camera's, for a world canvas; none for an overlay.
    std::optional<CameraProjection> camera_;
    Mat4 inverse_;
};

/// The interface of one runtime: fonts and sprites, the screen, the layout and drawing of every canvas, and the
/// pointer dispatcher fed from the input. Made by the application; behaviours find it through their runtime.
///
/// Each logic step it feeds the input's pointers to the dispatcher (input phase) and lays out every canvas
/// (layout phase). Drawing is asked for by whoever owns the renderer (`Collect`).
class UiSystem : public Tracked {
public:
    /// Loads the default font (Manrope ExtraBold); a FontError names the cause when it is missing.
    /// `input` may be null (then pointers come through `pointers()` alone).
    UiSystem(Runtime& runtime, const Input* input = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The system made for `runtime`, or null.
    static UiSystem* Of(const Runtime& runtime);
    Runtime& runtime() const { return runtime_; }

    /// The drawable area in pixels. Overlay canvases fill it.
    void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
    Vec2 screenSize() const { return screen_; }
    /// The orthographic camera that shows overlay canvases: one world unit is one pixel.
    CameraView OverlayCamera() const;
    /// The camera through which world-space canvases are hit; none: they are not hit.
    void SetWorldCamera(const CameraView* camera) { worldCamera_ = camera; }
    const CameraView* worldCamera() const { return worldCamera_; }

    /// The ray through a screen point into a canvas: straight in for an overlay, through the world camera for
    /// a world canvas (none without one).
    std::optional<Ray> ScreenRay(const Canvas& canvas, Vec2 screen) const;
    /// A screen point in the own space of an object on a canvas; none off the canvas's plane.
    std::optional<Vec2> ScreenToLocal(const Object& object, Vec2 screen) const;
    /// The same for many points into one object; none for an object off every canvas, or on a world canvas
    /// without a world camera.
    std::optional<ScreenToLocalMap> LocalMap(const Object& object) const;

    /// The rectangle of an object on a canvas as the screen shows it, in pixels (the box around its corners);
    /// none for an object off every canvas, or on a world canvas without a world camera.
    std::optional<Rect> ScreenRect(const Object& object) const;
    /// Whether a tap at the centre of the object's rectangle would reach it: it is active, on the screen,
    /// and nothing else in front takes the pointer there. Scripts that play the game check this before tapping.
    bool IsReachable(const Object& object);

    /// Fonts by name: "ExtraBold" is Manrope ExtraBold, the default; other names load Manrope's other styles.
    /// A face that cannot be loaded is a fault, reported once; the default face stands in for it.
    GlyphAtlas& FindFont(std::string_view name = {});
    /// A frame's budget for new glyphs, for every face (GlyphAtlas::StartFrame).
    void StartGlyphFrame(double seconds);

    void AddSprite(std::string name, UiSprite sprite);
    const UiSprite* FindSprite(std::string_view name) const;

    /// Canvases sort by layer, in this order; a name not listed is a fault (reported once) and sorts as the first.
    void SetSortingLayers(std::vector<std::string> names) { sortingLayers_ = std::move(names); }
    int SortingLayerIndex(std::string_view name) const;

    PointerDispatcher& pointers() { return pointers_; }
    /// The input this system is fed from, for behaviours that read keys or touches themselves; null without one.
    const Input* input() const { return input_; }
    /// Turns this frame's touches (and the secondary mouse button) into pointer events, then hands the typing to
    /// the keyboard focus. A press that does not claim the focus again takes it away.
    void FeedInput(const Input& input);

    /// Counts the frames of input fed, from 1.
    uint64_t inputFrame() const { return inputFrame_; }
    /// Whether this frame reports a touch (the primary mouse button is one) that began after input frame `since`.
    /// A behaviour that polls the touches keeps `inputFrame()` from when it began to listen: the tap that opened its
    /// window, which the input reports for a frame after it ended, is then no touch in its first frame.
    bool TouchedSince(uint64_t since) const;

    /// Gives the keyboard to `receiver` (the previous holder loses it).
    void SetFocus(Ref<KeyboardReceiver> receiver);
    void ClearFocus();
    KeyboardReceiver* focus() const { return focus_.Get(); }

    /// Lays out every canvas now, as the layout phase does: rectangles from anchors, then layout groups and
    /// size fitters, below what changed since the last time (`LayoutMarked`). Call it after changing a layout
    /// when the result is needed before the phase.
    void LayoutNow();
    /// How many objects the last layout placed the children of: those below which something changed.
    size_t laidOut() const { return laidOut_; }

    /// Builds every active canvas's triangles, back to front.
    std::vector<UiCanvasDraw> Collect();

    // For canvases.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

private:
    void LayoutCanvas(Canvas& canvas);

    Runtime& runtime_;
    const Input* input_;
    /// What the layout read that changes unmarked; lives as long as the system.
    LayoutReads layoutReads_;
    size_t laidOut_ = 0;
    Vec2 screen_{1920, 1080};
    const CameraView* worldCamera_ = nullptr;
    struct LoadedFont {
        std::unique_ptr<Font> font;
        std::unique_ptr<GlyphAtlas> atlas;
    };
    std::unordered_map<std::string, LoadedFont> fonts_;
    /// Faces that could not be loaded, drawn in the default one.
    std::unordered_map<std::string, GlyphAtlas*> fallbacks_;
    std::unordered_map<std::string, UiSprite> sprites_;
    std::vector<std::string> sortingLayers_{"Default"};
    /// Reported once each.
    mutable std::set<std::string, std::less<>> unknownLayers_;
    std::vector<Ref<Canvas>> canvases_;
    PointerDispatcher pointers_;
    ColliderRaycaster colliders_{runtime_};
    Ref<KeyboardReceiver> focus_;
    bool focusClaimed_ = false;
    uint64_t inputFrame_ = 0;
    /// The input frame in which each touch reported now began.
    std::unordered_map<int, uint64_t> touchBegan_;
};

}  // namespace Tarvex::Engine
