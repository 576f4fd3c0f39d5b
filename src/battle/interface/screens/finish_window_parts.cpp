/*
 * Drives the animated parts of the battle result window: the header with its stars, the main
 * reward, and the bar of victories towards a loot box. The header and reward take their values
 * from the caller, a star asks the stored result facts whether to show its empty place, and the
 * bar reads the profile. Growth and fades are tweens, while the stars' spacing is a routine. When
 * a box was won, the filled bar leads to a fade, and the fade's end asks the finish window to
 * create the main reward.
 */
#include "battle/interface/screens/finish_window_parts.h"

#include "battle/interface/screens/battle_finish_window_behaviour.h"
#include "battle/interface/screens/screen_access.h"
#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "data/database/components.h"
#include "data/database/locales.h"
#include "data/database/loot_tables.h"
#include "engine/core/log.h"
#include "engine/scene/assets.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween.h"

namespace Tarvex::Client {

using namespace Engine;

// ---- FinishBattleStarBehaviour ----

void FinishBattleStarBehaviour::Describe(Schema<FinishBattleStarBehaviour>& s) {
    s.Field("StarBackRect", &FinishBattleStarBehaviour::StarBackRect);
    s.Field("StarActiveRect", &FinishBattleStarBehaviour::StarActiveRect);
    s.Field("ScaleEaseType", &FinishBattleStarBehaviour::ScaleEaseType);
    s.Field("appearScaleTime", &FinishBattleStarBehaviour::appearScaleTime);
    s.Field("finalScale", &FinishBattleStarBehaviour::finalScale);
    s.Field("starScale", &FinishBattleStarBehaviour::starScale);
}

// Puts the gold star back to its starting scale, zero by default, so each enabling can play the
// growth again. The result facts are read at this moment, so the result must be stored before the
// star is enabled.
void FinishBattleStarBehaviour::OnEnable() {
    if (StarActiveRect) StarActiveRect->transform().SetLocalScale(starScale);
    // The empty places of the stars not won show only beside a victory's stars.
    if (StarBackRect) StarBackRect->SetActive(ReadResultFacts().isVictory);
}

void FinishBattleStarBehaviour::Enable() {
    if (!StarActiveRect) return;
    // The completion handler holds its own reference to the empty star and not this behaviour, and
    // tests it because the object may be gone when the tween ends. With the default values the
    // gold star grows from 0 to 1 in 0.3 s.
    Ref<Object> back = StarBackRect;
    Tween::Scale(StarActiveRect->transform(), finalScale, appearScaleTime).Ease(ScaleEaseType).OnComplete([back] {
        if (back) back->SetActive(false);
    });
}

// ---- FinishBattleHeaderBehaviour ----

void FinishBattleHeaderBehaviour::Describe(Schema<FinishBattleHeaderBehaviour>& s) {
    s.Field("TextRect", &FinishBattleHeaderBehaviour::TextRect);
    s.Field("LeftStar", &FinishBattleHeaderBehaviour::LeftStar);
    s.Field("CenterStar", &FinishBattleHeaderBehaviour::CenterStar);
    s.Field("RightStar", &FinishBattleHeaderBehaviour::RightStar);
    s.Field("TimeBetweenStarsAppear", &FinishBattleHeaderBehaviour::TimeBetweenStarsAppear);
    // Marked as sprite names, which sets these strings apart from ordinary text fields.
    s.Field("VictorySprite", &FinishBattleHeaderBehaviour::VictorySprite, Engine::NameKind::Sprite);
    s.Field("DrawSprite", &FinishBattleHeaderBehaviour::DrawSprite, Engine::NameKind::Sprite);
    s.Field("DefeatSprite", &FinishBattleHeaderBehaviour::DefeatSprite, Engine::NameKind::Sprite);
    s.Field("MainImage", &FinishBattleHeaderBehaviour::MainImage);
    s.Field("HeaderText", &FinishBattleHeaderBehaviour::HeaderText);
    s.Field("VictoryColors", &FinishBattleHeaderBehaviour::VictoryColors);
    s.Field("DrawColors", &FinishBattleHeaderBehaviour::DrawColors);
    s.Field("DefeatColors", &FinishBattleHeaderBehaviour::DefeatColors);
    s.Field("VictoryLocaleKey", &FinishBattleHeaderBehaviour::VictoryLocaleKey);
    s.Field("DrawLocaleKey", &FinishBattleHeaderBehaviour::DrawLocaleKey);
    s.Field("DefeatLocaleKey", &FinishBattleHeaderBehaviour::DefeatLocaleKey);
}

void FinishBattleHeaderBehaviour::Init(uint8_t count, BattleResult result) {
    // Stored before the switch because Defeat reads it to place the text.
    stars = count;
    switch (result) {
        case BattleResult::Draw: Draw(); break;
        case BattleResult::Victory: Victory(); break;
        case BattleResult::Defeat: Defeat(); break;
        // No result leaves the text, colours and picture as they were; the stars below are still
        // started by count.
        case BattleResult::None: break;
    }
    SetStars(count);
}

void FinishBattleHeaderBehaviour::Show(const GradientColors& colors, uint16_t key, const std::string& sprite) {
    SetTextColors(colors);
    SetText(key);
    if (MainImage) MainImage->sprite = sprite;
}

void FinishBattleHeaderBehaviour::Victory() { Show(VictoryColors, VictoryLocaleKey, VictorySprite); }

void FinishBattleHeaderBehaviour::Draw() { Show(DrawColors, DrawLocaleKey, DrawSprite); }

void FinishBattleHeaderBehaviour::Defeat() {
    Show(DefeatColors, DefeatLocaleKey, DefeatSprite);
    // Only a defeat with no stars moves the text: Init(0, Defeat) sets y to 40, while Init(1,
    // Defeat) leaves the layout's place. The horizontal position is kept in both cases.
    if (stars != 0 || !TextRect) return;
    if (RectTransform* rect = TextRect->transform().rect()) rect->anchoredPosition.y = kDefeatNoStarsY;
}

void FinishBattleHeaderBehaviour::SetText(uint16_t LocaleKey) {
    // The number becomes part of a text key: 25 looks up "locale:25".
    if (HeaderText) HeaderText->SetText(Database::Locales::Get("locale:" + std::to_string(LocaleKey)));
}

void FinishBattleHeaderBehaviour::SetTextColors(const GradientColors& colors) {
    if (!HeaderText) return;
    HeaderText->gradient = true;
    // Both corners of an edge get the same colour, so the gradient runs only from top to bottom.
    HeaderText->gradientUpperLeft = HeaderText->gradientUpperRight = colors.UpColor;
    HeaderText->gradientLowerLeft = HeaderText->gradientLowerRight = colors.DownColor;
}

void FinishBattleHeaderBehaviour::SetStars(uint8_t count) {
    // A count out of range is not clamped: 4 shows no star, just as 0 does.
    if (count == 0 || count > 3) return;
    if (count == 1) {
        if (LeftStar) LeftStar->Enable();
        return;
    }
    // The header and count are parameters because the routine outlives this lambda, and captures
    // would be lost at its first wait.
    StartRoutine([](FinishBattleHeaderBehaviour* self, uint8_t shown) -> Routine {
        // The outer stars come first and the centre one last. With the default 0.3 s spacing, two
        // stars start at 0 and 0.3 s, and a third at 0.6 s. An unset star is skipped but its pause
        // remains.
        if (self->LeftStar) self->LeftStar->Enable();
        co_await Seconds(self->TimeBetweenStarsAppear);
        if (self->RightStar) self->RightStar->Enable();
        if (shown < 3) co_return;
        co_await Seconds(self->TimeBetweenStarsAppear);
        if (self->CenterStar) self->CenterStar->Enable();
    }(this, count));
}

// ---- FinishBattleMainRewardBehaviour ----

void FinishBattleMainRewardBehaviour::Describe(Schema<FinishBattleMainRewardBehaviour>& s) {
    s.Field("CardPrefab", &FinishBattleMainRewardBehaviour::CardPrefab);
    s.Field("RaycastImage", &FinishBattleMainRewardBehaviour::RaycastImage);
    s.Field("LootBoxScale", &FinishBattleMainRewardBehaviour::LootBoxScale);
    s.Field("ScaleTime", &FinishBattleMainRewardBehaviour::ScaleTime);
    s.Field("FinishScale", &FinishBattleMainRewardBehaviour::FinishScale);
    s.Field("ScaleEase", &FinishBattleMainRewardBehaviour::ScaleEase);
}

void FinishBattleMainRewardBehaviour::Awake() {
    // Zero scale hides the reward without switching its object off, until Appear grows it.
    transform().SetLocalScale(Vec3(0));
    if (RaycastImage) RaycastImage->object().SetActive(false);
}

void FinishBattleMainRewardBehaviour::Init(const Database::BattleRatingResultRewardCards& cards) {
    // Index 0 means no card was won, so the reward stays at zero scale.
    if (cards.index == 0) return;
    // The growth may start before the card exists: it scales this object, and the card, made as
    // its child, grows along with it.
    Appear();
    SetCard(cards.index, cards.count, LootCardType::Cards);
}

// Makes the card but does not start the growth; a direct caller needs Appear as well, which Init
// calls for itself.
void FinishBattleMainRewardBehaviour::SetCard(uint16_t index, uint32_t count, LootCardType type) {
    if (CardPrefab.empty()) return;
    if (Ref<Object> card = runtime().templates().Instantiate(CardPrefab, &object())) {
        InitRewardCard(*card, index, count, type);
    }
}

// Checks the loot record and then the view's address before anything is shown. Either failure
// returns early, with the touch catcher and the scale unchanged.
void FinishBattleMainRewardBehaviour::SetLootBox(uint16_t LootIndex) {
    Database::BinaryLoot loot;
    if (!Database::Loots::Instance().Get(LootIndex, loot)) {
        Log::Error("Can't find LootBox with index: {}.", LootIndex);
        return;
    }
    // A downloaded name reaches only what the catalogue lists: an address it lacks shows no box.
    const std::string address = "Loots/" + loot.prefab + "LootBox";
    ClientWorld* world = World();
    Assets* assets = world ? world->environment().assets : nullptr;
    if (!assets || !assets->catalogue().Find(address)) {
        Log::Warning("no loot-box view at '{}'", address);
        return;
    }
    AssetRequest load = assets->Instantiate(address, &object());
    const float scale = LootBoxScale;
    // The load may finish later, so the handler carries copies of the index and scale and reads no
    // member. A failed load, or one without an object, ends here quietly.
    load->Completed.Add(*this, [LootIndex, scale](const AssetOperation& done) {
        if (done.failed() || !done.object()) return;
        InitLootBoxView(*done.object(), LootIndex, scale);
    });
    // The touch catcher and the growth do not wait for the load; the view joins as a child
    // whenever it is ready.
    if (RaycastImage) RaycastImage->object().SetActive(true);
    Appear();
}

void FinishBattleMainRewardBehaviour::Appear() { Tween::Scale(transform(), FinishScale, ScaleTime).Ease(ScaleEase); }

// ---- VictoriesBehaviour ----

namespace {

/// The loot box after the profile's next-box place in the box queue. Read from a copy: the next profile the
/// server sends moves the place on, and a second look before it shows the same box.
uint16_t NextLootBox(const ProfileInstance& profile) {
    Database::PlayerProfileConfig config = profile.config();
    return config.GetNextBox(Database::Components::Instance().First<Database::LootSettings>());
}

}  // namespace

void VictoriesBehaviour::Describe(Schema<VictoriesBehaviour>& s) {
    s.Field("CanvasGroup", &VictoriesBehaviour::CanvasGroup);
    s.Field("FadeOutTime", &VictoriesBehaviour::FadeOutTime);
    s.Field("BattleFinishWindow", &VictoriesBehaviour::BattleFinishWindow);
    DescribeVictoriesBar(s);
}

void VictoriesBehaviour::Init(bool isBox) {
    const ProfileInstance* profile = Mirror();
    if (!profile) return;
    SetBoxView(CurrentBoxView, NextLootBox(*profile));
    const uint32_t wins = profile->battleStatistic().wins();
    // The remainder shows progress within the current three: 7 wins give 1 of 3. At 6 wins it
    // would be 0, which is why a battle that won a box asks for the full 3 instead.
    const uint32_t value = isBox ? kVictoriesForBox : wins % kVictoriesForBox;
    std::function<void()> full;
    // Only a won box gets a full-bar handler, so a partial bar never fades the group out. The
    // handler holds a reference and tests it, since the bar may report after this behaviour is
    // gone.
    if (isBox)
        full = [self = Ref<VictoriesBehaviour>(this)] {
            if (self) self->DisableObjects();
        };
    ProgressSet(ProgressBar, value, kVictoriesForBox, std::move(full));
}

void VictoriesBehaviour::Show() {
    // FadeOutTime is the length of the fade in here as well as of the fade out in DisableObjects.
    if (CanvasGroup) Tween::Fade(*CanvasGroup, 1, FadeOutTime).Ease(Ease::OutSine);
}

void VictoriesBehaviour::DisableObjects() {
    // Copied to a local so that the reward step depends on the window alone and not on this
    // behaviour, which may be gone when the fade ends.
    Ref<BattleFinishWindowBehaviour> window = BattleFinishWindow;
    auto reward = [window] {
        if (window) window->CreateMainReward();
    };
    // With no group to fade, the reward is created at once; otherwise the chain would stop here
    // and the box would not appear.
    if (!CanvasGroup) {
        reward();
        return;
    }
    Tween::Fade(*CanvasGroup, 0, FadeOutTime).Ease(Ease::OutSine).OnComplete(reward);
}

}  // namespace Tarvex::Client

void Tarvex::Engine::FieldCodec<Tarvex::Client::FinishBattleHeaderBehaviour::GradientColors>::Read(
    Tarvex::Client::FinishBattleHeaderBehaviour::GradientColors& value, const ContentNode& node, LoadContext&) {
    // The list has to name every key read below, so a new colour needs an entry here and a read of
    // its own.
    node.AllowKeys({"UpColor", "DownColor"});
    if (const ContentNode* up = node.Find("UpColor")) value.UpColor = up->AsColor();
    if (const ContentNode* down = node.Find("DownColor")) value.DownColor = down->AsColor();
}
