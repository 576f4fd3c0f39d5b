#include "engine/core/build_info.h"
#include "engine/core/files.h"
#include "engine/scene/assets.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/templates.h"
#include "tests/engine/scene/scene_fixture.h"

namespace Tarvex::Engine::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AssetsTest : public SceneTest {
protected:
    AssetsTest() {
        Write("catalogue.yaml", R"(
scenes: {Home: scenes/home.yaml, Broken: scenes/broken.yaml}
templates: {ui/label: templates/label.yaml, ui/title: {file: templates/title.yaml, labels: [kit]}}
data:
  settings/a: {file: settings/a.yaml, labels: [settings]}
  settings/b: {file: settings/b.yaml, labels: [settings]}
files: {art/coin: {file: art/coin.svg, labels: [server], sha256: 0F3A000000000000000000000000000000000000000000000000000000000000}}
)");
        Write("scenes/home.yaml", "objects: [{use: ui/title}]");
        Write("scenes/broken.yaml", "objects: [{name: A, colour: red}]");
        Write("templates/label.yaml", "name: Label");
        Write("templates/title.yaml", "{use: ui/label, name: Title}");
        Write("settings/a.yaml", "value: 1");
        Write("settings/b.yaml", "value: 2");
        catalogue = Catalogue::Load(folder.path());
        runtime.templates().SetSource(&catalogue);
    }

    void Write(const std::string& file, std::string_view text) const {
        ASSERT_TRUE(WriteFileAtomically(folder.path() / file, text));
    }

    TemporaryFolder folder;
    Catalogue catalogue;
    Assets assets{runtime, catalogue};
};

TEST_F(AssetsTest, TheCatalogueResolvesAddressesAndLabels) {
    EXPECT_EQ(catalogue.Get("art/coin").sha256, "0f3a" + std::string(60, '0'));
    EXPECT_EQ(catalogue.PathOf("ui/label"), folder.path() / "templates/label.yaml");
    EXPECT_EQ(catalogue.WithLabel("settings").size(), 2u);
    EXPECT_EQ(catalogue.OfKind(AssetKind::Scene).size(), 2u);
    EXPECT_THROW(catalogue.Get("templates/label.yaml"), ContentError) << "a file path is no address";
    EXPECT_EQ(runtime.templates().Instantiate("ui/title")->name(), "Title") << "use goes through the catalogue";
    EXPECT_EQ(assets.Resource("settings/b")["value"].AsInt(), 2);
    EXPECT_THROW(assets.Resource("ui/label"), ContentError);
}

TEST_F(AssetsTest, CatalogueMistakesAreErrors) {
    struct Case {
        std::string_view yaml;
        std::string_view message;
    };
    const Case cases[] = {
        {"sounds: {}", "catalogue.yaml:1: unknown key 'sounds'"},
        {"data: {a: missing.yaml}", "'missing.yaml' is not in the content folder"},
        {"data: {a: ../catalogue.yaml}", "is not a path inside the content folder"},
        {"data: {a: /etc/passwd}", "is not a path inside the content folder"},
        {"files: {a: {file: x.png, labels: [server], sha256: abc}}", "64 hex digits"},
        {"data: {a: settings/a.yaml}\nfiles: {a: settings/b.yaml}", "catalogue.yaml:2: the address 'a' is empty or listed twice"},
        {"data: {a: {file: settings/a.yaml, kind: x}}", "unknown key 'kind'"},
    };
    for (const Case& each : cases) {
        Write("catalogue.yaml", each.yaml);
        EXPECT_THAT([&] { Catalogue::Load(folder.path()); }, testing::ThrowsMessage<ContentError>(HasSubstr(each.message)))
            << each.yaml;
    }
}

TEST_F(AssetsTest, LoadsCompleteOnALaterFrameAndAScenePlacesItselfAlone) {
    Object& keeper = scene.CreateObject("Keeper");
    runtime.MakePersistent(keeper);
    scene.CreateObject("Old");
    Tracked owner;
    std::vector<std::string> completed;
    AssetRequest load = assets.LoadScene("Home");
    load->Completed.Add(owner, [&](const AssetOperation& done) { completed.push_back(done.scene()->name()); });
    EXPECT_FALSE(load->done());
    EXPECT_EQ(runtime.activeScene(), &scene);

    runtime.Step();
    ASSERT_TRUE(load->done());
    EXPECT_FALSE(load->failed());
    EXPECT_THAT(completed, ElementsAre("Home"));
    EXPECT_EQ(runtime.scenes().size(), 2u) << "the persistent scene and Home";
    EXPECT_TRUE(load->scene()->Find("Title"));
    EXPECT_TRUE(runtime.persistent().Find("Keeper"));

    AssetRequest label = assets.Instantiate("ui/label", load->scene()->Find("Title").Get());
    runtime.Step();
    EXPECT_EQ(label->object()->Path(), "Title/Label");
}

TEST_F(AssetsTest, FailuresArriveLaterWithTheirReasonAndChangeNothing) {
    AssetRequest unknown = assets.Instantiate("ui/nothing");
    AssetRequest broken = assets.LoadScene("Broken", SceneMode::Additive);
    AssetRequest wrongKind = assets.Instantiate("Home");
    EXPECT_FALSE(unknown->done());
    runtime.Step();
    EXPECT_THAT(unknown->error(), HasSubstr("no asset has the address 'ui/nothing'"));
    EXPECT_THAT(broken->error(), HasSubstr("broken.yaml:1: unknown key 'colour'"));
    EXPECT_THAT(wrongKind->error(), HasSubstr("'Home' is not a template"));
    EXPECT_EQ(runtime.scenes().size(), 2u);
    EXPECT_EQ(broken->progress(), 1.f);
}

/// Loads the settings in a routine, noting the progress it sees.
class SettingsLoader : public Behaviour {
public:
    Routine LoadAll(Assets* assets, std::vector<float>* progress) {
        AssetRequest request = assets->LoadLabel("settings");
        while (!request->done()) {
            progress->push_back(request->progress());
            co_await NextFrame();
        }
        co_await *request;
        values = static_cast<int>(request->data().size());
    }
    int values = 0;
};

TEST_F(AssetsTest, LabelLoadsMoveTheirProgressAndCanBeAwaited) {
    std::vector<float> progress;
    SettingsLoader& loader = scene.CreateObject("Loader").Add<SettingsLoader>();
    loader.StartRoutine(loader.LoadAll(&assets, &progress));
    runtime.RunSteps(4);
    EXPECT_THAT(progress, ElementsAre(0.f, 0.5f));
    EXPECT_EQ(loader.values, 2);
    EXPECT_EQ(assets.pendingCount(), 0u);
}

TEST_F(AssetsTest, TheCheckFindsEveryBrokenSceneAndTemplate) {
    EXPECT_THAT(CheckCatalogue(catalogue, [](Registry&) {}), ElementsAre(HasSubstr("broken.yaml:1")));
}

TEST(ShippedContent, EverySceneAndTemplateLoadsStrictly) {
    const Catalogue catalogue = Catalogue::Load(ProjectFolder() / "content");
    EXPECT_THAT(CheckCatalogue(catalogue, [](Registry&) {}), testing::IsEmpty());
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
