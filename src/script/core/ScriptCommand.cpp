/*
 * Turns script lines into commands by a grammar written as a table of usage strings. Each usage is
 * split once, at first use, into a Form: keywords and placeholders by position, shared by parsing
 * and by the help texts. A line is cut into tokens, loses a closing "within DURATION", and goes to
 * the form with the most keywords in place, whose placeholders then read the tokens at the same
 * positions into typed arguments. When no form fits, a second pass over the same table finds the
 * nearest usages for the message.
 */
#include "script/core/ScriptCommand.h"

#include "script/core/ScriptToken.h"
#include "script/core/ScriptValues.h"
#include "script/core/ScriptVariables.h"

#include <vardex/vardex.h>

#include <string_view>

namespace {

// What one element of a usage accepts. Literal and Choice are keywords and decide which form a
// line takes; the other kinds are placeholders, checked by ReadArgument after the form is chosen.
// A new kind needs its case there and a name in PlaceholderKind.
enum class Kind {
    Literal,
    Choice,
    Id,       // a control id, 0 to 65535
    Channel,  // a channel number as the "No." column shows it, 1 to MAX_CHANNELS
    Row,      // a channel number, or 0 for none
    Count,    // 0 or more
    Int,      // any integer
    Status,   // an unsigned 32-bit status
    Arg,      // an event argument, 0 or more
    Code,     // a command code: a number or its CMD_ name
    Event,    // an event word: a number, or a type name with an optional :N channel number
    Column,   // 0 to 7, or a column title
    Duration, // 20ms, 1.5s
    Loss,     // an echo's loss in dB, 0 or more
    Delay,    // an echo's delay in ms, 0 to 500
    Real,     // a decimal number in the range its placeholder gives (RealRange)
    Hex,      // "01 AB"
    Time,     // "YYYY-MM-DD hh:mm:ss"
    Name,     // a variable's name: a letter or _, then letters, digits and _
    Channels, // a loop's channels: fxs, fxo, all, or FIRST-LAST
    Text,
};

// One position of a usage. Keywords fill words and leave name empty, placeholders do the reverse;
// MakeForm relies on this to tell whether a keyword stands before a channel number.
struct Element {
    Kind kind;
    std::vector<std::string> words; // Literal and Choice
    std::string name;               // placeholder, as the usage shows it
    bool optional = false;
    BenchDevice device = BenchDevice::None; // Channel placeholders
};

// Element i reads token i of the line, so a form has no repeated parts, and an optional group can
// stand only at its end.
struct Form {
    Verb verb;
    std::string usage;
    std::vector<Element> elements;
};

const std::string kChannelWhat = "a channel is a number from 1 to " + std::to_string(MAX_CHANNELS);
const std::string kRowWhat =
    "a row is a channel number from 1 to " + std::to_string(MAX_CHANNELS) + ", or 0";

// Maps a placeholder's name, its quotes already removed, to what it accepts. Among quoted ones
// only HEX and TIME are checked further; the others take whatever text the quotes hold.
Kind PlaceholderKind(const std::string& name, bool quoted) {
    if (quoted) {
        return name == "HEX" ? Kind::Hex : name == "TIME" ? Kind::Time : Kind::Text;
    }
    static const std::pair<const char*, Kind> kinds[] = {
        {"ID", Kind::Id},         {"N", Kind::Channel},         {"ROW", Kind::Row},
        {"COUNT", Kind::Count},   {"INDEX", Kind::Int},         {"POS", Kind::Int},
        {"MIN", Kind::Int},       {"MAX", Kind::Int},           {"TEMPLATE", Kind::Int},
        {"STATUS", Kind::Status}, {"ARG", Kind::Arg},           {"CODE", Kind::Code},
        {"WORD", Kind::Event},    {"COLUMN", Kind::Column},     {"DURATION", Kind::Duration},
        {"LOSS", Kind::Loss},     {"DELAY", Kind::Delay},       {"DB", Kind::Real},
        {"LEVEL", Kind::Real},    {"HZ", Kind::Real},           {"TWIST", Kind::Int},
        {"VAR", Kind::Name},      {"CHANNELS", Kind::Channels},
    };
    for (const auto& [n, k] : kinds) {
        if (name == n) {
            return k;
        }
    }
    // A bare name missing from the table lands here too and takes any word unchecked, so a new
    // placeholder with a range or a format must be listed above.
    return Kind::Text; // KEY, CALL: a bare word or a quoted text
}

// A channel number is that of the device its verb word names; new verbs on telephones, lines
// and audio objects get their look-up from their words alone.
BenchDevice DeviceAfter(const std::string& keyword) {
    // In "expect phone N hears" the word before N is "phone", so N is a telephone's number. In
    // "expect cell N" it is "cell", which is not listed, and N is a plain channel.
    static const std::pair<const char*, BenchDevice> devices[] = {
        {"phone", BenchDevice::Telephone},
        {"line", BenchDevice::Line},
        {"audio", BenchDevice::Audio},
        {"capture", BenchDevice::Audio}, // only FXS and FXO ports capture
    };
    for (const auto& [word, device] : devices) {
        if (keyword == word) {
            return device;
        }
    }
    return BenchDevice::Channel;
}

struct RealRange {
    const char* name;
    double min, max;
    const char* what;
};

// Each placeholder of Kind::Real needs a row here: ReadArgument finds its limits by name, and
// without a row refuses every value. Both limits are themselves allowed.
const RealRange kRealRanges[] = {
    {"DB", 0, 60, "a line's loss is a number of dB from 0 to 60"},
    {"LEVEL", -90, 0, "a noise level is a number of dBm0 from -90 to 0"},
    {"HZ", -100, 100, "a frequency offset is a number of Hz from -100 to 100"},
};

// Capitals A to Z alone make a placeholder. "Enter|Esc|Tab" has small letters and bars, so it is a
// set of keywords; a name with a digit or an underscore would be taken for a keyword as well.
bool IsPlaceholder(const std::string& word) {
    for (char c : word) {
        if (c < 'A' || c > 'Z') {
            return false;
        }
    }
    return !word.empty();
}

// The usages are split by hand: a stream per form costs more than the whole grammar's
// parse at the first command, which falls inside the start-up.
std::vector<std::string> SplitBlanks(std::string_view text) {
    std::vector<std::string> words;
    // The range from \t to \r takes in the line feed, \v and \f.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !blank(text[i])) {
            ++i;
        }
        // Nothing lies between the marks when the text ends in blanks, so no empty word is added.
        if (i > start) {
            words.emplace_back(text.substr(start, i - start));
        }
    }
    return words;
}

// As getline with the separator would: no empty last part after a trailing separator.
std::vector<std::string> Split(std::string_view text, char separator) {
    // Empty parts in the middle are kept: "a\n\nb" gives three parts, the second empty.
    // ParseScript needs this, as its line numbers come from counting the parts.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t bar = text.find(separator, start);
        if (bar == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return parts;
}

// Reads one usage into its elements. In "expect slider ID POS [MIN MAX]" the bracket before MIN
// turns optional on, MAX inherits it, and the bracket after MAX turns it off, so the last two
// elements are optional and the first four required.
Form MakeForm(Verb verb, const std::string& usage) {
    Form form{verb, usage, {}};
    bool optional = false;
    // Words are cut at blanks before quotes are looked at, so a quoted placeholder in a usage must
    // be a single word.
    for (std::string word : SplitBlanks(usage)) {
        if (word.front() == '[') {
            optional = true;
            word.erase(0, 1);
        }
        // Brackets are taken off before the quotes are looked for, since they stand outside them,
        // as in ["HEX"].
        bool closes = word.back() == ']';
        if (closes) {
            word.pop_back();
        }
        Element e{};
        e.optional = optional;
        bool quoted = word.front() == '"';
        std::string bare = quoted ? word.substr(1, word.size() - 2) : word;
        if (quoted || IsPlaceholder(bare)) {
            e.kind = PlaceholderKind(bare, quoted);
            // Keeps the quotes of a quoted placeholder, while bare has lost them. ReadArgument
            // compares this name for TWIST and the real numbers, which are written without quotes.
            e.name = word;
            if (e.kind == Kind::Channel) {
                // The device comes from the element just before N. When that is itself a
                // placeholder, or N comes first, the empty word gives the plain channel.
                const bool afterWord =
                    !form.elements.empty() && !form.elements.back().words.empty();
                e.device = DeviceAfter(afterWord ? form.elements.back().words.front() : "");
            }
        } else {
            e.words = Split(bare, '|');
            // "idle|ringing" becomes a Choice and "dial" a Literal. The difference matters later:
            // a Choice yields an argument, a Literal none.
            e.kind = e.words.size() == 1 ? Kind::Literal : Kind::Choice;
        }
        form.elements.push_back(std::move(e));
        // Switched off after the element is stored, so the word that carries the closing bracket
        // is still optional.
        if (closes) {
            optional = false;
        }
    }
    return form;
}

// A bench form's N is looked up before the verb runs as the device of the word before it
// (DeviceAfter): a new "phone N ..." or "expect line N ..." refuses channels without one.
const std::vector<Form>& Forms() {
    // Built at the first call and unchanged afterwards, so the pointers to forms that
    // ParseScriptTokens keeps stay valid.
    static const std::vector<Form> forms = [] {
        // Some verbs have several rows, and their arguments tell them apart. For PortLoss the
        // device of N separates phone from line. For PortNoise "off" is a Literal and gives no
        // argument, so that form yields N alone, while the other yields N, the kind of noise and
        // the level.
        const std::pair<Verb, const char*> table[] = {
            {Verb::Click, "click ID"},
            {Verb::ClickRow, "click-row ROW"},
            {Verb::SelectRow, "select-row ROW"},
            {Verb::Type, "type ID \"TEXT\""},
            {Verb::Focus, "focus ID"},
            {Verb::Choose, "choose ID INDEX"},
            {Verb::Slide, "slide ID POS"},
            {Verb::Key, "key Enter|Esc|Tab"},
            {Verb::MenuAbout, "menu about"},
            {Verb::Close, "close"},
            {Verb::FileCancel, "file cancel"},
            {Verb::File, "file \"PATH\""},
            {Verb::Wait, "wait DURATION"},
            {Verb::Clock, "clock \"TIME\""},
            {Verb::Dump, "dump"},
            {Verb::Test, "test \"NAME\""},
            {Verb::For, "for VAR in CHANNELS"},
            {Verb::End, "end"},
            {Verb::Set, "set VAR \"VALUE\""},
            {Verb::Echo, "echo \"TEXT\""},
            {Verb::Include, "include \"FILE\""},
            {Verb::ExpectText, "expect text ID \"TEXT\""},
            {Verb::ExpectState, "expect enabled|disabled|checked|unchecked|visible|hidden ID"},
            {Verb::ExpectChoice, "expect choice ID INDEX"},
            {Verb::ExpectCount, "expect count ID COUNT"},
            {Verb::ExpectSlider, "expect slider ID POS [MIN MAX]"},
            {Verb::ExpectRows, "expect rows COUNT"},
            {Verb::ExpectCell, "expect cell N COLUMN \"TEXT\""},
            {Verb::ExpectSelectedRow, "expect selected-row ROW"},
            {Verb::ExpectLog, "expect log \"TEXT\""},
            {Verb::ExpectLogLines, "expect log-lines COUNT"},
            {Verb::ExpectProfile, "expect profile KEY \"VALUE\""},
            {Verb::ExpectDialog, "expect dialog TEMPLATE"},
            {Verb::ExpectTitle, "expect title \"TEXT\""},
            {Verb::ExpectClosed, "expect closed"},
            {Verb::ExpectSent, "expect sent N CODE [\"HEX\"]"},
            {Verb::ExpectSentCount, "expect sent-count N CODE COUNT"},
            {Verb::ExpectPhoneState, "expect phone N idle|ringing|offhook"},
            {Verb::ExpectPhoneCallerId, "expect phone N callerid \"NUMBER\" \"NAME\" [\"STAMP\"]"},
            {Verb::ExpectPhoneHears, "expect phone N hears \"DIGITS\""},
            {Verb::ExpectPhoneLevel, "expect phone N level MIN MAX"},
            {Verb::ExpectPhoneTone, "expect phone N tone dial|busy|ringback|congestion|none"},
            {Verb::ExpectLineState, "expect line N idle|ringing|seized|unready"},
            {Verb::ExpectFileDigits, "expect file \"FILE\" digits \"DIGITS\""},
            {Verb::ExpectLineHeard, "expect line N heard \"DIGITS\""},
            {Verb::ExpectLineLevel, "expect line N level MIN MAX"},
            {Verb::ExpectCaptureLevel, "expect capture N level MIN MAX"},
            {Verb::ExpectAudio, "expect audio N CALL"},
            {Verb::CardChannels, "card channels \"POSITIONS\""},
            {Verb::CardVersion, "card version \"HEX\""},
            {Verb::CardOpenStatus, "card open-status STATUS"},
            {Verb::CardCloseStatus, "card close-status STATUS"},
            {Verb::CardEventPayload, "card event WORD payload \"HEX\""},
            {Verb::CardEvent, "card event WORD ARG"},
            {Verb::PhoneHook, "phone N offhook|hangup|flash"},
            {Verb::PhoneDial, "phone N dial \"DIGITS\""},
            {Verb::PhoneSay, "phone N say \"FILE\""},
            {Verb::PhoneEcho, "phone N echo LOSS DELAY"},
            {Verb::LineRing, "line N ring \"NUMBER\" \"NAME\""},
            {Verb::LineStop, "line N stop"},
            {Verb::LineReadiness, "line N unready|ready"},
            {Verb::LineEcho, "line N echo LOSS DELAY"},
            {Verb::PortLoss, "phone N loss DB"},
            {Verb::PortLoss, "line N loss DB"},
            {Verb::PortNoise, "phone N noise white|hum50|hum60 LEVEL"},
            {Verb::PortNoise, "line N noise white|hum50|hum60 LEVEL"},
            {Verb::PortNoise, "phone N noise off"},
            {Verb::PortNoise, "line N noise off"},
            {Verb::PortOffset, "phone N offset HZ"},
            {Verb::PortOffset, "line N offset HZ"},
            {Verb::PhoneTwist, "phone N twist TWIST"},
            {Verb::PortFault, "phone N fault no-ring|no-callerid|dead|drop-blocks|none"},
            {Verb::PortFault, "line N fault no-dial-tone|wrong-cadence|dead|drop-blocks|none"},
            {Verb::BenchWindowOpen, "bench-window open"},
            {Verb::BenchWindowClose, "bench-window close"},
            {Verb::BenchWindowClick,
             "bench-window click N lift|hangup|flash|say|ring|stop|unready|ready|listen"},
            {Verb::BenchWindowKeypad, "bench-window keypad N \"KEYS\""},
            {Verb::BenchWindowType, "bench-window type N number|name \"TEXT\""},
            {Verb::BenchWindowSignals, "bench-window signals N"},
            {Verb::ExpectBenchRows, "expect bench-window rows COUNT"},
            {Verb::ExpectBenchCell, "expect bench-window cell N \"COLUMN\" \"TEXT\""},
            {Verb::ExpectBenchMeter, "expect bench-window meter N sends|receives MIN MAX"},
        };
        std::vector<Form> out;
        for (const auto& [verb, usage] : table) {
            out.push_back(MakeForm(verb, usage));
        }
        return out;
    }();
    return forms;
}

// Told by kind alone; everything else is a placeholder, whose token is not looked at while forms
// are compared.
bool IsKeyword(const Element& e) {
    return e.kind == Kind::Literal || e.kind == Kind::Choice;
}

bool KeywordMatches(const Element& e, const ScriptToken& token) {
    // Quotes make a token plain text: file "cancel" names a file called cancel, while file cancel
    // is the other form. Words are compared exactly, capitals included.
    if (token.quoted) {
        return false;
    }
    for (const auto& w : e.words) {
        if (w == token.text) {
            return true;
        }
    }
    return false;
}

// Number of keywords of the form, or -1 when one of them is not on the line.
int KeywordScore(const Form& form, const std::vector<ScriptToken>& tokens) {
    // The line "file cancel" scores 2 with the form "file cancel" and 1 with the form that takes a
    // path, so the more specific one wins. Placeholders are passed over without a check, so that a
    // wrong value is reported against the form that was meant.
    int score = 0;
    for (size_t i = 0; i < form.elements.size(); ++i) {
        const Element& e = form.elements[i];
        if (!IsKeyword(e)) {
            continue;
        }
        // A line that ends before a keyword's place does not fit either: "phone 3" matches no
        // form, as each phone form has a keyword after N.
        if (i >= tokens.size() || !KeywordMatches(e, tokens[i])) {
            return -1;
        }
        ++score;
    }
    return score;
}

struct EventName {
    const char* name;
    uint8_t type;
};

// The names scripts may write for an event's type, matched exactly by ParseEventWord; a type not
// listed can still be given as a number.
const EventName kEventNames[] = {
    {"DEV_VERSION", DEV_VERSION},
    {"DEV_CHANNEL", DEV_CHANNEL},
    {"DEV_AUDIO", DEV_AUDIO},
    {"LINE", LINE},
    {"TONE", TONE},
    {"FXO_CALLERID", FXO_CALLERID},
    {"FXS_HANGUP", FXS_HANGUP},
    {"FXS_OFFHOOK", FXS_OFFHOOK},
    {"FXS_HOOKFLASH", FXS_HOOKFLASH},
    {"RCVDTMF", RCVDTMF},
    {"SNDDTMF", SNDDTMF},
    {"PCM_IN", PCM_IN},
    {"PCM_OUT", PCM_OUT},
    {"WARNING", WARNING},
    {"ERROR", ERROR},
};

struct CommandName {
    const char* name;
    uint8_t code;
};

const CommandName kCommandNames[] = {
    {"CMD_FXO_HANGUP", CMD_FXO_HANGUP},
    {"CMD_FXO_OFFHOOK", CMD_FXO_OFFHOOK},
    {"CMD_FXO_FLASH", CMD_FXO_FLASH},
    {"CMD_SET_RING_CADENCE", CMD_SET_RING_CADENCE},
    {"CMD_STOP_RING", CMD_STOP_RING},
    {"CMD_START_RING", CMD_START_RING},
    {"CMD_SEND_DTMF", CMD_SEND_DTMF},
    {"CMD_GET_TONE", CMD_GET_TONE},
    {"CMD_SET_TONE", CMD_SET_TONE},
    {"CMD_GET_MIC_GAIN", CMD_GET_MIC_GAIN},
    {"CMD_SET_MIC_GAIN", CMD_SET_MIC_GAIN},
    {"CMD_GET_SPK_GAIN", CMD_GET_SPK_GAIN},
    {"CMD_SET_SPK_GAIN", CMD_SET_SPK_GAIN},
    {"CMD_GET_ECHO_CANCEL", CMD_GET_ECHO_CANCEL},
    {"CMD_SET_ECHO_CANCEL", CMD_SET_ECHO_CANCEL},
    {"CMD_GET_DTMF_DETECT", CMD_GET_DTMF_DETECT},
    {"CMD_SET_DTMF_DETECT", CMD_SET_DTMF_DETECT},
};

// Reads a whole event word as a number, or builds one from a type name and a channel. On false
// *word is left as it was.
bool ParseEventWord(const std::string& text, int64_t* word) {
    if (auto n = ParseInteger(text)) {
        // A number out of range is refused here and not tried as a name; the word has 32 bits, so
        // 0xFFFFFFFF is the largest.
        if (*n < 0 || *n > 0xFFFFFFFFLL) {
            return false;
        }
        *word = *n;
        return true;
    }
    std::string name = text;
    // A name without :N means channel 1, which is stored as 0.
    int64_t channel = 1;
    size_t colon = text.find(':');
    if (colon != std::string::npos) {
        name = text.substr(0, colon);
        auto n = ParseInteger(text.substr(colon + 1));
        // Scripts count channels from 1 and the word from 0: "LINE:3" stores 2, and 65536 stores
        // 65535, the largest value 16 bits hold. The limit is that of the word, not MAX_CHANNELS.
        if (!n || *n < 1 || *n > 65536) {
            return false;
        }
        channel = *n;
    }
    for (const auto& e : kEventNames) {
        if (name == e.name) {
            *word = MakeEventWord(e.type, static_cast<uint16_t>(channel - 1));
            return true;
        }
    }
    return false;
}

// Takes the code as a number that fits one byte, or by its exact name from the table; on false
// *code is left as it was.
bool ParseCode(const std::string& text, int64_t* code) {
    if (auto n = ParseInteger(text)) {
        if (*n < 0 || *n > 255) {
            return false;
        }
        *code = *n;
        return true;
    }
    for (const auto& c : kCommandNames) {
        if (text == c.name) {
            *code = c.code;
            return true;
        }
    }
    return false;
}

// fxs, fxo, all, or a range of channel numbers FIRST-LAST with FIRST up to LAST.
bool ReadChannels(const ScriptToken& token, ScriptArg* arg, std::string* error) {
    const std::string& t = token.text;
    if (!token.quoted && (t == "fxs" || t == "fxo" || t == "all")) {
        arg->text = t;
        return true;
    }
    const size_t dash = t.find('-');
    if (!token.quoted && dash != std::string::npos) {
        const auto first = ParseInteger(t.substr(0, dash));
        const auto last = ParseInteger(t.substr(dash + 1));
        // "3-8" gives 3 and 8, and "5-5" a single channel; "8-3" is refused. With FIRST at least
        // 1, LAST at most MAX_CHANNELS and FIRST not above LAST, both ends lie within the card's
        // numbers.
        if (first && last && *first >= 1 && *last <= MAX_CHANNELS && *first <= *last) {
            arg->text = "range";
            arg->number = *first;
            arg->last = *last;
            return true;
        }
    }
    *error = "a loop runs over fxs, fxo, all or channels FIRST-LAST (1 to " +
             std::to_string(MAX_CHANNELS) + ", FIRST up to LAST), not " + VisibleText(t);
    return false;
}

// Reads one placeholder; false with *error naming what was wrong.
bool ReadArgument(const Element& e, const ScriptToken& token, ScriptArg* arg, std::string* error) {
    const std::string& t = token.text;
    // Shared by the whole-number kinds: both limits are allowed, and a quoted token is refused
    // even when it holds digits. The wording passed in opens the message, as in "a count is a
    // number of 0 or more, not abc".
    auto number = [&](int64_t min, int64_t max, std::string_view what) {
        auto n = token.quoted ? std::nullopt : ParseInteger(t);
        if (!n || *n < min || *n > max) {
            *error = std::string(what) + ", not " + (token.quoted ? VisibleText(t) : t);
            return false;
        }
        arg->number = *n;
        return true;
    };
    switch (e.kind) {
    case Kind::Literal:
    // Not checked again: KeywordScore has already found the word among the choices.
    case Kind::Choice:
        arg->text = t;
        return true;
    case Kind::Id:
        // Quotes decide how a control is named: 5 is an id, "5" a caption. The flag tells the two
        // apart afterwards, since number stays unset for a caption.
        if (token.quoted) {
            if (t.empty()) {
                *error = "a control is named by its id or its caption, never by \"\"";
                return false;
            }
            arg->caption = true;
            arg->text = t;
            return true;
        }
        return number(0, 65535, "a control id is a number from 0 to 65535 or a caption in quotes");
    case Kind::Channel:
        return number(1, MAX_CHANNELS, kChannelWhat);
    case Kind::Row:
        return number(0, MAX_CHANNELS, kRowWhat);
    case Kind::Count:
        return number(0, INT32_MAX, "a count is a number of 0 or more");
    case Kind::Loss:
        return number(0, INT32_MAX, "an echo's loss is a number of dB of 0 or more");
    case Kind::Delay:
        return number(0, 500, "an echo's delay is a number of ms from 0 to 500");
    case Kind::Int:
        // TWIST shares the kind of the other integers and is told by its placeholder's name, as it
        // alone has a narrower range.
        if (e.name == "TWIST") {
            return number(-20, 20, "a twist is a whole number of dB from -20 to 20");
        }
        return number(INT32_MIN, INT32_MAX, "a number is needed");
    case Kind::Real:
        for (const RealRange& r : kRealRanges) {
            if (e.name != r.name) {
                continue;
            }
            const auto v = token.quoted ? std::nullopt : ParseDecimal(t);
            if (!v || *v < r.min || *v > r.max) {
                *error = std::string(r.what) + ", not " + (token.quoted ? VisibleText(t) : t);
                return false;
            }
            // Goes to real and not to number, so a fraction such as 0.5 is kept.
            arg->real = *v;
            return true;
        }
        return false;
    case Kind::Status:
        return number(0, 0xFFFFFFFFLL, "a status is an unsigned 32-bit number");
    case Kind::Arg:
        return number(0, INT64_MAX, "an event argument is a number of 0 or more");
    case Kind::Code:
        // Not read through the number helper, because names are allowed here besides digits;
        // ParseCode writes straight into the argument.
        if (token.quoted || !ParseCode(t, &arg->number)) {
            *error = "a command code is a number from 0 to 255 or a CMD_ name, not " + t;
            return false;
        }
        return true;
    case Kind::Event:
        if (token.quoted || !ParseEventWord(t, &arg->number)) {
            *error = "an event word is a number or an event type with an optional :N, not " + t;
            return false;
        }
        return true;
    case Kind::Column:
        // An unquoted 3 is the column's number, while "3" in quotes is a title.
        if (!token.quoted) {
            if (auto n = ParseInteger(t)) {
                if (*n < 0 || *n > 7) {
                    *error = "a column is 0 to 7 or its title, not " + t;
                    return false;
                }
                arg->number = *n;
                return true;
            }
        }
        // The -1 marks a column given by title, which is then in text. The title is not compared
        // with the real columns here.
        arg->number = -1;
        arg->text = t;
        return true;
    case Kind::Duration:
        return !token.quoted && ParseDuration(t, &arg->number, error);
    case Kind::Hex:
        // Kept as written beside the decoded bytes, and set first, so it is there even when
        // decoding fails.
        arg->text = t;
        return ParseHexBytes(t, &arg->bytes, error);
    case Kind::Time: {
        LocalTime time;
        if (!ParseLocalTime(t, &time, error)) {
            return false;
        }
        arg->text = t;
        // The time is held twice: as written, and as the seconds worked out from it.
        arg->number = LocalSeconds(time);
        return true;
    }
    case Kind::Name:
        if (token.quoted || !IsVariableName(t)) {
            *error = "a variable's name is a letter or _ and then letters, digits or _, not " +
                     VisibleText(t);
            return false;
        }
        arg->text = t;
        return true;
    case Kind::Channels:
        return ReadChannels(token, arg, error);
    case Kind::Text:
        arg->text = t;
        return true;
    }
    return false;
}

// Reads the tokens with the form already chosen, checking their count before any value. On false
// the command may be half filled and must not be used.
bool ParseWithForm(const Form& form, const std::vector<ScriptToken>& tokens, ScriptCommand* cmd,
                   std::string* error) {
    size_t required = 0;
    for (const auto& e : form.elements) {
        required += e.optional ? 0 : 1;
    }
    // For "expect slider ID POS [MIN MAX]" four tokens are required and six is the most. Four or
    // six go on, three and seven are refused here, and five, half of the group, by the next test.
    if (tokens.size() < required || tokens.size() > form.elements.size()) {
        *error = (tokens.size() < required ? "missing arguments" : "too many arguments") +
                 std::string("; usage: ") + form.usage;
        return false;
    }
    // The optional group at the end is given whole or not at all.
    if (tokens.size() > required && tokens.size() < form.elements.size()) {
        *error = "missing arguments; usage: " + form.usage;
        return false;
    }
    cmd->verb = form.verb;
    cmd->args.clear();
    // Counts the arguments the line really gave, so that a left-out optional group can be told
    // from one that holds zeros.
    cmd->given = 0;
    for (size_t i = 0; i < form.elements.size(); ++i) {
        const Element& e = form.elements[i];
        // Literals take no place in args. In phone 3 dial "12" the argument 0 is the channel and
        // the argument 1 the digits.
        if (e.kind == Kind::Literal) {
            continue;
        }
        ScriptArg arg;
        arg.device = e.device;
        if (i < tokens.size()) {
            std::string why;
            if (!ReadArgument(e, tokens[i], &arg, &why)) {
                *error = why + "; usage: " + form.usage;
                return false;
            }
            ++cmd->given;
        }
        // An optional element that was left out still adds a default argument, so a form's
        // arguments keep their places whether or not the group is given.
        cmd->args.push_back(std::move(arg));
    }
    return true;
}

// Keywords matched from the start, placeholders passed over, up to the first that differs.
int LeadingKeywords(const Form& form, const std::vector<ScriptToken>& tokens) {
    int score = 0;
    for (size_t i = 0; i < form.elements.size() && i < tokens.size(); ++i) {
        if (!IsKeyword(form.elements[i])) {
            continue;
        }
        if (!KeywordMatches(form.elements[i], tokens[i])) {
            break;
        }
        ++score;
    }
    return score;
}

} // namespace

// Tests the verb's place in the enum, so a new check must be declared inside one of these two
// ranges to count as one.
bool ScriptCommand::IsCheck() const {
    return (verb >= Verb::ExpectText && verb <= Verb::ExpectAudio) ||
           (verb >= Verb::ExpectBenchRows && verb <= Verb::ExpectBenchMeter);
}

bool ScriptCommand::UsesBench() const {
    // Takes in ExpectSent and whatever is declared after it, so the place of a new verb in the
    // enum decides this answer.
    return verb >= Verb::ExpectSent;
}

bool ScriptCommand::UsesBenchWindow() const {
    // This range also holds the checks of the bench window, which IsCheck counts as well.
    return verb >= Verb::BenchWindowOpen && verb <= Verb::ExpectBenchMeter;
}

bool ScriptCommand::ActsOnWindow() const {
    return verb >= Verb::Click && verb <= Verb::Close;
}

// Returns true with *empty set for a line without tokens, and then leaves the command untouched;
// callers must look at *empty before using it.
bool ParseScriptLine(const std::string& line, int lineNumber, ScriptCommand* command, bool* empty,
                     std::string* error) {
    std::vector<ScriptToken> tokens;
    if (!TokenizeLine(line, &tokens, error)) {
        return false;
    }
    *empty = tokens.empty();
    if (tokens.empty()) {
        return true;
    }
    // The source runs from the start of the first token to the end of the last, so blanks at
    // either end, and whatever follows the last token, are left out.
    return ParseScriptTokens(
        tokens, lineNumber,
        line.substr(tokens.front().begin, tokens.back().end - tokens.front().begin), command,
        error);
}

// Parses tokens already cut, with the line's text given apart for the command to carry. There must
// be at least one token, since the messages at the end read the first.
bool ParseScriptTokens(const std::vector<ScriptToken>& words, int lineNumber,
                       const std::string& source, ScriptCommand* command, std::string* error) {
    command->line = lineNumber;
    command->source = source;
    // Below any duration, so that no "within" can be told from a wait of zero.
    command->within = -1;
    // Any check may end in "within DURATION": the words before it are the check.
    std::vector<ScriptToken> tokens = words;
    const size_t n = tokens.size();
    // Three tokens at least keep the first word apart from "within". In expect title "A" within 2s
    // the last two are cut and three remain, which are then matched like a plain check. A quoted
    // "within" is a text and stays.
    if (n >= 3 && !tokens[0].quoted && tokens[0].text == "expect" && !tokens[n - 2].quoted &&
        tokens[n - 2].text == "within") {
        std::string why;
        // A quoted duration skips the parser and leaves why empty, which picks the message about
        // quotes below.
        if (tokens[n - 1].quoted || !ParseDuration(tokens[n - 1].text, &command->within, &why)) {
            *error = (why.empty() ? "a duration is never quoted" : why) +
                     "; usage: expect ... within DURATION";
            return false;
        }
        tokens.resize(n - 2);
    }
    const Form* best = nullptr;
    int bestScore = -1;
    for (const auto& form : Forms()) {
        int score = KeywordScore(form, tokens);
        // Only a higher score replaces the best, so of two equal forms the earlier in the table
        // wins, and a form that does not fit (-1) is not taken at all.
        if (score > bestScore) {
            best = &form;
            bestScore = score;
        }
    }
    // The choice is final: if the values do not suit this form, its own error is reported and no
    // other form is tried.
    if (best != nullptr) {
        return ParseWithForm(*best, tokens, command, error);
    }
    // No form fits: name the forms that agree with the line's leading keywords.
    int longest = 0;
    std::vector<const Form*> closest;
    for (const auto& form : Forms()) {
        int score = LeadingKeywords(form, tokens);
        // A longer match drops the usages gathered so far; forms that equal it are added by the
        // next test, in the table's order.
        if (score > longest) {
            longest = score;
            closest.clear();
        }
        if (score == longest && score > 0) {
            closest.push_back(&form);
        }
    }
    // No form even begins with the line's first word.
    if (longest == 0) {
        *error = "unknown verb " + VisibleText(tokens[0].text);
        return false;
    }
    // Just "expect" agreed, so the second word names no check, as in "expect colour 3". A lone
    // "expect" has no second word to name and gets the list of usages instead.
    if (tokens[0].text == "expect" && longest == 1 && tokens.size() > 1) {
        *error = "unknown check " + VisibleText(tokens[1].text);
        return false;
    }
    *error = "bad arguments; usage:";
    for (size_t i = 0; i < closest.size(); ++i) {
        *error += (i == 0 ? " " : " | ") + closest[i]->usage;
    }
    return false;
}

// Stops at the first bad line and gives its number and reason; the commands read before it stay in
// the list.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>* commands,
                 ScriptError* error) {
    commands->clear();
    int number = 0;
    for (const std::string& line : Split(text, '\n')) {
        // Counted before parsing, so blank lines count too and the first line is 1.
        ++number;
        ScriptCommand cmd;
        bool empty = false;
        std::string why;
        if (!ParseScriptLine(line, number, &cmd, &empty, &why)) {
            *error = {number, why};
            return false;
        }
        if (!empty) {
            commands->push_back(std::move(cmd));
        }
    }
    return true;
}

std::vector<std::string> VerbUsage(const std::string& verb) {
    std::vector<std::string> out;
    for (const auto& form : Forms()) {
        // Each usage opens with a keyword, so its first element has a word to compare; a usage
        // that opened with a placeholder would break this. "phone" gives each phone form, an
        // unknown verb an empty list.
        if (form.elements.front().words.front() == verb) {
            out.push_back(form.usage);
        }
    }
    return out;
}

// In the table's order, each as written there, brackets and quotes included.
std::vector<std::string> AllUsages() {
    std::vector<std::string> out;
    for (const auto& form : Forms()) {
        out.push_back(form.usage);
    }
    return out;
}
