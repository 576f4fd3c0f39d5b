/*
 * Turns the settings assets from content nodes into typed objects and answers lookups on them.
 * SettingObject::Read picks the class by the node's `type`, and that class's Read checks the
 * allowed keys and fills its fields through the shared Field and List helpers. Init comes
 * afterwards, once per load, and for CardIcons it also builds the table that GetTexture needs. The
 * getters scan lists in file order, so the order of entries decides which duplicate wins and which
 * entry stands in for a miss. Many return references into the asset, valid only while it lives and
 * its lists stay unchanged.
 */
#include "client/app/settings_assets.h"

#include <algorithm>
#include <stdexcept>

#include "client/ui/loading_tips.h"
#include "data/database/unit_tables.h"
#include "engine/core/content_node.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace Tarvex::Client {
namespace {

using Engine::ContentNode;

// Field readers: a missing key leaves the field at its default.
void Field(const ContentNode& node, std::string_view key, std::string& field) {
    // The same pattern serves all the overloads: the type of the field selects the conversion, so
    // changing a member's type in the header also changes what the asset must contain.
    if (const auto* value = node.Find(key)) field = value->AsString();
}
void Field(const ContentNode& node, std::string_view key, bool& field) {
    if (const auto* value = node.Find(key)) field = value->AsBool();
}
void Field(const ContentNode& node, std::string_view key, float& field) {
    if (const auto* value = node.Find(key)) field = value->AsFloat();
}
void Field(const ContentNode& node, std::string_view key, Engine::Color& field) {
    if (const auto* value = node.Find(key)) field = value->AsColor();
}
// `bool` is an integral type too, but the plain overload above is preferred to a template on an
// equal match, so flags still go through AsBool. AsInt gets the field's own type, so a uint16_t
// field is read as uint16_t and not as a wider number cut down afterwards.
template <class T>
    requires std::is_integral_v<T>
void Field(const ContentNode& node, std::string_view key, T& field) {
    if (const auto* value = node.Find(key)) field = value->AsInt<T>();
}
// Enums are not integral types, so this overload and the one above can't both apply to a field.
template <class T>
    requires std::is_enum_v<T>
void Field(const ContentNode& node, std::string_view key, T& field) {
    if (const auto* value = node.Find(key)) field = Engine::ReadEnum<T>(*value);
}
void Field(const ContentNode& node, std::string_view key, std::vector<std::string>& field) {
    if (const auto* value = node.Find(key)) {
        // Items are appended, not assigned: a field that already held entries would keep them in
        // front of the new ones. The readers here fill freshly made objects.
        for (const ContentNode& item : value->Items()) field.push_back(item.AsString());
    }
}
void Field(const ContentNode& node, std::string_view key, std::vector<int32_t>& field) {
    if (const auto* value = node.Find(key)) {
        for (const ContentNode& item : value->Items()) field.push_back(item.AsInt<int32_t>());
    }
}
/// A list whose entries `read` turns into records.
template <class T, class Read>
void List(const ContentNode& node, std::string_view key, std::vector<T>& field, Read read) {
    const auto* value = node.Find(key);
    if (!value) return;
    for (const ContentNode& item : value->Items()) {
        // Each entry starts as a new record, so a key missing in one entry can't inherit the value
        // of the entry before it. File order is kept, which the first-match and last-match lookups
        // depend on.
        T record;
        read(item, record);
        field.push_back(std::move(record));
    }
}

/// The first element matching, or the list's first; a list that must not be empty for its misses.
template <class T, class Match>
const T& FirstOrFront(const std::vector<T>& list, Match match, std::string_view what) {
    const auto found = std::ranges::find_if(list, match);
    if (found != list.end()) return *found;
    // An empty list is checked only after the search, which can't succeed on it; front() on an
    // empty vector would be undefined. `what` is there only to name the list in the message.
    if (list.empty()) throw std::out_of_range(fmt::format("the settings list {} is empty", what));
    return list.front();
}
// The counterpart for lists where a later entry overrides an earlier one. With the keys 1, 2, 1 a
// search for 1 gives the third entry, while FirstOrFront would give the first. A miss, such as 7,
// still falls back to the front of the list and not to its last entry.
template <class T, class Match>
const T& LastOrFront(const std::vector<T>& list, Match match, std::string_view what) {
    const auto found = std::ranges::find_if(list.rbegin(), list.rend(), match);
    if (found != list.rend()) return *found;
    if (list.empty()) throw std::out_of_range(fmt::format("the settings list {} is empty", what));
    return list.front();
}

}  // namespace

std::shared_ptr<SettingObject> SettingObject::Read(const ContentNode& node) {
    // The position in this array is the number the switch below works with, so both must change
    // together. "CardIcons" is at position 2 and so reaches case 2. A new type needs a name here
    // and a case there; without the case it would be built as LoadingTips by the default.
    static constexpr std::string_view kTypes[] = {
        "VisualContent",       "TemporaryDatabase",      "CardIcons",      "SkillParamsConfig", "HeroSkillsParamConfig",
        "HeroStatsBarsConfig", "ArenaTemporarySettings", "CutsceneConfig", "LoadingTips"};
    const size_t type = node["type"].AsChoice(kTypes);
    // Makes the object, fills it and returns it as the base type. The type travels as an
    // in_place_type tag because the lambda has no ordinary argument to deduce T from.
    const auto make = [&]<class T>(std::in_place_type_t<T>) -> std::shared_ptr<SettingObject> {
        auto asset = std::make_shared<T>();
        asset->Read(node);
        // Only types that have an Own method receive their shared pointer; for the others the
        // branch is not compiled. It comes after Read, so an asset whose Read throws has not been
        // handed its pointer.
        if constexpr (requires { asset->Own(asset); }) asset->Own(asset);
        return asset;
    };
    switch (type) {
        case 0: return make(std::in_place_type<VisualContent>);
        case 1: return make(std::in_place_type<TemporaryDatabase>);
        case 2: return make(std::in_place_type<CardIcons>);
        case 3: return make(std::in_place_type<SkillParamsConfig>);
        case 4: return make(std::in_place_type<HeroSkillsParamConfig>);
        case 5: return make(std::in_place_type<HeroStatsBarsConfig>);
        case 6: return make(std::in_place_type<ArenaTemporarySettings>);
        case 7: return make(std::in_place_type<CutsceneConfig>);
        default: return make(std::in_place_type<LoadingTips>);
    }
}

// Reads the visual asset. The allowed keys have to list each key read below plus "type", which
// SettingObject::Read has already used. A new field therefore needs an entry in both places:
// missing here, the key is refused; missing below, it is accepted and has no effect.
void VisualContent::Read(const ContentNode& node) {
    node.AllowKeys({"type",
                    "CardIconsAtlas",
                    "BankCurrenciesAtlas",
                    "SkillsIconsAtlas",
                    "GrayScaleMaterial",
                    "SpawnUnitMaterial",
                    "DamageMaterialsEnemy",
                    "DamageMaterialsEnemyHero",
                    "DamageMaterialsAlly",
                    "DamageMaterialsAllyHero",
                    "HighliteMaterialsAlly",
                    "RewardMaterials",
                    "customVisualData",
                    "Heroes",
                    "MissionHeroes",
                    "Arenas",
                    "TouchPrefab",
                    "rarityColors",
                    "glowStates",
                    "CurrenciesSprites",
                    "CardsMiniRaritySprites",
                    "listIcon"});
    Field(node, "CardIconsAtlas", CardIconsAtlas);
    Field(node, "BankCurrenciesAtlas", BankCurrenciesAtlas);
    Field(node, "SkillsIconsAtlas", SkillsIconsAtlas);
    Field(node, "GrayScaleMaterial", GrayScaleMaterial);
    Field(node, "SpawnUnitMaterial", SpawnUnitMaterial);
    Field(node, "DamageMaterialsEnemy", DamageMaterialsEnemy);
    Field(node, "DamageMaterialsEnemyHero", DamageMaterialsEnemyHero);
    Field(node, "DamageMaterialsAlly", DamageMaterialsAlly);
    Field(node, "DamageMaterialsAllyHero", DamageMaterialsAllyHero);
    Field(node, "HighliteMaterialsAlly", HighliteMaterialsAlly);
    // The nested groups are optional as a whole and check their own keys, so a misspelt reward
    // kind is reported instead of leaving its material at the default.
    if (const auto* materials = node.Find("RewardMaterials")) {
        materials->AllowKeys({"Soft", "Hard", "Shards", "Cards", "Exp", "HeroExp", "Rating"});
        Field(*materials, "Soft", RewardMaterials.Soft);
        Field(*materials, "Hard", RewardMaterials.Hard);
        Field(*materials, "Shards", RewardMaterials.Shards);
        Field(*materials, "Cards", RewardMaterials.Cards);
        Field(*materials, "Exp", RewardMaterials.Exp);
        Field(*materials, "HeroExp", RewardMaterials.HeroExp);
        Field(*materials, "Rating", RewardMaterials.Rating);
    }
    if (const auto* custom = node.Find("customVisualData")) {
        CustomVisualData& c = customVisualData;
        // Pairs each key with the address of its string in customVisualData, so one loop can fill
        // them all. The pointers go straight into the member and the table is gone when this block
        // ends.
        const std::pair<std::string_view, std::string*> fields[] = {
            {"BasicAlertPrefab", &c.BasicAlertPrefab},
            {"CollectionCardPrefab", &c.CollectionCardPrefab},
            {"BasicDragPrefab", &c.BasicDragPrefab},
            {"BasicWindowPrefab", &c.BasicWindowPrefab},
            {"InfoWindowPrefab", &c.InfoWindowPrefab},
            {"StatsContentPrefab", &c.StatsContentPrefab},
            {"StatsItemPrefab", &c.StatsItemPrefab},
            {"CardAchievementsContentPrefab", &c.CardAchievementsContentPrefab},
            {"CardDescriptionContentPrefab", &c.CardDescriptionContentPrefab},
            {"UnitTimerPrefab", &c.UnitTimerPrefab},
            {"SpendManaPrefab", &c.SpendManaPrefab},
            {"PopupAlertPrefab", &c.PopupAlertPrefab},
            {"DefaultFont", &c.DefaultFont},
            {"DefaultButtonImage", &c.DefaultButtonImage},
        };
        // Repeats the keys of the table and adds SliderContent, which is a group of three strings
        // and so is read separately after the loop.
        custom->AllowKeys({"BasicAlertPrefab", "CollectionCardPrefab", "BasicDragPrefab", "BasicWindowPrefab",
                           "InfoWindowPrefab", "StatsContentPrefab", "StatsItemPrefab", "CardAchievementsContentPrefab",
                           "CardDescriptionContentPrefab", "UnitTimerPrefab", "SpendManaPrefab", "PopupAlertPrefab",
                           "DefaultFont", "DefaultButtonImage", "SliderContent"});
        for (const auto& [key, field] : fields) Field(*custom, key, *field);
        if (const auto* slider = custom->Find("SliderContent")) {
            slider->AllowKeys({"background", "slider", "cover"});
            Field(*slider, "background", c.SliderContent.background);
            Field(*slider, "slider", c.SliderContent.slider);
            Field(*slider, "cover", c.SliderContent.cover);
        }
    }
    // One reader for two lists: Heroes and MissionHeroes share the record layout but stay apart,
    // because the lookups below search them in a fixed order.
    const auto hero = [](const ContentNode& item, HeroVisualData& record) {
        item.AllowKeys({"id", "MenuModelPrefab", "HeroListIcon", "StartBattleIcon", "ArenaPrefab"});
        Field(item, "id", record.id);
        Field(item, "MenuModelPrefab", record.MenuModelPrefab);
        Field(item, "HeroListIcon", record.HeroListIcon);
        Field(item, "StartBattleIcon", record.StartBattleIcon);
        Field(item, "ArenaPrefab", record.ArenaPrefab);
    };
    List(node, "Heroes", Heroes, hero);
    List(node, "MissionHeroes", MissionHeroes, hero);
    List(node, "Arenas", Arenas, [](const ContentNode& item, ArenaVisualData& record) {
        item.AllowKeys({"id", "MenuPrefab", "TitleImage", "TitleBack", "StartIsland", "RewardIsland", "EndIsland",
                        "StartColor", "MiddleColor", "EndColor"});
        Field(item, "id", record.id);
        Field(item, "MenuPrefab", record.MenuPrefab);
        Field(item, "TitleImage", record.TitleImage);
        Field(item, "TitleBack", record.TitleBack);
        Field(item, "StartIsland", record.StartIsland);
        Field(item, "RewardIsland", record.RewardIsland);
        Field(item, "EndIsland", record.EndIsland);
        Field(item, "StartColor", record.StartColor);
        Field(item, "MiddleColor", record.MiddleColor);
        Field(item, "EndColor", record.EndColor);
    });
    Field(node, "TouchPrefab", TouchPrefab);
    if (const auto* colors = node.Find("rarityColors")) {
        colors->AllowKeys({"common", "rare", "epic", "legendary"});
        Field(*colors, "common", rarityColors.common);
        Field(*colors, "rare", rarityColors.rare);
        Field(*colors, "epic", rarityColors.epic);
        Field(*colors, "legendary", rarityColors.legendary);
    }
    // "update" is the only glow state with a colour of its own; GetRarityState takes the rarity
    // colour for the other states.
    if (const auto* glow = node.Find("glowStates")) {
        glow->AllowKeys({"update"});
        Field(*glow, "update", glowStatesUpdate);
    }
    List(node, "CurrenciesSprites", CurrenciesSprites, [](const ContentNode& item, CurrencyIcon& record) {
        item.AllowKeys({"sprite", "type"});
        Field(item, "sprite", record.sprite);
        Field(item, "type", record.type);
    });
    // Entries are stored even if a rarity repeats; GetMiniCardIconRarity settles it at lookup by
    // taking the last one.
    List(node, "CardsMiniRaritySprites", CardsMiniRaritySprites,
         [](const ContentNode& item, CardMiniRarityIcon& record) {
             item.AllowKeys({"sprite", "rarity"});
             Field(item, "sprite", record.sprite);
             Field(item, "rarity", record.rarity);
         });
    List(node, "listIcon", listIcon, [](const ContentNode& item, LootBoxIcons& record) {
        item.AllowKeys({"name", "sprite"});
        Field(item, "name", record.name);
        Field(item, "sprite", record.sprite);
    });
}

Engine::Color VisualContent::GetRarityColor(CardRarity rarity) const {
    switch (rarity) {
        case CardRarity::Common: return rarityColors.common;
        case CardRarity::Rare: return rarityColors.rare;
        case CardRarity::Epic: return rarityColors.epic;
        case CardRarity::Legendary: return rarityColors.legendary;
    }
    // Reached only by a value that is none of the four named rarities, for instance a number cast
    // to the enum.
    return Engine::Color::Clear();
}

// The Update state overrides the rarity: a legendary card in that state gets glowStatesUpdate, not
// rarityColors.legendary.
Engine::Color VisualContent::GetRarityState(CardGlowState currentState, CardRarity rarity) const {
    return currentState == CardGlowState::Update ? glowStatesUpdate : GetRarityColor(rarity);
}

const std::string& VisualContent::GetRewardParticleMaterial(LootCardType type) const {
    switch (type) {
        case LootCardType::Hard: return RewardMaterials.Hard;
        case LootCardType::Shards: return RewardMaterials.Shards;
        case LootCardType::Cards: return RewardMaterials.Cards;
        case LootCardType::Exp: return RewardMaterials.Exp;
        case LootCardType::HeroExp: return RewardMaterials.HeroExp;
        case LootCardType::Rating: return RewardMaterials.Rating;
        // Soft has no case of its own and shares the default, so a loot type without a material
        // also shows the soft one.
        default: return RewardMaterials.Soft;
    }
}

// An unknown id gives the first arena of the list, so the caller can't tell a miss from a hit
// except by comparing the returned id.
const ArenaVisualData& VisualContent::GetArenaVisualData(uint16_t id) const {
    return FirstOrFront(Arenas, [&](const ArenaVisualData& arena) { return arena.id == id; }, "Arenas");
}

// Ordinary heroes come first, then mission heroes, then the first ordinary hero. An id present in
// both lists is thus taken from Heroes. The helper isn't used here because its fallback to the
// front would hide the second search.
const HeroVisualData& VisualContent::GetHeroVisualData(uint16_t id) const {
    const auto found = std::ranges::find(Heroes, id, &HeroVisualData::id);
    return found != Heroes.end() ? *found : GetMissionHeroVisualData(id);
}

const HeroVisualData& VisualContent::GetMissionHeroVisualData(uint16_t id) const {
    const auto found = std::ranges::find(MissionHeroes, id, &HeroVisualData::id);
    if (found != MissionHeroes.end()) return *found;
    if (Heroes.empty()) throw std::out_of_range("the settings list Heroes is empty");
    return Heroes.front();
}

// The last icon of a type wins, so an entry appended to the asset replaces an earlier one. A type
// without an icon gets the first icon of the list, and an empty list throws.
const std::string& VisualContent::GetCurrencyIcon(CurrencyType type) const {
    return LastOrFront(
               CurrenciesSprites, [&](const CurrencyIcon& icon) { return icon.type == type; }, "CurrenciesSprites")
        .sprite;
}

const std::string& VisualContent::GetMiniCardIconRarity(CardRarity rarity) const {
    return LastOrFront(
               CardsMiniRaritySprites, [&](const CardMiniRarityIcon& icon) { return icon.rarity == rarity; },
               "CardsMiniRaritySprites")
        .sprite;
}

// Last match wins here too, but a miss gives an empty string rather than the first icon. Since
// that string belongs to no entry, the result is returned by value.
std::string VisualContent::GetLootBoxIcon(std::string_view name) const {
    const auto found = std::ranges::find_if(listIcon.rbegin(), listIcon.rend(),
                                            [&](const LootBoxIcons& icon) { return icon.name == name; });
    return found == listIcon.rend() ? std::string() : found->sprite;
}

// Reads the presentation tables for stock, cards and their parameters. Key and member names agree
// except for "CardClassData", which fills ClassData.
void TemporaryDatabase::Read(const ContentNode& node) {
    node.AllowKeys({"type", "Stock", "CardsStock", "ParamStaticDatas", "CardClassData", "FilledBarImage",
                    "FilledBarImageSmall", "cardImages", "frameImages"});
    List(node, "Stock", Stock, [](const ContentNode& item, StockItemPresentation& record) {
        item.AllowKeys({"ID", "Name", "activeImage", "nonActiveImage", "IsForSale", "Type"});
        Field(item, "ID", record.ID);
        Field(item, "Name", record.Name);
        Field(item, "activeImage", record.activeImage);
        Field(item, "nonActiveImage", record.nonActiveImage);
        Field(item, "IsForSale", record.IsForSale);
        Field(item, "Type", record.Type);
    });
    List(node, "CardsStock", CardsStock, [](const ContentNode& item, struct CardItemData& record) {
        item.AllowKeys({"sid", "cardClass", "CurrentLevel", "Levels"});
        Field(item, "sid", record.sid);
        Field(item, "cardClass", record.cardClass);
        Field(item, "CurrentLevel", record.CurrentLevel);
        // Levels are nested two deep: each card holds a list of levels and each level a list of
        // parameter and value pairs. The inner lists go through the same helper, so a card without
        // "Levels" or a level without "Params" just ends up with an empty list.
        List(item, "Levels", record.Levels, [](const ContentNode& level, LevelData& data) {
            level.AllowKeys({"Level", "Params"});
            Field(level, "Level", data.Level);
            List(level, "Params", data.Params, [](const ContentNode& param, ParamData& value) {
                param.AllowKeys({"Param", "ParamValue"});
                Field(param, "Param", value.Param);
                Field(param, "ParamValue", value.ParamValue);
            });
        });
    });
    // One entry describes how a statistic is shown; GetStaticParamData finds it by "Param" and
    // takes the first if several name the same one.
    List(node, "ParamStaticDatas", ParamStaticDatas, [](const ContentNode& item, ParamStaticData& record) {
        item.AllowKeys({"Param", "Image", "ParamName", "ValuePrefix", "HasValue", "Upgradeable", "Option", "Ending"});
        Field(item, "Param", record.Param);
        Field(item, "Image", record.Image);
        Field(item, "ParamName", record.ParamName);
        Field(item, "ValuePrefix", record.ValuePrefix);
        Field(item, "HasValue", record.HasValue);
        Field(item, "Upgradeable", record.Upgradeable);
        Field(item, "Option", record.Option);
        Field(item, "Ending", record.Ending);
    });
    List(node, "CardClassData", ClassData, [](const ContentNode& item, CardClassData& record) {
        item.AllowKeys({"cardClass", "MainColor", "LevelImageBig", "BarContentImageBig", "LevelImageSmall",
                        "BarContentImageSmall", "RarityImage", "TextColor", "Text"});
        Field(item, "cardClass", record.cardClass);
        Field(item, "MainColor", record.MainColor);
        Field(item, "LevelImageBig", record.LevelImageBig);
        Field(item, "BarContentImageBig", record.BarContentImageBig);
        Field(item, "LevelImageSmall", record.LevelImageSmall);
        Field(item, "BarContentImageSmall", record.BarContentImageSmall);
        Field(item, "RarityImage", record.RarityImage);
        Field(item, "TextColor", record.TextColor);
        Field(item, "Text", record.Text);
    });
    Field(node, "FilledBarImage", FilledBarImage);
    Field(node, "FilledBarImageSmall", FilledBarImageSmall);
    List(node, "cardImages", cardImages, [](const ContentNode& item, CardItemImages& record) {
        item.AllowKeys({"sid", "small", "big"});
        Field(item, "sid", record.sid);
        Field(item, "small", record.small);
        Field(item, "big", record.big);
    });
    // Frames are keyed by card size and not by card, so one regular and selected pair serves all
    // cards of that size.
    List(node, "frameImages", frameImages, [](const ContentNode& item, CardClassFrame& record) {
        item.AllowKeys({"cardSizeType", "RegularImage", "SelectedImage"});
        Field(item, "cardSizeType", record.cardSizeType);
        Field(item, "RegularImage", record.RegularImage);
        Field(item, "SelectedImage", record.SelectedImage);
    });
}

// ID and type must both match. With the entries (5, A) and (6, B), asking for (5, B) matches
// neither and returns the first entry, (5, A), although its type differs.
const StockItemPresentation& TemporaryDatabase::StockItemData(uint16_t ID, StockItemType type) const {
    return FirstOrFront(
        Stock, [&](const StockItemPresentation& item) { return item.ID == ID && item.Type == type; }, "Stock");
}
const ParamStaticData& TemporaryDatabase::GetStaticParamData(StatType statType) const {
    return FirstOrFront(
        ParamStaticDatas, [&](const ParamStaticData& data) { return data.Param == statType; }, "ParamStaticDatas");
}
const CardItemData& TemporaryDatabase::GetCardData(uint16_t sid) const {
    return FirstOrFront(CardsStock, [&](const struct CardItemData& card) { return card.sid == sid; }, "CardsStock");
}
// Goes from card to rarity to class data, and each step has its own fallback. An unknown sid takes
// the first card's rarity and so that rarity's colours and images, not necessarily the first class
// entry. Either list being empty throws.
const CardClassData& TemporaryDatabase::GetClassData(uint16_t sid) const {
    return GetClassData(GetCardData(sid).cardClass);
}
// Chosen over the sid overload by the argument's type, so a rarity held as a plain number must be
// cast to CardRarity first, or it would be looked up as a card.
const CardClassData& TemporaryDatabase::GetClassData(CardRarity rarity) const {
    return FirstOrFront(
        ClassData, [&](const CardClassData& data) { return data.cardClass == rarity; }, "CardClassData");
}
const CardItemImages& TemporaryDatabase::GetCardImages(uint16_t sid) const {
    return FirstOrFront(cardImages, [&](const CardItemImages& images) { return images.sid == sid; }, "cardImages");
}
const CardClassFrame& TemporaryDatabase::GetCardFrame(CardSizeType cardSizeType) const {
    return FirstOrFront(
        frameImages, [&](const CardClassFrame& frame) { return frame.cardSizeType == cardSizeType; }, "frameImages");
}

// Only fills the list. GetTexture looks in TexturesDictionary, which stays empty until Init, so
// before that each id gives defaultTexture.
void CardIcons::Read(const ContentNode& node) {
    node.AllowKeys({"type", "defaultTexture", "Icons"});
    Field(node, "defaultTexture", defaultTexture);
    List(node, "Icons", Icons, [](const ContentNode& item, ImageID& record) {
        item.AllowKeys({"ID", "texture"});
        Field(item, "ID", record.ID);
        Field(item, "texture", record.texture);
    });
}

void CardIcons::Init() {
    PublishedSetting::Init();
    Engine::Log::Info("CardIcons >> LoadTextures");
    // try_emplace leaves an existing key alone: of two icons with the same ID the first in the
    // file stays, and running Init again would not overwrite what is already there.
    for (const ImageID& icon : Icons) TexturesDictionary.try_emplace(icon.ID, icon.texture);
}

const std::string& CardIcons::GetTexture(uint16_t id) const {
    const auto found = TexturesDictionary.find(id);
    // Returns a reference to either the stored name or the default, so an unknown id is no error
    // and needs no check by the caller.
    return found == TexturesDictionary.end() ? defaultTexture : found->second;
}

void SkillParamsConfig::Read(const ContentNode& node) {
    node.AllowKeys({"type", "skillData"});
    List(node, "skillData", skillData, [](const ContentNode& item, SkillStaticParam& record) {
        // Keys are matched letter by letter, so an asset has to write "needDelails" exactly as it
        // stands here; another spelling is refused by the strict check.
        item.AllowKeys({"type", "icon", "ShortTitle", "FullTitle", "needDelails", "additionalTailToValue"});
        Field(item, "type", record.type);
        Field(item, "icon", record.icon);
        Field(item, "ShortTitle", record.ShortTitle);
        Field(item, "FullTitle", record.FullTitle);
        Field(item, "needDelails", record.needDelails);
        Field(item, "additionalTailToValue", record.additionalTailToValue);
    });
}

// The last entry of a type wins. The result is a copy, because a miss returns a default record
// that belongs to no list; its fields hold whatever SkillStaticParam starts with.
SkillStaticParam SkillParamsConfig::GetSkillParamByType(SkillParamType type) const {
    const auto found = std::ranges::find_if(skillData.rbegin(), skillData.rend(),
                                            [&](const SkillStaticParam& param) { return param.type == type; });
    return found == skillData.rend() ? SkillStaticParam{} : *found;
}

void HeroSkillsParamConfig::Read(const ContentNode& node) {
    node.AllowKeys({"type", "skillData"});
    List(node, "skillData", skillData, [](const ContentNode& item, HeroSkillParams& record) {
        item.AllowKeys({"skillIndex", "name", "parameters"});
        Field(item, "skillIndex", record.skillIndex);
        Field(item, "name", record.name);
        // "parameters" are kept as plain numbers; they become SkillParamType values only in
        // GetSkillParamValues, through the texts it is given.
        Field(item, "parameters", record.parameters);
    });
}

// Builds the lines of a skill's description in the order of the asset's "parameters". A skill
// without an entry gives an empty list, not an error.
std::vector<std::pair<SkillParamType, std::string>> HeroSkillsParamConfig::GetSkillParamValues(
    const Database::BinarySkill& skill, uint8_t level, const SkillParamTexts& texts) const {
    std::vector<std::pair<SkillParamType, std::string>> values;
    // The index is widened to uint32_t, the type it is compared as. The first entry for a skill
    // counts.
    const auto entry = std::ranges::find(skillData, uint32_t{skill.index}, &HeroSkillParams::skillIndex);
    if (entry == skillData.end()) return values;
    for (const int32_t type : entry->parameters) {
        // Two numberings are in play: the asset's number `type` is translated to the type that is
        // shown, but the value text below is still asked for by the original number.
        const SkillParamType shown = texts.ClientToSkillParamType(type);
        // Each shown type may appear once. Two different numbers can collide: if 3 and 8 both
        // translate to the same shown type, the parameters [3, 8] add a line for 3 and throw at 8,
        // and the partly filled list is lost. A linear search is enough for so short a list.
        if (std::ranges::find(values, shown, &std::pair<SkillParamType, std::string>::first) != values.end()) {
            throw std::invalid_argument(
                fmt::format("skill {} shows the parameter type {} twice", skill.index, static_cast<int32_t>(shown)));
        }
        values.emplace_back(shown, texts.GetSkillValue(type, skill, level));
    }
    return values;
}

// The list's key and member are called cutscenesSetsHolder, though the records are StatInfo
// ranges. CutsceneConfig has a key of the same name with another layout, which is no conflict,
// since each class reads only its own node.
void HeroStatsBarsConfig::Read(const ContentNode& node) {
    node.AllowKeys({"type", "cutscenesSetsHolder"});
    List(node, "cutscenesSetsHolder", cutscenesSetsHolder, [](const ContentNode& item, StatInfo& record) {
        item.AllowKeys({"type", "MinVal", "MaxVal"});
        Field(item, "type", record.type);
        Field(item, "MinVal", record.MinVal);
        Field(item, "MaxVal", record.MaxVal);
    });
}

// An unknown type gives 0 here and in GetMaxVal, so its range is 0 to 0; a caller that divides by
// the width of the range has to allow for that.
float HeroStatsBarsConfig::GetMinVal(int32_t type) const {
    const auto found = std::ranges::find(cutscenesSetsHolder, type, &StatInfo::type);
    return found == cutscenesSetsHolder.end() ? 0 : found->MinVal;
}

float HeroStatsBarsConfig::GetMaxVal(int32_t type) const {
    const auto found = std::ranges::find(cutscenesSetsHolder, type, &StatInfo::type);
    return found == cutscenesSetsHolder.end() ? 0 : found->MaxVal;
}

// Holds a single number. When the key is left out, RealArenasCount keeps the default of its
// declaration.
void ArenaTemporarySettings::Read(const ContentNode& node) {
    node.AllowKeys({"type", "RealArenasCount"});
    Field(node, "RealArenasCount", RealArenasCount);
}

// Reads two independent lists: play sets, chosen by hero and locale, which carry cutscene names,
// and nodes that tie a name to a prefab. Names in a set are not checked against the nodes here, so
// a name without a node is only noticed by whoever looks it up.
void CutsceneConfig::Read(const ContentNode& node) {
    node.AllowKeys({"type", "cutscenesSetsHolder", "cutscenesHolder"});
    List(node, "cutscenesSetsHolder", cutscenesSetsHolder, [](const ContentNode& item, CutscenesPlaySet& record) {
        item.AllowKeys({"heroId", "heroSprite", "locale", "cutscenesNames"});
        Field(item, "heroId", record.heroId);
        Field(item, "heroSprite", record.heroSprite);
        Field(item, "locale", record.locale);
        Field(item, "cutscenesNames", record.cutscenesNames);
    });
    List(node, "cutscenesHolder", cutscenesHolder, [](const ContentNode& item, CutsceneNode& record) {
        item.AllowKeys({"name", "cutscenePrefab"});
        Field(item, "name", record.name);
        Field(item, "cutscenePrefab", record.cutscenePrefab);
    });
}

}  // namespace Tarvex::Client
