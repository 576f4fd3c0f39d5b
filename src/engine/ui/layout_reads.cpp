/*
 * Remembers the values a layout pass read, so that a change in plain fields or in a text's size is
 * found without being announced. During the pass the Note overloads store a fingerprint with weak
 * references, keyed by the behaviour's address. Before the next pass MarkChanged reads the same
 * values again through Now and marks the objects where they differ.
 */
#include "engine/ui/layout_reads.h"

#include "engine/scene/object.h"
#include "engine/ui/layout_behaviours.h"

namespace Tarvex::Engine {

LayoutFingerprint FingerprintOf(const LayoutChild& sizes) {
    LayoutFingerprint out;
    out.Add(sizes.min);
    out.Add(sizes.preferred);
    out.Add(sizes.flexible);
    return out;
}

LayoutFingerprint FingerprintOf(const LayoutElement& element) {
    LayoutFingerprint out;
    // Counted as a value, so switching the element on or off shows up as a change.
    out.Add(element.enabled());
    out.Add(element.ignoreLayout);
    out.Add(element.minSize);
    out.Add(element.preferredSize);
    out.Add(element.flexibleSize);
    return out;
}

LayoutFingerprint FingerprintOf(const ContentSizeFitter& fitter) {
    LayoutFingerprint out;
    out.Add(fitter.enabled());
    out.Add(static_cast<float>(fitter.horizontalFit));
    out.Add(static_cast<float>(fitter.verticalFit));
    return out;
}

void LayoutReads::Note(const Object& object, const Ref<LayoutSource>& source, float width, const LayoutChild& sizes) {
    // A source measured twice in one pass keeps its last width and sizes. The key is just an
    // address for lookup; access goes through the weak references.
    entries_.insert_or_assign(source.Get(), Entry{Ref<Object>(const_cast<Object*>(&object)), SourceRead{source, width},
                                                  FingerprintOf(sizes)});
}

void LayoutReads::Note(const LayoutElement& element) {
    auto* self = const_cast<LayoutElement*>(&element);
    entries_.insert_or_assign(&element,
                              Entry{Ref<Object>(&self->object()), Ref<LayoutElement>(self), FingerprintOf(element)});
}

void LayoutReads::Note(const LayoutGroupBehaviour& group) {
    auto* self = const_cast<LayoutGroupBehaviour*>(&group);
    entries_.insert_or_assign(
        &group, Entry{Ref<Object>(&self->object()), Ref<LayoutGroupBehaviour>(self), group.Fingerprint()});
}

void LayoutReads::Note(const ContentSizeFitter& fitter) {
    auto* self = const_cast<ContentSizeFitter*>(&fitter);
    entries_.insert_or_assign(&fitter,
                              Entry{Ref<Object>(&self->object()), Ref<ContentSizeFitter>(self), FingerprintOf(fitter)});
}

std::optional<LayoutFingerprint> LayoutReads::Now(const Read& read) {
    return std::visit(
        [](const auto& each) -> std::optional<LayoutFingerprint> {
            using T = std::decay_t<decltype(each)>;
            if constexpr (std::is_same_v<T, SourceRead>) {
                if (!each.source) return std::nullopt;
                // Measured at the noted width, since another width could wrap the text differently
                // and look like a change.
                return FingerprintOf(each.source->LayoutSizes(each.width));
            } else if constexpr (std::is_same_v<T, Ref<LayoutGroupBehaviour>>) {
                if (!each) return std::nullopt;
                return each->Fingerprint();
            } else {
                if (!each) return std::nullopt;
                return FingerprintOf(*each);
            }
        },
        read);
}

void LayoutReads::MarkChanged() {
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // Once the object is gone its behaviour is not read, and the entry is dropped below.
        const std::optional<LayoutFingerprint> now = entry->second.object ? Now(entry->second.read) : std::nullopt;
        // The comparison is exact; a NaN never equals itself, so it counts as changed.
        if (now && *now == entry->second.seen) {
            ++entry;
            continue;
        }
        // Also reached when the behaviour is gone but its object lives: the layout did depend on
        // it.
        if (Object* object = entry->second.object.Get()) object->MarkLayout();
        entry = entries_.erase(entry);
    }
}

}  // namespace Tarvex::Engine
