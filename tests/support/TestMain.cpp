// Test entry: every suite runs against SDL's dummy video and audio drivers unless the
// environment already chose others.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Fixtures switch TZ while SDL's threads read the environment. Defined here, before any thread,
    // with the meaning of an unset TZ, it is only ever replaced in place: adding a variable later
    // moves the environment's array under those readers.
    setenv("TZ", ":/etc/localtime", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
