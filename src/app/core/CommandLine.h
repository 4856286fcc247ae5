// The program's command line, and whether it has a display to show the window on.
#pragma once

#include "app/WinApp.h"

#include <string>
#include <vector>

enum class CommandLineResult { Run, Help, Error };

// args excludes the program name. Each option takes its value as the next argument or after
// "=" (--script=FILE). On Error, *error says what was wrong.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args, AppOptions* options,
                                   std::string* error);

std::string UsageText(const std::string& programName);

// Qt aborts without a display; with neither an X nor a Wayland display and no platform
// chosen, the window is rendered offscreen. Null and empty variables count as unset.
bool NeedsOffscreenPlatform(const char* display, const char* waylandDisplay,
                            const char* qtPlatform);
