// The texts the channel table and the "Ver" label show; other handlers compare the type and
// line status texts exactly, so they are the channel's state as much as its display.
#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* TYPE_FXS = "FXS";
inline constexpr const char* TYPE_FXO = "FXO";
inline constexpr const char* TYPE_NULL = "NULL";

// "S" FXS, "O" FXO, any other byte "NULL".
std::string ChannelTypeText(uint8_t letter);
// The Note of a channel that is not "NULL"; a code without a text shows the type itself.
std::string InitNoteText(int8_t initCode, const std::string& typeText);
std::string LineStatusText(uint8_t state);
std::string ToneText(uint8_t tone);
// "%02X " per version byte, every byte of the string however long.
std::string VersionText(const char* version);
// "%s%c": a cell's digits with one more, appended in place (the cell may be long); a zero
// character ends the text, so it adds nothing.
void AppendDtmf(std::string& cell, uint8_t digit);
