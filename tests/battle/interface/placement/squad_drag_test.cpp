/*
 * Drives squads through whole drags with simulated touches and checks what they post to the game
 * server and the observer. A test adds squads, links them, runs a frame so that they find their
 * units, and then drags, waits and decodes the posted bytes. Taking messages also removes them, so
 * every take covers only what was posted since the one before, and some takes are there just to
 * drop earlier messages. The waits are chosen around the rest time after a drop, which decides
 * when a move is sent.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <limits>

#include "battle/interface/placement/battle_deck_behaviour.h"
#include "tests/battle/interface/placement/placement_fixture.h"

namespace Tarvex::Client {
namespace {

constexpr uint16_t kCard = 3;  // two units standing at random, cost 2
constexpr uint16_t kOtherCard = 2;

// Copies the bytes instead of casting the pointer, because the floats sit at unaligned offsets
// such as 3 and 7. The caller must have checked that four bytes follow `at`; both decoders do so
// by their length test.
float FloatAt(const std::vector<uint8_t>& bytes, size_t at) {
    float value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

/// Message 28: the card, the move and the hand slot.
struct Move {
    uint16_t card;
    // A step on the ground plane: x is the field's x and y is the field's z. A drag from (-8, 0,
    // 0) to (-6, 0, 1) gives (2, 1).
    Vec2 delta;
    uint8_t slot;
};

std::vector<Move> Moves(const std::vector<std::vector<uint8_t>>& messages) {
    std::vector<Move> moves;
    for (const auto& bytes : messages) {
        // The length is tested first, so an empty or short message is skipped before a byte of it
        // is read. In the 12 bytes, 0 is the message number (0x1C is 28), 1 and 2 the card with
        // the low byte first, 3 to 6 and 7 to 10 the two floats, and 11 the slot.
        if (bytes.size() != 12 || bytes[0] != 0x1C) continue;
        moves.push_back(
            {static_cast<uint16_t>(bytes[1] | bytes[2] << 8), {FloatAt(bytes, 3), FloatAt(bytes, 7)}, bytes[11]});
    }
    return moves;
}

/// Observer 62 {0, 2}: the slot and its start position.
std::vector<std::pair<uint8_t, Vec2>> StartPositions(const std::vector<std::vector<uint8_t>>& messages) {
    std::vector<std::pair<uint8_t, Vec2>> saved;
    for (const auto& bytes : messages) {
        // These messages are 12 bytes long too, so the first three bytes tell them apart. The slot
        // comes before the floats here, which moves them to offsets 4 and 8.
        if (bytes.size() != 12 || bytes[0] != 0x3E || bytes[1] != 0 || bytes[2] != 2) continue;
        saved.emplace_back(bytes[3], Vec2(FloatAt(bytes, 4), FloatAt(bytes, 8)));
    }
    return saved;
}

class SquadDragTest : public PlacementFixture {};

TEST_F(SquadDragTest, ADroppedSquadSendsItsMoveFromThePositionLastSentOnceItHasRested) {
    BattleCardMinionsDragBehaviour& squad = AddSquad(2, kCard, {-8, 0});
    LinkSquads();
    Frame();
    ASSERT_TRUE(squad.FoundMinions());
    EXPECT_EQ(BattleDeckBehaviour::totalUsedMana(), Cost(kCard)) << "a squad that starts on the field counts";

    Drag({-8, 0, 0}, {-6, 0, 1});
    EXPECT_THAT(TakeGameMessages(), testing::ElementsAre(std::vector<uint8_t>{0x11})) << "the drop's tutorial tap";
    EXPECT_TRUE(TakeObserverMessages().empty()) << "nothing before the squad has rested 0.3 s";
    // Just past the 0.3 s rest, so the waiting move goes out once, with its start position for the
    // observer beside it.
    Seconds(0.35f);
    const auto moves = Moves(TakeGameMessages());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].card, kCard);
    EXPECT_EQ(moves[0].slot, 2);
    EXPECT_NEAR(moves[0].delta.x, 2, 1e-3f);
    EXPECT_NEAR(moves[0].delta.y, 1, 1e-3f);
    const auto saved = StartPositions(TakeObserverMessages());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(saved[0].second.x, -6, 1e-3f);
    EXPECT_NEAR(saved[0].second.y, 1, 1e-3f);

    // Past the centre line the squad stays on the own half, and the move counts from the last position sent.
    Drag({-6, 0, 1}, {-2, 0, 1});
    // The drop at x -2 is held back to x -3.25. Counted from the -6 sent before, the move is -3.25
    // + 6 = 2.75, not the 4 the pointer travelled.
    Seconds(0.35f);
    const auto clamped = Moves(TakeGameMessages());
    ASSERT_EQ(clamped.size(), 1u);
    EXPECT_NEAR(clamped[0].delta.x, 2.75f, 1e-3f);
    EXPECT_NEAR(squad.TargetPos().x, -3.25f, 1e-5f);
}

TEST_F(SquadDragTest, ADropPushesANeighbourOneSpacingAwayAndItReturnsOnceItsSpotIsFree) {
    // The squads start 3 apart, more than the spacing of 2.5, so neither pushes the other before
    // the drag.
    BattleCardMinionsDragBehaviour& mover = AddSquad(0, kCard, {-9, 0});
    BattleCardMinionsDragBehaviour& other = AddSquad(1, kOtherCard, {-6, 0});
    LinkSquads();
    Frame();
    TakeGameMessages();

    // The drop leaves 1 between the squads, so the neighbour is pushed along +x to -7 + 2.5 =
    // -4.5, a move of 1.5 from -6.
    Drag({-9, 0, 0}, {-7, 0, 0});
    EXPECT_NEAR(other.TargetPos().x, -4.5f, 1e-3f) << "2.5 from the dropped squad";
    // Shorter than the 0.3 s the dropped squad has to rest, so the only move posted by now is the
    // neighbour's.
    Seconds(0.25f);
    auto moves = Moves(TakeGameMessages());
    ASSERT_EQ(moves.size(), 1u) << "the pushed squad sends when its move ends";
    EXPECT_EQ(moves[0].slot, 1);
    EXPECT_NEAR(moves[0].delta.x, 1.5f, 1e-3f);

    // The new place is about 5.3 from (-6, 0), well beyond the spacing, so the neighbour's own
    // spot is free again.
    Drag({-7, 0, 0}, {-9.5f, 0, 4});
    Seconds(0.5f);
    EXPECT_NEAR(other.TargetPos().x, -6, 1e-3f) << "back where the player put it";
    moves = Moves(TakeGameMessages());
    // By now the dragged squad may have sent its own moves as well, so the neighbour's is looked
    // up by slot. It leads from -4.5 back to -6, which is -1.5.
    const auto back = std::ranges::find_if(moves, [](const Move& move) { return move.slot == 1; });
    ASSERT_NE(back, moves.end());
    EXPECT_NEAR(back->delta.x, -1.5f, 1e-3f);
    EXPECT_FALSE(mover.IsDrag());
}

TEST_F(SquadDragTest, WithdrawalKeepsTheLastPositionAndTheEndOfPreparationSendsWhatWaits) {
    BattleCardMinionsDragBehaviour& squad = AddSquad(4, kCard, {-8, 2});
    LinkSquads();
    Frame();
    TakeGameMessages();

    // Withdrawing tells both receivers: the observer gets a start position whose x is the lowest
    // float, the mark for a squad in the row, and the game server gets a two-byte message with the
    // slot.
    squad.SendMinionNotOnFieldPosition();
    const auto saved = StartPositions(TakeObserverMessages());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].second.x, std::numeric_limits<float>::lowest());
    EXPECT_THAT(TakeGameMessages(), testing::ElementsAre(std::vector<uint8_t>{0x1D, 4}));
    EXPECT_EQ(squad.LastSendPos(), Vec2(-8, 2)) << "a later placement is sent from here";

    // A drop in the last moments of the preparation is still sent, and then the squad takes no touch.
    Drag({-8, 0, 2}, {-7, 0, 2});
    TakeGameMessages();
    // Called straight after the drop, before the rest time has run out. It sends the waiting move
    // at once and clears the timer, so the same move is not due a second time. Locking comes after
    // it.
    squad.SendPendingPosition();
    squad.LockInput();
    const auto moves = Moves(TakeGameMessages());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_NEAR(moves[0].delta.x, 1, 1e-3f);
    EXPECT_EQ(squad.TimeToSendPosition(), 0);
    Drag({-7, 0, 2}, {-5, 0, 2});
    EXPECT_FALSE(squad.IsDrag());
    EXPECT_NEAR(squad.TargetPos().x, -7, 1e-3f) << "no drag after the preparation";
}

TEST_F(SquadDragTest, ASquadDraggedFromTheRowShowsTheSharedTitleOnlyWhileItShowsItself) {
    auto& title = scene.CreateObject("Title").Add<BattleCardTitleBehaviour>();
    title.Hide();
    // The lowest float as x starts the squad in the row instead of at a point on the field.
    BattleCardMinionsDragBehaviour& squad =
        AddSquad(2, kCard, {std::numeric_limits<float>::lowest(), 0}, Engine::Ref<BattleCardTitleBehaviour>(title));
    LinkSquads();
    Frames(2);
    ASSERT_TRUE(squad.IsHidden()) << "it starts in the row";

    // The hand card starts the drag over the row: the card shows, not the squad or its title.
    squad.MoveUnderMouse();
    // Starting the drag does not reveal anything by itself. The title follows the squad's own Hide
    // and Unhide, so it stays hidden until the squad is shown.
    squad.StartDrag();
    EXPECT_TRUE(title.IsHidden());
    squad.Unhide();
    EXPECT_FALSE(title.IsHidden()) << "over the field";
    squad.Hide();
    EXPECT_TRUE(title.IsHidden()) << "back over the row";
}

TEST_F(SquadDragTest, UnitsThatArriveWhileTheCardIsOutOfTheRowLeaveTheSquadOnTheField) {
    BattleCardMinionsDragBehaviour& squad = AddSquad(2, kCard, {std::numeric_limits<float>::lowest(), 0});
    LinkSquads();
    // The game server's units are not there yet.
    std::vector<Engine::Object*> units;
    // The objects are collected while they are still active, and the pointers are kept so that the
    // very same units can be switched on later in the drag.
    for (const auto& unit : pooler->Minions->object().GetAllInChildren<ProbeUnit>()) units.push_back(&unit->object());
    for (Engine::Object* unit : units) unit->SetActive(false);
    Frame();
    ASSERT_FALSE(squad.FoundMinions());

    // The hand card takes the squad out of the row and over the field, where its units arrive.
    input.PushTouch(Engine::InputEvent::Kind::TouchDown, 1, Screen({-6, 0, 1}));
    Frame();
    squad.MoveUnderMouse();
    squad.StartDrag();
    Frame();
    for (Engine::Object* unit : units) unit->SetActive(true);
    Frame();
    ASSERT_TRUE(squad.FoundMinions());
    EXPECT_FALSE(squad.IsHidden()) << "it is being dragged";
    input.PushTouch(Engine::InputEvent::Kind::TouchUp, 1, Screen({-6, 0, 1}));
    Frames(2);
    TakeGameMessages();
    Seconds(0.35f);
    const auto moves = Moves(TakeGameMessages());
    ASSERT_EQ(moves.size(), 1u) << "the placement is sent";
    // The squad has no field position to count from, and its start x is not used in the
    // subtraction. A move of 24 that ends at x -6 counts from x -30.
    EXPECT_NEAR(moves[0].delta.x, 24, 1e-3f);
    EXPECT_FALSE(squad.IsHidden());
}

}  // namespace
}  // namespace Tarvex::Client
