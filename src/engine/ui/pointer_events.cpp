#include "engine/ui/pointer_events.h"

#include <algorithm>

#include "engine/core/fault.h"

namespace Tarvex::Engine {
namespace {

using Path = std::vector<Ref<PointerReceiver>>;

/// The first receiver on the path that takes events of `Handler`.
template <class Handler>
Ref<PointerReceiver> FindHandler(const Path& path) {
    for (const Ref<PointerReceiver>& receiver : path) {
        if (dynamic_cast<Handler*>(receiver.Get())) return receiver;
    }
    return {};
}

/// Calls `call` on `receiver` when it is alive and takes events of `Handler`.
template <class Handler, class Call>
void Send(const Ref<PointerReceiver>& receiver, Call&& call) {
    if (auto* handler = dynamic_cast<Handler*>(receiver.Get())) Guarded("pointer event", [&] { call(*handler); });
}

bool Contains(const Path& path, const Ref<PointerReceiver>& receiver) {
    return std::ranges::any_of(path, [&](const Ref<PointerReceiver>& each) { return each.Get() == receiver.Get(); });
}

bool Same(const Ref<PointerReceiver>& a, const Ref<PointerReceiver>& b) { return a.Get() && a.Get() == b.Get(); }

}  // namespace

struct PointerDispatcher::Pointer {
    PointerEventData data;
    Path hovered;
    Ref<PointerReceiver> pressed;  // took the pointer-down
    Ref<PointerReceiver> clicked;  // would take the click
    Ref<PointerReceiver> dragged;  // would take, or takes, the drag
    bool down = false;
    bool clickable = false;
};

PointerDispatcher::PointerDispatcher() = default;
PointerDispatcher::~PointerDispatcher() = default;

void PointerDispatcher::AddRaycaster(Ref<PointerRaycaster> raycaster) {
    if (raycaster && std::ranges::none_of(raycasters_, [&](const auto& each) { return each.Get() == raycaster.Get(); })) {
        raycasters_.push_back(raycaster);
    }
}

void PointerDispatcher::RemoveRaycaster(const PointerRaycaster& raycaster) {
    std::erase_if(raycasters_, [&](const auto& each) { return each.Get() == &raycaster; });
}

std::vector<Ref<PointerReceiver>> PointerDispatcher::HitPath(Vec2 screen) {
    std::erase_if(raycasters_, [](const auto& each) { return !each; });
    std::vector<PointerHit> hits;
    for (size_t i = 0; i < raycasters_.size(); ++i) {
        if (PointerRaycaster* raycaster = raycasters_[i].Get()) {
            Guarded("pointer raycast", [&] { raycaster->Raycast(screen, hits); });
        }
    }
    const auto front = std::ranges::min_element(hits, [](const PointerHit& a, const PointerHit& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
    return front == hits.end() ? Path{} : std::move(front->path);
}

bool PointerDispatcher::IsPointerOverReceiver(int pointerId) const {
    for (const auto& pointer : pointers_) {
        if (pointer->data.pointerId == pointerId) {
            return std::ranges::any_of(pointer->hovered, [](const auto& each) { return bool(each); }) || pointer->pressed;
        }
    }
    return false;
}

PointerDispatcher::Pointer& PointerDispatcher::Track(int id) {
    for (auto& pointer : pointers_) {
        if (pointer->data.pointerId == id) return *pointer;
    }
    auto& pointer = *pointers_.emplace_back(std::make_unique<Pointer>());
    pointer.data.pointerId = id;
    return pointer;
}

void PointerDispatcher::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The pointers stay listed (a handler may be running for one of them) and are dropped by the next Process.
    if (!enabled) {
        for (auto& pointer : pointers_) Cancel(*pointer);
    }
}

void PointerDispatcher::Process(const std::vector<PointerSample>& samples) {
    std::erase_if(pointers_, [](const auto& pointer) { return !pointer->down && pointer->hovered.empty(); });
    if (!enabled_) return;
    for (const PointerSample& sample : samples) {
        Pointer& pointer = Track(sample.id);
        switch (sample.phase) {
            case PointerPhase::Began:
                if (pointer.down) Release(pointer, sample, true);
                Press(pointer, sample);
                break;
            case PointerPhase::Moved:
            case PointerPhase::Stationary:
                if (pointer.down) Move(pointer, sample);
                break;
            case PointerPhase::Ended:
            case PointerPhase::Canceled:
                // An ended touch is reported again a frame later; only the first report counts.
                if (pointer.down) Release(pointer, sample, sample.phase == PointerPhase::Canceled);
                break;
        }
        if (!enabled_) return;  // a handler switched the dispatcher off
    }
}

void PointerDispatcher::Hover(Pointer& pointer, Path path) {
    std::erase_if(path, [](const auto& each) { return !each; });
    const Path before = std::move(pointer.hovered);
    pointer.hovered = path;
    for (const auto& receiver : before) {
        if (!Contains(path, receiver)) Send<PointerExitHandler>(receiver, [&](auto& h) { h.OnPointerExit(pointer.data); });
    }
    for (const auto& receiver : path) {
        if (!Contains(before, receiver)) Send<PointerEnterHandler>(receiver, [&](auto& h) { h.OnPointerEnter(pointer.data); });
    }
}

void PointerDispatcher::Press(Pointer& pointer, const PointerSample& sample) {
    PointerEventData& data = pointer.data;
    data.button = sample.button;
    data.delta = {0, 0};
    data.position = data.pressPosition = sample.position;
    data.dragging = false;
    pointer.down = true;

    const Path path = HitPath(sample.position);
    Hover(pointer, path);
    if (!enabled_) return;
    pointer.pressed = FindHandler<PointerDownHandler>(path);
    const bool primary = sample.button == PointerButton::Primary;
    pointer.clicked = primary ? FindHandler<PointerClickHandler>(path) : FindHandler<SecondaryClickHandler>(path);
    pointer.clickable = bool(pointer.clicked);
    // A receiver that takes clicks but not downs still holds the press, so that it gets the up.
    if (!pointer.pressed) pointer.pressed = pointer.clicked;
    pointer.dragged = primary ? FindHandler<DragHandler>(path) : Ref<PointerReceiver>();

    Send<PointerDownHandler>(pointer.pressed, [&](auto& h) { h.OnPointerDown(data); });
    Send<DragHandler>(pointer.dragged, [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void PointerDispatcher::Move(Pointer& pointer, const PointerSample& sample) {
    PointerEventData& data = pointer.data;
    data.delta = sample.position - data.position;
    data.position = sample.position;
    Hover(pointer, HitPath(sample.position));

    if (pointer.dragged && !data.dragging && glm::length(data.position - data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        Send<DragHandler>(pointer.dragged, [&](auto& h) { h.OnBeginDrag(data); });
        // The drag takes the press over: a button under a scrolling list lets go and gives no click.
        if (!Same(pointer.pressed, pointer.dragged)) {
            Send<PointerUpHandler>(pointer.pressed, [&](auto& h) { h.OnPointerUp(data); });
            pointer.pressed = {};
        }
        pointer.clickable = false;
    }
    if (data.dragging && data.delta != Vec2(0)) Send<DragHandler>(pointer.dragged, [&](auto& h) { h.OnDrag(data); });
}

void PointerDispatcher::Release(Pointer& pointer, const PointerSample& sample, bool canceled) {
    PointerEventData& data = pointer.data;
    data.delta = sample.position - data.position;
    data.position = sample.position;
    const Path path = HitPath(sample.position);

    // Taken out first, so that a handler that switches the dispatcher off cannot end this press twice.
    const Ref<PointerReceiver> pressed = std::exchange(pointer.pressed, {});
    const Ref<PointerReceiver> clicked = std::exchange(pointer.clicked, {});
    const Ref<PointerReceiver> dragged = std::exchange(pointer.dragged, {});
    const bool clickable = std::exchange(pointer.clickable, false) && !canceled;
    const bool dragging = data.dragging;
    pointer.down = false;

    Send<PointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(data); });
    if (clickable && data.button == PointerButton::Primary && Same(FindHandler<PointerClickHandler>(path), clicked)) {
        Send<PointerClickHandler>(clicked, [&](auto& h) { h.OnPointerClick(data); });
    }
    if (clickable && data.button == PointerButton::Secondary && Same(FindHandler<SecondaryClickHandler>(path), clicked)) {
        Send<SecondaryClickHandler>(clicked, [&](auto& h) { h.OnSecondaryClick(data); });
    }
    if (dragging) Send<DragHandler>(dragged, [&](auto& h) { h.OnEndDrag(data); });
    data.dragging = false;
    // A lifted finger hovers nothing.
    Hover(pointer, {});
}

void PointerDispatcher::Cancel(Pointer& pointer) {
    const Ref<PointerReceiver> pressed = std::exchange(pointer.pressed, {});
    const Ref<PointerReceiver> dragged = std::exchange(pointer.dragged, {});
    const bool dragging = std::exchange(pointer.data.dragging, false);
    pointer.clicked = {};
    pointer.down = pointer.clickable = false;
    Send<PointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(pointer.data); });
    if (dragging) Send<DragHandler>(dragged, [&](auto& h) { h.OnEndDrag(pointer.data); });
    Hover(pointer, {});
}

}  // namespace Tarvex::Engine
