/*
 * Plays a short particle burst and checks that its end shakes the level-up show exactly once, and
 * only if one is active. The show is replaced by a recorder, so the tests can read the arguments
 * of each shake.
 */
#include "menu/main/level_up_shake.h"

#include "tests/menu/menu_fixture.h"

namespace Tarvex::Client {
namespace {

/// A hero level-up show that records its shakes.
class RecordingShow : public LevelUpHeroShake {
public:
    // Stored as time, x amplitude, y amplitude, so Vec3(1, 4, 12) reads as one second with
    // amplitudes 4 and 12.
    void Shake(float time, float xAmplitude, float yAmplitude) override {
        shakes.push_back({time, xAmplitude, yAmplitude});
    }
    std::vector<Vec3> shakes;
};

/// A burst whose end starts the shake.
class LevelUpShake : public Testing::MenuFixture {
protected:
    LevelUpShake() {
        burst = &PlaceYaml(R"(
name: Burst
with:
  ParticleSystem: {looping: false, playOnAwake: false, duration: 0.2, rate: 0, bursts: [[0, 4]], lifetime: [0.2, 0.2]}
  LevelUpParticleShakeController: {}
)");
    }
    void Burst() {
        // One second is ample: 0.2 seconds of emission plus 0.2 of particle life end after about
        // 0.4.
        burst->Get<Engine::ParticleSystem>()->Play();
        Run(1);
    }
    Engine::Object* burst = nullptr;
};

TEST_F(LevelUpShake, TheEndOfTheBurstShakesAnActiveShowOnceByOneSecondFourAndTwelve) {
    RecordingShow& show = scene.CreateObject("Show").Add<RecordingShow>();
    Burst();
    ASSERT_EQ(show.shakes.size(), 1u);
    EXPECT_EQ(show.shakes[0], Vec3(1, 4, 12));
}

TEST_F(LevelUpShake, NothingShakesWithoutAShowOrWhileItIsHidden) {
    Burst();  // no show at all: no fault either
    RecordingShow& show = scene.CreateObject("Show").Add<RecordingShow>();
    show.object().SetActive(false);
    Burst();
    EXPECT_TRUE(show.shakes.empty());
}

}  // namespace
}  // namespace Tarvex::Client
