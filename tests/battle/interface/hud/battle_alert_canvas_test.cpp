/*
 * Checks which canvas a battle popup's alert lands on while canvases with
 * BattleAlertCanvasBehaviour are enabled, disabled and destroyed. The static
 * PopupAlertBehaviour::alert carries the result: Show asks for an alert and hands back what was
 * stored there, so an empty reference means that no canvas was lent.
 */
#include <gmock/gmock.h>

#include "battle/interface/hud/battle_alert_canvas.h"
#include "client/ui/popups.h"
#include "tests/client/ui/client_ui_fixture.h"

namespace Tarvex::Client {
namespace {

using namespace Engine;

class BattleAlerts : public Testing::ClientUiTest {
protected:
    // The alert is static and would otherwise outlast this fixture and reach the next test.
    ~BattleAlerts() override { PopupAlertBehaviour::alert = {}; }

    /// The alert that a battle popup makes now, or none.
    Ref<Object> Show() {
        // Cleared first, so an alert from an earlier call cannot pass for a new one.
        PopupAlertBehaviour::alert = {};
        PopupAlertBehaviour::ShowBattlePopupAlert(runtime, 640, 360, "Extra time!", PopupAlertBehaviour::kDuration);
        return PopupAlertBehaviour::alert;
    }
};

TEST_F(BattleAlerts, ShowOnTheBattleCanvasWhileItIsEnabledAndStayInItsWorld) {
    // The battle's canvas is drawn in the world, in front of the interface camera.
    canvas->mode = CanvasMode::World;
    canvasObject.Add<BattleAlertCanvasBehaviour>();
    Run(0.05f);

    const Ref<Object> alert = Show();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->parent(), &canvasObject);
    ASSERT_TRUE(alert->Get<Canvas>());
    EXPECT_EQ(alert->Get<Canvas>()->mode, CanvasMode::World) << "an overlay inside the world would shrink to a dot";
    EXPECT_TRUE(alert->Get<Canvas>()->overrideSorting);

    canvasObject.SetActive(false);
    EXPECT_FALSE(Show()) << "without the battle canvas an alert has nowhere to go";
    canvasObject.SetActive(true);
    EXPECT_TRUE(Show()) << "and it is lent again when it comes back";
}

TEST_F(BattleAlerts, ADestroyedCanvasLendsNothing) {
    Object& other = scene.CreateObject("Other");
    other.Add<Canvas>();
    other.Add<BattleAlertCanvasBehaviour>();
    // Added after the one on other, so this canvas holds the alerts when other is destroyed.
    canvasObject.Add<BattleAlertCanvasBehaviour>();
    Run(0.05f);
    Destroy(other);
    Run(0.05f);
    EXPECT_TRUE(Show()) << "the canvas that took the alerts last keeps them";
    Destroy(canvasObject);
    Run(0.05f);
    EXPECT_FALSE(Show());
}

}  // namespace
}  // namespace Tarvex::Client
