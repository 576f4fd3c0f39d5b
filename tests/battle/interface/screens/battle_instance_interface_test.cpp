/*
 * Checks the root of the battle interface against a battle whose status, timer and additional-time
 * flag the tests write themselves. The interface is not told about a change: it picks it up from
 * the battle component while time runs, so every change is followed by a short run. The tests
 * cover the time to start, the names, the effects that play once a battle, and the ready button
 * with the message it posts.
 */
#include <gmock/gmock.h>

#include "battle/interface/screens/battle_instance_interface.h"
#include "client/audio/sound_source.h"
#include "engine/scene/object.h"
#include "tests/battle/interface/screens/screens_fixture.h"

namespace Tarvex::Testing {
namespace {

using Client::BattleInstanceInterface;
using Database::BattleInstanceStatus;

/// The shipped battle canvas around its interface root.
class BattleInstanceInterfaceTest : public ScreensFixture {
protected:
    BattleInstanceInterfaceTest() {
        // The canvas has to be built first, since the root is then fetched through its static
        // instance.
        Build("battle/screens/canvas");
        root = BattleInstanceInterface::Instance().Get();
    }
    // A test must have stored the battle from AddBattle in `entity` before it calls this. All
    // three values are written on each call, so an argument left out returns to its default:
    // Status(Dispose) also ends the additional time.
    void Status(BattleInstanceStatus status, int32_t timer = 1000, bool additional = false) {
        Database::BattleInstance& battle = world->Get<Database::BattleInstance>(entity);
        battle.status = status;
        battle.timer = timer;
        battle.isAdditionalTime = additional;
        Run(0.05f);
    }

    BattleInstanceInterface* root = nullptr;
    Engine::Entity entity;
};

TEST_F(BattleInstanceInterfaceTest, TheTimeToStartIsTheTimerOnlyWhileTheBattleWaits) {
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TimeToStart(), 0) << "no battle";
    entity = AddBattle();
    Status(BattleInstanceStatus::Waiting, 1500);
    EXPECT_EQ(root->TimeToStart(), 1500);
    // The timer keeps its value of 1500 here, so the 0 below comes from the status alone.
    Status(BattleInstanceStatus::Prepare, 1500);
    EXPECT_EQ(root->TimeToStart(), 0);
}

TEST_F(BattleInstanceInterfaceTest, NamesShowAsTheLocaleTableGivesThemWithoutMarkup) {
    // The flag picks the side: true writes the player's name, false the enemy's.
    root->SetNames("locale:1174", true);
    root->SetNames("<i>locale:999999</i>", false);
    EXPECT_EQ(root->PlayerName->text, "Victory");
    EXPECT_EQ(root->EnemyName->text, "<i>locale:999999</i>") << "a key the table lacks shows as itself";
    EXPECT_FALSE(root->EnemyName->richText);
}

TEST_F(BattleInstanceInterfaceTest, TheFrameAndTheEndSoundPlayOnceABattleAndAgainAfterAReset) {
    entity = AddBattle();
    Status(BattleInstanceStatus::Prepare);
    EXPECT_EQ(root->PrepareText->text, "1000");
    EXPECT_GT(root->UpPanelRect->transform().rect()->anchoredPosition.y, root->UpPanelRectStartPos().y + 300)
        << "the top panel waits above its place until the opening brings it in";
    // Playing with the additional time set is what brings up the frame. The text now also names
    // the status after the timer.
    Status(BattleInstanceStatus::Playing, 900, true);
    EXPECT_EQ(root->PrepareText->text, "900   Playing");
    EXPECT_TRUE(root->screenFrame->activeSelf());
    Status(BattleInstanceStatus::Dispose);
    EXPECT_TRUE(root->endBattleSource->object().activeSelf());
    EXPECT_TRUE(root->zoomStarted());
    // The reset puts the panel back in its place and also clears the memory of what has already
    // played. Without that the frame would not show again in the next battle.
    root->ResetBattleInterface();
    EXPECT_FALSE(root->screenFrame->activeSelf());
    EXPECT_FALSE(root->endBattleSource->object().activeSelf());
    EXPECT_FALSE(root->zoomStarted());
    EXPECT_EQ(Vec3(root->UpPanelRect->transform().rect()->anchoredPosition, 0), root->UpPanelRectStartPos());
    Status(BattleInstanceStatus::Playing, 800, true);
    EXPECT_TRUE(root->screenFrame->activeSelf()) << "a next battle's additional time shows the frame again";
}

TEST_F(BattleInstanceInterfaceTest, TheReadyButtonSlidesOutAndSendsReadyToBattle) {
    root->SetReadyButtonVisible(true);
    EXPECT_TRUE(root->FightButton->activeSelf());
    // The slide takes time, so the position is read after a second. On the way out the button is
    // switched off only once it has left, hence the second wait.
    Run(1);
    EXPECT_EQ(root->FightButton->transform().rect()->anchoredPosition.x, BattleInstanceInterface::kFightShownX);
    root->OnReadyButtonClick();
    Run(1);
    EXPECT_FALSE(root->FightButton->activeSelf());
    std::vector<std::vector<uint8_t>> sent;
    for (const auto each : world->With<Database::NetworkMessageRaw>().Entities()) {
        const auto& raw = world->Get<Database::NetworkMessageRaw>(each);
        sent.emplace_back(raw.content.begin(), raw.content.begin() + raw.size);
    }
    // The message is a single byte. All raw messages in the world are searched, whoever they are
    // addressed to.
    EXPECT_THAT(sent, testing::Contains(std::vector<uint8_t>{6}));
}

}  // namespace
}  // namespace Tarvex::Testing
