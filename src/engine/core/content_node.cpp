/*
 * Turns YAML text into a tree of immutable nodes and reads typed values out of it. Load and Parse
 * hand the text to YamlConverter, which copies the parsed YAML into ContentNode values that carry
 * file name and line. The accessors check the shape first and report a mismatch through Fail,
 * which throws with that place in front. AsColor also depends on a process-wide palette, so
 * SetPalette has to run before content that uses its names is read.
 */
#include "engine/core/content_node.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <charconv>
#include <map>
#include <optional>

#include "engine/core/files.h"

namespace Tarvex::Engine {
namespace {

enum class Shape { Null, Scalar, List, Map };

// Accepts a number only if it fills the whole text: "12px" and "" give nothing. from_chars also
// understands "inf" and "nan", which the isfinite test turns away.
std::optional<double> ParseNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// The transparent std::less<> lets AsColor search with a string_view without building a string.
std::map<std::string, Color, std::less<>>& Palette() {
    static std::map<std::string, Color, std::less<>> palette;
    return palette;
}

}  // namespace

// The shared state behind a node; copies of a node point to the same Data. `make_shared` fills the
// fields by position, so their order must match the calls in Convert and the Make functions.
// `number` is set for scalars that read as one, and a list or map fills just its own vector.
struct ContentNode::Data {
    Shape shape = Shape::Null;
    std::shared_ptr<const std::string> file;
    int line = 0;
    std::string text;
    std::optional<double> number;
    std::vector<ContentNode> items;
    std::vector<Entry> entries;
};

class YamlConverter {
public:
    // One string holds the file name for all nodes of the document.
    explicit YamlConverter(std::string_view fileName) : file_(std::make_shared<std::string>(fileName)) {}

    ContentNode Convert(const YAML::Node& node, int line) const {
        // YAML marks count lines from 0 and messages count from 1. This empty node is both the
        // place for the Make functions and the result for a null value.
        const ContentNode place(std::make_shared<ContentNode::Data>(Shape::Null, file_, line + 1));
        if (node.IsScalar()) return place.MakeScalar(node.Scalar());
        if (node.IsSequence()) return place.MakeList(ConvertItems(node));
        if (node.IsMap()) return place.MakeMap(ConvertEntries(node));
        return place;
    }

private:
    std::vector<ContentNode> ConvertItems(const YAML::Node& list) const {
        std::vector<ContentNode> items;
        for (const YAML::Node& item : list) items.push_back(Convert(item, item.Mark().line));
        return items;
    }

    std::vector<ContentNode::Entry> ConvertEntries(const YAML::Node& map) const {
        std::vector<ContentNode::Entry> entries;
        for (const auto& pair : map) {
            // A value takes the line of its key, so a nested block is reported where its name
            // stands and not at its first child.
            ContentNode::Entry entry{pair.first.Scalar(), Convert(pair.second, pair.first.Mark().line)};
            if (std::ranges::count(entries, entry.key, &ContentNode::Entry::key) > 0) {
                // Throws at the line of the second key. Without this, Find would return the first
                // value and silently hide the later one.
                entry.value.Fail(fmt::format("'{}' is given twice", entry.key));
            }
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    std::shared_ptr<const std::string> file_;
};

ContentNode::ContentNode() {
    // One Data serves all default nodes, so making them allocates nothing after the first. It has
    // no file, which is why Location has a "(no file)" case.
    static const auto null = std::make_shared<const Data>();
    data_ = null;
}

ContentNode ContentNode::Load(const std::filesystem::path& file) {
    const auto text = ReadFile(file);
    if (!text) throw ContentError(fmt::format("{}: cannot be read", file.string()));
    return Parse(*text, file.string());
}

ContentNode ContentNode::Parse(std::string_view yaml, std::string_view fileName) {
    try {
        return YamlConverter(fileName).Convert(YAML::Load(std::string(yaml)), 0);
    } catch (const YAML::Exception& error) {
        throw ContentError(fmt::format("{}:{}: {}", fileName, error.mark.line + 1, error.msg));
    }
}

ContentNode ContentNode::MakeScalar(std::string text) const {
    // Parsed once here, so IsNumber and AsDouble are plain look-ups. Quotes are gone by now: a
    // quoted "5" counts as a number as well.
    const auto number = ParseNumber(text);
    return ContentNode(std::make_shared<Data>(Shape::Scalar, data_->file, data_->line, std::move(text), number));
}

ContentNode ContentNode::MakeList(std::vector<ContentNode> items) const {
    auto data = std::make_shared<Data>(Shape::List, data_->file, data_->line);
    data->items = std::move(items);
    return ContentNode(data);
}

ContentNode ContentNode::MakeMap(std::vector<Entry> entries) const {
    auto data = std::make_shared<Data>(Shape::Map, data_->file, data_->line);
    data->entries = std::move(entries);
    return ContentNode(data);
}

bool ContentNode::IsNull() const { return data_->shape == Shape::Null; }
bool ContentNode::IsScalar() const { return data_->shape == Shape::Scalar; }
bool ContentNode::IsNumber() const { return data_->number.has_value(); }
bool ContentNode::IsList() const { return data_->shape == Shape::List; }
bool ContentNode::IsMap() const { return data_->shape == Shape::Map; }

const std::string& ContentNode::AsString() const {
    if (!IsScalar()) Fail("expected a text");
    return data_->text;
}

// The position in the list is the answer, so only the exact words "false" and "true" are accepted;
// "yes" or "True" fails.
bool ContentNode::AsBool() const { return AsChoice({"false", "true"}) == 1; }

double ContentNode::AsDouble() const {
    if (!IsNumber()) Fail("expected a number");
    return *data_->number;
}

int64_t ContentNode::AsInteger(int64_t min, int64_t max) const {
    // Reads the text again instead of using the stored double, which cannot hold all integers
    // above 2^53. "3.0" is refused because parsing stops at the point. Lists, maps and null have
    // an empty text and fail the same way.
    const std::string_view text = data_->text;
    int64_t number = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end() || number < min || number > max) {
        Fail(fmt::format("expected a whole number from {} to {}", min, max));
    }
    return number;
}

template <int N>
glm::vec<N, float> ContentNode::AsVector() const {
    if (IsNumber()) return glm::vec<N, float>(AsFloat());
    // Also catches words, maps and null, since their `items` is empty.
    if (data_->items.size() != N) Fail(fmt::format("expected {} numbers", N));
    glm::vec<N, float> vector;
    for (int axis = 0; axis < N; ++axis) vector[axis] = data_->items[axis].AsFloat();
    return vector;
}

Vec2 ContentNode::AsVec2() const { return AsVector<2>(); }
Vec3 ContentNode::AsVec3() const { return AsVector<3>(); }
Vec4 ContentNode::AsVec4() const { return AsVector<4>(); }

Color ContentNode::AsColor() const {
    if (IsList()) {
        // Three channels get alpha 1. Other lengths go to AsVec4, which fails unless there are
        // four.
        const Vec4 channels = Items().size() == 3 ? Vec4(AsVec3(), 1) : AsVec4();
        return {channels.r, channels.g, channels.b, channels.a};
    }
    // An unquoted # after a space starts a YAML comment, so the value arrives here as null; hence
    // the hint in the message.
    if (!IsScalar()) Fail("expected a colour (\"#RRGGBB\" needs its quotes)");

    const std::string_view text = data_->text;
    // Splits at the first space: "ink 0.3" gives the name "ink" and the alpha text "0.3". Without
    // a space, find returns npos and the name is the whole text.
    const std::string_view name = text.substr(0, text.find(' '));
    const auto named = Palette().find(name);
    // The palette comes first, so it can redefine a built-in name such as "red".
    const auto color = named != Palette().end() ? named->second : Color::Parse(name);
    const auto alpha = name.size() < text.size() ? ParseNumber(text.substr(name.size() + 1)) : 1.0;
    if (!color || !alpha) Fail(fmt::format("'{}' is not a colour", text));
    // The written alpha multiplies the colour's own: a colour with alpha 0.5 followed by 0.5 ends
    // at 0.25.
    return color->WithAlpha(color->a * static_cast<float>(*alpha));
}

size_t ContentNode::AsChoice(std::span<const std::string_view> names) const {
    const auto found = std::ranges::find(names, data_->text);
    if (!IsScalar() || found == names.end()) Fail(fmt::format("expected one of: {}", fmt::join(names, ", ")));
    return found - names.begin();
}

const std::vector<ContentNode>& ContentNode::Items() const {
    // A null node has an empty vector to return, so optional sections need no test by the caller.
    if (!IsList() && !IsNull()) Fail("expected a list");
    return data_->items;
}

const std::vector<ContentNode::Entry>& ContentNode::Entries() const {
    if (!IsMap() && !IsNull()) Fail("expected a map");
    return data_->entries;
}

// Returns null for a missing key and for a null node, but throws on a scalar or list. The pointer
// refers into this node's data and lives no longer than it.
const ContentNode* ContentNode::Find(std::string_view key) const {
    for (const Entry& entry : Entries()) {
        if (entry.key == key) return &entry.value;
    }
    return nullptr;
}

const ContentNode& ContentNode::operator[](std::string_view key) const {
    const ContentNode* value = Find(key);
    if (!value) Fail(fmt::format("'{}' is missing", key));
    return *value;
}

void ContentNode::AllowKeys(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Entries()) {
        if (std::ranges::find(keys, key) == keys.end()) {
            // Fails on the entry, not on the map, so the message names the line of the unknown
            // key.
            value.Fail(fmt::format("unknown key '{}'; known: {}", key, fmt::join(keys, ", ")));
        }
    }
}

ContentNode ContentNode::MergedWith(const ContentNode& overrides) const {
    // Unless both sides are maps the override wins whole. That includes lists, which are not
    // joined, and null, which blanks the value below it.
    if (!IsMap() || !overrides.IsMap()) return overrides;
    std::vector<Entry> merged = Entries();
    for (const Entry& entry : overrides.Entries()) {
        // Base keys keep their order and new ones go to the end. {a: 1, b: {c: 2, d: 3}} under {b:
        // {d: 4}, e: 5} gives {a: 1, b: {c: 2, d: 4}, e: 5}.
        const auto base = std::ranges::find(merged, entry.key, &Entry::key);
        if (base == merged.end()) {
            merged.push_back(entry);
        } else {
            base->value = base->value.MergedWith(entry.value);
        }
    }
    // The merged map stands at the override's place, so a missing key is reported there; the
    // entries keep their own lines.
    return overrides.MakeMap(std::move(merged));
}

std::string ContentNode::Location() const {
    return data_->file ? fmt::format("{}:{}", *data_->file, data_->line) : "(no file)";
}

void ContentNode::Fail(std::string_view message) const {
    throw ContentError(fmt::format("{}: {}", Location(), message));
}

void SetPalette(const ContentNode& colors) {
    Palette().clear();
    // The colour is read before its name is inserted. An entry can therefore build on earlier
    // ones, and "red: red 0.5" still starts from the built-in red.
    for (const auto& [name, value] : colors.Entries()) Palette()[name] = value.AsColor();
}

}  // namespace Tarvex::Engine
