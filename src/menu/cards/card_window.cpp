/*
 * Shows the details of a card or of a single unit in two pop-ups. In the large one,
 * CardWindowBehaviour takes the clicked card from the deck editor and hands it to
 * CardWindowDataBehaviour, which draws texts, price, notes and parameter rows, and draws them
 * again when the profile changes. Its buttons pass the card back to the editor, to be used or
 * upgraded. CardMiniWindowBehaviour works without a card: it reads a unit, a level and a touch
 * height from its string settings, places itself near the touch and builds one row for each value
 * the unit has. Both get their numbers from CardParams, but the large window reuses a fixed set of
 * rows while the small one creates and destroys its own.
 */
#include "menu/cards/card_window.h"

#include <fmt/format.h>

#include <algorithm>

#include "client/app/client_world.h"
#include "client/app/settings_assets.h"
#include "client/profile/profile_instance.h"
#include "client/ui/menu_tutorial_link.h"
#include "client/ui/tarvex_helpers.h"
#include "data/database/levels.h"
#include "data/database/locales.h"
#include "economy/top_panel/account_behaviour.h"
#include "economy/top_panel/up_panel_behaviour.h"
#include "engine/platform/input.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_behaviours.h"
#include "engine/ui/ui_system.h"
#include "menu/decks/decks_window.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

using namespace Engine;

namespace {

// Null while there is no profile; the callers test for that.
ProfileInstance* Mirror() { return ProfileOrNull(); }

// How far the pop-up's centre sits below the touch, in the window's own units, not in screen
// pixels.
constexpr float kPopUpDrop = 85;

}  // namespace

// ---- CardWindowDataBehaviour ----

void CardWindowDataBehaviour::Describe(Schema<CardWindowDataBehaviour>& s) {
    s.Field("WindowBehaviour", &CardWindowDataBehaviour::WindowBehaviour);
    s.Field("CardName", &CardWindowDataBehaviour::CardName);
    s.Field("CardDescription", &CardWindowDataBehaviour::CardDescription);
    s.Field("CardRarityText", &CardWindowDataBehaviour::CardRarityText);
    s.Field("ExpValue", &CardWindowDataBehaviour::ExpValue);
    s.Field("Params", &CardWindowDataBehaviour::Params);
    s.Field("NotEnaughCoinsObject", &CardWindowDataBehaviour::NotEnaughCoinsObject);
    s.Field("NotEnaughCardsObject", &CardWindowDataBehaviour::NotEnaughCardsObject);
    s.Field("UpgradeGivesObject", &CardWindowDataBehaviour::UpgradeGivesObject);
    s.Field("PriceButtonUpEffect", &CardWindowDataBehaviour::PriceButtonUpEffect);
    s.Field("UseButtonObject", &CardWindowDataBehaviour::UseButtonObject);
    s.Field("UpgradeButtonObject", &CardWindowDataBehaviour::UpgradeButtonObject);
    s.Field("MaxLevelObject", &CardWindowDataBehaviour::MaxLevelObject);
    s.Field("PriceButton", &CardWindowDataBehaviour::PriceButton);
    s.Field("PriceTarvexButton", &CardWindowDataBehaviour::PriceTarvexButton);
    s.Field("cardObject", &CardWindowDataBehaviour::cardObject);
}

void CardWindowDataBehaviour::GetEntityComponents(uint16_t id) { values.GetEntityComponents(id); }

// The id is the one the Summon step of SetParams stored, so it belongs to the card drawn last; the
// level is the player's level of that card.
bool CardWindowDataBehaviour::GetSummon(uint8_t& level, int32_t& index) const {
    level = PlayerCard.level;
    index = summonId;
    return true;
}

void CardWindowDataBehaviour::Init(const Database::BinaryCard& card) {
    if (!profile) profile = Mirror();
    binaryCard = card;
    // Has to be set before UpdateAll, because SetParams runs first in there and takes the next
    // level from it.
    PlayerCard = profile ? profile->inventory().GetCardData(card.index) : ClientCardData{};
    UpdateAll();
    // Init runs for each new card, but one subscription is enough; more would redraw the window
    // several times per profile update. The flag is set only when there is a profile, so a later
    // Init can still subscribe.
    if (!listening && profile) {
        listening = true;
        Listen(profile->PlayerProfileUpdated, [this] { UpdateAll(); });
    }
}

// Redraws everything from the current card and the profile. It serves both a new card and a change
// in the profile, so it sets each object on or off explicitly and doesn't rely on what was shown
// before.
void CardWindowDataBehaviour::UpdateAll() {
    if (!profile) return;
    SetParams();
    PlayerCard = profile->inventory().GetCardData(binaryCard.index);
    if (cardObject) {
        if (Ref<CardViewBehaviour> view = cardObject->Get<CardViewBehaviour>()) view->Init(binaryCard);
        if (Ref<CardTextDataBehaviour> texts = cardObject->Get<CardTextDataBehaviour>()) {
            texts->SetLevel(PlayerCard.level);
            texts->SetManaCost(binaryCard.manaCost);
            texts->SetCount(PlayerCard.count, PlayerCard.CardsToUpgrade());
        }
    }
    // At the top level there is nothing to buy: no price, no button, no notes.
    const bool atTop = PlayerCard.level != 0 && Database::Levels::Instance().IsMaxLevel(PlayerCard.level);
    const bool enoughCards = PlayerCard.count >= PlayerCard.CardsToUpgrade();
    const bool affordable = profile->Stock().CanTake(CurrencyType::Soft, PlayerCard.SoftToUpgrade());
    if (CardName) CardName->SetText(Database::Locales::Get(binaryCard.title));
    if (CardRarityText) {
        CardRarityText->SetText(binaryCard.GetRarityString());
        if (const VisualContent* visuals = VisualContent::Instance()) {
            CardRarityText->color = visuals->GetRarityState(CardGlowState::Rarity, binaryCard.rarity);
        }
    }
    if (CardDescription) CardDescription->SetText(Database::Locales::Get(binaryCard.description));
    // Missing cards come before missing coins. Without enough cards the button is grey and locked
    // and its alert names the shortfall: with 7 of 10 cards the text gets the number 3. With
    // enough cards but too few coins it can't be pressed either, but the alert is empty and the
    // coin state is left to the price button.
    if (PriceButton) {
        PriceButton->SetPrice(PlayerCard.SoftToUpgrade());
        PriceButton->SetGrayMaterial(!enoughCards);
        if (PriceButton->button) {
            PriceButton->button->interactable = enoughCards && affordable;
            if (!enoughCards) {
                PriceButton->button->isLocked = true;
                PriceButton->IsNotEnoughtCoins(false);
                // The subtraction is done only in this branch, where the count is below the need,
                // so the result is above zero.
                PriceButton->button->localeAlert = Database::Locales::Get(
                    "locale:1006", static_cast<int32_t>(PlayerCard.CardsToUpgrade() - PlayerCard.count));
            } else {
                PriceButton->button->localeAlert.clear();
                PriceButton->IsNotEnoughtCoins(true);
            }
        }
    }
    if (UpgradeButtonObject) UpgradeButtonObject->SetActive(!atTop);
    if (MaxLevelObject) MaxLevelObject->SetActive(atTop);
    if (PriceButtonUpEffect) PriceButtonUpEffect->SetActive(!atTop && enoughCards);
    if (UseButtonObject) UseButtonObject->SetActive(!profile->Decks().IsCardInDeck(binaryCard.index, 0));
    if (ExpValue) ExpValue->SetText(std::to_string(PlayerCard.ExpToUpgrade()));
    // Below the top level exactly one of these three is on: cards missing, coins missing, or the
    // gains of an upgrade that can be bought. At the top level none is.
    if (NotEnaughCardsObject) NotEnaughCardsObject->SetActive(!atTop && !enoughCards);
    if (NotEnaughCoinsObject) NotEnaughCoinsObject->SetActive(!atTop && enoughCards && !affordable);
    if (UpgradeGivesObject) UpgradeGivesObject->SetActive(!atTop && enoughCards && affordable);
}

// Packs the kinds that apply into the fixed rows without gaps. The kinds are tried in enum order
// on the row at index a, and a moves on only when a kind is shown; otherwise the next kind
// relabels and reuses the same row. When the rows run out, the remaining kinds are left off.
void CardWindowDataBehaviour::SetParams() {
    // All rows are cleared first, because a card with fewer parameters would otherwise leave the
    // last rows of the card before it on screen.
    for (const Ref<HeroParamBehaviour>& row : Params) {
        if (!row) continue;
        row->SetDefaultValue();
        row->object().SetActive(false);
        row->SetAdditionalValue("");
        row->CloseInfoButtom();
    }
    // Leaves all rows hidden for a card without units, and protects the front() call below.
    if (binaryCard.entities.empty()) return;
    // A calculator apart from the member values: each SetParams call reloads the records of its
    // own calculator, while the words below rely on what values has loaded.
    CardParams params;
    const uint8_t next = static_cast<uint8_t>(PlayerCard.level + 1);
    // Level 0 asks for the player's present level, next for the level after it.
    const auto valueOf = [&](UnitParamType kind, float fallback, uint8_t level) {
        return params.SetParams(binaryCard, kind, fallback, level);
    };
    // The words read the card's own first unit, whatever card was shown before.
    GetEntityComponents(binaryCard.entities.front());
    const Database::MinionOffence offence = values.Offence;
    const Database::BinaryEntity unit = values.BinaryMinion;
    const Database::MinionMovement movement = values.Movement;
    size_t a = 0;
    float shownDamage = 0;
    for (int32_t k = 0; k < kUnitParamTypeCount && a < Params.size(); ++k) {
        const auto kind = static_cast<UnitParamType>(k);
        HeroParamBehaviour* row = Params[a].Get();
        // An unassigned row ends the whole list, since later rows are reached only through it.
        if (!row) break;
        row->UpdateParamView(kind);
        float value = 0;
        float nextValue = 0;
        bool on = false;
        switch (kind) {
            case UnitParamType::HP:
                value = valueOf(kind, 0, 0);
                nextValue = valueOf(kind, 0, next);
                on = value > 0;
                break;
            case UnitParamType::DMG:
                value = valueOf(kind, 0, 0);
                nextValue = valueOf(kind, 0, next);
                // A unit without plain damage shows splash damage in this row, or else piercing
                // damage, and the label follows the kind. For DMG 0 and Splash 30 the row reads 30
                // as splash, with 0 passed as the next value.
                if (value == 0) {
                    value = valueOf(UnitParamType::Splash, 0, 0);
                    row->UpdateParamView(UnitParamType::Splash);
                    nextValue = 0;
                    if (value == 0) {
                        value = valueOf(UnitParamType::Piercing_DMG, 0, 0);
                        row->UpdateParamView(UnitParamType::Piercing_DMG);
                    }
                }
                // Kept for the DPS step, which comes right after DMG in the enum; changing that
                // order would leave it at 0.
                shownDamage = value;
                // The threshold is 1, not 0, so a damage of exactly 1 leaves the row hidden.
                on = value > 1;
                break;
            case UnitParamType::DPS:
                value = valueOf(kind, 0, 0);
                nextValue = valueOf(kind, 0, next);
                // First asks for the unit's own DPS with no damage to fall back on; if that gives
                // 0, asks again with the damage shown in the row above.
                if (value == 0) {
                    value = valueOf(kind, shownDamage, 0);
                    nextValue = valueOf(kind, shownDamage, next);
                }
                on = value > 1;
                break;
            case UnitParamType::AttackType: {
                const std::string word = GetAttackTypePrefix(offence.type);
                row->SetAdditionalValue(word);
                // A melee unit gets its word without a number; the others show their attack radius
                // beside it.
                row->SetStringValue(offence.type == Database::AttackType::Mellee
                                        ? std::string()
                                        : fmt::format("{}", TarvexHelpers::GetNiceValue(offence.radius, 1)));
                on = !word.empty();
                break;
            }
            case UnitParamType::AttackSpeed:
                value = valueOf(kind, 0, 0);
                nextValue = valueOf(kind, 0, next);
                // The word is chosen from the same number that the row shows, and is left out when
                // there is no attack.
                if (value > 0) row->SetAdditionalValue(GetAttackSpeedPrefix(value));
                on = value > 0;
                break;
            case UnitParamType::Targets:
                // Taken straight from the loaded offence record and independent of the level, so
                // there is no next value.
                value = static_cast<float>(offence.target);
                on = value > 0;
                break;
            case UnitParamType::Quantity:
                value = valueOf(kind, 0, 0);
                // A card that brings a single unit gets no quantity row.
                on = value > 1;
                break;
            case UnitParamType::Movement: {
                const Database::MinionLayerType layer = unit.type;
                // Passing true gives buildings a word of their own here, so this row is on for all
                // layers.
                row->SetStringValue(UnitWords::MovementText(layer, movement.speed, true));
                on = true;
                break;
            }
            case UnitParamType::Knockback:
            case UnitParamType::Life_Time:
                value = valueOf(kind, 0, 0);
                on = value > 0;
                break;
            case UnitParamType::Sturm_Damage:
                value = valueOf(kind, 0, 0);
                // The next level is worked out only for a unit that has this damage at all.
                nextValue = value > 0 ? valueOf(kind, 0, next) : 0;
                on = value > 0;
                break;
            case UnitParamType::Summon:
                value = valueOf(kind, 0, 0);
                // For this kind the number is a unit id, not an amount. It is stored so that
                // GetSummon can hand it out.
                summonId = static_cast<int32_t>(value);
                on = value > 0;
                break;
            // AreaDamage, Splash, DPS_splash and Piercing_DMG have no row of their own and leave
            // the current row free for the next kind. Splash and piercing damage appear in the
            // damage row instead.
            default: break;
        }
        row->object().SetActive(on);
        // AttackType and Movement have written their own text into the row, so no number is set
        // for them.
        if (kind != UnitParamType::AttackType && kind != UnitParamType::Movement && value > 0) {
            row->SetValue(value, true, nextValue);
        }
        // Moves on only after a shown kind: if Knockback is off and Sturm_Damage is on, the second
        // takes the very row the first was tried on.
        if (on) ++a;
    }
}

// ---- CardWindowBehaviour ----

void CardWindowBehaviour::Describe(Schema<CardWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &CardWindowBehaviour::WindowAnimator);
    s.Field("CardWindowData", &CardWindowBehaviour::CardWindowData);
    s.Operation("UseClick", &CardWindowBehaviour::UseClick);
    s.Operation("UpgradeClick", &CardWindowBehaviour::UpgradeClick);
    s.Operation("MissClick", &CardWindowBehaviour::MissClick);
    s.Operation("CloseWindow", &CardWindowBehaviour::CloseWindow);
}

void CardWindowBehaviour::Init(std::function<void()> callback) {
    profile = Mirror();
    if (callback) callback();
    if (profile) Listen(profile->PlayerProfileUpdated, [this] { UpdateAll(); });
}

// Null when the parent is some other window or none, so each user of it checks.
DecksWindowBehaviour* CardWindowBehaviour::Editor() const { return dynamic_cast<DecksWindowBehaviour*>(parent.Get()); }

// Looks the tile up anew by card id on each call, so no reference to a tile is kept between calls.
DeckCardBehaviour* CardWindowBehaviour::ClickedCard() const {
    DecksWindowBehaviour* editor = Editor();
    return editor ? editor->TileOf(currentBinaryCard.index) : nullptr;
}

// Gives 0, the same as for a card not owned, when there is no profile.
uint8_t CardWindowBehaviour::ClickedCardLevel() const {
    return profile ? profile->inventory().GetCardData(currentBinaryCard.index).level : 0;
}

// Touches just the card's tile in the deck editor; the contents of this window are redrawn by the
// data behaviour's own subscription.
void CardWindowBehaviour::UpdateAll() {
    DeckCardBehaviour* tile = ClickedCard();
    if (tile && tile->cardView) tile->cardView->SetLabelNew(true);
}

void CardWindowBehaviour::SelfOpen() {
    DecksWindowBehaviour* editor = Editor();
    const Database::BinaryCard* clicked = editor ? Database::Cards::Instance().Find(editor->ClickedCardId()) : nullptr;
    if (clicked && CardWindowData) {
        // The same card as last time needs just a redraw, which picks up changes in the profile;
        // another card goes through Init, which replaces the data behaviour's copy.
        if (clicked->index == currentBinaryCard.index) {
            CardWindowData->UpdateAll();
        } else {
            currentBinaryCard = *clicked;
            CardWindowData->Init(currentBinaryCard);
        }
    }
    object().SetActive(true);
    if (WindowAnimator) WindowAnimator->Play("Open");
}

void CardWindowBehaviour::SelfClose() {
    // Its end calls ClosedAnimationFinish; without an animator the window just goes.
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        object().SetActive(false);
    }
}

bool CardWindowBehaviour::IsInDeck() const {
    return profile && profile->Decks().IsCardInDeck(currentBinaryCard.index, 0);
}

void CardWindowBehaviour::UseClick() {
    DecksWindowBehaviour* editor = Editor();
    if (editor && profile) {
        // A full deck has no free place, so the tile itself goes to the editor's CardChoose;
        // otherwise the card id is enough for CardToEmpty.
        if (profile->Decks().IsFullDeck()) {
            if (DeckCardBehaviour* tile = ClickedCard()) editor->CardChoose(*tile);
        } else {
            editor->CardToEmpty(currentBinaryCard.index);
        }
    }
    // Comes last, because closing makes the editor forget the clicked card.
    CloseWindow();
}

// Doesn't send the upgrade itself: opening the upgrade window does that. The level is read fresh
// from the profile, and a card that isn't owned or is at the top level goes no further.
void CardWindowBehaviour::UpgradeClick() {
    if (!profile) return;
    const ClientCardData card = profile->inventory().GetCardData(currentBinaryCard.index);
    if (card.level == 0 || Database::Levels::Instance().IsMaxLevel(card.level)) return;
    // The held experience must be set before the upgrade window opens, since opening sends the
    // upgrade and may change the account. The amount comes from the card at its old level.
    if (UpPanelBehaviour* panel = UpPanelBehaviour::OfWindowManager()) {
        if (AccountBehaviour* account = panel->PublicAccount())
            account->SetHoldValueForParticlesCame(card.ExpToUpgrade());
    }
    if (DecksWindowBehaviour* editor = Editor()) editor->WindowUpgradeCardOpen();
    SoftTutorialEvents::CardUpgradeClicked.Invoke();
}

void CardWindowBehaviour::CloseWindow() {
    // Clears the editor's clicked card and drag choice before the pop-up goes, so the editor isn't
    // left pointing at a card whose window is closed.
    if (DecksWindowBehaviour* editor = Editor()) {
        editor->ForgetClickedCard();
        editor->ChosenCardForDragReset();
    }
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

// ---- CardMiniWindowBehaviour ----

void CardMiniWindowBehaviour::Describe(Schema<CardMiniWindowBehaviour>& s) {
    DescribeWindow(s);
    s.Field("WindowAnimator", &CardMiniWindowBehaviour::WindowAnimator);
    s.Field("rowTemplate", &CardMiniWindowBehaviour::rowTemplate);
    s.Field("parentContainer", &CardMiniWindowBehaviour::parentContainer);
    s.Field("popUpConteiner", &CardMiniWindowBehaviour::popUpConteiner);
    s.Field("title", &CardMiniWindowBehaviour::title);
    s.Operation("MissClick", &CardMiniWindowBehaviour::MissClick);
}

void CardMiniWindowBehaviour::Init(std::function<void()> callback) {
    // Starts with a fresh calculator, so no records of an earlier unit remain in it.
    cardParams = {};
    if (callback) callback();
}

void CardMiniWindowBehaviour::SelfOpen() {
    // A missing key gives an empty string, which the parsing below turns into 0.
    const auto setting = [&](const char* key) {
        const auto found = settings.find(key);
        return found == settings.end() ? std::string() : found->second;
    };
    if (popUpConteiner) {
        float y = 0;
        // std::stof throws on text that isn't a number and on one out of range; in both cases the
        // window still opens, with a touch height of 0.
        try {
            y = std::stof(setting("y"));
        } catch (const std::exception&) {
            y = 0;
        }
        PlaceAt(y);
    }
    // A number outside the range becomes 0 and isn't clamped or wrapped: a level of "300" gives 0,
    // where a bare cast to uint8_t would give 44. Text that isn't a number gives 0 as well, so the
    // casts below don't lose digits.
    const auto number = [](const std::string& text, int64_t max) -> int64_t {
        try {
            const long long parsed = std::stoll(text);
            return parsed < 0 || parsed > max ? 0 : parsed;
        } catch (const std::exception&) {
            return 0;
        }
    };
    // Used exactly as given: for an entity, level 0 isn't replaced by the player's level.
    level = static_cast<uint8_t>(number(setting("level"), 255));
    indexUnit = static_cast<int32_t>(number(setting("index"), 65535));
    // The key is built from the unit's id, so unit 7 takes its title from "entities:7:title".
    if (title) title->SetText(Database::Locales::Get(fmt::format("entities:{}:title", indexUnit)));
    object().SetActive(true);
    if (WindowAnimator) WindowAnimator->Play("Open");
    SetParams();
}

// Turns the touch height into an offset from the window's centre and keeps the whole pop-up
// inside. With scale 2, a touch at 1200, a window 1000 high and a pop-up 300 high, the result is
// 600 - 500 - 85 = 15. A touch at 100 gives -535, which is held at -350. The caller makes sure
// popUpConteiner is set.
void CardMiniWindowBehaviour::PlaceAt(float screenY) {
    RectTransform* rect = popUpConteiner->rect();
    const RectTransform* window = transform().rect();
    const Ref<Canvas> canvas = object().GetInParents<Canvas>();
    if (!rect || !window || !canvas) return;
    // The touch's height in the window's units, from its centre; the pop-up stays on the screen.
    const UiSystem* ui = UiSystem::Of(runtime());
    const Vec2 screen = ui && ui->input() ? ui->input()->screenSize() : Vec2(0);
    const float scale = canvas->SortingRoot().ScaleFactor(screen);
    const float height = window->size().y;
    // A scale of 0 is treated as a touch at the bottom edge, which avoids a division by zero.
    const float local = (scale > 0 ? screenY / scale : 0) - height / 2 - kPopUpDrop;
    const float half = rect->size().y / 2;
    // std::clamp needs its lower bound at or below the upper one, so the pop-up must not be taller
    // than the window.
    rect->anchoredPosition.y = std::clamp(local, -height / 2 + half, height / 2 - half);
}

// Makes one row from the template and labels it. The background alternates here, per row made, so
// the stripes stay regular however many kinds are skipped; the first row has none. Null when the
// template yields no HeroParamBehaviour.
HeroParamBehaviour* CardMiniWindowBehaviour::AddRow(UnitParamType kind) {
    Ref<Object> made =
        runtime().templates().Instantiate(rowTemplate, parentContainer ? &parentContainer->object() : nullptr);
    HeroParamBehaviour* row = made ? made->GetInChildren<HeroParamBehaviour>().Get() : nullptr;
    if (!row) return nullptr;
    row->UpdateParamView(kind);
    row->ShowBack(withBack);
    withBack = !withBack;
    return row;
}

// Builds the list from nothing, one row per value present, so an absent value costs no row and
// none has to be hidden. It only adds rows, and therefore counts on SelfClose having removed the
// earlier ones.
void CardMiniWindowBehaviour::SetParams() {
    withBack = false;
    const auto unit = static_cast<uint16_t>(indexUnit);
    // Zero and below make no row at all. There is no next level in this window, so 0 is passed for
    // it.
    const auto numberRow = [&](UnitParamType kind, float value) {
        if (value <= 0) return;
        if (HeroParamBehaviour* row = AddRow(kind)) row->SetValue(value, false, 0);
    };
    const auto textRow = [&](UnitParamType kind, const std::string& text) {
        if (text.empty()) return;
        if (HeroParamBehaviour* row = AddRow(kind)) row->SetStringValue(text);
    };
    // Lives outside the loop because the DPS step needs what the DMG step found just before it.
    float damage = 0;
    for (int32_t k = 0; k < kUnitParamTypeCount; ++k) {
        const auto kind = static_cast<UnitParamType>(k);
        switch (kind) {
            case UnitParamType::HP:
            case UnitParamType::AttackSpeed:
            case UnitParamType::Targets: numberRow(kind, cardParams.SetEntetyParams(unit, kind, level, 0)); break;
            case UnitParamType::DMG: {
                // The same order of fallbacks as in the card window: plain, splash, piercing. The
                // kind assigned inside the call labels the row, so a unit with only splash damage
                // gets a splash row.
                UnitParamType shown = UnitParamType::DMG;
                damage = cardParams.SetEntetyParams(unit, shown, level, 0);
                if (damage == 0) damage = cardParams.SetEntetyParams(unit, shown = UnitParamType::Splash, level, 0);
                if (damage == 0) {
                    damage = cardParams.SetEntetyParams(unit, shown = UnitParamType::Piercing_DMG, level, 0);
                }
                numberRow(shown, damage);
                break;
            }
            case UnitParamType::DPS:
                // The damage stands in when the unit has no DPS of its own; a unit without damage
                // of any kind gets no DPS row.
                if (damage > 0) numberRow(kind, cardParams.SetEntetyParams(unit, kind, level, damage));
                break;
            case UnitParamType::AttackType:
                // Loads this unit's records first, so the word comes from its own offence record.
                cardParams.GetEntityComponents(unit);
                textRow(kind, CardParams::GetAttackTypePrefix(cardParams.Offence.type));
                break;
            // For a building the text is empty, and textRow then makes no row.
            case UnitParamType::Movement: textRow(kind, cardParams.GetMovement(unit)); break;
            default: break;
        }
    }
    if (!parentContainer) return;
    // Staggers the rows: each child is shifted 2 units further than the one before, so the third,
    // with k = 2, gets -4 and 4. The counter also moves on for a child without a layout group, so
    // it follows the position in the container.
    int32_t k = 0;
    for (const auto& child : parentContainer->object().children()) {
        if (Ref<VerticalLayoutGroup> group = child->Get<VerticalLayoutGroup>()) {
            group->padding.x = static_cast<float>(-2 * k);
            group->padding.y = static_cast<float>(2 * k);
        }
        ++k;
    }
}

void CardMiniWindowBehaviour::SelfClose() {
    if (parentContainer) {
        // The rows go as soon as closing starts, before the closing animation ends, because the
        // next opening adds its rows to whatever is in the container.
        for (const auto& child : parentContainer->object().children()) Destroy(*child);
    }
    if (WindowAnimator && object().activeInHierarchy()) {
        WindowAnimator->Play("Close");
    } else {
        object().SetActive(false);
    }
}

void CardMiniWindowBehaviour::MissClick() {
    if (const Ref<WindowManager> manager = WindowManager::Instance()) manager->ClosePopUp();
}

}  // namespace Tarvex::Client
