/*
 * Runs asset requests as queued steps. Each request method wraps its work in a function and hands
 * it to Enqueue; Process calls the waiting steps in the update phase, and Finish publishes the
 * outcome. A step returns false to be called again on the next frame, and throws to fail its
 * request. The steps capture the Assets object and use its runtime and catalogue, so both have to
 * outlive it.
 */
#include "engine/scene/assets.h"

#include "engine/core/log.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Tarvex::Engine {

bool AssetOperation::await_suspend(Routine::Handle waiting) const {
    // The condition holds this pointer, so the operation has to stay alive until the waiting
    // routine resumes.
    return WaitUntil([this] { return done_; }).await_suspend(waiting);
}

Assets::Assets(Runtime& runtime, const Catalogue& catalogue) : runtime_(runtime), catalogue_(catalogue) {
    runtime_.OnPhase(Phase::Update).Add(*this, [this](const GameTime&) { Process(); });
}

Assets::~Assets() = default;

AssetRequest Assets::LoadScene(std::string address, SceneMode mode) {
    return Enqueue([this, address = std::move(address), mode](AssetOperation& operation) {
        // Reading and checking the kind come before the unloading, so an unknown address or a
        // wrong kind leaves the loaded scenes alone.
        const ContentNode description = catalogue_.Read(address);
        if (catalogue_.Get(address).kind != AssetKind::Scene)
            throw ContentError(fmt::format("'{}' is not a scene", address));
        if (mode == SceneMode::Single) runtime_.UnloadAllScenes();
        Scene& scene = runtime_.CreateScene(address);
        try {
            runtime_.templates().Populate(scene, description);
        } catch (...) {
            // Populate may have built part of the scene before it threw, so the half-filled scene
            // is removed before the error goes on to Process.
            runtime_.UnloadScene(scene);
            throw;
        }
        operation.scene_ = Ref<Scene>(scene);
        return true;
    });
}

AssetRequest Assets::Instantiate(std::string address, Object* parent) {
    // The parent may be destroyed before the step runs. hadParent tells that case, which fails,
    // from a request made with null, which goes on to build a root.
    return Enqueue([this, address = std::move(address), parent = Ref<Object>(parent),
                    hadParent = parent != nullptr](AssetOperation& operation) {
        if (hadParent && !parent) throw ContentError(fmt::format("the parent for '{}' is gone", address));
        if (catalogue_.Get(address).kind != AssetKind::Template) {
            throw ContentError(fmt::format("'{}' is not a template", address));
        }
        operation.object_ = runtime_.templates().Instantiate(catalogue_.Read(address), parent.Get());
        return true;
    });
}

AssetRequest Assets::Load(std::string address) {
    return Enqueue([this, address = std::move(address)](AssetOperation& operation) {
        operation.data_.push_back(Resource(address));
        return true;
    });
}

AssetRequest Assets::LoadLabel(std::string label) {
    // The addresses are collected at once, when the request is made, whereas Locations reads the
    // catalogue when its step runs.
    std::vector<std::string> addresses;
    for (const AssetEntry* entry : catalogue_.WithLabel(label)) {
        if (entry->kind == AssetKind::Data) addresses.push_back(entry->address);
    }
    // The lambda is mutable because next lives in it from frame to frame. Three addresses give a
    // progress of 1/3, 2/3 and 1 over three frames; an empty list completes on the first step.
    return Enqueue([this, addresses = std::move(addresses), next = size_t{0}](AssetOperation& operation) mutable {
        if (next < addresses.size()) operation.data_.push_back(Resource(addresses[next++]));
        operation.progress_ = addresses.empty() ? 1.f : static_cast<float>(next) / static_cast<float>(addresses.size());
        return next == addresses.size();
    });
}

AssetRequest Assets::InitialiseCatalogue() {
    return Enqueue([](AssetOperation&) { return true; });
}

AssetRequest Assets::Locations(std::string label) {
    return Enqueue([this, label = std::move(label)](AssetOperation& operation) {
        for (const AssetEntry* entry : catalogue_.WithLabel(label)) operation.addresses_.push_back(entry->address);
        return true;
    });
}

ContentNode Assets::Resource(std::string_view address) const {
    if (catalogue_.Get(address).kind != AssetKind::Data) throw ContentError(fmt::format("'{}' is not data", address));
    return catalogue_.Read(address);
}

AssetRequest Assets::Enqueue(std::function<bool(AssetOperation&)> step) {
    auto operation = std::make_shared<AssetOperation>();
    // The frame is stored so that Process can hold the step back until a later one.
    pending_.push_back({operation, runtime_.time().frame, std::move(step)});
    return operation;
}

void Assets::Process() {
    const int64_t frame = runtime_.time().frame;
    // The queue is taken out first because steps and Completed listeners may enqueue requests, and
    // growing the vector being looped over would invalidate the loop. New requests land in
    // pending_ and wait.
    auto working = std::exchange(pending_, {});
    for (Pending& pending : working) {
        // A request made in frame 7 gets its first step in frame 8 at the earliest.
        if (pending.requestFrame >= frame) {
            pending_.push_back(std::move(pending));
            continue;
        }
        AssetOperation& operation = *pending.operation;
        bool complete = true;
        std::string error;
        try {
            complete = pending.step(operation);
        } catch (const std::exception& thrown) {
            // The throw skipped the assignment, so complete is still true and the request goes to
            // Finish rather than back into the queue.
            error = thrown.what();
        }
        if (complete) {
            Finish(operation, std::move(error));
        } else {
            pending_.push_back(std::move(pending));
        }
    }
}

// Drops partial results on failure, such as data that LoadLabel gathered on earlier frames. The
// fields are set before Completed is raised, so a listener already sees done() and the error.
void Assets::Finish(AssetOperation& operation, std::string error) {
    if (!error.empty()) {
        Log::Warning("an asset request failed: {}", error);
        operation.object_ = {};
        operation.scene_ = {};
        operation.data_.clear();
        operation.addresses_.clear();
        operation.bytes_ = 0;
    }
    operation.error_ = std::move(error);
    operation.progress_ = 1;
    operation.done_ = true;
    operation.Completed.Invoke(operation);
}

}  // namespace Tarvex::Engine
