/*
 * Runs the draw phase: collects the drawables of all scenes, lets each camera gather items from
 * those it sees, and renders the cameras in order. It also hands out shared materials by name,
 * made on first request and then kept. Built-in names come from the shader library, and other
 * names are read from content as variations of a built-in one. One instance may be open at a time.
 */
#include "engine/render/graphics.h"

#include <span>
#include <stdexcept>

#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/schema.h"
#include "engine/scene/templates.h"

namespace Tarvex::Engine {
namespace {

Graphics* gCurrent = nullptr;

}  // namespace

Graphics::Graphics(Runtime& runtime, Display& display, const ContentSource& content)
    : runtime_(runtime), display_(display), renderer_(display), content_(content), models_(content) {
    if (gCurrent) throw std::logic_error("graphics are open already");
    gCurrent = this;
    // Both switches are read in every draw phase, so they may change while running; with
    // drawInPhase off nothing is presented either.
    runtime_.OnPhase(Phase::Draw).Add(*this, [this](const GameTime&) {
        if (!drawInPhase) return;
        DrawFrame();
        if (present) display_.Present();
    });
}

Graphics::~Graphics() {
    Expire();
    gCurrent = nullptr;
}

Graphics* Graphics::Current() { return gCurrent; }

// Callers asking for one name share one material, so a change made through it shows for all of
// them. When reading fails the exception leaves before the emplace, and the next request tries
// again.
const std::shared_ptr<Material>& Graphics::SharedMaterial(std::string_view name) {
    auto found = materials_.find(name);
    if (found != materials_.end()) return found->second;
    const ShaderLibrary& shaders = renderer_.Shaders();
    std::shared_ptr<Material> made;
    if (name == "lit") {
        made = shaders.MakeLit();
    } else if (name == "greyscale") {
        made = shaders.MakeGreyscale();
    } else if (name == "shine") {
        made = shaders.MakeShine();
    } else if (name == "silhouette") {
        made = shaders.MakeSilhouette(Color::FromRgb(0x1E1633));
    } else if (name == "unlit") {
        made = shaders.MakeUnlit();
    } else if (name == "transparent") {
        made = shaders.MakeTransparent();
    } else if (name == "glow") {
        made = shaders.MakeTransparent("glow");
        // Without the depth test, a glow also shows through nearer surfaces.
        made->depthTest = false;
    } else {
        made = ReadMaterial(name);
    }
    return materials_.emplace(std::string(name), std::move(made)).first->second;
}

std::shared_ptr<Material> Graphics::ReadMaterial(std::string_view name) {
    static constexpr std::string_view kBuiltIn[] = {"lit",   "greyscale",   "shine", "silhouette",
                                                    "unlit", "transparent", "glow"};
    ContentNode description;
    try {
        description = content_.Read("materials/" + std::string(name));
    } catch (const ContentError&) {
        throw std::invalid_argument(fmt::format("there is no material called {}", name));
    }
    try {
        description.AllowKeys({"shader", "color", "flash", "grey"});
        const size_t shader = description["shader"].AsChoice(std::span(kBuiltIn));
        // Works on a copy, so the overrides below leave the shared built-in untouched. The name is
        // always a built-in one here, so SharedMaterial does not come back to ReadMaterial.
        auto made = std::make_shared<Material>(*SharedMaterial(kBuiltIn[shader]));
        if (const ContentNode* color = description.Find("color")) made->Set("color", color->AsColor());
        if (const ContentNode* flash = description.Find("flash")) made->Set("flash", flash->AsColor());
        if (const ContentNode* grey = description.Find("grey")) made->Set("grey", grey->AsFloat());
        return made;
    } catch (const ContentError& error) {
        throw std::invalid_argument(error.what());
    }
}

void Graphics::DrawFrame() {
    renderer_.BeginFrame();
    struct Source {
        Drawable* drawable;
        Ref<Behaviour> behaviour;
        int layer;
    };
    std::vector<Ref<Camera>> cameras = Camera::Active(runtime_);
    std::vector<Source> sources;
    for (Scene* scene : runtime_.scenes()) {
        for (const Ref<Drawable>& drawable : scene->FindAll<Drawable>()) {
            // Drawable is not itself a Behaviour, so this casts across to the object's other base;
            // drawables that are no behaviour are skipped.
            auto* behaviour = dynamic_cast<Behaviour*>(drawable.Get());
            if (behaviour && behaviour->isActiveAndEnabled()) {
                sources.push_back({drawable.Get(), Ref(behaviour), behaviour->object().layer()});
            }
        }
    }
    // Lower depths are rendered first, so higher ones draw over them; the serial gives cameras of
    // equal depth a fixed order.
    std::ranges::sort(cameras, {},
                      [](const Ref<Camera>& camera) { return std::pair(camera->depth, camera->serial()); });
    // A window that no camera draws to shows the background, not an old picture.
    if (std::ranges::all_of(cameras, [](const Ref<Camera>& camera) { return camera->target != nullptr; })) {
        // The condition also holds with no cameras at all. The empty list draws nothing, and the
        // default view clears colour and depth.
        renderer_.Render(DrawList(), CameraView());
    }
    for (const Ref<Camera>& camera : cameras) {
        DrawList list;
        for (const Source& source : sources) {
            // Collect can run code that destroys other objects, so the reference is tested again
            // for each camera before the raw `drawable` pointer is used.
            if (!source.behaviour || !camera->Sees(source.layer)) continue;
            Guarded("a drawable", [&] { source.drawable->Collect(list, *camera, *this); });
        }
        Guarded("a camera", [&] { renderer_.Render(list, camera->View(), camera->target.get()); });
    }
}

Image Graphics::Capture() {
    // Draws afresh and reads before any present, since the contents of a back buffer are undefined
    // after a swap. This ignores drawInPhase.
    DrawFrame();
    return display_.Capture();
}

void RegisterRender(Registry& registry) {
    registry.Add<Camera>();
    registry.Add<CameraShaker>();
    registry.Add<MeshRenderer>();
}

}  // namespace Tarvex::Engine
