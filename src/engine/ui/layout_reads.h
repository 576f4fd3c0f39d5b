#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/layout_group.h"

namespace Tarvex::Engine {

class Object;
class LayoutSource;
class LayoutElement;
class LayoutGroupBehaviour;
class ContentSizeFitter;

/// The values a layout pass read from one behaviour, to tell later whether they changed.
struct LayoutFingerprint {
    std::array<float, 16> values{};
    size_t count = 0;

    void Add(float value) {
        if (count < values.size()) values[count++] = value;
    }
    void Add(bool value) { Add(value ? 1.f : 0.f); }
    void Add(Vec2 value) {
        Add(value.x);
        Add(value.y);
    }
    void Add(Vec4 value) {
        Add(Vec2(value.x, value.y));
        Add(Vec2(value.z, value.w));
    }
    bool operator==(const LayoutFingerprint&) const = default;
};

/// What the canvas layout read that changes without marking its object (`Transform::MarkLayout`): the size a
/// text wants, and the fields of layout elements, groups and size fitters, which are plain fields that code and
/// animated tracks set. The layout notes each as it reads it; before its next pass `MarkChanged` marks the
/// objects whose values differ now, and forgets them until they are read again. Owned by the canvas layout; it
/// holds weak references, so a behaviour destroyed meanwhile is dropped.
class LayoutReads {
public:
    void Note(const Object& object, const Ref<LayoutSource>& source, float width, const LayoutChild& sizes);
    void Note(const LayoutElement& element);
    void Note(const LayoutGroupBehaviour& group);
    void Note(const ContentSizeFitter& fitter);

    void MarkChanged();
    size_t size() const { return entries_.size(); }

private:
    struct SourceRead {
        Ref<LayoutSource> source;
        float width = 0;
    };
    using Read = std::variant<SourceRead, Ref<LayoutElement>, Ref<LayoutGroupBehaviour>, Ref<ContentSizeFitter>>;
    struct Entry {
        Ref<Object> object;
        Read read;
        LayoutFingerprint seen;
    };

    /// The values now, or nothing when the behaviour is gone.
    static std::optional<LayoutFingerprint> Now(const Read& read);

    std::unordered_map<const void*, Entry> entries_;
};

LayoutFingerprint FingerprintOf(const LayoutChild& sizes);
LayoutFingerprint FingerprintOf(const LayoutElement& element);
LayoutFingerprint FingerprintOf(const ContentSizeFitter& fitter);

}  // namespace Tarvex::Engine
