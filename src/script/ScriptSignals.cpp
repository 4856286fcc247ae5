// What the checks that look at a port's signal measured, for the HTML report's plots: the
// port's level block by block while a check waits, and what the check read at its end.
#include "script/ScriptSession.h"

#include "app/StringTable.h"
#include "app/core/ResourceIds.h"
#include "console/Console.h"
#include "console/ConsoleLists.h"

#include <vardex/bench.h>

namespace {

// The table's columns that show what the card recognised in a port's signal.
CheckSignal::Kind CellKind(const ScriptArg& column) {
    // A column can be named by its number or by its title. A number of zero or more is an index
    // into ChannelColumns, and the title is compared only when the number is negative. An index
    // past the end therefore matches nothing and gives None.
    const struct {
        unsigned id;
        CheckSignal::Kind kind;
    } kColumns[] = {{IDS_COL_TONE, CheckSignal::Kind::Tone},
                    {IDS_COL_CALLER, CheckSignal::Kind::CallerId},
                    {IDS_COL_RCV_DTMF, CheckSignal::Kind::Digits}};
    for (const auto& c : kColumns) {
        const bool byNumber = column.number >= 0 &&
                              static_cast<size_t>(column.number) < ChannelColumns.size() &&
                              ChannelColumns[static_cast<size_t>(column.number)].titleId == c.id;
        if (byNumber || (column.number < 0 && column.text == LoadResourceString(c.id))) {
            return c.kind;
        }
    }
    return CheckSignal::Kind::None;
}

} // namespace

// Fills *trace only when it returns true. The verb decides the kind of signal and whose side of
// the port is measured; the block levels are left for TraceBlock to add.
bool CScriptSession::SignalSource(const ScriptCommand& cmd, SignalTrace* trace) const {
    // Only the HTML report plots what was measured: a run without it measures nothing.
    if (m_bench == nullptr || cmd.args.empty() || m_options.htmlReportPath.empty()) {
        return false;
    }
    using Kind = CheckSignal::Kind;
    // A telephone's or a line's check is about what it heard from the card; a cell's, about
    // what the card heard from the port.
    Kind kind = Kind::None;
    bool heard = true;
    switch (cmd.verb) {
    case Verb::ExpectPhoneLevel:
    case Verb::ExpectLineLevel:
        kind = Kind::Level;
        break;
    case Verb::ExpectCaptureLevel:
        kind = Kind::Level;
        heard = false;
        break;
    case Verb::ExpectPhoneTone:
        kind = Kind::Tone;
        break;
    case Verb::ExpectPhoneHears:
    case Verb::ExpectLineHeard:
        kind = Kind::Digits;
        break;
    case Verb::ExpectPhoneCallerId:
        kind = Kind::CallerId;
        break;
    case Verb::ExpectCell:
        kind = cmd.args.size() > 1 ? CellKind(cmd.args[1]) : Kind::None;
        heard = false;
        break;
    default:
        break;
    }
    // Scripts count channels from 1 and the card from 0: channel 3 in a script is 2 here, and the
    // text below adds the one back. The kind is tested first, so the card is not asked about the
    // first argument of an unrelated check.
    const int channel = static_cast<int>(cmd.args[0].number) - 1;
    if (kind == Kind::None || m_bench->card->GetPortKind(channel) == vardex::PortKind::None) {
        return false;
    }
    trace->channel = channel;
    trace->heard = heard;
    trace->signal.kind = kind;
    const std::string number = std::to_string(channel + 1);
    const bool phone = m_bench->card->GetPortKind(channel) == vardex::PortKind::Fxs;
    trace->signal.measured =
        heard ? std::string(phone ? "heard by the telephone" : "heard by the exchange line") +
                    " on channel " + number
              : "the card's capture of channel " + number;
    return true;
}

// Does nothing unless a measuring check is waiting. The level is the one the port received or the
// one it sent, depending on the side that SignalSource chose.
void CScriptSession::TraceBlock() {
    if (m_trace) {
        const vardex::PortLevels levels = m_bench->inspection->GetPortLevels(m_trace->channel);
        m_trace->signal.AddBlock(m_trace->heard ? levels.receivedDbm0 : levels.sentDbm0);
    }
}

CheckSignal CScriptSession::MeasuredSignal(const ScriptCommand& cmd) {
    SignalTrace trace;
    // A check that waited has its trace here, with the blocks gathered so far. It is moved out and
    // reset so that the next check does not inherit them. A check that ran at once gets a new
    // trace without blocks.
    if (m_trace) {
        trace = std::move(*m_trace);
        m_trace.reset();
    } else if (!SignalSource(cmd, &trace)) {
        return {};
    }
    CheckSignal& s = trace.signal;
    const int channel = trace.channel;
    // SignalSource gives this kind to three verbs, so what is neither the telephone's nor the
    // line's level is the capture level. The second and third arguments are the limits. This
    // returns before the test for an empty trace, since the level itself is worth showing without
    // any blocks.
    if (s.kind == CheckSignal::Kind::Level) {
        s.levelDbm0 = cmd.verb == Verb::ExpectPhoneLevel ? m_bench->phones->PhoneHeardLevel(channel)
                      : cmd.verb == Verb::ExpectLineLevel
                          ? m_bench->lines->LineHeardLevel(channel)
                          : m_bench->inspection->CaptureLevel(channel);
        s.minDbm0 = static_cast<double>(cmd.args[1].number);
        s.maxDbm0 = static_cast<double>(cmd.args[2].number);
        return s;
    }
    if (s.kind == CheckSignal::Kind::Tone) {
        // A cell check names its channel, column and then the expected value, so the tone is its
        // third argument; a telephone check has it second.
        const std::string& name =
            cmd.verb == Verb::ExpectCell ? cmd.args[2].text : cmd.args[1].text;
        vardex::ToneSpec spec;
        const int code = ToneCode(name);
        // The same tone differs between countries, so the expected values come from the country
        // the console shows. A name without a code leaves them empty, and the check is still
        // reported.
        if (code != 0 && m_bench->card->GetCountryTone(Country(), code, &spec)) {
            // A frequency of 0 is left out: 425 and 0 give one expected frequency, 350 and 440
            // give two.
            for (int hz : {spec.freq1, spec.freq2}) {
                if (hz > 0) {
                    s.expectedHz.push_back(hz);
                }
            }
            for (int ms : spec.cadenceMs) {
                // The first 0 ends the cadence, so 1000, 4000, 0, 0 gives 1000, 4000.
                if (ms == 0) {
                    break;
                }
                s.expectedCadenceMs.push_back(ms);
            }
        }
        if (cmd.verb == Verb::ExpectPhoneTone) {
            s.spectrumDbm0 = MulawSpectrum(m_bench->phones->PhoneLastBlocks(channel));
        }
    }
    // Drops, for instance, a digits check that held at once: it has no blocks, and the spectrum is
    // filled only for a telephone's tone.
    if (s.blockDbm0.empty() && s.spectrumDbm0.empty()) {
        return {}; // it read a state at once: nothing of the signal to show
    }
    return s;
}

// Updates m_country although the method is const, which is why the field is mutable. With the
// window gone or no valid selection it returns the last country seen, or an empty string if there
// was none.
std::string CScriptSession::Country() const {
    if (m_console.IsWindowCreated()) {
        const int index = m_console.View().CountrySelection();
        if (index >= 0 && static_cast<size_t>(index) < CountryNames.size()) {
            m_country = CountryNames[static_cast<size_t>(index)];
        }
    }
    return m_country;
}

RunInfo CScriptSession::CardInfo() const {
    RunInfo info;
    info.version = m_cardVersion;
    info.country = Country();
    info.commandLine = m_options.commandLine;
    if (m_bench == nullptr) {
        info.positions = "a card without a bench";
        return info;
    }
    int fxs = 0;
    int fxo = 0;
    const int count = m_bench->card->ChannelCount();
    for (int c = 0; c < count; ++c) {
        const vardex::PortKind kind = m_bench->card->GetPortKind(c);
        fxs += kind == vardex::PortKind::Fxs ? 1 : 0;
        fxo += kind == vardex::PortKind::Fxo ? 1 : 0;
    }
    // Whatever is neither FXS nor FXO counts as empty: 8 channels with 4 FXS and 2 FXO read "8
    // positions: 4 FXS, 2 FXO, 2 empty".
    info.positions = std::to_string(count) + " positions: " + std::to_string(fxs) + " FXS, " +
                     std::to_string(fxo) + " FXO, " + std::to_string(count - fxs - fxo) + " empty";
    return info;
}
