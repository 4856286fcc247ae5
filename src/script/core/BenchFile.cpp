/*
 * Applies a bench set-up in INI form to the card and its ports. ReadIni walks the text and calls
 * back for each entry; Entry picks Card, Port or Tones by the section's name, and these turn the
 * value into calls on the two interfaces. One Reader, shared by all entries of a run, carries the
 * targets, the options and the error text. The first refusal ends the run without undoing earlier
 * entries. Order matters: a port's keys are judged by the kind its channel has at that moment, so
 * channels belongs before the [port N] sections.
 */
#include "script/core/BenchFile.h"

#include "script/core/IniReader.h"
#include "script/core/ScriptFile.h"
#include "script/core/ScriptValues.h"

#include <vardex/vardex.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

// Lives for one ApplyBenchText call and refers to the caller's card and ports without owning them.
// A failure may leave error empty; ApplyBenchText then supplies a general text.
struct Reader {
    vardex::ICardSetup& card;
    vardex::IPortSettings& ports;
    BenchFileOptions options;
    std::string error; // the entry's that failed
};

// Commas count as blanks and runs of them collapse: "350,440", "350, 440" and "350 440" all give
// two words. An empty value gives no words, so callers test the size before they index.
std::vector<std::string> Words(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced) {
        c = c == ',' ? ' ' : c;
    }
    std::istringstream in(spaced);
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// Both limits are allowed values. *value is written only on success, so a refused number leaves
// the caller's field as it was.
bool Decimal(const std::string& text, double min, double max, double* value) {
    const auto v = ParseDecimal(text);
    if (!v || *v < min || *v > max) {
        return false;
    }
    *value = *v;
    return true;
}

bool Card(Reader& r, const std::string& key, const std::string& value) {
    if (key == "channels") {
        std::string why;
        // With keepPositions the test stops before SetChannels, so the value is accepted without
        // being looked at.
        if (!r.options.keepPositions && !r.card.SetChannels(value, &why)) {
            r.error = "channels: " + why;
            return false;
        }
        return true;
    }
    if (key == "version") {
        std::vector<uint8_t> bytes;
        std::string why;
        // A value that parses to no bytes is refused too, so SetVersion gets at least one. The
        // parser's own reason is dropped in favour of one fixed text.
        if (!ParseHexBytes(value, &bytes, &why) || bytes.empty()) {
            r.error = "version: hexadecimal bytes such as \"01 02\" are needed";
            return false;
        }
        r.card.SetVersion(bytes);
        return true;
    }
    r.error = "[card] has no key \"" + key + "\" (channels, version)";
    return false;
}

// One key of a port's line; false with r.error set.
bool LineKey(Reader& r, const std::string& key, const std::vector<std::string>& w,
             vardex::LineImpairments* line) {
    // For the keys that take exactly one number: "loss = 3 4" fails on the count before anything
    // is parsed.
    auto one = [&](double min, double max, double* field, const char* what) {
        if (w.size() != 1 || !Decimal(w[0], min, max, field)) {
            r.error = key + ": " + what;
            return false;
        }
        return true;
    };
    if (key == "loss") {
        return one(0, 60, &line->lossDb, "a loss is a number of dB from 0 to 60");
    }
    if (key == "offset") {
        return one(-100, 100, &line->offsetHz, "an offset is a number of Hz from -100 to 100");
    }
    if (key == "twist") {
        return one(-20, 20, &line->twistDb, "a twist is a whole number of dB from -20 to 20");
    }
    // noise
    if (w.size() == 1 && w[0] == "none") {
        // Only the kind changes; noiseDbm0 keeps its former level.
        line->noise = vardex::NoiseKind::None;
        return true;
    }
    for (const vardex::NoiseKindName& k : vardex::kNoiseKindNames) {
        // Decimal comes last in the test, so the level is written only once the name has matched,
        // and a bad level leaves the kind unchanged.
        if (w.size() == 2 && w[0] == k.name && Decimal(w[1], -90, 0, &line->noiseDbm0)) {
            line->noise = k.kind;
            return true;
        }
    }
    r.error = "noise: white, hum50 or hum60 and a level of -90 to 0 dBm0, or none";
    return false;
}

bool Port(Reader& r, int channel, const std::string& key, const std::string& value) {
    const vardex::PortKind kind = r.card.GetPortKind(channel);
    const std::string number = std::to_string(channel + 1);
    if (kind == vardex::PortKind::None) {
        r.error = "channel " + number + " has no port";
        return false;
    }
    const bool fxs = kind == vardex::PortKind::Fxs;
    const std::vector<std::string> w = Words(value);
    if (key == "loss" || key == "noise" || key == "offset" || key == "twist") {
        // A copy of the port's present settings. LineKey changes just what the key names and
        // SetImpairments gets the whole set, so values from earlier lines are kept; a value that
        // does not parse never reaches the port.
        vardex::LineImpairments line = r.ports.GetImpairments(channel);
        if (!LineKey(r, key, w, &line)) {
            return false;
        }
        if (!r.ports.SetImpairments(channel, line)) {
            // The refusal comes as a bare false, so its wording is chosen by the kind of port.
            r.error = key + ": " +
                      (fxs ? "a twist is a whole number of dB" : "an exchange line has no keypad");
            return false;
        }
        return true;
    }
    if (key == "echo") {
        double loss = 0;
        double delay = 0;
        // The range is tested before the cast, so the delay fits a uint32_t. The last comparison
        // refuses fractions: 12.5 is cut to 12, which differs.
        if (w.size() != 2 || !Decimal(w[0], 0, 1000, &loss) || !Decimal(w[1], 0, 500, &delay) ||
            delay != static_cast<uint32_t>(delay)) {
            r.error = "echo: a loss in dB (0 or more) and a delay of 0 to 500 ms";
            return false;
        }
        const auto ms = static_cast<uint32_t>(delay);
        // A false from here leaves r.error empty, as does one from SetFaults below.
        return fxs ? r.ports.PhoneEcho(channel, loss, ms) : r.ports.LineEcho(channel, loss, ms);
    }
    if (key == "faults") {
        // The mask is built from this entry's names alone, not from faults set earlier. "none"
        // adds no bit, and an empty value gives 0 as well.
        uint32_t faults = 0;
        for (const std::string& name : w) {
            const vardex::PortFaultName* found = nullptr;
            for (const vardex::PortFaultName& f : vardex::kPortFaultNames) {
                // A name matches only if the fault exists for this kind of port, so a word
                // accepted on a telephone port can be refused on an exchange line.
                found = name == f.name && (fxs ? f.fxs : f.fxo) ? &f : found;
            }
            if (found == nullptr && name != "none") {
                r.error = "faults: " + std::string(fxs ? "a telephone" : "an exchange line") +
                          " has no fault \"" + name + "\"";
                return false;
            }
            faults |= found != nullptr ? found->fault : 0;
        }
        return r.ports.SetFaults(channel, faults);
    }
    r.error = "[port " + number + "] has no key \"" + key +
              "\" (loss, noise, offset, twist, echo, faults)";
    return false;
}

// Whole numbers, as many as fit between min and max; false when one is not a number.
bool Integers(const std::vector<std::string>& w, size_t min, size_t max, std::vector<int>* out) {
    if (w.size() < min || w.size() > max) {
        return false;
    }
    for (const std::string& word : w) {
        const auto n = ParseInteger(word);
        // Tested before the cast, which would otherwise alter a number outside int's range. On
        // failure *out may already hold the words before the bad one.
        if (!n || *n < INT32_MIN || *n > INT32_MAX) {
            return false;
        }
        out->push_back(static_cast<int>(*n));
    }
    return true;
}

// [tones COUNTRY]: TONE.freq, TONE.level, TONE.cadence, TONE.modulation, each replacing those
// fields of the country's tone and leaving the rest as the table has them.
bool Tones(Reader& r, const std::string& country, const std::string& key,
           const std::string& value) {
    // The order matters: index plus one is the tone's code, so busy is 2, the same numbers as
    // ToneCode gives.
    static const char* const kTones[] = {"dial", "busy", "ringback", "congestion"};
    const size_t dot = key.find('.');
    const std::string tone = key.substr(0, dot);
    // A key without a dot becomes the tone as a whole and leaves field empty, which no branch
    // below accepts.
    const std::string field = dot == std::string::npos ? "" : key.substr(dot + 1);
    int code = 0;
    for (int i = 0; i < 4; ++i) {
        code = tone == kTones[i] ? i + 1 : code;
    }
    vardex::ToneSpec spec;
    // An unknown tone is looked up as code 1 merely to test the country, so a wrong country is
    // reported before a wrong key. For a known tone, spec now holds the fields this entry leaves
    // alone.
    if (!r.card.GetCountryTone(country, code == 0 ? 1 : code, &spec)) {
        r.error = "[tones " + country + "]: no country of that name (as the console lists it)";
        return false;
    }
    std::vector<int> n;
    const std::vector<std::string> w = Words(value);
    bool ok = code != 0;
    if (ok && field == "freq" && Integers(w, 1, 2, &n)) {
        spec.freq1 = n[0];
        spec.freq2 = n.size() > 1 ? n[1] : 0;
    } else if (ok && field == "level" && Integers(w, 1, 2, &n)) {
        spec.level1Dbm0 = n[0];
        // A single level serves both frequencies, while a single frequency sets the second to 0.
        spec.level2Dbm0 = n.size() > 1 ? n[1] : n[0];
    } else if (ok && field == "cadence" && Integers(w, 1, vardex::kToneCadenceSteps, &n)) {
        // All steps are cleared first, or a shorter cadence would keep the old one's tail: 500 500
        // over four steps must leave 500 500 0 0.
        std::fill(std::begin(spec.cadenceMs), std::end(spec.cadenceMs), 0);
        std::fill(std::begin(spec.stepDb), std::end(spec.stepDb), 0);
        std::copy(n.begin(), n.end(), spec.cadenceMs);
    } else if (ok && field == "modulation" && Integers(w, 1, 2, &n)) {
        spec.modulationHz = n[0];
        spec.modulationDepth = n.size() > 1 ? n[1] : 0;
    } else {
        r.error = "\"" + key +
                  "\": a tone's freq (1 or 2 Hz), level (1 or 2 dBm0), cadence (0, or up to 12 ms "
                  "of on and off) or modulation (Hz and depth %), as in dial.freq = 350 440";
        return false;
    }
    if (!r.card.SetCountryTone(country, code, spec)) {
        r.error = key + ": no tone the card can make (frequencies 1 to 3999 Hz, levels -60 to "
                        "0 dBm0, steps up to 30000 ms, modulation 1 to 100 Hz of one frequency)";
        return false;
    }
    return true;
}

bool Entry(Reader& r, const std::string& s, const std::string& name, const std::string& value) {
    if (s == "card") {
        return Card(r, name, value);
    }
    if (s.rfind("port ", 0) == 0) {
        const auto n = ParseInteger(s.substr(5));
        // The range is checked before the cast. The text counts ports from 1 and the card from 0,
        // so [port 3] is channel 2.
        if (!n || *n < 1 || *n > MAX_CHANNELS) {
            r.error =
                "[" + s + "]: a port is a channel number from 1 to " + std::to_string(MAX_CHANNELS);
            return false;
        }
        return Port(r, static_cast<int>(*n) - 1, name, value);
    }
    if (s.rfind("tones ", 0) == 0) {
        return Tones(r, s.substr(6), name, value);
    }
    r.error = "no section [" + s + "] (card, port N, tones COUNTRY)";
    return false;
}

} // namespace

bool ApplyBenchText(const std::string& name, std::string_view text, vardex::ICardSetup& card,
                    vardex::IPortSettings& ports, const BenchFileOptions& options,
                    std::string* error) {
    Reader reader{card, ports, options, {}};
    int line = 0;
    std::string why;
    const bool read = ReadIni(
        text,
        [&](const IniEntry& e) {
            return Entry(reader, std::string(e.section), std::string(e.key), std::string(e.value));
        },
        &line, &why);
    if (!read) {
        // ReadIni leaves why empty when the callback refused the entry and fills it when the line
        // itself is malformed, which tells whose text to use.
        if (why.empty()) {
            why = reader.error.empty() ? "the bench refuses it" : reader.error;
        }
        *error = name + ":" + std::to_string(line) + ": " + why;
    }
    return read;
}

bool ApplyBenchFile(const std::string& path, vardex::ICardSetup& card, vardex::IPortSettings& ports,
                    const BenchFileOptions& options, std::string* error) {
    // Read as a script is: a folder, or a device that never ends, is refused before any entry.
    std::string text;
    if (const std::optional<std::string> why = ReadScriptFile(path, &text)) {
        *error = path + ": " + *why;
        return false;
    }
    return ApplyBenchText(path, text, card, ports, options, error);
}
