/*
 * Drives the count bar of a tile. Counts go in through SetSlider to the bar component, whose
 * events come back to hide the static light or to put the rarity's fill back. SetRarity and
 * SetCanUpdate switch the same fill objects, so the later call decides what is seen: the rarity
 * goes first and the upgrade state after it. The arrow's looping tween is held in `sequence`, so
 * that it can be stopped and is not started twice.
 */
#include "widgets/card_progress_bar.h"

#include "engine/scene/object.h"

namespace Tarvex::Client {

void CardProgressBarBehaviour::Describe(Engine::Schema<CardProgressBarBehaviour>& s) {
    s.Field("ProgressValue", &CardProgressBarBehaviour::ProgressValue);
    s.Field("CountText", &CardProgressBarBehaviour::CountText);
    s.Field("LevelText", &CardProgressBarBehaviour::LevelText);
    s.Field("fillers", &CardProgressBarBehaviour::fillers);
    s.Field("upgradeFiller", &CardProgressBarBehaviour::upgradeFiller);
    s.Field("levelImages", &CardProgressBarBehaviour::levelImages);
    s.Field("Arrow", &CardProgressBarBehaviour::Arrow);
    s.Field("UpArrowImage", &CardProgressBarBehaviour::UpArrowImage);
    s.Field("SlideLighter", &CardProgressBarBehaviour::SlideLighter);
    s.Field("StaticLighter", &CardProgressBarBehaviour::StaticLighter);
}

void CardProgressBarBehaviour::Awake() {
    if (!ProgressValue) return;
    Listen(ProgressValue->FillSettled, [this](uint32_t value, uint32_t maximum) {
        HideStaticLighter();
        SetSlider(value, maximum);
    });
    Listen(ProgressValue->BelowMaximum, [this] { UpgateProgressBarSlider(); });
}

// An index past the end matches nothing and hides every look; SetCanUpdate relies on this to clear
// the rarity fills.
void CardProgressBarBehaviour::ShowOnly(const std::vector<Engine::Ref<Engine::Object>>& looks, size_t shown) {
    for (size_t i = 0; i < looks.size(); ++i) {
        if (looks[i]) looks[i]->SetActive(i == shown);
    }
}

void CardProgressBarBehaviour::SetRarity(CardRarity rarity) {
    const auto look = static_cast<size_t>(rarity);
    // A rarity above Legendary is dropped whole: the stored rarity and the shown looks stay as
    // they were.
    if (look > static_cast<size_t>(CardRarity::Legendary)) return;
    _rarity = rarity;
    ShowOnly(fillers, look);
    if (upgradeFiller) upgradeFiller->SetActive(false);
    ShowOnly(levelImages, look);
}

void CardProgressBarBehaviour::SetCanUpdate(std::optional<bool> can_update, bool enoughMoney) {
    // No value leaves everything as it is. False turns the arrow and the light off but does not
    // touch the fill, which SetRarity brings back.
    if (!can_update) return;
    const bool can = *can_update;
    if (UpArrowImage) UpArrowImage->SetActive(can);
    if (SlideLighter) SlideLighter->SetActive(can);
    ArrowJumping(can && enoughMoney);
    if (can && upgradeFiller) {
        ShowOnly(fillers, fillers.size());
        upgradeFiller->SetActive(true);
    }
}

void CardProgressBarBehaviour::SetSlider(uint32_t have, uint32_t need) {
    if (ProgressValue) ProgressValue->Set(have, true, need);
}

void CardProgressBarBehaviour::SetLevel(uint32_t level) {
    if (LevelText) LevelText->SetText(std::to_string(level));
}

void CardProgressBarBehaviour::HideStaticLighter() {
    if (StaticLighter) StaticLighter->SetActive(false);
}

void CardProgressBarBehaviour::ArrowJumping(bool runOrStop) {
    if (!runOrStop) {
        sequence.Kill();
        sequence = Engine::Tween();
        // The loop can be killed in mid-jump, so the arrow is put back at its rest height.
        if (arrowRest_ && Arrow && Arrow->rect()) Arrow->rect()->anchoredPosition.y = *arrowRest_;
        return;
    }
    if (sequence.IsActive() || !Arrow || !Arrow->rect()) return;
    // The jump lifts the arrow a little on its canvas and brings it back, where the layout places it by its
    // anchored position: a punch by its world position would throw it off the screen.
    if (!arrowRest_) arrowRest_ = Arrow->rect()->anchoredPosition.y;
    // The rest height is read once, before the first jump; a later reading could take a lifted
    // arrow for a resting one.
    const float rest = *arrowRest_;
    Arrow->rect()->anchoredPosition.y = rest;
    Engine::Sequence jump(runtime());
    // With a rest of 10 the arrow rises to 17.5 in 0.2 s and returns to 10 in 0.2 s, before the
    // punch of its scale.
    jump.Append(Engine::Tween::AnchoredY(*Arrow, rest + kArrowJumpHeight, kArrowJumpSeconds / 2));
    jump.Append(Engine::Tween::AnchoredY(*Arrow, rest, kArrowJumpSeconds / 2));
    jump.Append(Engine::Tween::PunchScale(*Arrow, Vec3(kArrowJumpScale), kArrowJumpSeconds, 1, 1));
    jump.Loops(-1).Ease(Engine::Ease::InQuad);
    sequence = jump;
}

}  // namespace Tarvex::Client
