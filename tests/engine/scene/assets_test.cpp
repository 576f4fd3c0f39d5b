/*
 * Checks how addresses in a YAML catalogue lead to scenes, templates, data and files, and how
 * requests for them finish. The fixture writes a small content folder, loads the catalogue from it
 * and gives that one catalogue to both the template source and Assets. A request completes during
 * a later runtime.Step(), so tests step first and then read its result or error. The download
 * tests swap in a fetcher that answers from memory on another thread, so they step repeatedly
 * until the request is done.
 */
#include "engine/core/build_info.h"

#include <thread>

#include "engine/core/files.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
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
        // The two server entries carry a hash and a size but get no file here, as their files
        // belong in the cache folder. Their sizes, 8 and 5, are the numbers behind the download
        // checks.
        Write("catalogue.yaml", R"(
scenes: {Home: scenes/home.yaml, Broken: scenes/broken.yaml}
templates: {ui/label: templates/label.yaml, ui/title: {file: templates/title.yaml, labels: [kit]}}
data:
  settings/a: {file: settings/a.yaml, labels: [settings]}
  settings/b: {file: settings/b.yaml, labels: [settings]}
  settings/remote: {file: settings/remote.yaml, labels: [server], sha256: 11b13b37b246be0fa811186f37707eedf3083043e11203c4101decee33f4a813, size: 8}
files:
  art/coin: {file: art/coin.svg, labels: [server], sha256: 22AB06A7E0CACBC163D7E67113D418DE0FD0F1F9E042AFB7A6FBF93EFD7FDF16, size: 5}
)");
        Write("scenes/home.yaml", "objects: [{use: ui/title}]");
        // The key colour is a deliberate mistake. Loading the catalogue does not trip over it; it
        // surfaces when the scene is loaded or checked.
        Write("scenes/broken.yaml", "objects: [{name: A, colour: red}]");
        Write("templates/label.yaml", "name: Label");
        Write("templates/title.yaml", "{use: ui/label, name: Title}");
        Write("settings/a.yaml", "value: 1");
        Write("settings/b.yaml", "value: 2");
        // Assigns into the existing member, which assets was already constructed with, so assets
        // sees the loaded entries.
        catalogue = Catalogue::Load(folder.path());
        // Has to follow the assignment above, which replaces the whole catalogue.
        catalogue.SetCacheFolder(folder.path() / "cache");
        runtime.templates().SetSource(&catalogue);
    }

    void Write(const std::string& file, std::string_view text) const {
        // A failed ASSERT leaves only this function, so the calling test or constructor carries
        // on.
        ASSERT_TRUE(WriteFileAtomically(folder.path() / file, text));
    }

    TemporaryFolder folder;
    Catalogue catalogue;
    // Declared after catalogue because members are built in order and this one is constructed from
    // it.
    Assets assets{runtime, catalogue};
};

TEST_F(AssetsTest, TheCatalogueResolvesAddressesAndLabels) {
    // The YAML has this hash in upper case; it is stored in lower case, so digests can be compared
    // as plain text.
    EXPECT_EQ(catalogue.Get("art/coin").sha256, "22ab06a7e0cacbc163d7e67113d418de0fd0f1f9e042afb7a6fbf93efd7fdf16");
    // A server asset resolves into the cache folder even before it has been downloaded; a local
    // one resolves into the content folder.
    EXPECT_EQ(catalogue.PathOf("art/coin"), folder.path() / "cache/art/coin.svg");
    EXPECT_EQ(catalogue.PathOf("ui/label"), folder.path() / "templates/label.yaml");
    EXPECT_EQ(catalogue.WithLabel("settings").size(), 2u);
    EXPECT_EQ(catalogue.OfKind(AssetKind::Scene).size(), 2u);
    EXPECT_THROW(catalogue.Get("templates/label.yaml"), ContentError) << "a file path is no address";
    // The title template uses ui/label and sets its own name, which wins over Label.
    EXPECT_EQ(runtime.templates().Instantiate("ui/title")->name(), "Title") << "use goes through the catalogue";
    EXPECT_EQ(assets.Resource("settings/b")["value"].AsInt(), 2);
    // The address exists but belongs to a template, and Resource accepts data only.
    EXPECT_THROW(assets.Resource("ui/label"), ContentError);
}

TEST_F(AssetsTest, CatalogueMistakesAreErrors) {
    struct Case {
        std::string_view yaml;
        std::string_view message;
    };
    // The settings files named here exist, so those cases fail for the stated reason alone. An
    // address must be unique across sections, not just within one: a under data and again under
    // files is an error, reported at the second line.
    const Case cases[] = {
        {"sounds: {}", "catalogue.yaml:1: unknown key 'sounds'"},
        {"data: {a: missing.yaml}", "'missing.yaml' is not in the content folder"},
        {"data: {a: ../catalogue.yaml}", "is not a path inside the content folder"},
        {"data: {a: /etc/passwd}", "is not a path inside the content folder"},
        {"files: {a: {file: x.png, labels: [server], sha256: abc}}", "64 hex digits"},
        {"files: {a: {file: x.png, labels: [server]}}", "'a' comes from the server, so it needs its sha256 and size"},
        {"data: {a: settings/a.yaml}\nfiles: {a: settings/b.yaml}",
         "catalogue.yaml:2: the address 'a' is empty or listed twice"},
        {"data: {a: {file: settings/a.yaml, kind: x}}", "unknown key 'kind'"},
    };
    for (const Case& each : cases) {
        Write("catalogue.yaml", each.yaml);
        EXPECT_THAT([&] { Catalogue::Load(folder.path()); },
                    testing::ThrowsMessage<ContentError>(HasSubstr(each.message)))
            << each.yaml;
    }
}

TEST_F(AssetsTest, PartFilesAddToTheCatalogueAndMayNotRepeatAnAddress) {
    Write("catalogue/battle.yaml", "templates: {battle/card: templates/label.yaml}");
    Write("catalogue/menu.yaml", "data: {menu/a: settings/a.yaml}");
    // Would not parse as a catalogue, so a load that succeeds shows that it was skipped.
    Write("catalogue/notes.txt", "not a catalogue");
    const Catalogue merged = Catalogue::Load(folder.path());
    EXPECT_EQ(merged.Get("battle/card").kind, AssetKind::Template);
    EXPECT_EQ(merged.PathOf("menu/a"), folder.path() / "settings/a.yaml");
    EXPECT_EQ(merged.Get("ui/label").kind, AssetKind::Template) << "the main file is still read";

    // The address is already taken by the main file; the error points at the part file and its own
    // line.
    Write("catalogue/repeat.yaml", "data: {settings/a: settings/b.yaml}");
    EXPECT_THAT([&] { Catalogue::Load(folder.path()); },
                testing::ThrowsMessage<ContentError>(
                    HasSubstr("repeat.yaml:1: the address 'settings/a' is empty or listed twice")));
}

TEST_F(AssetsTest, LoadsCompleteOnALaterFrameAndAScenePlacesItselfAlone) {
    Object& keeper = scene.CreateObject("Keeper");
    runtime.MakePersistent(keeper);
    scene.CreateObject("Old");
    Tracked owner;
    std::vector<std::string> completed;
    AssetRequest load = assets.LoadScene("Home");
    // Adding the handler after the call misses nothing, since the request cannot finish before the
    // next Step.
    load->Completed.Add(owner, [&](const AssetOperation& done) { completed.push_back(done.scene()->name()); });
    EXPECT_FALSE(load->done());
    EXPECT_EQ(runtime.activeScene(), &scene);

    runtime.Step();
    ASSERT_TRUE(load->done());
    EXPECT_FALSE(load->failed());
    EXPECT_THAT(completed, ElementsAre("Home"));
    // The fixture's scene, with Old in it, has been replaced, so scene must not be used from here
    // on.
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
    // The same two as before: the failed additive load leaves no half-built scene behind.
    EXPECT_EQ(runtime.scenes().size(), 2u);
    // A failed request also ends at full progress, so code waiting on progress does not hang.
    EXPECT_EQ(broken->progress(), 1.f);
}

/// Loads the settings in a routine, noting the progress it sees.
class SettingsLoader : public Behaviour {
public:
    // The pointers are kept across frames, so what they point to must outlive the routine. Here
    // both are declared before it starts and it finishes within the test.
    Routine LoadAll(Assets* assets, std::vector<float>* progress) {
        AssetRequest request = assets->LoadLabel("settings");
        while (!request->done()) {
            progress->push_back(request->progress());
            co_await NextFrame();
        }
        // The request is already done here, so awaiting it must go straight on.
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
    // One of the two files is loaded per step: the routine sees 0, then 1 / 2. On its next look
    // the request is done, so 1 is never noted.
    EXPECT_THAT(progress, ElementsAre(0.f, 0.5f));
    EXPECT_EQ(loader.values, 2);
    EXPECT_EQ(assets.pendingCount(), 0u);
}

class DownloadTest : public AssetsTest {
protected:
    /// Steps until the request is done; the fetches run on another thread.
    void Finish(const AssetRequest& request) {
        // The bound turns a fetch that never ends into a failed check rather than a hang; the
        // sleep gives the other thread time to work.
        for (int step = 0; step < 1000 && !request->done(); ++step) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request->done());
    }

    void Serve(std::map<std::string, std::string> files) {
        // The lambda owns the map, because it is called on another thread after Serve has
        // returned.
        assets.SetFetcher([files = std::move(files)](const std::string& file) {
            const auto found = files.find(file);
            return found == files.end() ? FetchedFile{false, {}, "HTTP 404"} : FetchedFile{true, found->second, {}};
        });
    }
};

TEST_F(DownloadTest, MeasuresFetchesChecksAndKeepsServerAssets) {
    Serve({{"art/coin.svg", "coin!"}, {"settings/remote.yaml", "value: 3"}});
    const AssetRequest size = assets.DownloadSize("server");
    Finish(size);
    EXPECT_EQ(size->bytes(), 13);

    std::vector<float> progress;
    const AssetRequest download = assets.Download("server");
    for (int step = 0; step < 1000 && !download->done(); ++step) {
        // Notes a value only when it changes, as the number of steps each fetch takes varies.
        if (progress.empty() || progress.back() != download->progress()) progress.push_back(download->progress());
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(download->done());
    EXPECT_FALSE(download->failed()) << download->error();
    // The 8 bytes of settings/remote arrive before the 5 of art/coin, giving 8 / 13. The loop ends
    // once the request is done, so 1 is not noted.
    EXPECT_THAT(progress, ElementsAre(0.f, 8 / 13.f));
    EXPECT_EQ(assets.Resource("settings/remote")["value"].AsInt(), 3);
    EXPECT_EQ(ReadFile(catalogue.PathOf("art/coin")), "coin!");

    const AssetRequest again = assets.DownloadSize("server");
    Finish(again);
    // Files already in the cache no longer count towards the size.
    EXPECT_EQ(again->bytes(), 0);
}

TEST_F(DownloadTest, ADamagedOrMissingFileFailsTheDownload) {
    // This text has the expected 8 bytes but other content, so only the hash can tell that it is
    // wrong.
    Serve({{"settings/remote.yaml", "value: 4"}});
    const AssetRequest damaged = assets.Download("server");
    Finish(damaged);
    EXPECT_THAT(damaged->error(), HasSubstr("'settings/remote' arrived damaged"));
    // A file that fails its check must not stay in the cache, where it would pass for a finished
    // download.
    EXPECT_FALSE(ReadFile(catalogue.PathOf("settings/remote")));

    Serve({{"settings/remote.yaml", "value: 3"}});
    const AssetRequest missing = assets.Download("server");
    Finish(missing);
    EXPECT_THAT(missing->error(), HasSubstr("'art/coin' did not arrive: HTTP 404"));
    EXPECT_TRUE(ReadFile(catalogue.PathOf("settings/remote"))) << "what arrived before the failure stays";
}

TEST_F(AssetsTest, TheCheckFindsEveryBrokenSceneAndTemplate) {
    // ElementsAre with one matcher demands exactly one finding, so the valid scene and templates
    // must pass, and server files not yet downloaded must not be reported.
    EXPECT_THAT(CheckCatalogue(catalogue, [](Registry&) {}, ContentNames()), ElementsAre(HasSubstr("broken.yaml:1")));
}

}  // namespace
}  // namespace Tarvex::Engine::Testing
