/*
 * Fills an arena's title, hero tiles, card tiles and rating slider from database records and the
 * visual content. The Init methods look records up by index, make tiles from templates and keep
 * them in lists that the later effects and greying walk. Hero tiles get turn numbers in Init, so
 * it has to run before ShowHeroesEffect for them to appear in order. The slider's setters mostly
 * store target anchors, and its Update carries them to the fills. Template references are checked
 * before use, so a template may leave parts out.
 */
#include "economy/arena/arena_parts.h"

#include <algorithm>

#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "data/database/locales.h"
#include "data/database/settings.h"
#include "data/database/unit_tables.h"
#include "economy/arena/arena_window.h"
#include "engine/core/math.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "widgets/card_progress_bar.h"
#include "widgets/picture.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using Engine::Object;
using Engine::Ref;

namespace {

// Null while there is no VisualContent; the sprite getters then return an empty name, which
// ShowIfSet ignores.
const ArenaVisualData* ArenaLook(uint16_t index) {
    const VisualContent* visuals = VisualContent::Instance();
    return visuals ? &visuals->GetArenaVisualData(index) : nullptr;
}

// An empty name leaves the image as the template has it.
void ShowIfSet(const Ref<Engine::UiImage>& image, const std::string& sprite) {
    if (image && !sprite.empty()) ShowPicture(*image, sprite);
}

}  // namespace

// ---- Title ----

void ArenaTitleContentBehaviour::Describe(Engine::Schema<ArenaTitleContentBehaviour>& s) {
    s.Field("Container", &ArenaTitleContentBehaviour::Container);
    s.Field("background", &ArenaTitleContentBehaviour::background);
    s.Field("arenaNumberText", &ArenaTitleContentBehaviour::arenaNumberText);
    s.Field("arenaTitleText", &ArenaTitleContentBehaviour::arenaTitleText);
    s.Field("rating", &ArenaTitleContentBehaviour::rating);
    s.Field("arenaTitleContainer", &ArenaTitleContentBehaviour::arenaTitleContainer);
    s.Field("arenaTitleImage", &ArenaTitleContentBehaviour::arenaTitleImage);
    s.Field("arenaWindow", &ArenaTitleContentBehaviour::arenaWindow);
    s.Operation("InfoClick", &ArenaTitleContentBehaviour::InfoClick);
}

void ArenaTitleContentBehaviour::Init(const Database::BinaryBattlefields& arena, int32_t number, uint32_t startRating) {
    // Kept so that Lock(false) can put the arena's own title back.
    binaryArena = arena;
    if (arenaNumberText) arenaNumberText->SetText(Database::Locales::Get("locale:1360", number + 1));
    SetArenaTitle(arena.title);
    if (rating) rating->SetValue(static_cast<int32_t>(startRating));
    ShowIfSet(background, GetBackSprite(arena.index));
    ShowIfSet(arenaTitleImage, GetSprite(arena.index));
}

void ArenaTitleContentBehaviour::SetArenaTitle(const std::string& name) {
    if (arenaTitleText) arenaTitleText->SetText(Database::Locales::Get(name));
}

void ArenaTitleContentBehaviour::Lock(bool value) {
    if (!arenaTitleText) return;
    arenaTitleText->SetText(value ? Database::Locales::Get("locale:1291") : Database::Locales::Get(binaryArena.title));
}

void ArenaTitleContentBehaviour::TurnOffRating() {
    // The parent is hidden, not just the number, so whatever else sits under it goes too.
    if (rating && rating->object().parent()) rating->object().parent()->SetActive(false);
}

void ArenaTitleContentBehaviour::InfoClick() {
    if (arenaWindow) arenaWindow->OpenArenaInfo();
}

void ArenaTitleContentBehaviour::SetPosition(float posX) {
    if (arenaTitleContainer && arenaTitleContainer->rect()) arenaTitleContainer->rect()->anchoredPosition.x = posX;
}

// Only the texts and pictures change: binaryArena stays as Init left it, and Lock(false) still
// reads its title from there.
void ArenaTitleContentBehaviour::SetTutorialType(const Database::BinaryBattlefields& arena) {
    if (arenaNumberText) arenaNumberText->SetText(Database::Locales::Get("locale:1981"));
    SetArenaTitle(arena.title);
    ShowIfSet(background, GetBackSprite(arena.index));
    ShowIfSet(arenaTitleImage, GetSprite(arena.index));
}

std::string ArenaTitleContentBehaviour::GetSprite(uint16_t index) const {
    const ArenaVisualData* look = ArenaLook(index);
    return look ? look->TitleImage : std::string();
}

std::string ArenaTitleContentBehaviour::GetBackSprite(uint16_t index) const {
    const ArenaVisualData* look = ArenaLook(index);
    return look ? look->TitleBack : std::string();
}

// ---- Heroes ----

void ArenaHeroBehaviour::Describe(Engine::Schema<ArenaHeroBehaviour>& s) {
    s.Field("heroName", &ArenaHeroBehaviour::heroName);
    s.Field("portraitImage", &ArenaHeroBehaviour::portraitImage);
    s.Field("portrait", &ArenaHeroBehaviour::portrait, Engine::NameKind::Sprite);
    s.Field("openHeroEffect", &ArenaHeroBehaviour::openHeroEffect);
    s.Field("imagesForGrayOut", &ArenaHeroBehaviour::imagesForGrayOut);
    s.Field("waitTimeBeforePlay", &ArenaHeroBehaviour::waitTimeBeforePlay);
}

void ArenaHeroBehaviour::SetName(const std::string& nameString) {
    if (heroName) heroName->SetText(nameString);
}

void ArenaHeroBehaviour::Awake() { ShowIfSet(portraitImage, portrait); }

void ArenaHeroBehaviour::OnEnable() {
    // The effect starts hidden at each enabling, whatever state the template or an earlier show
    // left it in; Appear turns it on.
    if (openHeroEffect) openHeroEffect->SetActive(false);
}

void ArenaHeroBehaviour::ShowEffect() { StartRoutine(Appear()); }

Engine::Routine ArenaHeroBehaviour::Appear() {
    // Tiles wait side by side, each for its own turn, which is what spaces them out. With 1.35 s a
    // turn, indexer 0 starts at once and indexer 2 after 2.7 s; the colour returns kEffectSeconds
    // later, at 4.3 s for the latter.
    co_await Engine::Seconds(waitTimeBeforePlay * static_cast<float>(indexer));
    if (openHeroEffect) openHeroEffect->SetActive(true);
    co_await Engine::Seconds(kEffectSeconds);
    MakeGray(false);
}

void ArenaHeroBehaviour::SetDataToPlayEffect(uint16_t index) {
    Database::BinaryHero hero;
    // An index the hero table doesn't know leaves heroIndex unchanged.
    if (Database::Heroes::Instance().Get(index, hero)) heroIndex = hero.index;
}

bool ArenaHeroBehaviour::IsNewHero(const std::vector<uint16_t>& indexes) const {
    return std::find(indexes.begin(), indexes.end(), heroIndex) != indexes.end();
}

float ArenaHeroBehaviour::GetWidth() const { return transform().rect() ? transform().rect()->size().x : 0; }

void ArenaHeroBehaviour::MakeGray(bool toggle) {
    for (const Ref<Object>& image : imagesForGrayOut) {
        if (image) SetGray(*image, toggle);
    }
}

void ArenaNewHeroesViewBehaviour::Describe(Engine::Schema<ArenaNewHeroesViewBehaviour>& s) {
    s.Field("MainLayout", &ArenaNewHeroesViewBehaviour::MainLayout);
}

void ArenaNewHeroesViewBehaviour::Init(const std::vector<uint16_t>& heroes) {
    const VisualContent* visuals = VisualContent::Instance();
    if (!heroes.empty() && visuals) {
        // Without a MainLayout the tiles hang directly under this object.
        Object* parent = MainLayout ? MainLayout.Get() : &object();
        for (const uint16_t index : heroes) {
            const Ref<Object> made =
                runtime().templates().Instantiate(visuals->GetHeroVisualData(index).ArenaPrefab, parent);
            const Ref<ArenaHeroBehaviour> tile = made ? made->Get<ArenaHeroBehaviour>() : nullptr;
            // A template that can't be made, or has no hero tile on it, is skipped, so heroList
            // may be shorter than `heroes` and positions in the two need not match.
            if (!tile) continue;
            Database::BinaryHero hero;
            const bool known = Database::Heroes::Instance().Get(index, hero);
            tile->SetName(known ? hero.GetTitle() : std::string());
            tile->SetDataToPlayEffect(index);
            heroList.push_back(tile);
        }
    }
    // The heroes of the player's current arena are numbered for the show.
    std::vector<uint16_t> current;
    Database::BinaryBattlefields arena;
    const ProfileInstance* profile = ProfileOrNull();
    // Without a profile, or when no arena is found for its rating, `current` stays empty and no
    // tile gets a turn.
    if (profile &&
        Database::Settings::Get<Database::ArenaSettings>().RatingBattlefield(profile->Rating().current(), arena)) {
        for (const uint16_t hero : heroes) {
            if (std::find(arena.heroes.begin(), arena.heroes.end(), hero) != arena.heroes.end()) {
                current.push_back(hero);
            }
        }
    }
    object().SetActive(true);
    uint16_t turn = 0;
    for (const Ref<ArenaHeroBehaviour>& tile : heroList) {
        // The turn advances only on a match, so the show has no gaps. If the tiles are heroes 4, 7
        // and 9 and `current` holds 7 and 9, they get turns 0 and 1, while 4 keeps kNoTurn.
        if (tile && tile->IsNewHero(current)) tile->SetIndexer(turn++);
    }
}

void ArenaNewHeroesViewBehaviour::ShowHeroesEffect() {
    // The routine starts on every tile; those without a turn are held back only by the length of
    // their wait.
    for (const Ref<ArenaHeroBehaviour>& tile : heroList) {
        if (tile) tile->ShowEffect();
    }
}

// ---- Cards ----

void ArenaNewCardsBehaviour::Describe(Engine::Schema<ArenaNewCardsBehaviour>& s) {
    s.Field("CardPrefab", &ArenaNewCardsBehaviour::CardPrefab);
}

void ArenaNewCardsBehaviour::Init(const std::vector<uint16_t>& cards) {
    newCards.clear();
    // In list order, then by rarity, commonest first; the list's order stays within a rarity.
    std::vector<std::pair<size_t, Database::BinaryCard>> records;
    // The design file counts an arena's cards in a byte.
    const size_t count = std::min<size_t>(cards.size(), UINT8_MAX);
    for (size_t i = 0; i < count; ++i) {
        Database::BinaryCard card;
        // Unknown cards are dropped. The place stored is the one in the given list, which the sort
        // needs to break ties.
        if (Database::Cards::Instance().Get(cards[i], card)) records.emplace_back(i, card);
    }
    // std::sort doesn't keep equal elements in order, so the place is part of the key. Places are
    // unique, which leaves no ties: rarities 2, 0, 2 at places 0, 1, 2 come out as places 1, 0, 2.
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
        const auto rank = [](const auto& entry) {
            return std::pair(static_cast<int>(entry.second.rarity), entry.first);
        };
        return rank(a) < rank(b);
    });
    for (const auto& [place, card] : records) {
        const Ref<Object> made = runtime().templates().Instantiate(CardPrefab, &object());
        const Ref<CardViewBehaviour> tile = made ? made->Get<CardViewBehaviour>() : nullptr;
        if (!tile) continue;
        tile->Init(card);
        // What an arena unlocks, not what the player holds of it: no bar of copies.
        if (tile->ProgressBar) tile->ProgressBar->object().SetActive(false);
        newCards.push_back(tile);
    }
    object().SetActive(true);
}

void ArenaNewCardsBehaviour::SetNewCardsState(bool isGrayedOut) {
    for (const Ref<CardViewBehaviour>& tile : newCards) {
        if (tile) tile->MakeGray(isGrayedOut);
    }
}

// ---- Slider ----

void ArenaSliderBehaviour::Describe(Engine::Schema<ArenaSliderBehaviour>& s) {
    s.Field("SlidersRect", &ArenaSliderBehaviour::SlidersRect);
    s.Field("Fill", &ArenaSliderBehaviour::Fill);
    s.Field("MaxFill", &ArenaSliderBehaviour::MaxFill);
    s.Field("currentRatingBuble", &ArenaSliderBehaviour::currentRatingBuble);
    s.Field("currentRatingText", &ArenaSliderBehaviour::currentRatingText);
    s.Field("SlideSpeed", &ArenaSliderBehaviour::SlideSpeed);
}

namespace {

void SetMaxAnchorX(const Ref<Engine::Transform>& fill, float x) {
    if (fill && fill->rect()) fill->rect()->anchorMax.x = x;
}

void ShowFill(const Ref<Engine::Transform>& fill, bool shown) {
    if (fill) fill->object().SetActive(shown);
}

}  // namespace

// Only the anchors' x move: their y stays as the template lays the fills out.
void ArenaSliderBehaviour::Start() {
    // Both fills start empty, so the first glide of the current rating's fill runs from the left
    // end.
    SetMaxAnchorX(Fill, 0);
    SetMaxAnchorX(MaxFill, 0);
}

// Converts an x along the slider to an anchor share: 200 on a width of 800 gives 0.25. A missing
// or zero-width rectangle gives 0 instead of a division by zero. The result isn't clamped, so an x
// beyond the width gives more than 1.
float ArenaSliderBehaviour::Fraction(float xPos) const {
    const float width = SlidersRect && SlidersRect->rect() ? SlidersRect->rect()->size().x : 0;
    return width > 0 ? xPos / width : 0;
}

void ArenaSliderBehaviour::SetFill(float xPos) {
    // Only the target is set; Update moves the fill there, and only while isMovingOn holds or a
    // jump is pending.
    CurrentFillMaxAnchor.x = Fraction(xPos);
    ShowFill(Fill, true);
}

void ArenaSliderBehaviour::SetMinimum() {
    CurrentFillMaxAnchor.x = 0;
    ShowFill(Fill, false);
}

void ArenaSliderBehaviour::SetMaximum() {
    // With the glide off and startFromEnd set, the next Update jumps to the full width once and
    // then rests. Leaving isMovingOn on would make the fill glide there instead.
    isMovingOn = false;
    startFromEnd = true;
    CurrentFillMaxAnchor.x = 1;
    ShowFill(Fill, true);
}

void ArenaSliderBehaviour::SetMaxFill(float xPos) {
    CurrentMaxFillMaxAnchor.x = Fraction(xPos);
    ShowFill(MaxFill, true);
}

void ArenaSliderBehaviour::SetMinimumMaxRating() {
    CurrentMaxFillMaxAnchor.x = 0;
    ShowFill(MaxFill, false);
    // The anchor is written here as well as the target, because a resting Update returns before it
    // reaches this fill.
    SetMaxAnchorX(MaxFill, 0);
}

void ArenaSliderBehaviour::SetMaximumMaxRating() {
    CurrentMaxFillMaxAnchor.x = 1;
    ShowFill(MaxFill, true);
    SetMaxAnchorX(MaxFill, 1);
}

void ArenaSliderBehaviour::MoveToEnd() {
    SetMaximum();
    SetMaximumMaxRating();
    startFromEnd = true;
}

float ArenaSliderBehaviour::FillWidth() const { return Fill && Fill->rect() ? Fill->rect()->size().x : 0; }

// Runs in one of three ways: gliding while isMovingOn, a single jump when startFromEnd is set, or
// resting. The glide is tested first, so a pending jump waits until isMovingOn is off.
void ArenaSliderBehaviour::Update() {
    if (!Fill || !Fill->rect()) return;
    float& anchor = Fill->rect()->anchorMax.x;
    if (isMovingOn) {
        // Each frame closes a SlideSpeed share of the gap, so the fill slows as it nears the
        // target: at 0.1, from 0 towards 0.5, it reaches 0.05, then 0.095.
        anchor += (CurrentFillMaxAnchor.x - anchor) * Engine::Clamp01(SlideSpeed);
    } else if (startFromEnd) {
        // Cleared so that the jump happens once; later frames rest until a setter asks again.
        startFromEnd = false;
        anchor = CurrentFillMaxAnchor.x;
    } else {
        return;
    }
    // The best rating's fill takes its target directly, without easing, on the frames where the
    // other fill glides or jumps.
    SetMaxAnchorX(MaxFill, CurrentMaxFillMaxAnchor.x);
}

}  // namespace Tarvex::Client
