// The telephone keypad of a row: twelve keys in one strip, as wide as the cell allows.
#pragma once

#include <string>

inline constexpr char kKeypadKeys[] = "123456789*0#";
inline constexpr int kKeypadKeyCount = 12;

// The key under x in a strip width pixels wide, or 0 between the strip's ends and outside.
char KeypadKeyAt(int x, int width);
// The left edge and width of key i (0 to 11) in a strip width pixels wide.
int KeypadKeyLeft(int i, int width);
int KeypadKeyWidth(int width);
// The key's index, or -1 for a character that is no key of the pad.
int KeypadIndex(char key);
// True when every character of keys is on the pad (a script's "*2#").
bool IsKeypadText(const std::string& keys);
