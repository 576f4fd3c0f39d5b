/*
 * Checks when a card's "new" label shows. The label first runs without any profile mirror; then
 * one owned card is marked as seen and another as new, the mirror is built from that profile, and
 * the label is asked about both and about a card the player lacks.
 */
#include <gtest/gtest.h>

#include "client/app/system_groups.h"
#include "client/profile/profile_instance.h"
#include "client/ui/layout_widgets.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "tests/client/client_fixture.h"

namespace Tarvex::Client {
namespace {

class NewLabel : public ClientFixture {};

TEST_F(NewLabel, ShowsForACardNotOwnedOrNewlyReceivedWhenTheViewAsks) {
    Engine::Runtime runtime{clock};
    Engine::Object& view = runtime.CreateScene("Cards").CreateObject("Card");
    NewSubstracteBehaviour& label = view.Add<NewSubstracteBehaviour>();
    label.UpdateLableNew(1, true);
    EXPECT_FALSE(view.activeSelf()) << "no mirror yet: nothing is new";

    world.Home().Simulation(true);
    auto player = NewProfile();
    const std::vector<std::string> owned = player->cards.Keys();
    ASSERT_GE(owned.size(), 2u);
    const auto seen = static_cast<uint16_t>(std::stoi(owned[0]));
    const auto fresh = static_cast<uint16_t>(std::stoi(owned[1]));
    player->cards.GetByIndex(seen)->isNew(false);
    player->cards.GetByIndex(fresh)->isNew(true);
    // Ends as the last design card the player does not own; 0 stands for none found.
    uint16_t missing = 0;
    for (const auto& [index, card] : Database::DesignData::Instance().cards.Records()) {
        if (!player->cards.ContainsKey(index)) missing = index;
    }
    ASSERT_NE(missing, 0);
    ASSERT_TRUE(world.Profile().BuildFromObserverInstance(player, false));

    // The label switches its own object, so the cases also show that a hidden label can come back.
    // The last one hides a new card because the view did not ask.
    const struct {
        uint16_t card;
        bool flag;
        bool shown;
    } cases[] = {{seen, true, false}, {fresh, true, true}, {missing, true, true}, {fresh, false, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.card);
        label.UpdateLableNew(each.card, each.flag);
        EXPECT_EQ(view.activeSelf(), each.shown);
    }
}

}  // namespace
}  // namespace Tarvex::Client
