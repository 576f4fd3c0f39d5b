#include <gmock/gmock.h>

#include "engine/core/fault.h"
#include "engine/ui/pointer_events.h"

namespace Tarvex::Engine {
namespace {

using testing::ElementsAre;
using Log = std::vector<std::string>;

/// Takes every kind of event it is told to and writes each into the log.
class Receiver : public Tracked,
                 public PointerEnterHandler,
                 public PointerExitHandler,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public SecondaryClickHandler {
public:
    Receiver(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("exit"); }
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }
    void OnSecondaryClick(const PointerEventData&) override { Write("secondary"); }

protected:
    // All events but those of Dragger go through here, so entries have one form, such as
    // "button:click".
    void Write(std::string_view what) { log_.push_back(name_ + ":" + std::string(what)); }

private:
    std::string name_;
    // A reference to the test's log, which therefore has to outlive the receiver.
    Log& log_;
};

/// A card that opens its details on a long press.
class Holder : public Receiver, public LongPressHandler {
public:
    using Receiver::Receiver;
    void OnLongPress(const PointerEventData&) override { Write("long"); }
};

/// A list that scrolls: drags only.
class Dragger : public Tracked, public DragHandler {
public:
    Dragger(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    // Comes at the press, before it is known whether a drag will follow, so it appears in the log
    // of plain clicks too.
    void OnInitializePotentialDrag(const PointerEventData&) override { log_.push_back(name_ + ":potential"); }
    void OnBeginDrag(const PointerEventData&) override { log_.push_back(name_ + ":begin"); }
    void OnDrag(const PointerEventData& data) override {
        // Only the vertical movement since the previous sample is logged, cut to a whole number;
        // the tests use whole coordinates.
        log_.push_back(name_ + ":drag " + std::to_string(int(data.delta.y)));
    }
    void OnEndDrag(const PointerEventData&) override { log_.push_back(name_ + ":end"); }

private:
    std::string name_;
    Log& log_;
};

/// A slider: takes the press and the drag itself.
class Slider : public Receiver, public DragHandler {
public:
    using Receiver::Receiver;
    void OnBeginDrag(const PointerEventData&) override { Write("begin"); }
    void OnDrag(const PointerEventData&) override { Write("drag"); }
    void OnEndDrag(const PointerEventData&) override { Write("end"); }
};

/// Everything left of x = 100 is `left`, the rest `right`.
class Screen : public Tracked, public PointerRaycaster {
public:
    std::vector<PointerTarget> left, right;
    int layer = 0;
    void Raycast(Vec2 at, std::vector<PointerHit>& hits) override {
        const auto& path = at.x < 100 ? left : right;
        // An empty path yields no hit at all, so a pointer there is over nothing.
        if (!path.empty()) hits.push_back({.path = path, .sortingLayer = layer});
    }
};

PointerSample At(float x, float y, PointerPhase phase, PointerButton button = PointerButton::Primary) {
    // The number is the same for each sample, so successive calls describe one pointer moving
    // through its phases.
    return {.id = 1, .position = {x, y}, .phase = phase, .button = button};
}

struct Fixture : testing::Test {
    Log log;
    Screen screen;
    PointerDispatcher dispatcher;
    // Registered before a test starts, so a test only has to fill left and right, which are read
    // anew on each raycast.
    Fixture() { dispatcher.AddRaycaster(Ref<PointerRaycaster>(&screen)); }
    // Passes one sample and no time; the test of long presses calls Process itself because it
    // needs the clock.
    void Frame(PointerSample sample) { dispatcher.Process({sample}); }
};

using PointerDispatch = Fixture;

TEST_F(PointerDispatch, ClicksTheInnermostTakerAndBubblesWhatItLeaves) {
    Receiver button("button", log);
    Dragger list("list", log);
    screen.left = {&button, &list};
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(12, 14, PointerPhase::Moved));  // within the threshold
    Frame(At(12, 14, PointerPhase::Ended));
    // The press has already ended, so a second end must add nothing: no second up or click.
    Frame(At(12, 14, PointerPhase::Ended));  // the same end reported a frame later
    EXPECT_THAT(
        log, ElementsAre("button:enter", "button:down", "list:potential", "button:up", "button:click", "button:exit"));
}

TEST_F(PointerDispatch, ReleasingElsewhereGivesUpWithoutClick) {
    Receiver a("a", log), b("b", log);
    screen.left = {&a};
    screen.right = {&b};
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(150, 10, PointerPhase::Moved));
    Frame(At(150, 10, PointerPhase::Ended));
    // The release goes to the receiver that took the press, though the pointer is over another one
    // by then; without a click, since the two differ.
    EXPECT_THAT(log, ElementsAre("a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"));
}

TEST_F(PointerDispatch, ADragCancelsTheTapOfAChild) {
    Receiver button("button", log);
    Dragger list("list", log);
    screen.left = {&button, &list};
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(10, 30, PointerPhase::Moved));
    Frame(At(10, 35, PointerPhase::Moved));
    Frame(At(10, 35, PointerPhase::Ended));
    // The move of 20 crosses the threshold. The list takes over: the button gets its up at once,
    // without a click, and the first drag carries the whole movement of 20, not only what exceeds
    // the threshold.
    EXPECT_THAT(log, ElementsAre("button:enter", "button:down", "list:potential", "list:begin", "button:up",
                                 "list:drag 20", "list:drag 5", "list:end", "button:exit"));
}

TEST_F(PointerDispatch, SendsUpBeforeTheEndOfADrag) {
    Slider slider("slider", log);
    screen.left = {&slider};
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(40, 10, PointerPhase::Moved));
    Frame(At(40, 10, PointerPhase::Ended));
    // Here one receiver holds both press and drag, so the start of the drag does not cut the press
    // short: up waits for the release and comes before end. A drag gives no click.
    EXPECT_THAT(log, ElementsAre("slider:enter", "slider:down", "slider:begin", "slider:drag", "slider:up",
                                 "slider:end", "slider:exit"));
}

TEST_F(PointerDispatch, SecondaryButtonGivesASecondaryClickOnly) {
    Receiver button("button", log);
    Dragger list("list", log);
    screen.left = {&button, &list};
    Frame(At(10, 10, PointerPhase::Began, PointerButton::Secondary));
    Frame(At(10, 60, PointerPhase::Moved, PointerButton::Secondary));  // no drag with the secondary button
    Frame(At(10, 60, PointerPhase::Ended, PointerButton::Secondary));
    // The list hears nothing, not even "potential", and the movement of 50 does not cancel the
    // secondary click as it would a primary one.
    EXPECT_THAT(log, ElementsAre("button:enter", "button:down", "button:up", "button:secondary", "button:exit"));
}

TEST_F(PointerDispatch, SwitchingOffEndsPressesAndIgnoresPointers) {
    Slider slider("slider", log);
    screen.left = {&slider};
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(40, 10, PointerPhase::Moved));
    // Drops the entries of the press and drag, so that what follows is caused by switching off
    // alone.
    log.clear();
    dispatcher.SetEnabled(false);
    // Switching off must leave no receiver half way: the press, the drag and the hover are each
    // closed, in that order, and no click is given.
    EXPECT_THAT(log, ElementsAre("slider:up", "slider:end", "slider:exit"));
    log.clear();
    // The release of the old press and a new press both arrive while the dispatcher is off, and
    // neither is kept for later.
    Frame(At(40, 10, PointerPhase::Ended));
    Frame(At(10, 10, PointerPhase::Began));
    EXPECT_THAT(log, ElementsAre());
    dispatcher.SetEnabled(true);
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(10, 10, PointerPhase::Ended));
    EXPECT_THAT(log, ElementsAre("slider:enter", "slider:down", "slider:up", "slider:click", "slider:exit"));
}

TEST_F(PointerDispatch, SurvivesReceiversThatDieOrThrow) {
    auto doomed = std::make_unique<Receiver>("doomed", log);
    screen.left = {doomed.get()};
    Frame(At(10, 10, PointerPhase::Began));
    // The receiver goes between press and release, while the screen's path still names it. The
    // dispatcher must notice this and send it neither up nor exit.
    doomed.reset();
    Frame(At(10, 10, PointerPhase::Ended));
    EXPECT_THAT(log, ElementsAre("doomed:enter", "doomed:down"));

    class Broken : public Receiver {
    public:
        using Receiver::Receiver;
        // Throws instead of logging, which is why "broken:down" is absent below. The exception is
        // counted as one fault, and the press still counts as taken: up and click follow.
        void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("broken"); }
    };
    Broken broken("broken", log);
    screen.left = {&broken};
    log.clear();
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(10, 10, PointerPhase::Ended));
    EXPECT_EQ(TakeFaultCount(), 1);
    EXPECT_THAT(log, ElementsAre("broken:enter", "broken:up", "broken:click", "broken:exit"));
}

TEST_F(PointerDispatch, EveryReceiverOfTheTakingOwnerGetsTheEvent) {
    Receiver field("field", log), handler("handler", log), panel("panel", log);
    int object = 0, parent = 0;
    // The second value of a target is its owner. Only the address matters: field and handler share
    // one, panel has another.
    screen.left = {{&field, &object}, {&handler, &object}, {&panel, &parent}};
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(10, 10, PointerPhase::Ended));
    // Enter and exit go to the whole path, but down, up and click stop at the innermost owner that
    // takes them: both of its receivers are called, and panel is not.
    EXPECT_THAT(log,
                ElementsAre("field:enter", "handler:enter", "panel:enter", "field:down", "handler:down", "field:up",
                            "handler:up", "field:click", "handler:click", "field:exit", "handler:exit", "panel:exit"));
}

TEST_F(PointerDispatch, TheFrontHitWins) {
    Receiver back("back", log), front("front", log);
    Screen overlay;
    // A higher layer than the default 0 of the other screen, so this hit is in front. The receiver
    // behind gets nothing at all, not even enter.
    overlay.layer = 1;
    overlay.left = {&front};
    screen.left = {&back};
    dispatcher.AddRaycaster(Ref<PointerRaycaster>(&overlay));
    Frame(At(10, 10, PointerPhase::Began));
    Frame(At(10, 10, PointerPhase::Ended));
    EXPECT_THAT(log, ElementsAre("front:enter", "front:down", "front:up", "front:click", "front:exit"));
}

TEST_F(PointerDispatch, APressHeldStillBecomesALongPressOnceAndGivesNoClick) {
    Holder card("card", log);
    Dragger list("list", log);
    screen.left = {&card, &list};
    // The second argument is the time in seconds. The press is held from 1.0 to 2.1, and moving by
    // one unit at 1.5 does not break it off. The long press comes once, though more samples follow
    // it, and takes the place of the click.
    dispatcher.Process({At(10, 10, PointerPhase::Began)}, 1.0);
    dispatcher.Process({At(10, 10, PointerPhase::Stationary)}, 1.3);
    dispatcher.Process({At(11, 10, PointerPhase::Moved)}, 1.5);
    dispatcher.Process({At(11, 10, PointerPhase::Stationary)}, 2.0);
    dispatcher.Process({At(11, 10, PointerPhase::Ended)}, 2.1);
    EXPECT_THAT(log, ElementsAre("card:enter", "card:down", "list:potential", "card:long", "card:up", "card:exit"));

    // A press that turns into a drag, or a short one, is no long press.
    log.clear();
    dispatcher.Process({At(10, 10, PointerPhase::Began)}, 3.0);
    // Moving 30 units starts a drag, so holding still afterwards until 4.0 must not count as a
    // long press.
    dispatcher.Process({At(10, 40, PointerPhase::Moved)}, 3.2);
    dispatcher.Process({At(10, 40, PointerPhase::Stationary)}, 4.0);
    dispatcher.Process({At(10, 40, PointerPhase::Ended)}, 4.1);
    dispatcher.Process({At(10, 10, PointerPhase::Began)}, 5.0);
    dispatcher.Process({At(10, 10, PointerPhase::Ended)}, 5.2);
    // Counts single entries because the drag fills the log with others. The one click belongs to
    // the short press from 5.0 to 5.2; the drag gives none.
    EXPECT_EQ(std::ranges::count(log, std::string("card:long")), 0);
    EXPECT_EQ(std::ranges::count(log, std::string("card:click")), 1);
}

}  // namespace
}  // namespace Tarvex::Engine
