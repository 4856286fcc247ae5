// GoogleTest main for window tests: one QApplication for the whole program, offscreen.
#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // No sound server, whatever the host has, before anything looks for sound devices: the
    // tests see no sound output on a developer's machine either (as PROBIX_TEST_ENV says).
    setenv("PULSE_SERVER", "unix:/nonexistent/probix-test", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
