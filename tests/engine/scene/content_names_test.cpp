/*
 * Checks that content naming unknown sprites, sounds, locale keys or animator parts is refused
 * with the file and line of the mistake. The fixture registers three behaviours whose schemas say
 * what their fields name or need, and fills the known names and a few animator controllers. Each
 * case is a small scene text that Load parses and checks, turning the first ContentError into a
 * string. The test then compares that string with the message the case expects.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/content_names.h"
#include "tests/engine/animation/animation_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

/// Plays sounds by name.
class Speaker : public Behaviour {
public:
    static void Describe(Schema<Speaker>& s) {
        // The kind makes each entry of the list a sound name to be looked up. caption has no kind,
        // as it may hold plain text; a locale key in it is caught by CheckLocaleKeys, which gets
        // no schema, only the content and the names.
        s.Field("clips", &Speaker::clips, NameKind::Sound);
        s.Field("caption", &Speaker::caption);
    }
    std::vector<std::string> clips;
    std::string caption;
};

/// Makes a picture at run time that images of its tree show.
class Filmer : public Behaviour {
public:
    // The value adds a sprite name instead of asking for one. With portrait/guard here, a UiImage
    // elsewhere in the scene may show portrait/guard although the fixture's names lack it, while
    // portrait/fox is still refused.
    static void Describe(Schema<Filmer>& s) { s.Field("sprite", &Filmer::sprite, DefinesName{NameKind::Sprite}); }
    std::string sprite;
};

/// Opens a door through the animator it names, and lights the lamp through the animator beside it.
class Doorman : public Behaviour {
public:
    static void Describe(Schema<Doorman>& s) {
        // The needs belong to two different animators: Open and Opened to the one that door points
        // at, Lit to the one on the Doorman's own object. The second check applies even when door
        // is null.
        s.Field("door", &Doorman::door, UsesAnimator({.triggers = {"Open"}, .states = {"Opened"}}));
        s.Check(UsesOwnAnimator<Doorman>({.bools = {"Lit"}}));
    }
    Ref<Animator> door;
};

constexpr std::string_view kDoor = R"(
parameters: {Open: trigger, Lit: bool}
states: {Closed: {}, Opened: {}}
transitions: [{from: Closed, to: Opened, when: [Open]}]
)";

struct Case {
    const char* name;
    const char* yaml;
    /// Empty: it loads.
    const char* error;
};

class ContentNamesTest : public AnimationTest, public testing::WithParamInterface<Case> {
protected:
    ContentNamesTest() {
        runtime.registry().Add<Speaker>();
        runtime.registry().Add<Filmer>();
        runtime.registry().Add<Doorman>();
        files.Add("door", kDoor);
        // This controller and the next two each lack just one thing Doorman asks for: the trigger
        // Open, the state Opened, and Lit as a bool. A case that uses one of them can thus fail
        // for that reason alone.
        files.Add("door_without_open", R"(
parameters: {Lit: bool}
states: {Closed: {}, Opened: {}}
transitions: [{from: Closed, to: Opened, when: [Lit]}]
)");
        files.Add("door_without_opened", R"(
parameters: {Open: trigger, Lit: bool}
states: {Closed: {}, Ajar: {}}
transitions: [{from: Closed, to: Ajar, when: [Open]}]
)");
        files.Add("door_with_lit_trigger", R"(
parameters: {Open: trigger, Lit: trigger}
states: {Closed: {}, Opened: {}}
transitions: [{from: Closed, to: Opened, when: [Open]}]
)");
        names.Add(NameKind::Sprite, "icons/coin");
        names.Add(NameKind::Sound, "ui/click");
        names.Add(NameKind::Sound, "ui/buy");
        names.Add(NameKind::LocaleKey, "locale:712");
        runtime.templates().SetNames(&names);
    }

    /// The first mistake, as loading reports it; empty when it loads.
    std::string Load(const char* yaml) {
        // Only a ContentError becomes text; another exception leaves Load and fails the test. The
        // name given to Parse is the one that messages show.
        try {
            const ContentNode scene = ContentNode::Parse(yaml, "case.yaml");
            CheckLocaleKeys(scene, names);
            runtime.templates().CheckScene(scene);
        } catch (const ContentError& error) {
            return error.what();
        }
        return {};
    }

    ContentNames names;
};

TEST_P(ContentNamesTest, LoadsOrNamesFileAndLine) {
    const std::string error = Load(GetParam().yaml);
    // Every string contains the empty one, so HasSubstr would accept whatever error came back. A
    // case that should load is therefore compared for equality.
    if (*GetParam().error == '\0') {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_THAT(error, testing::HasSubstr(GetParam().error));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentNamesTest,
    testing::Values(Case{"KnownNames", R"(objects:
  - with: {UiImage: {sprite: icons/coin}, Speaker: {clips: [ui/click, ui/buy], caption: "locale:712"}}
  - with: {UiImage: {sprite: ""}, Speaker: {clips: []}}
)",
                         ""},
                    Case{"UnknownSprite", R"(objects:
  - name: Coin
    with: {UiImage: {sprite: icons/coins}}
)",
                         "case.yaml:3: there is no sprite 'icons/coins'"},
                    Case{"UnknownSoundInAList", R"(objects:
  - with:
      Speaker:
        clips:
          - ui/click
          - ui/clack
)",
                         "case.yaml:6: there is no sound 'ui/clack'"},
                    Case{"UnknownLocaleKey", R"(objects:
  - with: {Speaker: {caption: "locale:713"}}
)",
                         "case.yaml:2: there is no locale key 'locale:713' in the English table"},
                    Case{"SpriteMadeByTheTree", R"(objects:
  - {name: Camera, with: {Filmer: {sprite: portrait/guard}}}
  - {name: Card, with: {UiImage: {sprite: portrait/guard}}}
)",
                         ""},
                    Case{"SpriteMadeByNoOne", R"(objects:
  - {name: Camera, with: {Filmer: {sprite: portrait/guard}}}
  - {name: Card, with: {UiImage: {sprite: portrait/fox}}}
)",
                         "case.yaml:3: there is no sprite 'portrait/fox'"},
                    Case{"AnimatorWithEverything", R"(objects:
  - with: {Animator: {controller: door}, Doorman: {door: .}}
)",
                         ""},
                    Case{"AnimatorWithoutTrigger", R"(objects:
  - name: Gate
    with:
      Animator: {controller: door_without_open}
      Doorman: {door: .}
)",
                         "case.yaml:5: the animator of 'Gate' (door_without_open) has no Trigger parameter 'Open'"},
                    Case{"AnimatorWithoutState", R"(objects:
  - name: Gate
    with: {Doorman: {door: Leaf}}
    children:
      - {name: Leaf, with: {Animator: {controller: door_without_opened}}}
      - {name: Lamp}
)",
                         "case.yaml:3: the animator of 'Gate/Leaf' (door_without_opened) has no state 'Opened'"},
                    Case{"OwnAnimatorWithParameterOfAnotherKind", R"(objects:
  - name: Gate
    with:
      Animator: {controller: door_with_lit_trigger}
      Doorman: {door: null}
)",
                         "case.yaml:5: the animator of 'Gate' (door_with_lit_trigger) has no Bool parameter 'Lit'"},
                    Case{"AnimatorControllerGivenAtRunTime", R"(objects:
  - with: {Animator: {}, Doorman: {door: .}}
)",
                         ""}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvex::Engine::Testing
