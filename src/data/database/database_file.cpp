/*
 * Converts the design tables and the tile grid between memory and their binary files. One list of
 * sections, VisitSections, is walked with a SectionReader or a SectionWriter, and each record's
 * Fields function calls back into whichever of the two it was given, so a record's field order is
 * stated once for both directions. Component payloads take a side path: the reader puts them into
 * the component stores by class index and owner, and the writer fetches them back through the link
 * table. ReadSections expects its caller to have consumed the version string, while DatabaseFile
 * writes that string itself.
 */
#include "data/database/database_file.h"

#include <cmath>
#include <concepts>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Tarvex::Database {
namespace {

// The file counts whole seconds and TimeSpan counts ticks. Being 64 bits wide, this factor also
// widens the i32 seconds before the multiplication, so the product is not computed in 32 bits.
constexpr int64_t kTicksPerSecond = TimeSpan::period::den;

// The trailing ::type is taken after the choice, so the underlying type is not asked of a T that
// is no enum; such a T yields itself.
template <class T>
using Underlying = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

/// A UTF-8 text cut to at most `limit` bytes, never inside a character.
std::string CutUtf8(std::string text, size_t limit) {
    if (text.size() <= limit) return text;
    // The size check above keeps text[end] in bounds. Bytes of the form 10xxxxxx continue a
    // character, so the cut moves back to a byte that starts one. For "abcé" (5 bytes) and a limit
    // of 4, byte 4 is the second half of é, end becomes 3, and "abc" is left.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// The name's suffix alone decides which stores go into the settings section, so renaming a record
// type can move it into or out of that section.
bool IsSettingsStore(const IDatabaseComponent& store) { return store.Name().ends_with("Settings"); }

/// How a table's log line counts: the records of the section, or the entries of the table after it.
enum class Shown { SectionCount, TableCount };

std::string LogLine(std::string_view name, size_t count) {
    return fmt::format("<color=blue>{}</color>: {}", name, count);
}

/// Runs one section's reading; a failure names the section.
template <class Read>
void InSection(std::string_view name, Read read) {
    // An exception of another type passes through without the section name.
    try {
        read();
    } catch (const DatabaseError& error) {
        throw DatabaseError(fmt::format("{}: {}", name, error.what()));
    }
}

/// Fills records from the file. Every Fields function of a record drives it in file order.
class SectionReader {
public:
    /// `components` receives the payloads; null where the file carries none.
    SectionReader(BinaryReader& in, BaseComponents* components, std::vector<std::string>& log)
        : in_(in), components_(components), log_(log) {}

    template <class T>
    void U8(T& value) {
        // The value is read at its file width and then cast, so a field may be an enum or an
        // integer of another size.
        value = static_cast<T>(in_.U8());
    }
    template <class T>
    void U16(T& value) {
        value = static_cast<T>(in_.U16());
    }
    template <class T>
    void U32(T& value) {
        value = static_cast<T>(in_.U32());
    }
    template <class T>
    void I32(T& value) {
        value = static_cast<T>(in_.I32());
    }
    template <class T>
    void Bool(T& value) {
        value = static_cast<T>(in_.Bool());
    }
    void F32(float& value) { value = in_.F32(); }
    void String(std::string& text) { text = in_.String(); }
    // The cut happens on reading, so the table holds the short form; SectionWriter::Message puts
    // out the text as it stands.
    void Message(std::string& text) { text = CutUtf8(in_.String(), kTutorialMessageBytes); }
    void Level(BinaryLevelField& field) {
        F32(field.value);
        U8(field.type);
        F32(field.percent);
    }

    template <class Element, class Each>
    void List(std::vector<Element>& list, Each each) {
        // The old content goes first, then `each` fills the new elements in place. The one-byte
        // count limits a list to 255 elements.
        list.assign(in_.U8(), Element{});
        for (Element& element : list) each(element);
    }
    void Indexes(std::vector<uint16_t>& list) {
        List(list, [&](uint16_t& index) { U16(index); });
    }
    /// u8 n, then n elements under the keys 0 to n − 1.
    template <class Element, class Each>
    void Levels(OrderedMap<uint8_t, Element>& map, Each each) {
        map.Clear();
        const uint8_t count = in_.U8();
        // The byte counter cannot wrap: with a count of 255 the last key is 254, and the step to
        // 255 ends the loop.
        for (uint8_t key = 0; key < count; ++key) {
            Element element{};
            each(element);
            map.TryAdd(key, element);
        }
    }

    /// u8 n, then n × (u16 class index, u16 length, payload), each payload stored under the owner's index.
    void Components(std::vector<uint16_t>& classes, uint16_t owner) {
        // Each index is directly followed by its payload, so indexes and payloads must be read in
        // step. `owner` arrives by value: a Fields function that passes the record's own index
        // must have read it before this call.
        classes.assign(in_.U8(), 0);
        for (uint16_t& classIndex : classes) {
            classIndex = in_.U16();
            StorePayload(classIndex, owner);
        }
    }
    /// A class index, and a payload only when it is not 0.
    void Component(uint16_t& classIndex, uint16_t owner) {
        classIndex = in_.U16();
        if (classIndex != 0) StorePayload(classIndex, owner);
    }
    /// u16 length, then a record image copied over an all-zero record.
    template <DatabaseRecord T>
    void Payload(T& record) {
        const std::string_view bytes = in_.Bytes(in_.U16());
        if (bytes.empty()) throw DatabaseError(fmt::format("a {} payload of length 0", kRecordName<T>));
        // A short payload leaves the rest of the record as T{} set it, and a long one is cut to
        // the record's size. For a record of 8 bytes, a payload of 6 fills bytes 0 to 5; of a
        // payload of 12, the last 4 bytes are passed over but not copied.
        record = T{};
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof(T)));
    }
    /// i32 seconds since 1970 in UTC, then i32 seconds of duration.
    void Period(UtcTime& start, UtcTime& end, int32_t* duration) {
        start = UtcTime::FromUnix(TimeSpan(in_.I32() * kTicksPerSecond));
        const int32_t seconds = in_.I32();
        // The file holds a length and no end, so the end is derived here. The raw seconds go to
        // `duration` as well when the record keeps them.
        end = start + TimeSpan(seconds * kTicksPerSecond);
        if (duration) *duration = seconds;
    }

    /// u16 n, then n records handed to the table's Read.
    template <class Records>
    void Table(Records& table, std::string_view name, Shown shown = Shown::SectionCount) {
        // Declared outside the lambda because the log line needs it after the section is done.
        uint16_t count = 0;
        InSection(name, [&] {
            count = in_.U16();
            for (uint16_t i = 0; i < count; ++i) {
                typename Records::RecordType record{};
                Records::RecordType::Fields(*this, record);
                table.Read(std::move(record));
            }
        });
        // A section that throws does not get here, so the log ends with the last section that was
        // read whole. TableCount asks the table itself, which also counts entries it held before
        // this call.
        log_.push_back(LogLine(name, shown == Shown::SectionCount ? count : table.Records().size()));
    }

    /// i32 n, then n × (u16 class index, record-type name).
    void Linker(BaseComponents& components, std::string_view name) {
        int32_t count = 0;
        InSection(name, [&] {
            count = in_.I32();
            for (int32_t i = 0; i < count; ++i) {
                // The index needs its own statement. C++ leaves the order in which arguments are
                // evaluated open, so with both reads inside one call the name could be read first.
                const uint16_t classIndex = in_.U16();
                components.SetLink(classIndex, in_.String());
            }
        });
        // A negative count reads no entries. Cast directly to size_t it would be logged as a huge
        // number, so −1 is shown as 0.
        log_.push_back(LogLine(name, static_cast<size_t>(std::max(count, 0))));
    }

    /// u16 n, then n × (record-type name, u16 length, payload), entry i stored under the key i.
    void SettingsRecords(BaseComponents& components, std::string_view name) {
        uint16_t count = 0;
        InSection(name, [&] {
            count = in_.U16();
            for (uint16_t i = 0; i < count; ++i) {
                const std::string type = in_.String();
                // The key runs on across the record types: in a section with the types A, A, B,
                // the record of B gets the key 2, not 0.
                components.Insert(type, i, in_.Bytes(in_.U16()));
            }
        });
        log_.push_back(LogLine(name, count));
    }

private:
    void StorePayload(uint16_t classIndex, uint16_t owner) {
        // The payload is consumed even when there is no store to take it; otherwise the next field
        // would be read from the middle of it.
        const std::string_view bytes = in_.Bytes(in_.U16());
        if (components_) components_->Insert(classIndex, owner, bytes);
    }

    BinaryReader& in_;
    BaseComponents* components_;
    std::vector<std::string>& log_;
};

/// Writes records in the same order. A value that its file form cannot hold throws.
class SectionWriter {
public:
    /// `components` supplies the payloads; null where the file carries none.
    SectionWriter(BinaryWriter& out, const BaseComponents* components) : out_(out), components_(components) {}

    template <class T>
    void U8(const T& value) {
        out_.U8(Narrow<uint8_t>(value));
    }
    template <class T>
    void U16(const T& value) {
        out_.U16(Narrow<uint16_t>(value));
    }
    template <class T>
    void U32(const T& value) {
        out_.U32(Narrow<uint32_t>(value));
    }
    template <class T>
    void I32(const T& value) {
        out_.I32(Narrow<int32_t>(value));
    }
    template <class T>
    void Bool(const T& value) {
        out_.Bool(static_cast<bool>(value));
    }
    void F32(float value) { out_.F32(value); }
    void String(const std::string& text) { out_.String(text); }
    void Message(const std::string& text) { out_.String(text); }
    void Level(const BinaryLevelField& field) {
        F32(field.value);
        U8(field.type);
        F32(field.percent);
    }

    template <class Element, class Each>
    void List(std::vector<Element>& list, Each each) {
        // The count stands before the elements, so a list of more than 255 throws before its first
        // element is written.
        out_.U8(Count<uint8_t>(list.size(), "list"));
        for (Element& element : list) each(element);
    }
    void Indexes(std::vector<uint16_t>& list) {
        List(list, [&](uint16_t& index) { U16(index); });
    }
    template <class Element, class Each>
    void Levels(OrderedMap<uint8_t, Element>& map, Each each) {
        out_.U8(Count<uint8_t>(map.size(), "list"));
        // The keys are not written. The reader numbers the elements from 0, so a map comes back
        // with the same keys if its entries stand in order under 0 to n − 1; the keys 1 and 2
        // would come back as 0 and 1.
        for (auto& [key, element] : map) each(element);
    }

    void Components(std::vector<uint16_t>& classes, uint16_t owner) {
        out_.U8(Count<uint8_t>(classes.size(), "component list"));
        for (const uint16_t classIndex : classes) {
            out_.U16(classIndex);
            WritePayload(classIndex, owner);
        }
    }
    void Component(uint16_t classIndex, uint16_t owner) {
        out_.U16(classIndex);
        // Index 0 means no component, and no length follows it. SectionReader::Component relies on
        // the same rule.
        if (classIndex != 0) WritePayload(classIndex, owner);
    }
    template <DatabaseRecord T>
    void Payload(const T& record) {
        out_.U16(sizeof(T));
        // The image is the record's memory as it lies, padding included, so the file follows the
        // layout and byte order of the platform that wrote it.
        out_.Bytes(std::string_view(reinterpret_cast<const char*>(&record), sizeof(T)));
    }
    void Period(const UtcTime& start, const UtcTime& end, const int32_t* duration) {
        out_.I32(Seconds(start.SinceUnixEpoch(), "a start time"));
        // A given duration is written as it is, and `end` is then not looked at. Without one, the
        // length comes from the two times.
        out_.I32(duration ? *duration : Seconds(end - start, "a duration"));
    }

    template <class Records>
    void Table(const Records& table, std::string_view name, Shown = Shown::SectionCount) {
        out_.U16(Count<uint16_t>(table.Records().size(), name));
        for (const auto& [key, stored] : table.Records()) {
            // Fields takes a record it may change, because the reader fills it. Writing works on a
            // copy, so the table can stay const.
            auto record = stored;
            Records::RecordType::Fields(*this, record);
        }
    }

    void Linker(const BaseComponents& components, std::string_view) {
        out_.I32(Count<int32_t>(components.Links().size(), "linker"));
        for (const auto& [classIndex, name] : components.Links()) {
            out_.U16(classIndex);
            out_.String(name);
        }
    }

    void SettingsRecords(const BaseComponents& components, std::string_view name) {
        size_t count = 0;
        // The total must precede the entries, so the stores are walked twice. Both walks need the
        // same filter, or the count would not match what follows.
        for (const auto& store : components.Stores()) {
            if (IsSettingsStore(*store)) count += store->Indexes().size();
        }
        out_.U16(Count<uint16_t>(count, name));
        for (const auto& store : components.Stores()) {
            if (!IsSettingsStore(*store)) continue;
            // The index is used to find the image but is not written. After reading, a record's
            // key is its position in this walk.
            for (const uint16_t index : store->Indexes()) {
                out_.String(store->Name());
                // Relies on a store having an image for each index that it lists.
                const std::string_view image = *store->Image(index);
                out_.U16(static_cast<uint16_t>(image.size()));
                out_.Bytes(image);
            }
        }
    }

private:
    template <class Target, class T>
    static Target Narrow(const T& value) {
        // std::in_range accepts integer types but no enums, so an enum is turned into its integer
        // first.
        const auto number = static_cast<Underlying<T>>(value);
        // The comparison respects signs: for a u8 field both −1 and 300 are refused, where a plain
        // cast would have stored 255 and 44.
        if (!std::in_range<Target>(number)) {
            throw DatabaseError(fmt::format("the value {} does not fit its field", static_cast<long long>(number)));
        }
        return static_cast<Target>(number);
    }
    template <class Target>
    static Target Count(size_t count, std::string_view what) {
        if (!std::in_range<Target>(count))
            throw DatabaseError(fmt::format("{} holds too many entries: {}", what, count));
        return static_cast<Target>(count);
    }
    static int32_t Seconds(TimeSpan span, std::string_view what) {
        // The division drops fractions of a second towards zero: 1.5 s is written as 1, and −1.5 s
        // as −1.
        const int64_t seconds = span.count() / kTicksPerSecond;
        if (!std::in_range<int32_t>(seconds)) throw DatabaseError(fmt::format("{} beyond the file's range", what));
        return static_cast<int32_t>(seconds);
    }

    void WritePayload(uint16_t classIndex, uint16_t owner) {
        std::string name;
        // The path runs from class index to record-type name, from the name to its store, and from
        // the owner's index to the image. A break at any step throws, since the class index is
        // already in the output and the reader would expect a payload after it.
        if (!components_ || !components_->GetLink(classIndex, name)) {
            throw DatabaseError(
                fmt::format("record {} names the class index {}, which the linker lacks", owner, classIndex));
        }
        const IDatabaseComponent* store = components_->Find(name);
        const auto image = store ? store->Image(owner) : std::nullopt;
        if (!image) throw DatabaseError(fmt::format("record {} has no {} component", owner, name));
        out_.U16(static_cast<uint16_t>(image->size()));
        out_.Bytes(*image);
    }

    BinaryWriter& out_;
    const BaseComponents* components_;
};

/// The sections of the design file, in file order; both directions walk this one list.
template <class Io, class Data>
void VisitSections(Io& io, Data& data) {
    // This order is the file format. A section carries no name or total length, so moving, adding
    // or dropping a line makes the reader take one section's bytes for another's, and files
    // already written no longer fit.
    io.Table(data.cards, "_cards");
    io.Linker(data.components, "_linker");
    io.Table(data.entities, "_entities");
    io.Table(data.effects, "_effects");
    io.Table(data.skills, "_skills");
    io.Table(data.heroes, "_heroes");
    io.Table(data.missions, "_missions");
    io.Table(data.tutorial, "_tutorial");
    io.Table(data.menuTutorial, "_menu_tutorial");
    io.Table(data.campaigns, "_company");
    io.Table(data.battlefields, "_battlefields");
    io.Table(data.loots, "_loots");
    io.Table(data.rewards, "_rewards");
    io.Table(data.bots, "_bots");
    io.SettingsRecords(data.components, "_settings");
    io.Table(data.daylics, "_daylics", Shown::TableCount);
    // Data is deduced as const DesignData when writing, so each accessor called here must also
    // work on a const shop.
    io.Table(data.shop.Bank(), "_shop => Bank", Shown::TableCount);
    io.Table(data.shop.LootBox(), "_shop => LootBox", Shown::TableCount);
    io.Table(data.shop.BattlePass(), "_shop => BattlePass", Shown::TableCount);
    io.Table(data.shop.Actions(), "_shop => Actions", Shown::TableCount);
    io.Table(data.levels, "_levels");
}

// NaN and the infinities fail the first test; −0 equals 0 and fails the second.
bool IsUsableTileSize(float size) { return std::isfinite(size) && size != 0.f; }

}  // namespace

void ReadSections(BinaryReader& in, DesignData& data, std::vector<std::string>& log) {
    SectionReader reader(in, &data.components, log);
    VisitSections(reader, data);
}

void ReadGrid(BinaryReader& in, BinaryGrid& grid, std::vector<std::string>& log) {
    uint16_t count = 0;
    InSection("_grid", [&] {
        grid.TileSize = in.F32();
        grid.MapWidth = in.F32();
        grid.MapHeight = in.F32();
        count = in.U16();
        // Checked ahead of the first Add, so a refused file adds no tile. The three grid measures
        // have been overwritten by then. An empty grid may carry any tile size.
        if (count > 0 && !IsUsableTileSize(grid.TileSize)) {
            throw DatabaseError(fmt::format("{} tiles but a tile size of {}", count, grid.TileSize));
        }
        // The grid has no component stores; a payload met here would be read past and dropped.
        SectionReader reader(in, nullptr, log);
        for (uint16_t i = 0; i < count; ++i) {
            TileData tile{};
            TileData::Fields(reader, tile);
            grid.Add(tile);
        }
    });
    log.push_back(LogLine("_grid", count));
}

std::string DatabaseWriter::DatabaseFile(const DesignData& data, std::string_view version) {
    // The output is local, so a throw from any section discards the partial bytes: the caller gets
    // a whole file or an exception.
    BinaryWriter out;
    out.String(version);
    SectionWriter writer(out, &data.components);
    VisitSections(writer, data);
    return out.Take();
}

std::string DatabaseWriter::GridFile(const BinaryGrid& grid) {
    BinaryWriter out;
    // Three floats, the count, then the tiles, as ReadGrid expects them. Unlike the sections, this
    // order is spelled out once for each direction, so a change must be made in both functions.
    out.F32(grid.TileSize);
    out.F32(grid.MapWidth);
    out.F32(grid.MapHeight);
    if (!std::in_range<uint16_t>(grid.Tiles().size())) throw DatabaseError("the grid holds more than 65535 tiles");
    out.U16(static_cast<uint16_t>(grid.Tiles().size()));
    SectionWriter writer(out, nullptr);
    for (const auto& [key, stored] : grid.Tiles()) {
        TileData tile = stored;
        TileData::Fields(writer, tile);
    }
    return out.Take();
}

}  // namespace Tarvex::Database
