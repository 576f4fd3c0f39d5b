/*
 * Checks that the design compiler reports a mistake in the data at the right file and line. Each
 * case gets a fresh copy of the design folder, in which Break replaces one piece of text and works
 * out the expected place. Compile then runs the compiler on the copy and turns its exception into
 * text, which must contain both that place and the expected message. Since the cases edit the
 * project's own design files, a change to those files may call for a change to the texts in the
 * table.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "devserver/design_compiler/design_compiler.h"
#include "engine/core/build_info.h"
#include "engine/core/content_node.h"
#include "engine/core/files.h"

namespace Tarvex::Server {
namespace {

using testing::HasSubstr;

/// One mistake made in a copy of the design data, and what the compiler must say about it.
struct Mistake {
    const char* name;
    const char* file;
    // Must stand in the file. The first match is the one replaced, so the text has to be long
    // enough to pick out the intended place.
    const char* written;
    const char* mistaken;
    /// Part of the message after "file:line: ".
    const char* message;
    /// Where the mistake shows, when that is not where it was made: a file and a text on the reported line.
    const char* reportedFile = nullptr;
    // Looked up after the mistake has been made, and needed whenever `reportedFile` is set.
    const char* reportedText = nullptr;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Mistake.
// Without it, a failure would print the parameter as raw bytes.
void PrintTo(const Mistake& mistake, std::ostream* out) { *out << mistake.name; }

class BrokenDesign : public testing::TestWithParam<Mistake> {
protected:
    // Break overwrites files, so it must work on a copy. Each parameter runs on its own fixture
    // object and so starts from unbroken data.
    void SetUp() override {
        std::filesystem::copy(ProjectFolder() / "devserver" / "design", folder.path(),
                              std::filesystem::copy_options::recursive);
    }

    /// The line on which `part` first stands in `file`.
    int LineOf(const char* file, const char* part) const {
        const std::string text = ReadFile(folder.path() / file).value();
        const size_t at = text.find(part);
        EXPECT_NE(at, std::string::npos) << part << " is not in " << file;
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n'));
    }

    /// Replaces the first `written` in its file and returns where the mistake must be reported.
    std::string Break(const Mistake& mistake) const {
        const std::filesystem::path file = folder.path() / mistake.file;
        std::string text = ReadFile(file).value();
        // Taken before the file is written, because the original text may no longer be there
        // afterwards.
        const int line = LineOf(mistake.file, mistake.written);
        const size_t at = text.find(mistake.written);
        if (at == std::string::npos) return "the mistake could not be made";
        text.replace(at, std::strlen(mistake.written), mistake.mistaken);
        // The stream is a temporary and closes at the end of this statement, so the lookup below
        // and the compiler read the finished file. Binary mode keeps the line ends as they were.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        if (mistake.reportedFile == nullptr) return fmt::format("{}:{}:", mistake.file, line);
        // Counts lines in the file as the compiler will see it, which matters when the reported
        // file is also the edited one, as for the missing starting card.
        return fmt::format("{}:{}:", mistake.reportedFile, LineOf(mistake.reportedFile, mistake.reportedText));
    }

    std::string Compile() const {
        try {
            // Version and time are fixed, so the outcome does not depend on the clock or the
            // build.
            CompileDesign(folder.path(), {.version = "1.0.0", .now = UtcTime::FromUnix(TimeSpan{})});
        } catch (const ContentError& error) {
            return error.what();
        }
        // Holds no file and line, so a mistake that the compiler accepts fails the test. An
        // exception of another type is not caught here and fails it too.
        return "no error";
    }

    TemporaryFolder folder;
};

TEST_P(BrokenDesign, IsReportedWithFileAndLine) {
    const Mistake& mistake = GetParam();
    // The order matters: Break changes the folder that Compile reads.
    const std::string where = Break(mistake);
    const std::string error = Compile();
    // The colon after the number keeps a wrong line from matching: "cards.yaml:1:" is not part of
    // "cards.yaml:12:".
    EXPECT_THAT(error, HasSubstr(where));
    // An empty message matches any error, so cases such as BrokenYaml and NotANumber check the
    // place alone.
    EXPECT_THAT(error, HasSubstr(mistake.message));
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// The two cases with a reported place break a rule about an arena, which is therefore where the
// error points. Their search texts end in a line break so that "- index: 1" does not match "-
// index: 14".
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BrokenDesign,
    testing::Values(Mistake{"BrokenYaml", "cards.yaml", "  manaCost: 3\n", "  manaCost: 3: 4\n", ""},
                    Mistake{"UnknownField", "units.yaml", "  prefab: ReedArcher", "  prefabs: ReedArcher",
                            "unknown field 'prefabs'"},
                    Mistake{"NotANumber", "loots.yaml", "  time: 5\n", "  time: soon\n", ""},
                    Mistake{"UnknownWord", "effects.yaml", "type: Increse, percent: 10}, trigger: OnStartAttack",
                            "type: Increse, percent: 10}, trigger: OnStartAtack", "unknown word 'OnStartAtack'"},
                    Mistake{"MissingUnit", "cards.yaml", "  entities: [2, 2, 2]", "  entities: [2, 99, 2]",
                            "there is no unit 99"},
                    Mistake{"MissingEffect", "skills.yaml", "  effects: [6]", "  effects: [7]", "there is no effect 7"},
                    Mistake{"MissingHeroUnit", "heroes.yaml", "  minion: 107", "  minion: 108", "there is no unit 108"},
                    Mistake{"MissingArena", "settings.yaml", "  queue: [1, 2, 3, 4, 5, 6]",
                            "  queue: [1, 2, 3, 4, 5, 7]", "there is no battlefield"},
                    Mistake{"RepeatedIndex", "rewards.yaml", "{index: 2, hard: 10}", "{index: 1, hard: 10}",
                            "reward 1 is defined at"},
                    Mistake{"MissingLocaleKey", "heroes.yaml", "second_name: heroes:7:second_name",
                            "second_name: heroes:7:nickname", "'heroes:7:nickname' has no text"},
                    Mistake{"RewardOutsideItsArena", "battlefields.yaml", "{rating: 20, reward: 1}",
                            "{rating: 120, reward: 1}", "reward ratings rise"},
                    Mistake{"UnlinkedComponent", "skills.yaml",
                            "  component: {SkillCharge:", "  component: {SkillJumping:", "no class index"},
                    Mistake{"HealthBeyondTheWire", "units.yaml", "MinionDefence: {health: 3400}",
                            "MinionDefence: {health: 34000}", "more than the wire holds"},
                    Mistake{"HeroOnAUnitWithoutHeroSkills", "heroes.yaml", "- index: 7\n  minion: 107",
                            "- index: 7\n  minion: 121", "needs two skills"},
                    Mistake{"BoxAsFirstArenaReward", "rewards.yaml", "{index: 1, soft: 50}", "{index: 1, lootbox: 1}",
                            "first reward may not be a box", "battlefields.yaml", "- index: 1\n"},
                    Mistake{"StartingCardOutsideTheTutorialField", "battlefields.yaml",
                            "  cards: [1, 2, 3, 4, 5, 6, 7, 8]", "  cards: [1, 2, 3, 4, 5, 6, 7]",
                            "the starting card 8 is missing", "battlefields.yaml", "- index: 14\n"},
                    Mistake{"FieldNotOnTheFile", "battlefields.yaml", "lose: {value: 20, accuracy: 5}",
                            "lose: {value: 20, accuracy: 5, soft: {amount: 5}}", "'soft' is not on the file"},
                    Mistake{"LocaleLineWithoutComma", "locales/ru.csv", "locale:1009,", "locale:1009;",
                            "expected a key, a comma and the text"},
                    Mistake{"LocaleLosesItsParameter", "locales/es.csv", "Mazo %s", "Mazo", "must hold \"%s\""},
                    Mistake{"BadSpan", "shop.yaml", "start: -3d", "start: -3 days", "expected a span"}),
    [](const testing::TestParamInfo<Mistake>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tarvex::Server
