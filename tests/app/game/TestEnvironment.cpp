// The app tests draw and play sound without a display or a sound card:
// SDL's off-screen video and dummy sound drivers, unless told otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class AppTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("QUILL_LOG_DIR", QUILL_TEST_OUTPUT "/test-logs", 0);
        setenv("QUILL_DATA_DIR", QUILL_TEST_OUTPUT "/test-data", 0);
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

} // namespace
