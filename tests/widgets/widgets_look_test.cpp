/*
 * Lays out cards, counters, price buttons, an arena button and five loot boxes on one board, once
 * for each of three screen sizes. The fixture prepares the profile, settings, Russian texts and an
 * empty board, and the test fills it. The test then raises the soft counter while particles fly
 * and a box explodes, and steps on until the counter has settled. The assertions look at that
 * counter, one card's glow and the tag texts; the rest is there to be seen in the pictures.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/app/game_host.h"
#include "client/app/setting_object.h"
#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/render/image.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "tests/client/client_fixture.h"
#include "widgets/arena_button.h"
#include "widgets/card_view.h"
#include "widgets/change_value.h"
#include "widgets/loot_box_view.h"
#include "widgets/offers.h"
#include "widgets/reward_card.h"
#include "widgets/reward_particles.h"

// The shared widgets built from the shipped templates on a real canvas and driven as the screens drive them. With
// WIDGET_SHOTS set to a folder, each screen size is written there as a picture to look at.
namespace Tarvex::Client {
namespace {

class WidgetsLook : public ClientFixture, public testing::WithParamInterface<glm::ivec2> {
protected:
    WidgetsLook() {
        world.Home().Simulation(true);
        player = NewProfile();
        player->currency.soft(12480);
        player->currency.hard(365);
        player->rating.current(150);
        player->rating.max(150);
        // EXPECT rather than ASSERT: a fatal assertion contains a return, which a constructor
        // doesn't accept.
        EXPECT_TRUE(world.Profile().BuildFromObserverInstance(player, false));
        for (const char* address : {"settings/visual_content", "settings/card_icons"}) {
            settings.push_back(SettingObject::Read(host.catalogue().Read(address)));
            settings.back()->Init();
        }
        Database::Locales::Fill(
            Database::Language::ru,
            Engine::ReadFile(Engine::ProjectFolder() / "devserver/design/locales/ru.csv").value_or(""));
        Engine::Scene& scene = host.runtime().CreateScene("Widgets");
        root = &scene.CreateObject("Board");
        root->transform().MakeRect();
        root->Add<Engine::Canvas>();
        root->Add<Engine::CanvasScaler>();
        Engine::Object& back = root->CreateChild("Backdrop");
        // Anchors at opposite corners stretch the backdrop over the whole board at each screen
        // size.
        back.transform().MakeRect() = {.anchorMin = {0, 0}, .anchorMax = {1, 1}};
        back.Add<Engine::UiImage>().color = Engine::Color::FromRgb(0x332A5C);
    }

    Engine::Object* Instantiate(const std::string& address, Engine::Object* parent, Vec2 at = {0, 0}) {
        Engine::Ref<Engine::Object> made = host.runtime().templates().Instantiate(address, parent);
        // Only a child with a rect is placed; without a parent the template keeps its own
        // position. Putting both anchors and the pivot at the top left makes the given point an
        // offset from there, so {60, -400} is 60 to the right and 400 down.
        if (Engine::RectTransform* rect = made->transform().rect(); rect && parent) {
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
            rect->anchoredPosition = at;
        }
        return made.Get();
    }

    // Returns a copy of the first card found with that rarity, or a default record when there is
    // none, so a missing rarity doesn't stop the test here.
    static Database::BinaryCard CardOf(CardRarity rarity) {
        for (const auto& [index, card] : Database::Cards::Instance().Records()) {
            if (card.rarity == rarity) return card;
        }
        return {};
    }

    void Save(const std::string& name) {
        const char* folder = std::getenv("WIDGET_SHOTS");
        // Leaves before Capture, so a run without the folder spends no time on making pictures.
        if (!folder) return;
        Engine::SavePng(host.Capture(), std::filesystem::path(folder) / (name + ".png"));
    }

    // Order matters: the platform takes its folder from data and the host takes the platform, so
    // they are built in this order and destroyed in reverse.
    Engine::TemporaryFolder data;
    Engine::FakePlatform devicePlatform{data.path() / "data"};
    App::GameHost host{
        clock,
        devicePlatform,
        {.contentFolder = App::DefaultContentFolder(), .size = GetParam(), .openAudioDevice = false, .vsync = false}};
    std::shared_ptr<Database::PlayerProfileInstance> player;
    std::vector<std::shared_ptr<SettingObject>> settings;
    Engine::Object* root = nullptr;
};

TEST_P(WidgetsLook, TheSharedWidgetsOnAScreen) {
    // Steps go by without drawing; the pictures come from Capture in Save.
    host.SetDrawEachFrame(false);
    Engine::Runtime& runtime = host.runtime();
    // Has no parent, so it isn't moved into the board. The Drop further down reaches it through
    // RewardParticlesBehaviour::Instance().
    Engine::Object& canvas = *Instantiate("widgets/reward_particles", nullptr);
    (void)canvas;
    ASSERT_TRUE(root);

    // Cards as the deck editor fills them.
    const struct {
        CardRarity rarity;
        // Only the rare card has all it needs, 20 of 20, which is why tiles[1] is expected to show
        // Update.
        uint32_t have, need;
        uint8_t level;
    } cards[] = {{CardRarity::Common, 64, 100, 9},
                 {CardRarity::Rare, 20, 20, 6},
                 {CardRarity::Epic, 3, 10, 4},
                 {CardRarity::Legendary, 1, 4, 2}};
    std::vector<CardViewBehaviour*> tiles;
    float x = 60;
    for (const auto& card : cards) {
        Engine::Object* tile = Instantiate("widgets/card_tile", root, {x, -60});
        auto view = tile->Get<CardViewBehaviour>();
        const Database::BinaryCard record = CardOf(card.rarity);
        view->Init(record);
        view->textData->SetManaCost(record.manaCost);
        view->textData->SetCount(card.have, card.need);
        view->textData->SetLevel(card.level);
        view->SetLabelNew(true);
        tiles.push_back(view.Get());
        x += 220;
    }
    // x is now 60 + 4 * 220 = 940, so the reward goes right after the four cards.
    Engine::Object* reward = Instantiate("widgets/reward_card", root, {x, -30});
    reward->Get<RewardCardBehaviour>()->Init(0, 250, LootCardType::Soft);
    Engine::Object* faceDown = Instantiate("widgets/card_tile", root, {x + 220, -60});
    faceDown->Get<CardViewBehaviour>()->Init(Database::BinaryCardRandomRarity{.rarity = CardRarity::Epic});

    Engine::Object* soft = Instantiate("widgets/soft_counter", root, {60, -400});
    Engine::Object* hard = Instantiate("widgets/hard_counter", root, {400, -400});
    // 480 short of the 12480 in the profile, which leaves a gain to count up when the particles
    // fly.
    soft->Get<ChangeValueBehaviour>()->SetValue(12000);
    hard->Get<ChangeValueBehaviour>()->SetValue(365);
    Engine::Object* bar = Instantiate("widgets/account_bar", root, {700, -410});
    bar->GetInChildren<ProgressBarChangeValueBehaviour>()->Set(720, true, 1000);

    Engine::Object* cheap = Instantiate("widgets/price_button", root, {60, -500});
    cheap->Get<ButtonWithPriceViewBehaviour>()->SetPrice(900);
    Engine::Object* dear = Instantiate("widgets/price_button", root, {320, -500});
    // More than the 12480 soft held, so this one can't be afforded, unlike the 900 before it.
    dear->Get<ButtonWithPriceViewBehaviour>()->SetPrice(25000);
    Engine::Object* gems = Instantiate("widgets/price_button", root, {580, -500});
    auto gemPrice = gems->Get<ButtonWithPriceViewBehaviour>();
    // The type goes first, since SetPrice draws the price for the currency chosen at that moment.
    gemPrice->type = CurrencyType::Hard;
    gemPrice->SetPrice(12);

    Engine::Object* arena = Instantiate("widgets/arena_button", root, {1060, -400});
    arena->Get<ArenaButtonBehaviour>()->SetRating();

    // kinds and states are read with the same index, so both need an entry for each of the five
    // boxes.
    const char* kinds[] = {"Twig", "Oak", "Amber", "Crown", "Pouch"};
    const BoxState states[] = {BoxState::Closed, BoxState::Opening, BoxState::Opened, BoxState::SlotsFull,
                               BoxState::Closed};
    std::vector<LootBoxViewBehaviour*> boxes;
    for (int i = 0; i < 5; ++i) {
        Engine::Object* box = Instantiate(std::string("Loots/") + kinds[i] + "LootBox", root, {40.f + 250.f * i, -640});
        auto view = box->Get<LootBoxViewBehaviour>();
        Database::BinaryLoot loot;
        loot.prefab = kinds[i];
        view->Init(states[i], loot);
        view->SetScaleMultiplier(0.75f);
        boxes.push_back(view.Get());
    }

    runtime.RunSteps(90);
    EXPECT_EQ(soft->GetInChildren<Engine::Text>()->text, "12 000");
    soft->Get<ChangeValueBehaviour>()->SetValue(12480);
    RewardParticlesBehaviour::Instance()->Drop(reward->transform().position(), 10, LootCardType::Soft,
                                               CardRarity::Common);
    // The fifth box was set up as Closed, so Explosion is a real change; asking for the state it
    // already has would replay nothing.
    boxes[4]->ChangeState(BoxState::Explosion, [] {});
    // Stops in mid-action for the first picture; the 240 further steps give the counter time to
    // reach 12480.
    runtime.RunSteps(40);
    Save("widgets_" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y));
    runtime.RunSteps(240);
    EXPECT_EQ(soft->Get<ChangeValueBehaviour>()->ValueText->text, "12 480") << "ends equal to the stock";
    EXPECT_EQ(tiles[1]->GetState(), CardGlowState::Update);
    for (CardViewBehaviour* tile : tiles) {
        const Engine::Ref<Engine::Text> label = tile->LabelNew->object().GetInChildren<Engine::Text>();
        if (label) EXPECT_EQ(label->text, "Новая") << "the new-card tag reads in the player's language";
    }
    Save("widgets_after_" + std::to_string(GetParam().x) + "x" + std::to_string(GetParam().y));
    // The texts are shared by the whole process, so they mustn't be left for the next test.
    Database::Locales::Clear();
}

// Aspect ratios of 16:9, 4:3 and 21:9. The size is part of each picture's name, so the runs don't
// overwrite one another.
INSTANTIATE_TEST_SUITE_P(Sizes, WidgetsLook,
                         testing::Values(glm::ivec2{1920, 1080}, glm::ivec2{1024, 768}, glm::ivec2{2520, 1080}));

}  // namespace
}  // namespace Tarvex::Client
