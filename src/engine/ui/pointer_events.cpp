/*
 * Turns each frame's pointer samples into calls on handlers. `Process` finds or makes a `Pointer`
 * for each sample, and the sample's phase leads to `Press`, `Move`, `HoldLong` or `Release`.
 * `Press` hit-tests and stores the takers that `FindHandlers` picks; later events of that press go
 * to those stored takers, not to whatever lies under the pointer by then. A handler may call
 * `SetEnabled(false)`, which cancels the pointers on the spot, so lists of takers are copied or
 * moved out before anything is sent to them.
 */
#include "engine/ui/pointer_events.h"

#include <algorithm>

#include "engine/core/fault.h"

namespace Tarvex::Engine {
namespace {

using Path = std::vector<PointerTarget>;
/// The receivers of one owner that take one kind of event.
using Takers = std::vector<Ref<PointerReceiver>>;

/// The receivers of the first owner on the path that takes events of `Handler`.
template <class Handler>
Takers FindHandlers(const Path& path) {
    // A receiver that does not take the event is skipped without ending the search. The first
    // taker fixes the owner, and the next taker of another owner stops the loop: with takers A1
    // and A2 of one object and B of its parent, the result is A1 and A2.
    Takers out;
    const void* owner = nullptr;
    for (const PointerTarget& target : path) {
        if (!dynamic_cast<Handler*>(target.receiver.Get())) continue;
        if (out.empty()) owner = target.owner;
        if (target.owner != owner) break;
        out.push_back(target.receiver);
    }
    return out;
}

/// Calls `call` on each taker that is still alive, each in its own fault net.
template <class Handler, class Call>
void Send(const Takers& takers, Call&& call) {
    for (const Ref<PointerReceiver>& receiver : takers) {
        // Looked up afresh for each call, as an earlier handler may have destroyed this receiver.
        // The cast also skips receivers without this interface, such as click takers in `pressed`
        // that take no down.
        if (auto* handler = dynamic_cast<Handler*>(receiver.Get())) Guarded("pointer event", [&] { call(*handler); });
    }
}

bool Contains(const Path& path, const PointerTarget& target) {
    return std::ranges::any_of(path,
                               [&](const PointerTarget& each) { return each.receiver.Get() == target.receiver.Get(); });
}

// The first taker stands for its whole group, as `FindHandlers` gathers in path order. Two empty
// lists do not match.
bool Same(const Takers& a, const Takers& b) { return !a.empty() && !b.empty() && a.front().Get() == b.front().Get(); }

}  // namespace

struct PointerDispatcher::Pointer {
    PointerEventData data;
    Path hovered;
    Takers pressed;  // took the pointer-down
    Takers clicked;  // would take the click
    Takers dragged;  // would take, or takes, the drag
    Takers held;     // would take the long press
    double pressedAt = 0;
    bool down = false;
    bool clickable = false;
};

// Defined here because a `unique_ptr<Pointer>` can only be destroyed where `Pointer` is complete.
PointerDispatcher::PointerDispatcher() = default;
PointerDispatcher::~PointerDispatcher() = default;

void PointerDispatcher::AddRaycaster(Ref<PointerRaycaster> raycaster) {
    if (raycaster &&
        std::ranges::none_of(raycasters_, [&](const auto& each) { return each.Get() == raycaster.Get(); })) {
        raycasters_.push_back(raycaster);
    }
}

void PointerDispatcher::RemoveRaycaster(const PointerRaycaster& raycaster) {
    std::erase_if(raycasters_, [&](const auto& each) { return each.Get() == &raycaster; });
}

std::vector<PointerTarget> PointerDispatcher::HitPath(Vec2 screen) {
    std::optional<PointerHit> hit = FrontHit(screen);
    return hit ? std::move(hit->path) : Path{};
}

std::optional<PointerHit> PointerDispatcher::FrontHit(Vec2 screen) {
    std::erase_if(raycasters_, [](const auto& each) { return !each; });
    std::vector<PointerHit> hits;
    // Goes by index, because a raycaster that adds or removes others while it is asked would
    // invalidate iterators.
    for (size_t i = 0; i < raycasters_.size(); ++i) {
        if (PointerRaycaster* raycaster = raycasters_[i].Get()) {
            Guarded("pointer raycast", [&] { raycaster->Raycast(screen, hits); });
        }
    }
    // The hit further in front counts as the smaller one: layer 1, order 0 beats layer 0, order 9.
    // On a full tie `min_element` keeps the first, so the raycaster added earlier wins.
    const auto front = std::ranges::min_element(hits, [](const PointerHit& a, const PointerHit& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
    if (front == hits.end()) return std::nullopt;
    return std::move(*front);
}

bool PointerDispatcher::IsPointerOverReceiver(int pointerId) const {
    for (const auto& pointer : pointers_) {
        if (pointer->data.pointerId == pointerId) return !pointer->hovered.empty() || !pointer->pressed.empty();
    }
    return false;
}

PointerDispatcher::Pointer& PointerDispatcher::Track(int id) {
    for (auto& pointer : pointers_) {
        if (pointer->data.pointerId == id) return *pointer;
    }
    // Each `Pointer` has an allocation of its own, so references to it survive growth of the list.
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

void PointerDispatcher::Process(const std::vector<PointerSample>& samples, double now) {
    now_ = now;
    std::erase_if(pointers_, [](const auto& pointer) { return !pointer->down && pointer->hovered.empty(); });
    if (!enabled_) return;
    for (const PointerSample& sample : samples) {
        Pointer& pointer = Track(sample.id);
        switch (sample.phase) {
            case PointerPhase::Began:
                // A press that begins while the pointer is still down means that no end was seen:
                // the old press ends as cancelled, with an up but no click.
                if (pointer.down) Release(pointer, sample, true);
                Press(pointer, sample);
                break;
            case PointerPhase::Moved:
            case PointerPhase::Stationary:
                if (pointer.down) Move(pointer, sample);
                // Asked again, because a handler run by `Move` may have cancelled the pointer.
                if (pointer.down) HoldLong(pointer);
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
    std::erase_if(path, [](const auto& each) { return !each.receiver; });
    const Path before = std::move(pointer.hovered);
    pointer.hovered = path;
    // Parents common to both paths hear nothing: going from [A, P] to [B, P] sends an exit to A,
    // then an enter to B.
    for (const auto& target : before) {
        if (!Contains(path, target))
            Send<PointerExitHandler>({target.receiver}, [&](auto& h) { h.OnPointerExit(pointer.data); });
    }
    for (const auto& target : path) {
        if (!Contains(before, target))
            Send<PointerEnterHandler>({target.receiver}, [&](auto& h) { h.OnPointerEnter(pointer.data); });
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
    // `Cancel` has already run for this pointer; takers stored now would belong to a press that is
    // over.
    if (!enabled_) return;
    pointer.pressed = FindHandlers<PointerDownHandler>(path);
    const bool primary = sample.button == PointerButton::Primary;
    pointer.clicked = primary ? FindHandlers<PointerClickHandler>(path) : FindHandlers<SecondaryClickHandler>(path);
    pointer.clickable = !pointer.clicked.empty();
    // Receivers that take clicks but not downs still hold the press, so that they get the up.
    if (pointer.pressed.empty()) pointer.pressed = pointer.clicked;
    pointer.dragged = primary ? FindHandlers<DragHandler>(path) : Takers();
    pointer.held = primary ? FindHandlers<LongPressHandler>(path) : Takers();
    pointer.pressedAt = now_;

    // Copies, because a handler may switch the dispatcher off, and `Cancel` would then empty the
    // stored lists while they are being walked.
    const Takers pressed = pointer.pressed, dragged = pointer.dragged;
    Send<PointerDownHandler>(pressed, [&](auto& h) { h.OnPointerDown(data); });
    Send<DragHandler>(dragged, [&](auto& h) { h.OnInitializePotentialDrag(data); });
}

void PointerDispatcher::Move(Pointer& pointer, const PointerSample& sample) {
    PointerEventData& data = pointer.data;
    data.delta = sample.position - data.position;
    data.position = sample.position;
    // If a handler switches the dispatcher off here, `Cancel` leaves no drag takers and `dragging`
    // false, so both steps below are skipped.
    Hover(pointer, HitPath(sample.position));

    // The distance is measured from the press, not from the last sample: with a threshold of 10,
    // going from (100, 100) to (106, 108) is exactly enough.
    if (!pointer.dragged.empty() && !data.dragging &&
        glm::length(data.position - data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        const Takers dragged = pointer.dragged;
        Send<DragHandler>(dragged, [&](auto& h) { h.OnBeginDrag(data); });
        // The drag takes the press over: a button under a scrolling list lets go and gives no click.
        if (!Same(pointer.pressed, pointer.dragged)) {
            const Takers pressed = std::exchange(pointer.pressed, {});
            Send<PointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(data); });
        }
        pointer.clickable = false;
        pointer.held = {};
    }
    // The sample that begins a drag also gives its first `OnDrag`, with the movement of that
    // sample alone.
    if (data.dragging && data.delta != Vec2(0)) {
        const Takers dragged = pointer.dragged;
        Send<DragHandler>(dragged, [&](auto& h) { h.OnDrag(data); });
    }
}

void PointerDispatcher::HoldLong(Pointer& pointer) {
    if (pointer.held.empty() || pointer.data.dragging || now_ - pointer.pressedAt < longPressSeconds) return;
    // Emptied first, so that one press gives at most one long press. The takers of the press and
    // the drag stay: the up still comes at release, and a drag may still begin.
    const Takers held = std::exchange(pointer.held, {});
    pointer.clickable = false;
    Send<LongPressHandler>(held, [&](auto& h) { h.OnLongPress(pointer.data); });
}

void PointerDispatcher::Release(Pointer& pointer, const PointerSample& sample, bool canceled) {
    PointerEventData& data = pointer.data;
    data.delta = sample.position - data.position;
    data.position = sample.position;
    const Path path = HitPath(sample.position);

    // Taken out first, so that a handler that switches the dispatcher off cannot end this press twice.
    const Takers pressed = std::exchange(pointer.pressed, {});
    const Takers clicked = std::exchange(pointer.clicked, {});
    const Takers dragged = std::exchange(pointer.dragged, {});
    pointer.held = {};
    const bool clickable = std::exchange(pointer.clickable, false) && !canceled;
    // Kept in a local because a cancel from within the up handler clears `data.dragging`, and the
    // end of the drag must still be sent once.
    const bool dragging = data.dragging;
    pointer.down = false;

    Send<PointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(data); });
    // The front click taker at release must be the one from the press. Sliding off and back still
    // clicks, unless a drag or a long press came between.
    if (clickable && data.button == PointerButton::Primary && Same(FindHandlers<PointerClickHandler>(path), clicked)) {
        Send<PointerClickHandler>(clicked, [&](auto& h) { h.OnPointerClick(data); });
    }
    if (clickable && data.button == PointerButton::Secondary &&
        Same(FindHandlers<SecondaryClickHandler>(path), clicked)) {
        Send<SecondaryClickHandler>(clicked, [&](auto& h) { h.OnSecondaryClick(data); });
    }
    if (dragging) Send<DragHandler>(dragged, [&](auto& h) { h.OnEndDrag(data); });
    data.dragging = false;
    // A lifted finger hovers nothing.
    Hover(pointer, {});
}

void PointerDispatcher::Cancel(Pointer& pointer) {
    // The press and drag state is cleared before the first handler runs, so a cancel from inside
    // one finds neither to end again. The position stays at the last sample, as there is no new
    // one.
    const Takers pressed = std::exchange(pointer.pressed, {});
    const Takers dragged = std::exchange(pointer.dragged, {});
    const bool dragging = std::exchange(pointer.data.dragging, false);
    pointer.clicked = {};
    pointer.held = {};
    pointer.down = pointer.clickable = false;
    Send<PointerUpHandler>(pressed, [&](auto& h) { h.OnPointerUp(pointer.data); });
    if (dragging) Send<DragHandler>(dragged, [&](auto& h) { h.OnEndDrag(pointer.data); });
    Hover(pointer, {});
}

}  // namespace Tarvex::Engine
