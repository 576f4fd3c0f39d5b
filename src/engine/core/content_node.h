#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Tarvex::Engine {

/// A mistake in a content file. The message starts with file and line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value of a YAML file that knows where it was written. Immutable and cheap to copy.
/// Every accessor is strict: a value of the wrong shape throws a ContentError that names file and line.
class ContentNode {
public:
    struct Entry;

    /// A null value.
    ContentNode();

    static ContentNode Load(const std::filesystem::path& file);
    static ContentNode Parse(std::string_view yaml, std::string_view fileName);
    /// New values that report their mistakes at this node's place.
    ContentNode MakeScalar(std::string text) const;
    ContentNode MakeList(std::vector<ContentNode> items) const;
    ContentNode MakeMap(std::vector<Entry> entries) const;

    bool IsNull() const;
    bool IsScalar() const;
    bool IsNumber() const;
    bool IsList() const;
    bool IsMap() const;

    const std::string& AsString() const;
    bool AsBool() const;
    double AsDouble() const;
    float AsFloat() const { return static_cast<float>(AsDouble()); }
    int64_t AsInteger(int64_t min, int64_t max) const;
    template <std::integral Integer = int>
    Integer AsInt() const {
        constexpr auto max = std::min<uint64_t>(std::numeric_limits<Integer>::max(), INT64_MAX);
        return static_cast<Integer>(AsInteger(std::numeric_limits<Integer>::min(), max));
    }
    /// A list of numbers, or one number for every axis.
    Vec2 AsVec2() const;
    Vec3 AsVec3() const;
    Vec4 AsVec4() const;
    /// "#RRGGBB[AA]", a name of the palette, either with an alpha behind it ("ink 0.3"), or [r, g, b(, a)].
    Color AsColor() const;
    /// The position of this word among `names`.
    size_t AsChoice(std::span<const std::string_view> names) const;
    size_t AsChoice(std::initializer_list<std::string_view> names) const { return AsChoice(std::span(names)); }

    /// Null reads as an empty list, and as an empty map. The lists live in the node: keep a temporary node (a
    /// `Load` or `Read`) in a variable before looping over its items, or the loop reads freed memory.
    const std::vector<ContentNode>& Items() const;
    const std::vector<Entry>& Entries() const;
    const ContentNode* Find(std::string_view key) const;
    /// A key that must be there.
    const ContentNode& operator[](std::string_view key) const;
    /// Fails on any other key.
    void AllowKeys(std::initializer_list<std::string_view> keys) const;

    /// This value with `overrides` laid over it: maps merge key by key, anything else is replaced.
    ContentNode MergedWith(const ContentNode& overrides) const;

    /// "file:line".
    std::string Location() const;
    [[noreturn]] void Fail(std::string_view message) const;

private:
    struct Data;
    friend class YamlConverter;
    explicit ContentNode(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    template <int N>
    glm::vec<N, float> AsVector() const;

    std::shared_ptr<const Data> data_;
};

struct ContentNode::Entry {
    std::string key;
    ContentNode value;
};

/// Names the colours that AsColor accepts, from a map of name to colour.
void SetPalette(const ContentNode& colors);

}  // namespace Tarvex::Engine
