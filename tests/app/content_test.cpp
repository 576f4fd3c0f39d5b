/*
 * Runs the game's content through one strict check, first as it ships, where no error may come
 * back, then once per parameter in a temporary copy with a few words swapped. CheckContent is the
 * shared path: it loads a catalogue, sets the palette from it and builds the content with the
 * registered classes and the known names. The broken cases ask for at least one error and for the
 * right place and message in each.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app/game_host.h"
#include "app/app/register_all.h"
#include "engine/core/build_info.h"
#include "engine/core/content_node.h"
#include "engine/core/files.h"
#include "engine/scene/catalogue.h"

namespace Tarvex::App {
namespace {

using testing::AllOf;
using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Reads the table from the project folder, not from the folder being checked, so a broken copy is
// still measured against the real keys. An unreadable file gives empty text instead of a failure
// here.
std::string EnglishLocales() {
    return Engine::ReadFile(Engine::ProjectFolder() / "devserver/design/locales/en.csv").value_or("");
}

std::vector<std::string> CheckContent(const std::filesystem::path& folder) {
    const Engine::Catalogue catalogue = Engine::Catalogue::Load(folder);
    // The palette goes to the engine, not to the checker as an argument, so it has to be set from
    // this same folder before the check.
    Engine::SetPalette(catalogue.Read("palette"));
    return Engine::CheckCatalogue(catalogue, RegisterAll, ContentNamesOf(catalogue, EnglishLocales()));
}

/// What ships is what the game loads: every scene and template of the catalogue builds with every registered
/// class, strictly, naming only sprites, sounds, locale keys and animator names that exist.
TEST(ShippedContent, EverySceneAndTemplateLoadsStrictly) {
    EXPECT_THAT(CheckContent(DefaultContentFolder()), IsEmpty());
}

/// One word changed in one file of a copy of the content.
struct Breakage {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    const char* file;
    // Old and new text, applied in order. Two pairs rename a thing together with its use in the
    // same file: `Found` changes both as a parameter and in `when`, which leaves the window that
    // uses the animator as the place of the error.
    std::vector<std::pair<std::string, std::string>> replaced;
    /// Where every error is ("file:line"), and what each says: a template that others use fails in each of them.
    const char* at;
    const char* message;
};

class BrokenContent : public testing::TestWithParam<Breakage> {};

TEST_P(BrokenContent, FailsWithFileAndLine) {
    const Engine::TemporaryFolder copy;
    const std::filesystem::path folder = copy.path() / "content";
    std::filesystem::copy(DefaultContentFolder(), folder, std::filesystem::copy_options::recursive);
    const std::filesystem::path file = folder / GetParam().file;
    std::string broken = Engine::ReadFile(file).value();
    for (const auto& [from, to] : GetParam().replaced) {
        // Finds the first occurrence only, so the old text must be long enough to single out the
        // intended spot.
        const size_t at = broken.find(from);
        // Without this stop, content edited since would leave the copy unbroken and the test would
        // fail for a misleading reason.
        ASSERT_NE(at, std::string::npos) << from << " is not in " << GetParam().file;
        broken.replace(at, from.size(), to);
    }
    // The unnamed stream closes at the end of this statement, so the new text is on disk before
    // the check reads it.
    std::ofstream(file, std::ios::binary) << broken;
    EXPECT_THAT(CheckContent(folder), AllOf(Not(IsEmpty()), Each(AllOf(HasSubstr(std::string(GetParam().at) + ": "),
                                                                       HasSubstr(GetParam().message)))));
}

// The places are line numbers in the shipped files: adding a line above one of them means updating
// it here.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenContent,
    testing::Values(
        Breakage{
            "Sprite",
            "scenes/home.yaml",
            {{"Light2, rect: {anchor: top-left, at: [260, -120], size: [420, 420]}, with: {Image: {sprite: fx/soft_dot",
              "Light2, rect: {anchor: top-left, at: [260, -120], size: [420, 420]}, with: {Image: {sprite: "
              "fx/soft_dots"}},
            "scenes/home.yaml:120",
            "there is no sprite 'fx/soft_dots'"},
        Breakage{"Sound",
                 "battle/screens/search_window.yaml",
                 {{"clip: ui/opponent_found", "clip: ui/opponent_fund"}},
                 "battle/screens/search_window.yaml:20",
                 "there is no sound 'ui/opponent_fund'"},
        Breakage{"LocaleKey",
                 "services/test_store_dialog.yaml",
                 {{"locale:7865", "locale:7866"}},
                 "services/test_store_dialog.yaml:33",
                 "there is no locale key 'locale:7866' in the English table"},
        Breakage{"AnimatorTrigger",
                 "battle/screens/search_animator.yaml",
                 {{"Found: trigger", "Fund: trigger"}, {"when: [Found]", "when: [Fund]"}},
                 "battle/screens/search_window.yaml:8",
                 "(battle/screens/search_animator) has no Trigger parameter 'Found'"},
        Breakage{"AnimatorState",
                 "battlefields/animators/health_flash.yaml",
                 {{"  SmallDamageFlash: {clip: Small}", "  SmallFlash: {clip: Small}"},
                  {"from: SmallDamageFlash", "from: SmallFlash"}},
                 "battlefields/hud/minion_bar.yaml:11",
                 "(battlefields/animators/health_flash) has no state 'SmallDamageFlash'"}),
    [](const testing::TestParamInfo<Breakage>& info) { return info.param.name; });

}  // namespace
}  // namespace Tarvex::App
