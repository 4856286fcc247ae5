// The line action and cadence tests' console: the local clock at 09:05 on 3 July, so that a
// caller-ID record is stamped "07030905", and no card call left from the window's set-up.
#pragma once

#include "ConsoleFixture.h"

namespace control_test {

class ControlWindow : public ConsoleFixture {
protected:
    ControlWindow() : ConsoleFixture(LocalTime{2026, 7, 3, 9, 5, 30, 0}) {}

    void SetUp() override {
        ConsoleFixture::SetUp();
        Card().ClearCalls();
    }
};

} // namespace control_test
