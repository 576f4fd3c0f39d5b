/*
 * Reads the folder's YAML tables into DesignData and stops at the first mistake, with an error
 * placed at the node that holds it. SourceReader goes through the files in a fixed order, because
 * later ones use what earlier ones stored: class indexes, settings and components. Most records
 * pass through ReadRecord, which fills the fields, lets the caller read the special ones and
 * defines the index in the shared References. Records may name others from tables read later,
 * since those links are checked after the reading. Limits of the packed file and of the client's
 * screens are checked here, next to the node at fault.
 */
#include "devserver/design_compiler/design_source.h"

#include <fmt/format.h>

#include <map>

#include "devserver/design_compiler/relative_time.h"
#include "devserver/design_compiler/table_fields.h"

namespace Tarvex::Server {
namespace {

using namespace Database;

using ComponentBytes = std::string (*)(const ContentNode&, References&);

constexpr uint16_t kLargestCardIndex = 255;
constexpr size_t kMostArenaRewards = 16;
constexpr float kLargestHealth = 65535;

// Copies the record's memory as it stands, padding included, so T has to be trivially copyable: a
// std::string or a pointer inside it would leave an address in the bytes.
template <class T>
std::string BytesOf(const ContentNode& node, References& references) {
    const T record = ReadZeroedRecord<T>(node, references);
    return std::string(reinterpret_cast<const char*>(&record), sizeof(T));
}

/// Every record type's reader, by the type's registered name.
const std::map<std::string_view, ComponentBytes>& RecordReaders() {
    // Built once, at the first call. The macro makes one entry for each type in the list, so a
    // type added there can be read without a change here.
    static const std::map<std::string_view, ComponentBytes> readers = {
#define TARVEX_RECORD_READER(Type) {kRecordName<Type>, &BytesOf<Type>},
        TARVEX_DATABASE_RECORD_TYPES(TARVEX_RECORD_READER)
#undef TARVEX_RECORD_READER
    };
    return readers;
}

// The name's ending decides where a record may stand: BaseBattleSettings belongs in settings.yaml,
// MinionDefence in a record's components, and each is refused in the other place.
bool IsSettings(std::string_view name) { return name.ends_with("Settings"); }

// The list returned belongs to `file`, which has to outlive the loop over it.
const std::vector<ContentNode>& ListIn(const ContentNode& file) {
    if (!file.IsList()) file.Fail("expected a list of records");
    return file.Items();
}

// Holds `data` and `references` by reference and fills both as it goes, so it may not outlive
// either. One object reads one folder once: a second ReadAll would meet its own class indexes as
// duplicates.
class SourceReader {
public:
    SourceReader(const std::filesystem::path& folder, UtcTime now, DesignData& data, References& references)
        : folder_(folder), now_(now), data_(data), references_(references) {}

    void ReadAll() {
        // Comes first, because a component can only be stored under a class index that the linker
        // has given it.
        ReadLinker(Load("linker.yaml"));
        // Kept as a node, because missions lay their own settings over BaseBattleSettings before
        // these become a record. The settings come before the units and levels, whose checks need
        // the top level and the health growth.
        const ContentNode settings = Load("settings.yaml");
        ReadSettings(settings);
        ReadUnits(Load("units.yaml"));
        ReadEffects(Load("effects.yaml"));
        ReadSkills(Load("skills.yaml"));
        ReadCards(Load("cards.yaml"));
        ReadTable(Load("heroes.yaml"), RecordKind::Hero, data_.heroes);
        ReadMissions(Load("missions.yaml"), settings["BaseBattleSettings"]);
        ReadTutorials(Load("tutorials.yaml"));
        ReadTable(Load("campaigns.yaml"), RecordKind::Campaign, data_.campaigns);
        ReadBattlefields(Load("battlefields.yaml"));
        ReadLoots(Load("loots.yaml"));
        ReadTable(Load("rewards.yaml"), RecordKind::Reward, data_.rewards);
        ReadTable(Load("bots.yaml"), RecordKind::Bot, data_.bots);
        ReadDailies(Load("dailies.yaml"));
        ReadShop(Load("shop.yaml"));
        ReadLevels(Load("levels.yaml"));
        ReadGrid(Load("grid.yaml"));
    }

private:
    ContentNode Load(std::string_view name) const {
        const std::filesystem::path file = folder_ / name;
        if (!std::filesystem::is_regular_file(file))
            throw ContentError(fmt::format("{}:0: the file is missing", file.string()));
        return ContentNode::Load(file);
    }

    // Maps each component type's name to its class index, the number by which records list their
    // components. A type may be left out of the file as long as no record uses it; StoreComponent
    // fails on the first that does.
    void ReadLinker(const ContentNode& file) {
        for (const ContentNode::Entry& entry : file.Entries()) {
            if (!RecordReaders().contains(entry.key) || IsSettings(entry.key))
                entry.value.Fail(fmt::format("'{}' is no component record type", entry.key));
            const auto classIndex = entry.value.AsInt<uint16_t>();
            if (classIndex == 0) entry.value.Fail("class index 0 means no component");
            // Two types with one class index could not be told apart in a record's list. GetLink
            // puts the earlier name into `name` for the message.
            if (std::string name; data_.components.GetLink(classIndex, name))
                entry.value.Fail(fmt::format("class index {} names {} already", classIndex, name));
            data_.components.SetLink(classIndex, entry.key);
        }
    }

    /// Stores one component of the record `owner` and returns its class index.
    uint16_t StoreComponent(const ContentNode::Entry& entry, uint16_t owner) {
        const auto reader = RecordReaders().find(entry.key);
        if (reader == RecordReaders().end() || IsSettings(entry.key))
            entry.value.Fail(fmt::format("'{}' is no component record type", entry.key));
        const auto classIndex = data_.components.ClassIndexOf(entry.key);
        if (!classIndex) entry.value.Fail(fmt::format("{} has no class index in linker.yaml", entry.key));
        // Each type has a store of its own, keyed by the owner's index. Unit 7 and skill 7 can
        // therefore hold components of different types, but not both one of the same type.
        IDatabaseComponent* store = data_.components.Find(entry.key);
        // Units, effects and skills share each store's keys.
        if (store->Image(owner))
            entry.value.Fail(
                fmt::format("another unit, effect or skill with index {} has a {} already", owner, entry.key));
        store->Insert(owner, reader->second(entry.value, references_));
        return *classIndex;
    }

    // Stores every component under `owner` and returns their class indexes in the file's order. A
    // record without the field has no components, which is no mistake.
    std::vector<uint16_t> ReadComponents(const ContentNode* components, uint16_t owner) {
        std::vector<uint16_t> classes;
        if (components == nullptr) return classes;
        if (!components->IsMap()) components->Fail("expected a map of component records");
        for (const ContentNode::Entry& entry : components->Entries()) classes.push_back(StoreComponent(entry, owner));
        return classes;
    }

    /// Reads a record whose index is defined in `kind`; `extra` reads the fields its Describe leaves out.
    template <class Record, class Extra>
    Record ReadRecord(const ContentNode& node, RecordKind kind, Extra&& extra) {
        // Value-initialised, so that a plain field the reader does not set holds zero instead of
        // whatever was in memory.
        Record record{};
        FieldReader fields(node, references_);
        Describe(fields, record);
        // Runs after Describe, because the callers' lambdas store components under the index that
        // Describe has just read, and before Finish, because they still take fields from the
        // reader.
        extra(fields, record);
        fields.Finish();
        const ContentNode* index = node.Find("index");
        if (index == nullptr) node.Fail("a record needs its index");
        // Passes the node as well, so that a later error about this record can point to its place
        // in the source.
        references_.Define(kind, record.index, *index);
        return record;
    }
    template <class Record>
    Record ReadRecord(const ContentNode& node, RecordKind kind) {
        // For records whose Describe covers every field.
        return ReadRecord<Record>(node, kind, [](FieldReader&, Record&) {});
    }

    template <class Table>
    void ReadTable(const ContentNode& file, RecordKind kind, Table& table) {
        for (const ContentNode& node : ListIn(file)) table.Add(ReadRecord<typename Table::RecordType>(node, kind));
    }

    void ReadSettings(const ContentNode& file) {
        // Gives each settings record a key of its own, in the file's order. The key carries no
        // meaning here: the checks fetch settings by type, through First.
        uint16_t position = 0;
        for (const ContentNode::Entry& entry : file.Entries()) {
            const auto reader = RecordReaders().find(entry.key);
            if (reader == RecordReaders().end() || !IsSettings(entry.key))
                entry.value.Fail(fmt::format("'{}' is no settings record type", entry.key));
            data_.components.Insert(entry.key, position++, reader->second(entry.value, references_));
        }
        // The loop above sees only what the file holds, so a forgotten record shows up here as an
        // empty store. Later calls of First rely on each settings type having its record.
        for (const auto& store : data_.components.Stores())
            if (IsSettings(store->Name()) && store->Empty())
                file.Fail(fmt::format("the settings lack a {} record", store->Name()));
    }

    void ReadUnits(const ContentNode& file) {
        for (const ContentNode& node : ListIn(file)) {
            data_.entities.Add(
                ReadRecord<BinaryEntity>(node, RecordKind::Unit, [&](FieldReader& fields, BinaryEntity& unit) {
                    // The components go first: CheckHealth looks for the unit's MinionDefence in
                    // the store that they fill.
                    unit.components = ReadComponents(fields.Take("components"), unit.index);
                    CheckHealth(node, unit.index);
                }));
        }
    }

    /// Health travels as 16 bits, so it must fit at the top card level too.
    void CheckHealth(const ContentNode& unit, uint16_t index) const {
        // Effects and skills share this store but are read later, so a defence found here came
        // from a unit. A unit without one has no health to check.
        const auto defence = data_.components.Store<MinionDefence>().Find(index);
        if (!defence) return;
        const uint8_t top = data_.components.First<BaseGameSettings>().maxLevel;
        const float growth = data_.components.First<BaseBattleSettings>().minions.health;
        // Computes the health at the top level from the record's health at the base and the growth
        // in the battle settings, through the same field type that the database offers for values
        // that grow by level.
        const float atTop = BinaryLevelField{defence->health, BinaryPercentType::Increse, growth}._value(top);
        if (atTop > kLargestHealth)
            unit["components"]["MinionDefence"].Fail(fmt::format(
                "health {} grows to {} at level {}, more than the wire holds", defence->health, atTop, top));
    }

    // The index is checked after ReadRecord, which has made sure by then that the node has one to
    // point the error at.
    void ReadCards(const ContentNode& file) {
        for (const ContentNode& node : ListIn(file)) {
            BinaryCard card = ReadRecord<BinaryCard>(node, RecordKind::Card);
            // Loot options and several profile fields carry a card index in one byte.
            if (card.index == 0 || card.index > kLargestCardIndex)
                node["index"].Fail("a card index lies between 1 and 255");
            if (card.entities.empty()) node.Fail("a card needs at least one unit");
            data_.cards.Add(std::move(card));
        }
    }

    void ReadLoots(const ContentNode& file) {
        for (const ContentNode& node : ListIn(file)) {
            // A loot with `percent` or `card` under cards.rest fails at that field, before the
            // record is read.
            RejectOffTheFile(node, {"cards", "rest"}, {"percent", "card"});
            data_.loots.Add(ReadRecord<BinaryLoot>(node, RecordKind::Loot));
        }
    }

    /// Fails on a field that the record has but the file does not carry, which would be lost without a word.
    static void RejectOffTheFile(const ContentNode& node, std::initializer_list<std::string_view> path,
                                 std::initializer_list<std::string_view> fields) {
        // Walks down `path` one step at a time. A step that is absent ends the check quietly,
        // since the fields cannot be there either.
        const ContentNode* part = &node;
        for (std::string_view step : path)
            if (part = part->Find(step); part == nullptr) return;
        for (std::string_view field : fields)
            if (const ContentNode* value = part->Find(field))
                value->Fail(fmt::format("'{}' is not on the file here", field));
    }

    void ReadBattlefields(const ContentNode& file) {
        for (const ContentNode& node : ListIn(file)) {
            // Only the `soft` of rating_rules.lose is refused; the same name elsewhere in the
            // record is left to ReadRecord.
            RejectOffTheFile(node, {"rating_rules", "lose"}, {"soft"});
            BinaryBattlefields field = ReadRecord<BinaryBattlefields>(node, RecordKind::Battlefield);
            CheckArenaRewards(node, field);
            data_.battlefields.Add(std::move(field));
        }
    }

    /// The arena path divides by the gaps between rewards: they rise inside the arena's band.
    static void CheckArenaRewards(const ContentNode& node, const BinaryBattlefields& field) {
        if (field.rewards.empty() || field.rewards.size() > kMostArenaRewards)
            node["rewards"].Fail("an arena has 1 to 16 rewards");
        // Starting at 0 makes the first reward need a rating of at least 1, and each later one a
        // higher rating than the one before. In an arena rated 300, rewards at 100 and 200 pass, a
        // second one at 100 fails for its gap of zero, and one at 300 fails for reaching the
        // arena's own rating.
        uint16_t previous = 0;
        for (size_t i = 0; i < field.rewards.size(); ++i) {
            const uint16_t rating = field.rewards[i].rating;
            if (rating <= previous || rating >= field.rating)
                node["rewards"].Items()[i].Fail(
                    fmt::format("reward ratings rise from above 0 to below the arena's rating {}; {} does not",
                                field.rating, rating));
            previous = rating;
        }
    }

    void ReadEffects(const ContentNode& file) {
        for (const ContentNode& node : ListIn(file)) {
            data_.effects.Add(
                ReadRecord<BinaryEffect>(node, RecordKind::Effect, [&](FieldReader& fields, BinaryEffect& effect) {
                    // Stored under the effect's index, in the stores the units have filled
                    // already; a type that a unit of the same index holds is refused.
                    effect.components = ReadComponents(fields.Take("components"), effect.index);
                }));
        }
    }

    void ReadSkills(const ContentNode& file) {
        for (const ContentNode& node : ListIn(file)) {
            data_.skills.Add(
                ReadRecord<BinarySkill>(node, RecordKind::Skill, [&](FieldReader& fields, BinarySkill& skill) {
                    // Takes the same map as a unit's components, though a skill has room for one
                    // class index only.
                    const std::vector<uint16_t> classes = ReadComponents(fields.Take("component"), skill.index);
                    if (classes.size() > 1) node["component"].Fail("a skill has at most one component record");
                    // 0 is free to mean no component, because the linker refuses it as a class
                    // index.
                    skill.component = classes.empty() ? 0 : classes.front();
                }));
        }
    }

    void ReadMissions(const ContentNode& file, const ContentNode& battleSettings) {
        for (const ContentNode& node : ListIn(file)) {
            data_.missions.Add(
                ReadRecord<BinaryMission>(node, RecordKind::Mission, [&](FieldReader& fields, BinaryMission& mission) {
                    const ContentNode* settings = fields.Take("settings");
                    // Merges the nodes, not the finished records: in a record, a field left out
                    // could not be told from one set to zero. A mission that names a single field
                    // takes that one from itself and the others from BaseBattleSettings.
                    const ContentNode merged = settings ? battleSettings.MergedWith(*settings) : battleSettings;
                    mission.settings = ReadZeroedRecord<BaseBattleSettings>(merged, references_);
                }));
        }
    }

    // Battle and menu tutorials define their indexes under different record kinds, so both lists
    // may count from the same number.
    void ReadTutorials(const ContentNode& file) {
        file.AllowKeys({"battle", "menu"});
        for (const ContentNode& node : ListIn(file["battle"])) {
            data_.tutorial.Add(ReadRecord<BinaryTutorial>(node, RecordKind::Tutorial));
            CheckMessages(node);
        }
        for (const ContentNode& node : ListIn(file["menu"])) {
            data_.menuTutorial.Add(ReadRecord<BinaryMenuTutorial>(node, RecordKind::MenuTutorial));
            CheckMessages(node);
        }
    }

    /// A tutorial message is kept in a 64-byte text; a longer one would be cut.
    static void CheckMessages(const ContentNode& tutorial) {
        // The limit is in bytes, not letters: in UTF-8 an é takes two and many other scripts take
        // three a letter. Events without a message are passed over.
        for (const ContentNode& event : tutorial["events"].Items())
            if (const ContentNode* message = event.Find("message");
                message && message->AsString().size() > kTutorialMessageBytes)
                message->Fail(fmt::format("a tutorial message has at most {} bytes", kTutorialMessageBytes));
    }

    void ReadDailies(const ContentNode& file) {
        for (const ContentNode& node : ListIn(file))
            data_.daylics.Read(ReadRecord<BinaryDaylic>(node, RecordKind::Daily));
    }

    void ReadShop(const ContentNode& file) {
        // All four sections are read below, so a section without entries still has to be there as
        // an empty list.
        file.AllowKeys({"bank", "market", "seasons", "offers"});
        Shop& shop = data_.shop;
        for (const ContentNode& node : ListIn(file["bank"]))
            shop.Bank().Read(ReadRecord<BinaryBank>(node, RecordKind::Bank));
        for (const ContentNode& node : ListIn(file["market"]))
            shop.LootBox().Read(ReadRecord<BinaryMarketLoot>(node, RecordKind::Market));
        for (const ContentNode& node : ListIn(file["seasons"])) shop.BattlePass().Read(ReadSeason(node));
        for (const ContentNode& node : ListIn(file["offers"])) shop.Actions().Read(ReadOffer(node));
    }

    // Reads its fields by hand, because the start and end come from spans counted from now_ and
    // the levels are keyed by their place. AllowKeys makes up for the missing FieldReader by
    // refusing a misspelt field.
    BinaryBattlePass ReadSeason(const ContentNode& node) {
        node.AllowKeys({"index", "title", "price", "start", "duration", "tresures"});
        BinaryBattlePass season;
        season.index = node["index"].AsInt<uint16_t>();
        references_.Define(RecordKind::Season, season.index, node["index"]);
        season.title = node["title"].AsString();
        references_.ExpectLocale(season.title, node["title"]);
        season.price = node["price"].AsFloat();
        season.timeStart = now_ + ReadSpan(node["start"]);
        // Counts from the start, not from now_: a start of 2 days and a duration of 30 end the
        // season 32 days from now_.
        season.timeEnd = season.timeStart + ReadSpan(node["duration"]);
        const auto& levels = node["tresures"].Items();
        // Levels are keyed by a byte, counted from 0, so 255 of them take the keys 0 to 254. A
        // much longer list would wrap around and use keys twice.
        if (levels.size() > 255) node["tresures"].Fail("a season has at most 255 levels");
        for (size_t level = 0; level < levels.size(); ++level) {
            BinaryBattlePassTreasure treasure{};
            ReadValue(levels[level], treasure, Meaning::Plain, references_);
            season.tresures.Add(static_cast<uint8_t>(level), treasure);
        }
        return season;
    }

    // Leaves `time` to the lambda, because the file gives spans while the record needs instants
    // relative to now_.
    BinaryAction ReadOffer(const ContentNode& node) {
        BinaryAction offer =
            ReadRecord<BinaryAction>(node, RecordKind::Offer, [&](FieldReader& fields, BinaryAction& action) {
                const ContentNode* time = fields.Take("time");
                if (time == nullptr) node.Fail("an offer needs its time");
                time->AllowKeys({"start", "duration", "type"});
                action.time.start = now_ + ReadSpan((*time)["start"]);
                const TimeSpan duration = ReadSpan((*time)["duration"]);
                // Keeps the length in whole seconds beside the end itself; 32 bits hold about 68
                // years of them.
                action.time.duration =
                    static_cast<int32_t>(std::chrono::duration_cast<std::chrono::seconds>(duration).count());
                action.time.end = action.time.start + duration;
                // Optional: without it the offer keeps the type it was initialised with.
                if (const ContentNode* type = time->Find("type"))
                    action.time.type = ReadEnum<BinaryAction::ExpireType>(*type);
            });
        return offer;
    }

    // Rows are keyed by `level` where other tables have `index`, so they do not go through
    // ReadRecord. They may stand in any order, since the search for gaps runs after the last row
    // and asks References, not the table. With a top level of 3, rows 3 and 1 alone fail for want
    // of level 2.
    void ReadLevels(const ContentNode& file) {
        for (const ContentNode& node : ListIn(file)) {
            BinaryLevel level{};
            ReadValue(node, level, Meaning::Plain, references_);
            const ContentNode* key = node.Find("level");
            if (key == nullptr) node.Fail("a level row needs its level");
            references_.Define(RecordKind::Level, level.level, *key);
            data_.levels.Add(level);
        }
        // An unowned card looks up level 1, and every upgrade the next level: the table has no gaps.
        const uint8_t top = data_.components.First<BaseGameSettings>().maxLevel;
        for (uint8_t level = 1; level <= top; ++level)
            if (!references_.IsDefined(RecordKind::Level, level))
                file.Fail(fmt::format("level {} is missing below the top level {}", level, top));
    }

    void ReadGrid(const ContentNode& file);

    std::filesystem::path folder_;
    // The instant that spans in seasons and offers count from, the same for the whole folder, so
    // that equal spans give equal dates.
    UtcTime now_;
    DesignData& data_;
    References& references_;
};

// Lays out the field's tiles from its size, a default status and rectangles that override it, so
// the source does not list single tiles.
void SourceReader::ReadGrid(const ContentNode& file) {
    file.AllowKeys({"TileSize", "MapWidth", "MapHeight", "fill", "areas"});
    BinaryGrid& grid = data_.grid;
    grid.TileSize = file["TileSize"].AsFloat();
    grid.MapWidth = file["MapWidth"].AsFloat();
    grid.MapHeight = file["MapHeight"].AsFloat();
    // Negated comparisons, here and below, also catch NaN, which compares false with everything. A
    // size of 0 would make the divisions below meaningless.
    if (!(grid.TileSize > 0) || !std::isfinite(grid.TileSize)) file["TileSize"].Fail("the tile size must be above 0");
    if (!(grid.MapWidth > grid.MapHeight) || !(grid.MapHeight > 0))
        file["MapWidth"].Fail("the field must be wider than high");
    // Rounds instead of cutting off, because a float quotient can fall just short of the whole
    // number: 59.99999 has to give 60 columns, not 59.
    const auto columns = static_cast<int>(std::lround(grid.MapWidth / grid.TileSize));
    const auto rows = static_cast<int>(std::lround(grid.MapHeight / grid.TileSize));
    // A field of 300 by 200 tiles makes 60000 and passes; 300 by 220 makes 66000 and fails.
    if (columns * rows > 65535) file["MapWidth"].Fail("the field has more tiles than the file can count");
    const auto fill = ReadEnum<TileStatus>(file["fill"]);

    // Each Vec2 is a range along one axis, from its first number to its second, in field
    // coordinates with the middle at 0.
    struct Area {
        TileStatus status;
        Vec2 x, z;
    };
    std::vector<Area> areas;
    for (const ContentNode& area : file["areas"].Items()) {
        area.AllowKeys({"status", "x", "z"});
        areas.push_back({ReadEnum<TileStatus>(area["status"]), area["x"].AsVec2(), area["z"].AsVec2()});
    }
    // Tiles are added row by row from the lowest z, and within a row from the lowest x, so the
    // tile at a row and column is number row * columns + column.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The tile's centre: on a field 32 wide with tiles of 1, the columns run from -15.5 to
            // 15.5.
            const float x = -grid.MapWidth / 2 + (static_cast<float>(column) + 0.5f) * grid.TileSize;
            const float z = -grid.MapHeight / 2 + (static_cast<float>(row) + 0.5f) * grid.TileSize;
            TileData tile{.position = {x, z}, .status = fill};
            // Goes through all areas without stopping, so where two overlap the later one in the
            // file wins. A range holds its lower end but not its upper, so a centre on the border
            // of two touching areas belongs to one of them.
            for (const Area& area : areas)
                if (x >= area.x.x && x < area.x.y && z >= area.z.x && z < area.z.y) tile.status = area.status;
            grid.Add(tile);
        }
    }
}

}  // namespace

// The reader lives for this call only. If it throws, `data` and `references` keep what was read up
// to then, so the caller has to discard them.
void ReadDesignSource(const std::filesystem::path& folder, UtcTime now, DesignData& data, References& references) {
    SourceReader(folder, now, data, references).ReadAll();
}

}  // namespace Tarvex::Server
