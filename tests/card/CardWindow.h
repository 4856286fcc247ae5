// The card tests' console: the virtual clock at 14:07:03, so that every log line starts
// "07:03-".
#pragma once

#include "ConsoleFixture.h"

class CardWindow : public ConsoleFixture {
protected:
    CardWindow() : ConsoleFixture(LocalTime{2026, 12, 18, 14, 7, 3, 0}) {}
};
