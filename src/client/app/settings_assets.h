#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/app/setting_object.h"
#include "data/database/records.h"
#include "data/database/skill_param_type.h"
#include "data/lifetimes.h"
#include "data/wire/message_types.h"
#include "engine/core/color.h"

namespace Tarvex::Database {
struct BinarySkill;
}

// The settings assets of the label "settings". Sprites, materials and object templates are asset addresses; an
// empty address stands for none. Their lookups follow one rule each for ties and misses, as their comments say.
namespace Tarvex::Client {

using Database::CardRarity;
using Database::CurrencyType;
using Database::SkillParamType;

enum class CardGlowState : int32_t { Rarity = 0, Update = 1, Tremor = 2 };
enum class LootCardType : int32_t {
    Soft = 0,
    Hard = 1,
    Shards = 2,
    Cards = 3,
    Exp = 4,
    HeroExp = 5,
    Rating = 6,
    Star = 7
};

/// The shared settings of a kind of asset that publishes itself: the one initialised last, or null.
template <class T>
class PublishedSetting : public SettingObject {
public:
    static T* Instance() { return Published().get(); }
    void Init() override { Published() = std::static_pointer_cast<T>(self_.lock()); }
    /// Keeps the asset alive while it is the published one.
    void Own(const std::shared_ptr<SettingObject>& self) { self_ = self; }

private:
    /// The published one, for as long as the client runs.
    static std::shared_ptr<T>& Published() {
        return Database::ClientLifetime().Of<Database::Held<PublishedSetting, std::shared_ptr<T>>>().value;
    }
    std::weak_ptr<SettingObject> self_;
};

struct RewardParticlesMaterials {
    std::string Soft, Hard, Shards, Cards, Exp, HeroExp, Rating;
};
struct SliderBasicContent {
    std::string background, slider, cover;
};
struct CustomVisualData {
    std::string BasicAlertPrefab, CollectionCardPrefab, BasicDragPrefab, BasicWindowPrefab, InfoWindowPrefab,
        StatsContentPrefab, StatsItemPrefab, CardAchievementsContentPrefab, CardDescriptionContentPrefab,
        UnitTimerPrefab, SpendManaPrefab, PopupAlertPrefab, DefaultFont, DefaultButtonImage;
    SliderBasicContent SliderContent;
};
struct HeroVisualData {
    uint16_t id = 0;
    std::string MenuModelPrefab, HeroListIcon, StartBattleIcon, ArenaPrefab;
};
struct ArenaVisualData {
    uint16_t id = 0;
    std::string MenuPrefab, TitleImage, TitleBack, StartIsland, RewardIsland, EndIsland;
    Engine::Color StartColor, MiddleColor, EndColor;
};
struct RarityColors {
    Engine::Color common, rare, epic, legendary;
};
struct CurrencyIcon {
    std::string sprite;
    CurrencyType type = CurrencyType::Real;
};
struct CardMiniRarityIcon {
    std::string sprite;
    CardRarity rarity = CardRarity::Common;
};
struct LootBoxIcons {
    std::string name, sprite;
};

/// The art that many screens share.
class VisualContent final : public PublishedSetting<VisualContent> {
public:
    static constexpr Engine::Color PlayerColor{4 / 255.f, 181 / 255.f, 254 / 255.f, 1};
    static constexpr Engine::Color EnemyColor{208 / 255.f, 66 / 255.f, 19 / 255.f, 1};

    void Read(const Engine::ContentNode& node);

    /// Transparent black for a value that is no rarity.
    Engine::Color GetRarityColor(CardRarity rarity) const;
    Engine::Color GetRarityState(CardGlowState currentState, CardRarity rarity) const;
    /// Soft for Soft, Star and anything unknown.
    const std::string& GetRewardParticleMaterial(LootCardType type) const;
    /// The first entry with the id; else the first entry.
    const ArenaVisualData& GetArenaVisualData(uint16_t id) const;
    /// The first hero entry with the id; else the mission heroes' lookup.
    const HeroVisualData& GetHeroVisualData(uint16_t id) const;
    /// The first mission hero with the id; else the first hero entry.
    const HeroVisualData& GetMissionHeroVisualData(uint16_t id) const;
    /// The last entry of the type; else the first entry's sprite.
    const std::string& GetCurrencyIcon(CurrencyType type) const;
    const std::string& GetMiniCardIconRarity(CardRarity rarity) const;
    /// The last entry with exactly that name; empty for none.
    std::string GetLootBoxIcon(std::string_view name) const;

    std::string CardIconsAtlas, BankCurrenciesAtlas, SkillsIconsAtlas, GrayScaleMaterial, SpawnUnitMaterial;
    std::vector<std::string> DamageMaterialsEnemy, DamageMaterialsEnemyHero, DamageMaterialsAlly,
        DamageMaterialsAllyHero, HighliteMaterialsAlly;
    RewardParticlesMaterials RewardMaterials;
    CustomVisualData customVisualData;
    std::vector<HeroVisualData> Heroes, MissionHeroes;
    std::vector<ArenaVisualData> Arenas;
    std::string TouchPrefab;
    RarityColors rarityColors;
    Engine::Color glowStatesUpdate;
    std::vector<CurrencyIcon> CurrenciesSprites;
    std::vector<CardMiniRarityIcon> CardsMiniRaritySprites;
    std::vector<LootBoxIcons> listIcon;
};

enum class StockItemType : int32_t { Card = 0, Simple = 1, Hero = 2, Equipment = 3 };
enum class StatType : int32_t {
    Damage = 0,
    AttackSpeed = 1,
    DamagePerSecond = 2,
    MelleeDamage = 3,
    RangedDamage = 4,
    HitPoints = 5,
    Evasion = 6,
    LandUnit = 7,
    FlyUnit = 8,
    Count = 9,
    AnyTargets = 10,
    LandTargets = 11,
    AirTartets = 12,
    MoveSpeed = 13,
    Heroes = 14,
};
enum class CardSizeType : int32_t { Small = 0, Big = 1 };

struct StockItemPresentation {
    uint16_t ID = 0;
    std::string Name, activeImage, nonActiveImage;
    bool IsForSale = false;
    StockItemType Type = StockItemType::Simple;
};
struct ParamData {
    StatType Param = StatType::Damage;
    float ParamValue = 0;
};
struct LevelData {
    uint8_t Level = 0;
    std::vector<ParamData> Params;
};
struct CardItemData {
    uint16_t sid = 0;
    CardRarity cardClass = CardRarity::Common;
    uint8_t CurrentLevel = 0;
    std::vector<LevelData> Levels;
};
struct ParamStaticData {
    StatType Param = StatType::Damage;
    std::string Image, ParamName, ValuePrefix;
    bool HasValue = false, Upgradeable = false;
    std::string Option, Ending;
};
struct CardClassData {
    CardRarity cardClass = CardRarity::Common;
    Engine::Color MainColor;
    std::string LevelImageBig, BarContentImageBig, LevelImageSmall, BarContentImageSmall, RarityImage;
    Engine::Color TextColor;
    std::string Text;
};
struct CardItemImages {
    uint16_t sid = 0;
    std::string small, big;
};
struct CardClassFrame {
    CardSizeType cardSizeType = CardSizeType::Small;
    std::string RegularImage, SelectedImage;
};

/// Card and stock presentation data. Every lookup misses to the list's first entry.
class TemporaryDatabase final : public PublishedSetting<TemporaryDatabase> {
public:
    void Read(const Engine::ContentNode& node);

    const StockItemPresentation& StockItemData(uint16_t ID, StockItemType type = StockItemType::Simple) const;
    const ParamStaticData& GetStaticParamData(StatType statType) const;
    const CardItemData& GetCardData(uint16_t sid) const;
    const CardItemData& CardItemData(uint16_t ID) const { return GetCardData(ID); }
    const CardClassData& GetClassData(uint16_t sid) const;
    const CardClassData& GetClassData(CardRarity rarity) const;
    const CardItemImages& GetCardImages(uint16_t sid) const;
    const CardClassFrame& GetCardFrame(CardSizeType cardSizeType) const;

    std::vector<StockItemPresentation> Stock;
    std::vector<struct CardItemData> CardsStock;
    std::vector<ParamStaticData> ParamStaticDatas;
    std::vector<CardClassData> ClassData;
    std::string FilledBarImage, FilledBarImageSmall;
    std::vector<CardItemImages> cardImages;
    std::vector<CardClassFrame> frameImages;
};

/// The card pictures by card id.
class CardIcons final : public PublishedSetting<CardIcons> {
public:
    struct ImageID {
        uint16_t ID = 0;
        std::string texture;
    };

    void Read(const Engine::ContentNode& node);
    /// Publishes the asset and fills the dictionary; the first entry of an id wins.
    void Init() override;
    /// The picture of the id; else the default.
    const std::string& GetTexture(uint16_t id) const;

    std::string defaultTexture;
    std::vector<ImageID> Icons;
    std::map<uint16_t, std::string> TexturesDictionary;
};

struct SkillStaticParam {
    SkillParamType type = SkillParamType::Lvl;
    std::string icon, ShortTitle, FullTitle;
    bool needDelails = false;
    std::string additionalTailToValue;
};

/// How each skill parameter is shown.
class SkillParamsConfig final : public PublishedSetting<SkillParamsConfig> {
public:
    void Read(const Engine::ContentNode& node);
    /// The last entry of the type; else an empty entry.
    SkillStaticParam GetSkillParamByType(SkillParamType type) const;

    std::vector<SkillStaticParam> skillData;
};

/// What the menu knows about a skill's parameters; the menu provides it.
class SkillParamTexts {
public:
    virtual ~SkillParamTexts() = default;
    /// The parameter type under which a client skill parameter type is shown.
    virtual SkillParamType ClientToSkillParamType(int32_t clientType) const = 0;
    /// The display text of a client skill parameter type of a skill at a hero level.
    virtual std::string GetSkillValue(int32_t clientType, const Database::BinarySkill& skill, uint8_t level) const = 0;
};

/// Which parameters each hero skill shows.
class HeroSkillsParamConfig final : public PublishedSetting<HeroSkillsParamConfig> {
public:
    struct HeroSkillParams {
        uint32_t skillIndex = 0;
        std::string name;
        std::vector<int32_t> parameters;  ///< client skill parameter types
    };

    void Read(const Engine::ContentNode& node);
    /// The shown parameters of the skill's entry with their texts, in the entry's order; empty for a skill without
    /// an entry. A second parameter of the same shown type throws std::invalid_argument.
    std::vector<std::pair<SkillParamType, std::string>> GetSkillParamValues(const Database::BinarySkill& skill,
                                                                            uint8_t level,
                                                                            const SkillParamTexts& texts) const;

    std::vector<HeroSkillParams> skillData;
};

/// The ranges of the hero stat bars; the hero parameter rows hold it.
class HeroStatsBarsConfig final : public SettingObject {
public:
    struct StatInfo {
        int32_t type = 0;  ///< the hero parameter row's type
        float MinVal = 0;
        float MaxVal = 0;
    };

    void Read(const Engine::ContentNode& node);
    void Init() override {}
    /// The first entry of the type; 0 for none.
    float GetMinVal(int32_t type) const;
    float GetMaxVal(int32_t type) const;

    std::vector<StatInfo> cutscenesSetsHolder;
};

/// How many arenas can be played; the hero list shows later heroes as coming soon.
class ArenaTemporarySettings final : public PublishedSetting<ArenaTemporarySettings> {
public:
    void Read(const Engine::ContentNode& node);
    uint32_t RealArenasCount = 0;
};

/// The hero cutscenes; the cutscene window holds it.
class CutsceneConfig final : public SettingObject {
public:
    struct CutscenesPlaySet {
        uint16_t heroId = 0;
        std::string heroSprite, locale;
        std::vector<int32_t> cutscenesNames;
    };
    struct CutsceneNode {
        int32_t name = 0;
        std::string cutscenePrefab;
    };

    void Read(const Engine::ContentNode& node);
    void Init() override {}

    std::vector<CutscenesPlaySet> cutscenesSetsHolder;
    std::vector<CutsceneNode> cutscenesHolder;
};

}  // namespace Tarvex::Client
