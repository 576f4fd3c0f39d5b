/*
 * Holds the design data, the shipped content and the animator controllers to one another. The
 * first two tests join units, cards and heroes to portraits and icon settings by index and sprite
 * name. The others put one animator on a bare rig in a runtime of its own, switch its state bools
 * and step it at sixty steps a second, then compare state names, clip lengths and counted clip
 * calls. kAnimators links the halves: it names the controller whose attack clip is measured
 * against a unit's design cycle.
 */
#include <gmock/gmock.h>

#include <set>

#include "app/app/game_host.h"
#include "engine/animation/animator.h"
#include "engine/animation/register_animation.h"
#include "engine/core/build_info.h"
#include "engine/core/clock.h"
#include "engine/core/content_node.h"
#include "engine/render/model.h"
#include "engine/scene/catalogue.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/schema.h"
#include "engine/scene/templates.h"

namespace Tarvex::App {
namespace {

using namespace Engine;

ContentNode Design(std::string_view file) { return ContentNode::Load(ProjectFolder() / "devserver" / "design" / file); }

class UnitRoster : public testing::Test {
protected:
    // The catalogue is already loaded here although it is declared below, because member
    // initialisers run before the constructor's body.
    UnitRoster() { SetPalette(catalogue.Read("palette")); }
    Catalogue catalogue = Catalogue::Load(DefaultContentFolder());
};

TEST_F(UnitRoster, EveryUnitOfTheDesignDataHasAModelAndEveryCardThePortraitOfItsUnit) {
    ModelLibrary models(catalogue);
    std::map<int, std::string> prefabs;
    const ContentNode units = Design("units.yaml");
    for (const ContentNode& unit : units.Items()) {
        // Heroes stay out of the map, so the count below covers the other types alone; their
        // portraits have a test of their own.
        if (unit["type"].AsString() == "Hero") continue;
        const std::string prefab = unit["prefab"].AsString();
        // Keyed by design index: two units that shared one would collapse into a single entry and
        // the count below would fall short.
        prefabs[unit["index"].AsInt()] = prefab;
        EXPECT_NO_THROW(models.Data("units/" + prefab)) << prefab;
    }
    EXPECT_EQ(prefabs.size(), 28u) << "21 card units, the trap, three totems and three summons";

    // Each card shows the portrait named by its icon, filmed from the unit its squad is made of.
    std::map<std::string, std::string, std::less<>> filmed;
    const ContentNode portraits = catalogue.Read("portraits");
    for (const auto& entry : portraits["portraits"].Entries()) {
        const ContentNode& model = entry.value["model"];
        // A portrait names one model or a list of them, and of a list only the first counts. The
        // list needs at least one item, as front() has no meaning on an empty one.
        filmed[entry.key] = (model.IsList() ? model.Items().front() : model).AsString();
    }
    std::map<int, std::string> icons;
    const ContentNode iconSettings = catalogue.Read("settings/card_icons");
    for (const ContentNode& icon : iconSettings["Icons"].Items())
        icons[icon["ID"].AsInt()] = icon["texture"].AsString();
    const ContentNode cards = Design("cards.yaml");
    for (const ContentNode& card : cards.Items()) {
        const int id = card["index"].AsInt();
        const std::string sprite = "portraits/" + card["icon"].AsString();
        // operator[] adds an empty string for a missing id, so a card without an icon setting
        // fails this comparison and the loop goes on to the next card.
        EXPECT_EQ(icons[id], sprite) << "card " << id;
        // Goes from the card to its first entity, and from that index to the prefab: if the
        // entities begin with 5, the sprite must be filmed from "units/" + prefabs[5]. An index
        // with no unit leaves a bare "units/", which matches no unit's model.
        EXPECT_EQ(filmed[sprite], "units/" + prefabs[card["entities"].Items().front().AsInt()]) << sprite;
    }
}

// Follows each hero's design row two ways: by icon name to the model its portrait was filmed from,
// and by index to the two icons in the visual settings, which must both be that same sprite.
TEST_F(UnitRoster, EveryHeroHasThePortraitOfItsModelForItsIcons) {
    std::map<std::string, std::string, std::less<>> filmed;
    const ContentNode portraits = catalogue.Read("portraits");
    for (const auto& entry : portraits["portraits"].Entries()) {
        const ContentNode& model = entry.value["model"];
        filmed[entry.key] = (model.IsList() ? model.Items().front() : model).AsString();
    }
    std::map<int, std::pair<std::string, std::string>> icons;
    const ContentNode visual = catalogue.Read("settings/visual_content");
    for (const ContentNode& hero : visual["Heroes"].Items()) {
        icons[hero["id"].AsInt()] = {hero["HeroListIcon"].AsString(), hero["StartBattleIcon"].AsString()};
    }
    const ContentNode heroes = Design("heroes.yaml");
    for (const ContentNode& hero : heroes.Items()) {
        const std::string sprite = "portraits/" + hero["icon"].AsString();
        EXPECT_EQ(filmed[sprite], "heroes/" + hero["prefab"].AsString()) << sprite;
        // An index that the settings lack yields two empty strings, so both comparisons below
        // fail.
        const auto& [list, start] = icons[hero["index"].AsInt()];
        EXPECT_EQ(list, sprite);
        EXPECT_EQ(start, sprite);
    }
}

/// The animator each unit's template plays, as content/units/README.md lists them.
const std::map<std::string, std::string, std::less<>> kAnimators{
    {"HedgeWarden", "melee"},
    {"ReedArcher", "ranged"},
    {"PineconeLobber", "ranged"},
    {"ChestnutSlinger", "ranged"},
    {"BrambleLynx", "ranged"},
    {"MossWitch", "ranged"},
    {"ToadstoolMortar", "building_heavy"},
    {"BeetleBrute", "melee"},
    {"SapTurret", "building"},
    {"TwigCatapult", "ranged_heavy"},
    {"MossbackColossus", "melee_heavy"},
    {"RimeStump", "melee_heavy"},
    {"Rootwalker", "dendroid"},
    {"StagRider", "melee"},
    {"ShellbackTortoise", "melee"},
    {"ShadeWeasel", "melee"},
    {"Firefly", "flying"},
    {"EmberDrake", "flying_heavy"},
    {"Nightmoth", "flying_fast"},
    {"BeetleCarrier", "melee"},
    {"OldStump", "building"},
    {"Snare", "building"},
    {"ThornTotem", "building"},
    {"SapTotem", "building"},
    {"MireTotem", "building"},
    {"BrambleSprite", "melee"},
    {"Sporeling", "melee"},
    {"BeetleRider", "ranged"},
};

/// Whether the animator keeps one long blow that each new cycle restarts (hand to hand), rather than a shot
/// that ends before the next cycle.
bool Restarts(std::string_view animator) { return animator.starts_with("melee") || animator == "dendroid"; }

/// Takes the clips' calls and counts them.
class StrikeCounter final : public Behaviour {
public:
    // Binds the names that clips call to the methods. Both feet share Step, so steps is the sum of
    // left and right.
    static void Describe(Schema<StrikeCounter>& s) {
        s.Operation("HitStart", &StrikeCounter::HitStart);
        s.Operation("LeftStep", &StrikeCounter::Step);
        s.Operation("RightStep", &StrikeCounter::Step);
    }
    void HitStart() { ++strikes; }
    void Step() { ++steps; }
    int strikes = 0;
    int steps = 0;
};

/// The seven bools of which the battle keeps one set at a time; it never clears the other two.
constexpr std::array kStateBools{"Landing", "Stand", "Attack", "Walk", "Death", "Skill1", "Skill2"};

/// A unit's animator on the joints of the unit rig (and the flyers' wings), stepped as the game steps it.
class AnimatedUnit {
public:
    AnimatedUnit(const Catalogue& catalogue, std::string_view animator) {
        RegisterAnimation(runtime.registry());
        runtime.registry().Add<StrikeCounter>();
        runtime.templates().SetSource(&catalogue);
        // Each animator gets all seven joints, wings included, so one rig serves walkers, flyers
        // and buildings alike.
        for (const char* joint : {"Head", "HandL", "HandR", "FootL", "FootR", "WingL", "WingR"})
            body.CreateChild(joint);
        counter = &unit.Add<StrikeCounter>();
        // The parameter has the same name as the member, so the member is reached through this.
        this->animator = &unit.Add<Animator>();
        this->animator->SetController("units/animator_" + std::string(animator));
    }
    /// What the battle's state systems do: one state bool on, the others off.
    void Only(std::string_view name) {
        // The comparison is by text, since name is a string_view. A name outside kStateBools, such
        // as "Celebrating", would turn all seven off and switch nothing on.
        for (const char* other : kStateBools) animator->SetBool(other, other == name);
    }
    // Rounds to whole steps: 0.1 s is 6 steps and 0.9 s is 54.
    void Run(float seconds) { runtime.RunSteps(RoundToInt(seconds * 60)); }

    // The order of these members matters: runtime is built on clock, and scene, unit and body are
    // each made from the one above. They are references to what the runtime holds and do not
    // outlive it.
    VirtualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.CreateScene("Field");
    Object& unit = scene.CreateObject("Unit");
    Object& body = unit.CreateChild("Body");
    StrikeCounter* counter = nullptr;
    Animator* animator = nullptr;
};

TEST_F(UnitRoster, EachAttackFitsTheCycleOfItsUnits) {
    const ContentNode design = Design("units.yaml");
    for (const ContentNode& entry : design.Items()) {
        if (entry["type"].AsString() == "Hero") continue;
        const std::string prefab = entry["prefab"].AsString();
        const ContentNode& offence = entry["components"]["MinionOffence"];
        const ContentNode* hitNode = offence.Find("hit");
        if (!hitNode) continue;  // it never strikes
        const auto found = kAnimators.find(prefab);
        // Fatal, unlike the checks on the clip, because found is dereferenced next.
        ASSERT_NE(found, kAnimators.end()) << prefab << " has no animator";
        AnimatedUnit unit(catalogue, found->second);
        unit.Only("Attack");
        // Gives the animator six steps to enter Attack; the length read below is that of whichever
        // state is current.
        unit.Run(0.1f);
        ASSERT_EQ(unit.animator->currentStateName(), "Attack") << prefab;
        const float clip = unit.animator->currentStateLength();
        const float cycle = offence["duration"].AsFloat() / 1000;
        float hit = hitNode->AsFloat() / 1000;
        // Of two hits the later one decides, because the shot must still be playing when it lands.
        if (const ContentNode* second = offence.Find("hitSecond")) hit = std::max(hit, second->AsFloat() / 1000);
        // With a duration of 1200 and a hit at 500, a restarting clip must last at least 1.2 s,
        // while a shot must last between 0.6 and 1.1 s.
        if (Restarts(found->second)) {
            EXPECT_GE(clip, cycle) << prefab << ": the blow outlasts the cycle, which restarts it";
        } else {
            // The battle fires while the shot still plays, and sends the unit to Stand once it has ended.
            constexpr float kSnapshotMargin = 0.1f;
            EXPECT_GE(clip, hit + kSnapshotMargin) << prefab << ": still shooting when the projectile leaves";
            EXPECT_LE(clip, cycle - kSnapshotMargin) << prefab << ": ended before the next cycle";
        }
    }
}

// Takes the animator's name as its parameter. Each value runs as a separate test, with a catalogue
// loaded afresh by the base fixture.
class UnitAnimators : public UnitRoster, public testing::WithParamInterface<std::string> {};

TEST_P(UnitAnimators, FollowTheBattlesBools) {
    AnimatedUnit unit(catalogue, GetParam());
    Animator& animator = *unit.animator;
    for (const char* name :
         {"Landing", "Stand", "Walk", "Attack", "InstantAttack", "Death", "Skill1", "Skill2", "Celebrating"}) {
        EXPECT_TRUE(animator.HasParameter(name)) << name;
    }
    // Nothing has been stepped or switched on yet, so Stand has to be the state that the
    // controller starts in.
    EXPECT_EQ(animator.currentStateName(), "Stand");
    unit.Only("Walk");
    unit.Run(0.9f);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    // Of the animators listed below, only the dendroid's walk is expected to call the step
    // operations: one left and one right within 54 steps.
    EXPECT_EQ(unit.counter->steps, GetParam() == "dendroid" ? 2 : 0) << "a step each foot a stride";

    unit.Only("Attack");
    unit.Run(0.1f);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    if (Restarts(GetParam())) {
        // The battle holds "Attack" and restarts the blow with InstantAttack for a frame.
        unit.Run(1.5f);
        // Taken 1.6 s into the attack. After the single step with InstantAttack the time must be
        // lower than this, which can only happen if the clip went back.
        const float before = animator.normalizedTime();
        animator.SetBool("InstantAttack", true);
        unit.Run(1.0f / 60);
        animator.SetBool("InstantAttack", false);
        EXPECT_LT(animator.normalizedTime(), before) << "a new cycle starts the blow again";
        unit.Run(1.5f);
        // The counter is not reset between the blows, so 2 stands for one call before the restart
        // and one after it.
        EXPECT_EQ(unit.counter->strikes, 2) << "one HitStart a blow";
    } else {
        // The shot ends and holds until the battle sends the unit to Stand.
        unit.Run(2);
        EXPECT_EQ(animator.currentStateName(), "Attack");
        // A normalized time of 1 or more means the clip has played to its end, while the state is
        // still Attack because its bool is still on.
        EXPECT_GE(animator.normalizedTime(), 1);
        EXPECT_EQ(unit.counter->strikes, 0);
        unit.Only("Stand");
        unit.Run(0.3f);
        EXPECT_EQ(animator.currentStateName(), "Stand");
    }

    // Death holds its last pose: lying, shrunk.
    unit.Only("Death");
    unit.Run(2);
    EXPECT_EQ(animator.currentStateName(), "Death");
    EXPECT_LT(unit.body.transform().localScale().y, 0.8f);

    // "Celebrating" is not among kStateBools, so Only cannot set it; Death is switched off by hand
    // to let the unit leave that state.
    animator.SetBool("Death", false);
    animator.SetBool("Celebrating", true);
    unit.Run(0.3f);
    EXPECT_EQ(animator.currentStateName(), "Celebrating");
}

// Each name completes "units/animator_" and also picks the branch of the test: the first three
// restart their blow, the other seven end their shot.
INSTANTIATE_TEST_SUITE_P(EveryKind, UnitAnimators,
                         testing::Values("melee", "melee_heavy", "dendroid", "ranged", "ranged_heavy", "flying",
                                         "flying_heavy", "flying_fast", "building", "building_heavy"));

}  // namespace
}  // namespace Tarvex::App
