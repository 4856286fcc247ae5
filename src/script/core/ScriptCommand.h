// The script's verbs: each form (its keywords and argument kinds) is one entry of a table, from
// which a line is parsed into a command and an error names the usage of the verb.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Verb {
    Click,
    ClickRow,
    SelectRow,
    Type,
    Focus,
    Choose,
    Slide,
    Key,
    MenuAbout,
    Close,
    File,
    FileCancel,
    Wait,
    Clock,
    Dump,
    // The script's own structure: run by the runner's cursor, not on the window or the bench.
    Test,
    For,
    End,
    Set,
    Echo,
    Include,
    ExpectText,
    ExpectState, // enabled, disabled, checked, unchecked, visible, hidden
    ExpectChoice,
    ExpectCount,
    ExpectSlider,
    ExpectRows,
    ExpectCell,
    ExpectSelectedRow,
    ExpectLog,
    ExpectLogLines,
    ExpectProfile,
    ExpectDialog,
    ExpectTitle,
    ExpectClosed,
    ExpectSent,
    ExpectSentCount,
    ExpectPhoneState,
    ExpectPhoneCallerId,
    ExpectPhoneHears,
    ExpectPhoneLevel,
    ExpectPhoneTone,
    ExpectLineState,
    ExpectFileDigits,
    ExpectLineHeard,
    ExpectLineLevel,
    ExpectCaptureLevel,
    ExpectAudio,
    CardChannels,
    CardVersion,
    CardOpenStatus,
    CardCloseStatus,
    CardEvent,
    CardEventPayload,
    PhoneHook, // offhook, hangup, flash
    PhoneDial,
    PhoneSay,
    PhoneEcho,
    LineRing,
    LineStop,
    LineReadiness, // unready, ready
    LineEcho,
    PortLoss,  // phone N / line N: the line's impairments
    PortNoise, // white, hum50, hum60, off
    PortOffset,
    PhoneTwist,
    PortFault, // one more fault, or none
    // The bench window (it needs the bench too).
    BenchWindowOpen,
    BenchWindowClose,
    BenchWindowClick,
    BenchWindowKeypad,
    BenchWindowType,
    BenchWindowSignals,
    ExpectBenchRows,
    ExpectBenchCell,
    ExpectBenchMeter,
};

// What a channel number of a bench verb stands for. The runner looks it up before the verb runs
// and refuses a channel that lacks it, so that no check holds on something that is not there.
enum class BenchDevice {
    None,      // not a channel of the bench
    Channel,   // one of the card's positions, whatever its port
    Telephone, // the telephone of an FXS port
    Line,      // the exchange line of an FXO port
    Audio,     // the audio object of a port
};

// One argument as the form's kind read it. Keywords chosen among alternatives are kept too
// (in text), so that "expect enabled 1046" carries "enabled".
struct ScriptArg {
    int64_t number = 0;
    double real = 0.0; // a decimal argument (a loss, a level, an offset)
    std::string text;
    std::vector<uint8_t> bytes;
    // For a channel number N: what the keyword before it names ("phone N" a telephone, "line N"
    // an exchange line, "audio N" an audio object), else one of the card's channels. Only bench
    // verbs look at it.
    BenchDevice device = BenchDevice::None;
    // A loop's channels: text "fxs", "fxo" or "all", or "range" from number to last.
    int64_t last = 0;
    // A control named by its caption (in text) rather than its id: the runner finds the id in
    // the active window when the line runs.
    bool caption = false;
};

struct ScriptCommand {
    int line = 0;
    Verb verb = Verb::Dump;
    std::vector<ScriptArg> args; // in the order of the form's choices and placeholders
    size_t given = 0;            // how many of them the line gave (optional ones may be left out)
    std::string source;          // the line as written, without its comment and outer blanks
    // A check's `within DURATION`: how long it may wait to hold, in ms; -1 when it does not.
    int64_t within = -1;

    bool IsCheck() const;
    bool UsesBench() const;
    bool UsesBenchWindow() const;
    // Acts on the window (may open a modal dialog), as opposed to bench actions and checks.
    bool ActsOnWindow() const;
};

struct ScriptToken;

// Parses the words of one line (at least one); source is the line as written.
bool ParseScriptTokens(const std::vector<ScriptToken>& tokens, int lineNumber,
                       const std::string& source, ScriptCommand* command, std::string* error);

// Parses one line. Returns false with *error set on a script error; a blank or comment-only
// line gives true with *empty set.
bool ParseScriptLine(const std::string& line, int lineNumber, ScriptCommand* command, bool* empty,
                     std::string* error);

struct ScriptError {
    int line = 0;
    std::string message;
};

// Every line of a script; stops at the first error.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>* commands, ScriptError* error);

// The usage lines of a verb ("expect" gives every check), for error messages and the docs.
std::vector<std::string> VerbUsage(const std::string& verb);
// Every form's usage line, in the grammar's order.
std::vector<std::string> AllUsages();
