/*
 * Checks how startup settings and settings assets are built from YAML text, and how their lookups
 * answer when a key is repeated or absent. The tests parse their input in memory, so they need no
 * settings files. Startup documents go straight through one reader, while assets are picked by
 * their type field, cast to the expected class and initialised before any lookup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/app/app_init_settings.h"
#include "client/app/settings_assets.h"
#include "client/ui/loading_tips.h"
#include "engine/core/content_node.h"

namespace Tarvex::Client {
namespace {

using Engine::ContentNode;

// The servers text is a YAML list placed into the document as it stands. ObserverConnection is
// fixed to Dev, so a Prod result must come from the list entry that was selected.
AppInitSettings StartupSettings(std::string_view servers) {
    return AppInitSettings::Read(ContentNode::Parse(
        fmt::format("serviceDomain: tarvex.localhost:8443\nObserverConnection: Dev\nobserverIPs: {}\n", servers),
        "settings.yaml"));
}

TEST(AppInitSettings, SelectsTheLastProdEntryOrElseTheFirst) {
    AppInitSettings settings = StartupSettings(
        "[{connectionID: Dev, Port: 1, BinaryDomain: dev}, {connectionID: Prod, Port: 2, BinaryDomain: a},"
        " {connectionID: Prod, Port: 3, BinaryDomain: b}]");
    EXPECT_EQ(settings.GetObserverPort(), 3);
    EXPECT_EQ(settings.ObserverConnection, ConnectionID::Prod);
    EXPECT_EQ(settings.GetBinaryDatabaseHost(), "b");
    EXPECT_EQ(settings.LocalesDomain(), "b");
    // The host is the selected BinaryDomain in front of serviceDomain without its port: b and
    // tarvex.localhost:8443 give b.tarvex.localhost.
    EXPECT_EQ(settings.GetObserverHost(), "b.tarvex.localhost");
    EXPECT_EQ(settings.GetObserverIP(), "127.0.0.1");
    EXPECT_EQ(settings.snapshotExpireTime, 300u);
    EXPECT_EQ(settings.snapshotDiffTime, 150u);

    // Without a Prod entry the first one wins, so port 7 is taken over port 8 even though
    // ObserverConnection names Dev.
    AppInitSettings withoutProd = StartupSettings(
        "[{connectionID: Local, Port: 7, BinaryDomain: here}, {connectionID: Dev, Port: 8, BinaryDomain: dev}]");
    EXPECT_EQ(withoutProd.GetObserverPort(), 7);
    EXPECT_TRUE(withoutProd.UseLocalBinary());
    EXPECT_EQ(withoutProd.GetServerData().ToString(), "ConnectionID: Local, ip: , port: 7, domain: here.");
}

TEST(AppInitSettings, AnEmptyServerListOrAnUnknownFieldIsAContentError) {
    EXPECT_THROW(StartupSettings("[]"), Engine::ContentError);
    EXPECT_THROW(
        AppInitSettings::Read(ContentNode::Parse("serviceDomain: x\nobserverIPs: "
                                                 "[{connectionID: Prod, Port: 1, BinaryDomain: p}]\nPorts: 3\n",
                                                 "settings.yaml")),
        Engine::ContentError);
}

template <class T>
std::shared_ptr<T> Asset(std::string_view yaml) {
    // The cast gives null when the YAML names a type other than T.
    auto asset = std::dynamic_pointer_cast<T>(SettingObject::Read(ContentNode::Parse(yaml, "asset.yaml")));
    EXPECT_TRUE(asset);
    asset->Init();
    return asset;
}

TEST(SettingsAssets, VisualContentLookupsFollowTheirTieAndMissRules) {
    const auto visual = Asset<VisualContent>(R"(
type: VisualContent
RewardMaterials: {Soft: soft, Hard: hard}
Heroes: [{id: 1, HeroListIcon: one}, {id: 2, HeroListIcon: two}]
MissionHeroes: [{id: 9, HeroListIcon: mission}]
Arenas: [{id: 5, TitleImage: first}, {id: 5, TitleImage: second}, {id: 6, TitleImage: other}]
rarityColors: {common: "#FF0000"}
CurrenciesSprites: [{type: Soft, sprite: s1}, {type: Hard, sprite: h}, {type: Soft, sprite: s2}]
listIcon: [{name: gold, sprite: g1}, {name: gold, sprite: g2}]
)");
    EXPECT_EQ(VisualContent::Instance(), visual.get());
    // Soft appears twice and the later sprite wins. Rating has no entry, and its fallback is the
    // first in the list, s1, not the s2 that Soft resolves to.
    EXPECT_EQ(visual->GetCurrencyIcon(CurrencyType::Soft), "s2");
    EXPECT_EQ(visual->GetCurrencyIcon(CurrencyType::Rating), "s1");
    // Arenas go the other way: of the two entries with id 5 the first is kept, and it also answers
    // for the absent id 77.
    EXPECT_EQ(visual->GetArenaVisualData(5).TitleImage, "first");
    EXPECT_EQ(visual->GetArenaVisualData(77).TitleImage, "first");
    // Id 9 stands in MissionHeroes alone, so the lookup covers both lists; 42 is in neither and
    // falls back to the first of Heroes.
    EXPECT_EQ(visual->GetHeroVisualData(9).HeroListIcon, "mission");
    EXPECT_EQ(visual->GetHeroVisualData(42).HeroListIcon, "one");
    EXPECT_EQ(visual->GetRewardParticleMaterial(LootCardType::Star), "soft");
    EXPECT_EQ(visual->GetRewardParticleMaterial(LootCardType::Hard), "hard");
    EXPECT_EQ(visual->GetRarityColor(static_cast<CardRarity>(7)), Engine::Color::Clear());
    EXPECT_EQ(visual->GetRarityColor(CardRarity::Common), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(visual->GetLootBoxIcon("gold"), "g2");
    EXPECT_EQ(visual->GetLootBoxIcon("silver"), "");
    // Unlike the lookups above, this one throws on a miss instead of giving a fallback.
    EXPECT_THROW(visual->GetMiniCardIconRarity(CardRarity::Epic), std::out_of_range);
}

TEST(SettingsAssets, SmallLookupsAndTheirMisses) {
    const auto icons =
        Asset<CardIcons>("type: CardIcons\ndefaultTexture: none\nIcons: [{ID: 3, texture: a}, {ID: 3, texture: b}]\n");
    icons->Init();  // a repeated Init adds nothing twice
    EXPECT_EQ(icons->GetTexture(3), "a");
    EXPECT_EQ(icons->GetTexture(4), "none");
    // Both icons share ID 3, so one key remains, holding the first texture.
    EXPECT_EQ(icons->TexturesDictionary.size(), 1u);

    const auto params = Asset<SkillParamsConfig>("type: SkillParamsConfig\nskillData: [{type: Heal, ShortTitle: h}]\n");
    EXPECT_EQ(params->GetSkillParamByType(SkillParamType::Heal).ShortTitle, "h");
    const SkillStaticParam missing = params->GetSkillParamByType(SkillParamType::Stun);
    EXPECT_TRUE(missing.icon.empty() && missing.ShortTitle.empty() && !missing.needDelails);

    const auto bars = Asset<HeroStatsBarsConfig>(
        "type: HeroStatsBarsConfig\ncutscenesSetsHolder: [{type: 2, MinVal: 1, MaxVal: 9}]\n");
    EXPECT_EQ(bars->GetMaxVal(2), 9);
    EXPECT_EQ(bars->GetMinVal(3), 0);

    // The loading tips are a settings asset like the others.
    const auto tips = Asset<LoadingTips>("type: LoadingTips\ntips: [\"locale:99999\"]\n");
    EXPECT_EQ(tips->GetRandomTips(), "locale:99999");  // a key no table holds comes back as it is

    EXPECT_THROW(SettingObject::Read(ContentNode::Parse("type: Palette\n", "asset.yaml")), Engine::ContentError);
}

}  // namespace
}  // namespace Tarvex::Client
