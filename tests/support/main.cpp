#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/fault.h"
#include "engine/core/log.h"

namespace {

/// A test that expects a fault takes it with TakeFaultCount; any other fails the test.
class FailOnFault : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(Tarvex::Engine::TakeFaultCount(), 0) << "faults were reported; see the log above";
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    Tarvex::Engine::Log::SetPrintLevel(Tarvex::Engine::Log::Level::Warning);

    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FailOnFault);
    return RUN_ALL_TESTS();
}
