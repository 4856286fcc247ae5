// The console tests' window: on the real clock, opened by each test (after it has written the
// profile it starts from, when it needs one).
#pragma once

#include "ConsoleFixture.h"

namespace console_test {

class ConsoleTest : public ConsoleFixture {
protected:
    ConsoleTest() : ConsoleFixture(std::nullopt, Open::ByTest) {}
};

} // namespace console_test
