/*
 * Turns the arguments into AppOptions and settles what follows from them at start-up: the help and
 * version texts, the Qt platforms to try and whether the bench window opens. Nothing here reads
 * the environment or prints; callers pass the variables in and get a text or a decision back. The
 * parser fills the options as it goes, so a result other than Run can leave earlier arguments
 * already stored.
 */
#include "app/core/CommandLine.h"

namespace {

bool IsSet(const char* v) {
    return v != nullptr && v[0] != 0;
}

} // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args, AppOptions* options,
                                   std::string* error) {
    // Pairs an option's name with a pointer to the string member it fills, so that one more option
    // with a value needs only a row in the table and its lines in the usage text.
    struct ValueOption {
        const char* name;
        std::string AppOptions::*field;
    };
    static const ValueOption valueOptions[] = {
        {"--script", &AppOptions::scriptPath},
        {"--screenshot", &AppOptions::screenshotPath},
        {"--profile", &AppOptions::profilePath},
        {"--event-log", &AppOptions::eventLogPath},
        {"--sim", &AppOptions::simPositions},
        {"--report", &AppOptions::reportPath},
        {"--html-report", &AppOptions::htmlReportPath},
        {"--bench-file", &AppOptions::benchFile},
        {"--screenshot-bench", &AppOptions::benchShotPath},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Returning here skips the arguments that follow and the check for a script at the end:
        // "--tap --help" gives Help, not an error.
        if (arg == "--help" || arg == "-h") {
            return CommandLineResult::Help;
        }
        if (arg == "--version") {
            return CommandLineResult::Version;
        }
        if (arg == "--virtual-time") {
            options->virtualTime = true;
            continue;
        }
        if (arg == "--tap") {
            options->tap = true;
            continue;
        }
        if (arg == "--bench") {
            options->benchWindow = true;
            continue;
        }
        // Only the first "=" splits: "--script=a=b" has the name "--script" and the value "a=b".
        // Without one, eq is npos and the name is the whole argument. The flags above are compared
        // whole, so "--tap=1" gets here and is reported as unknown.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const ValueOption* option = nullptr;
        for (const auto& o : valueOptions) {
            if (name == o.name) {
                option = &o;
            }
        }
        if (option == nullptr) {
            *error = "unknown option: " + arg;
            return CommandLineResult::Error;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Stepping i past the value keeps the loop from parsing it as an option of its own. It
            // is taken whatever it looks like, a leading dash included.
            value = args[++i];
        }
        // Catches "--profile=", an empty next argument, and "--profile" as the last argument
        // alike.
        if (value.empty()) {
            *error = std::string(option->name) + " needs a value";
            return CommandLineResult::Error;
        }
        // Empty values are refused above, so a script path that is not empty marks an earlier
        // --script. This relies on the caller passing options whose scriptPath starts out empty.
        if (option->field == &AppOptions::scriptPath && !options->scriptPath.empty()) {
            *error = "--script given twice (" + options->scriptPath + ", then " + value + ")";
            return CommandLineResult::Error;
        }
        options->*(option->field) = value;
    }
    // Reports are of a script's run: without one there would be none, silently.
    if (options->scriptPath.empty() &&
        (options->tap || !options->reportPath.empty() || !options->htmlReportPath.empty())) {
        *error = std::string(options->tap                   ? "--tap"
                             : !options->reportPath.empty() ? "--report"
                                                            : "--html-report") +
                 " needs --script";
        return CommandLineResult::Error;
    }
    return CommandLineResult::Run;
}

std::string UsageText(const std::string& programName) {
    return "Usage: " + programName +
           " [options]\n"
           "  --script FILE            run an automation script, then exit with its result\n"
           "  --virtual-time           run on the virtual clock (repeatable script runs)\n"
           "  --screenshot FILE        a PNG of the console window when the script ends\n"
           "  --screenshot-bench FILE  a PNG of the bench window when the script ends\n"
           "  --bench                  open the simulated card's bench window too\n"
           "  --profile FILE           the settings profile (default: the console's own,\n"
           "                           $XDG_CONFIG_HOME/probix/probix.ini; for a script run\n"
           "                           a fresh one of its own, removed when the run ends)\n"
           "  --event-log FILE         append every event log line to FILE as well\n"
           "  --sim POSITIONS          the simulated card's positions, e.g. \"S2 S2 O3 X0\"\n"
           "                           (default: $PROBIX_SIM, else four FXS, three FXO and\n"
           "                           one empty)\n"
           "  --bench-file FILE        the simulated card's set-up: positions, version, each\n"
           "                           port's line and faults (an INI file; --sim wins over\n"
           "                           its positions)\n"
           "  --report FILE            write the script run's JUnit XML report to FILE\n"
           "  --html-report FILE       write the script run's report with plots as one HTML\n"
           "                           file\n"
           "  --tap                    print the script run as TAP version 13 on standard\n"
           "                           output\n"
           "  --version                show the program's and Qt's versions\n"
           "  -h, --help               show this text\n"
           "Without a display the console runs offscreen; with no script it then runs the\n"
           "built-in demo and prints where the screenshot was written.\n"
           "Exit status: 0 done (every check held), 1 a check failed, 2 an error.\n";
}

std::string CommandLineText(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        const bool plain =
            !arg.empty() &&
            arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                  "0123456789-_=./,:+@%") == std::string::npos;
        // Between single quotes a shell takes everything literally except the quote itself, so
        // each one closes the quoting, adds an escaped quote and opens it again: it's becomes
        // 'it'\''s'. The last quote is added where the text is joined, and an empty argument comes
        // out as ''.
        std::string quoted = "'";
        for (char c : arg) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        text += (text.empty() ? "" : " ") + (plain ? arg : quoted + "'");
    }
    return text;
}

std::string VersionText(const std::string& version, const std::string& qtVersion) {
    return "probix " + version + " (Qt " + qtVersion + ")\n";
}

bool NeedsOffscreenPlatform(const char* display, const char* waylandDisplay,
                            const char* qtPlatform) {
    return !IsSet(display) && !IsSet(waylandDisplay) && !IsSet(qtPlatform);
}

std::string PlatformsToTry(const std::string& qtPlatform, const std::string& sessionType) {
    if (!qtPlatform.empty()) {
        // The semicolons added around the list make only a whole entry match: "xcb;offscreen" is
        // kept as it is, while "offscreen2" still gets ";offscreen" appended.
        const bool hasOffscreen = (";" + qtPlatform + ";").find(";offscreen;") != std::string::npos;
        return hasOffscreen ? qtPlatform : qtPlatform + ";offscreen";
    }
    // Any session type other than exactly "wayland", an empty one included, starts with xcb.
    return sessionType == "wayland" ? "wayland;xcb;offscreen" : "xcb;offscreen";
}

std::string DisplayName(const char* display, const char* waylandDisplay) {
    if (IsSet(display)) {
        return display;
    }
    return IsSet(waylandDisplay) ? waylandDisplay : "(none)";
}

bool OpensBenchAtStart(const AppOptions& options, bool simulatedCard) {
    // --bench is enough by itself, even offscreen or with a script; the other three conditions
    // must hold together.
    return options.benchWindow ||
           (simulatedCard && !options.offscreen && options.scriptPath.empty());
}
