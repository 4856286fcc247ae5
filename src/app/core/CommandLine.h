// The program's command line, and whether it has a display to show the window on.
#pragma once

#include "app/core/AppOptions.h"

#include <string>
#include <vector>

enum class CommandLineResult { Run, Help, Version, Error };

// args excludes the program name. Each option takes its value as the next argument or after
// "=" (--script=FILE); a later value replaces an earlier one, except that a second --script
// is an error (which of the two scripts was meant cannot be told). --help and --version stop
// the parsing. On Error, *error says what was wrong.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args, AppOptions* options,
                                   std::string* error);

std::string UsageText(const std::string& programName);

// The arguments as a shell would take them back: each one quoted unless it is plain.
std::string CommandLineText(const std::vector<std::string>& args);

// "probix VERSION (Qt QT_VERSION)\n"
std::string VersionText(const std::string& version, const std::string& qtVersion);

// Qt aborts without a display; with neither an X nor a Wayland display and no platform
// chosen, the window is rendered offscreen. Null and empty variables count as unset.
bool NeedsOffscreenPlatform(const char* display, const char* waylandDisplay,
                            const char* qtPlatform);

// The QT_QPA_PLATFORM list to start Qt with when there is a display to try: the chosen
// platform, else the one Qt would take for the session, then offscreen, which Qt falls back
// to instead of aborting when the display cannot be opened.
std::string PlatformsToTry(const std::string& qtPlatform, const std::string& sessionType);

// The display named in "cannot open display ...": DISPLAY, else WAYLAND_DISPLAY.
std::string DisplayName(const char* display, const char* waylandDisplay);

// Whether the bench window opens with the console: with --bench; and on the simulated card
// when the console comes up on a display with no script, where without the bench there would
// be nothing on the card to work with. options as the start has settled them (offscreen, and
// the demo's script when it runs one).
bool OpensBenchAtStart(const AppOptions& options, bool simulatedCard);
