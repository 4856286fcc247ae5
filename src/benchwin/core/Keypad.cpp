/*
 * Converts between pixels, key indexes and characters, using one whole-pixel key width throughout.
 */
#include "benchwin/core/Keypad.h"

#include <cstring>

int KeypadKeyWidth(int width) {
    return width > 0 ? width / kKeypadKeyCount : 0;
}

int KeypadKeyLeft(int i, int width) {
    return i * KeypadKeyWidth(width);
}

char KeypadKeyAt(int x, int width) {
    const int key = KeypadKeyWidth(width);
    // Division can leave pixels over at the right: width 125 gives keys of 10, and x from 120 on
    // hits none.
    if (key <= 0 || x < 0 || x >= key * kKeypadKeyCount) {
        return 0;
    }
    return kKeypadKeys[x / key];
}

int KeypadIndex(char key) {
    // strchr would match the string's terminator and give 12.
    if (key == 0) {
        return -1;
    }
    const char* at = std::strchr(kKeypadKeys, key);
    return at != nullptr ? static_cast<int>(at - kKeypadKeys) : -1;
}

bool IsKeypadText(const std::string& keys) {
    for (char c : keys) {
        if (KeypadIndex(c) < 0) {
            return false;
        }
    }
    return !keys.empty();
}
