/*
 * Plays short journey texts through the runner on a tiny content folder and compares the failure
 * text that comes back. The fixture's constructor writes the content, and Play aims the runner at
 * it, parses the text, runs it and turns a JourneyError into a string. One test plays a long
 * script that must pass, then inspects the picture and the printed output. The other plays many
 * scripts that must each stop with a given message.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "engine/core/files.h"
#include "tests/harness/journey_runner.h"

namespace Tarvex::Harness {
namespace {

using testing::HasSubstr;

/// A content folder of two small scenes: controls in plain sight, covered, off the screen and faded out, a card
/// to drag, and a scene whose behaviour faults at once.
class JourneyRunnerTest : public testing::Test {
protected:
    JourneyRunnerTest() {
        Write("catalogue.yaml", R"(
scenes: {Probe: scenes/probe.yaml, Faulty: scenes/faulty.yaml}
templates: {}
data: {palette: palette.yaml}
files: {}
)");
        Write("palette.yaml", "ink: \"#1E1633\"\n");
        // Unlike the greeting in the probe scene, this one is given no label. The `scene Faulty`
        // case counts on exactly one fault from it.
        Write("scenes/faulty.yaml", "objects:\n  - {name: Broken, with: {ShowcaseGreeting: {greetings: [a]}}}\n");
        // The positions decide the results below. Cover (300 x 200) shares its centre with Covered
        // (200 x 100) and comes later in the list, so it takes the touch at (640, 360), yet it has
        // no button. Away lies 3000 to the right of the centre, far past the edge, and Faded hides
        // its button through a group alpha of 0. The third greeting is a raw locale key, reached
        // by two taps on Next.
        Write("scenes/probe.yaml", R"(
objects:
  - name: Camera
    at: [0, 5, -10]
    rotation: [25, 0, 0]
    with: {Camera: {}}
  - name: Marker
  - name: Sign
    at: [-3, 1, 0]
    scale: 0.01
    with:
      Canvas: {mode: world}
    children:
      - name: Press
        rect: {size: [200, 100]}
        with: {Image: {}, Button: {onClick: [/Canvas/ShowcaseGreeting.Next]}}
  - name: Canvas
    with:
      Canvas: {}
      CanvasScaler: {}
      ShowcaseGreeting: {label: Greeting, greetings: [Hello, Second, "locale:1009"]}
    children:
      - {name: Greeting, rect: {anchor: top, pivot: top, size: [800, 100]}, with: {Text: {text: ""}}}
      - name: Next
        rect: {anchor: center, at: [-600, 0], size: [200, 100]}
        with: {Image: {}, Button: {onClick: [../ShowcaseGreeting.Next]}}
      - {name: Covered, rect: {anchor: center, size: [200, 100]}, with: {Image: {}, Button: {}}}
      - {name: Cover, rect: {anchor: center, size: [300, 200]}, with: {Image: {}}}
      - {name: Away, rect: {anchor: center, at: [3000, 0], size: [200, 100]}, with: {Image: {}, Button: {}}}
      - name: Faded
        rect: {anchor: stretch}
        with: {CanvasGroup: {alpha: 0}}
        children:
          - {name: Button, rect: {anchor: center, at: [600, 0], size: [200, 100]}, with: {Image: {}, Button: {}}}
      - {name: Slot, rect: {anchor: bottom, pivot: bottom, at: [400, 20], size: [150, 150]}, with: {Image: {}}}
      - name: Name
        rect: {anchor: top-left, pivot: top-left, at: [20, -20], size: [300, 80]}
        with: {Image: {}, InputField: {textComponent: Text}}
        children: [{name: Text, rect: {anchor: stretch}, with: {Text: {text: ""}}}]
      - name: Card
        rect: {anchor: bottom, pivot: bottom, at: [-400, 20], size: [150, 150]}
        with: {Image: {}, ShowcaseCard: {slot: ../Slot, unit: /Marker, status: ../Greeting}}
)");
    }

    // A fatal assertion needs a function that returns void, so the constructor writes through this
    // helper. A failed write ends only this call, and the constructor goes on to the next file.
    void Write(const std::string& name, std::string_view text) {
        ASSERT_TRUE(Engine::WriteFileAtomically(content_.path() / name, text));
    }

    /// The journey's failure, or "" when it passed.
    std::string Play(std::string_view text, RunnerSettings settings = {}) {
        // The settings are a copy, and only the content folder is replaced: a picture folder given
        // by the caller stays.
        settings.contentFolder = content_.path();
        // Parsing and the runner's construction are inside the block too, so their JourneyErrors
        // also come back as text. Another kind of exception passes through and fails the test.
        try {
            JourneyRunner runner(settings);
            runner.Run(ParseJourney(text, "probe.journey"), out);
        } catch (const JourneyError& error) {
            return error.what();
        }
        return "";
    }

    Engine::TemporaryFolder content_;
    // Collects the output of each Play in a test and is not cleared between them.
    std::ostringstream out;
};

// Both Press and Next call the same ShowcaseGreeting, Press by an absolute path from the canvas in
// the world. One tap on Press therefore turns "Hello" into "Second". After `restart` the script
// does not ask for Probe again, so Canvas/Next must be hidden.
TEST_F(JourneyRunnerTest, PlaysTapsDragsPicturesAndRestarts) {
    const Engine::TemporaryFolder shots;
    EXPECT_EQ(Play(R"(
scene Probe
profile fresh
server silent
server awake
until visible Canvas/Next
expect text Canvas/Greeting "Hello"
tap Sign/Press
expect text Canvas/Greeting "Second"
drag Canvas/Card to Canvas/Slot
expect text Canvas/Greeting "Placed"
drag Canvas/Card to field 1 2
wait 1
expect text Canvas/Greeting "Moved to 1.0, 2.0"
expect hidden Canvas/Away
expect hidden Canvas/Faded/Button
tap Canvas/Name
type "Ann Lee"
expect text Canvas/Name/Text "Ann Lee"
key back
shot probe
tree
restart
expect hidden Canvas/Next
)",
                   {.shots = shots.path()}),
              "");
    // The picture's name in the script, `probe`, becomes the file name with .png added.
    const std::optional<std::string> png = Engine::ReadFile(shots.path() / "probe.png");
    // Stops here when there is no file, since the next line reads through the optional.
    ASSERT_TRUE(png);
    EXPECT_TRUE(png->starts_with("\x89PNG"));
    EXPECT_THAT(out.str(), HasSubstr("Canvas/Greeting  ("));
    EXPECT_THAT(out.str(), HasSubstr("\"Moved to 1.0, 2.0\""));
    // The printed tree must leave out an object that is off the screen, although it exists in the
    // scene.
    EXPECT_THAT(out.str(), testing::Not(HasSubstr("Canvas/Away")));
    EXPECT_THAT(out.str(), HasSubstr("Sign/Press  (")) << "a canvas in the world is seen through the main camera";
}

TEST_F(JourneyRunnerTest, FailsWhereAPlayerCouldNotGoOn) {
    const struct {
        const char* steps;
        const char* error;
    } cases[] = {
        {"tap Canvas/Covered",
         "probe.journey:3: a touch at (640, 360) does not reach Canvas/Covered: it lands on something on top that "
         "takes no pointer"},
        {"tap Canvas/Away", "Canvas/Away is hidden or off the screen"},
        {"tap Canvas/Faded/Button", "Canvas/Faded/Button is hidden or off the screen"},
        {"tap Canvas/Nothing", "there is no Canvas/Nothing"},
        {"until visible Canvas/Nothing within 0.5", "did not become visible within 0.5 s (there is no such object)"},
        {"until visible Canvas/Away within 0.5", "(it is there, but hidden or off the screen)"},
        {"expect text Canvas/Greeting \"Bye\"", "Canvas/Greeting shows \"Hello\", not \"Bye\""},
        {"expect hidden Canvas/Next", "Canvas/Next is visible"},
        {"tap Canvas/Next\ntap Canvas/Next", "probe.journey:4: a raw locale key shows: Canvas/Greeting: locale:1009"},
        {"drag Canvas/Card to field 0 -500", "the field at 0 -500 is not on the screen"},
        {"expect sent observer 35", "no message 35 went to the observer server within 5 s; it was sent: nothing"},
        {"profile nobody", "the stand-in holds no player profile 'nobody'"},
        {"profile ../veteran", "the stand-in holds no player profile '../veteran'"},
        {"server nothing", "the stand-in knows no switch 'nothing'"},
        {"shot ../escape", "a picture's name is letters, digits, - and _, not '../escape'"},
        {"scene Missing", "scene Missing did not load"},
        {"scene Faulty", "the game reported 1 fault"},
    };
    // Each case gets a new runner, so the greeting starts at "Hello" again and the order of the
    // cases does not matter.
    for (const auto& each : cases) {
        EXPECT_THAT(Play(std::string("scene Probe\n#\n") + each.steps), HasSubstr(each.error)) << each.steps;
    }
}

}  // namespace
}  // namespace Tarvex::Harness
