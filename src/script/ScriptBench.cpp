// The verbs of the simulated card's bench: card configuration and raw events, telephones,
// exchange lines, and what the card was sent.
#include "script/ScriptSession.h"

#include "script/core/ScriptValues.h"

#include <vardex/bench.h>

#include <cstdio>

namespace {

// Runs script verbs against the simulated card held in m_bench: FindDevice confirms that a channel
// has the device an argument names, RunBench changes the card, telephones, lines and ports, and
// CheckBench compares what they show with what the script expects. Scripts count channels from 1
// and the bench from 0, so each of these subtracts one before asking the bench. A device is looked
// for before a verb uses it, so a later refusal concerns the device's state. None of them tests
// m_bench for null, so a bench has to exist first. Errors leave through Error and check results
// through Report.
std::string CodeText(unsigned code) {
    char buf[8];
    // Pads to two digits, so 5 becomes 0x05 while 0x1A2 keeps its three digits. The eight bytes
    // hold the prefix, up to five hex digits and the terminator.
    std::snprintf(buf, sizeof buf, "0x%02X", code);
    return buf;
}

// These words are compared as they stand with the script's word in ExpectPhoneState, so changing
// one changes the script language. With no default label, a compiler that warns about switches can
// point out a new state that has no name here.
const char* PhoneStateName(vardex::PhoneState s) {
    switch (s) {
    case vardex::PhoneState::Idle:
        return "idle";
    case vardex::PhoneState::Ringing:
        return "ringing";
    case vardex::PhoneState::Offhook:
        return "offhook";
    }
    return "unknown";
}

// ExpectLineState compares these words in the same way, so they too are part of what scripts are
// written in.
const char* LineStateName(vardex::LineState s) {
    switch (s) {
    case vardex::LineState::Idle:
        return "idle";
    case vardex::LineState::Ringing:
        return "ringing";
    case vardex::LineState::Seized:
        return "seized";
    case vardex::LineState::Unready:
        return "unready";
    }
    return "unknown";
}

} // namespace

// Returns true when the argument names no device or the device is present. Each test has the form
// "present or Error", so the message is only raised when the test fails, and Error's result
// becomes the method's own.
bool CScriptSession::FindDevice(const ScriptArg& arg) {
    if (arg.device == BenchDevice::None) {
        return true;
    }
    // Script channel 3 is index 2 on the bench; the messages keep saying 3.
    const int channel = static_cast<int>(arg.number) - 1;
    const std::string number = std::to_string(arg.number);
    const vardex::PortKind port = m_bench->card->GetPortKind(channel);
    switch (arg.device) {
    case BenchDevice::Channel:
        // With 8 channels the highest index is 7, so script channel 8 passes and 9 is refused.
        return channel < m_bench->card->ChannelCount() ||
               Error("the card has no channel " + number + " (it has " +
                     std::to_string(m_bench->card->ChannelCount()) + ")");
    case BenchDevice::Telephone:
        return port == vardex::PortKind::Fxs || Error("channel " + number + " has no telephone");
    case BenchDevice::Line:
        return port == vardex::PortKind::Fxo ||
               Error("channel " + number + " has no exchange line");
    case BenchDevice::Audio:
        return port != vardex::PortKind::None ||
               Error("channel " + number + " has no audio object");
    case BenchDevice::None:
        break;
    }
    return true;
}

// Most cases only set ok and a refusal text, then break to the shared tail, which raises the text
// if ok is false. The text is filled in even when the action succeeds, and is then simply dropped.
// The four card settings return directly and so skip the Settle at the end.
bool CScriptSession::RunBench(const ScriptCommand& cmd) {
    const vardex::Bench& bench = *m_bench;
    const auto& a = cmd.args;
    // The fallbacks only keep an empty argument list from being indexed here; the cases below
    // still read a[0] and rely on the verb having its arguments.
    const int channel = a.empty() ? 0 : static_cast<int>(a[0].number) - 1;
    const std::string number = a.empty() ? "" : std::to_string(a[0].number);
    std::string why;
    bool ok = true;
    switch (cmd.verb) {
    case Verb::CardChannels:
        if (!bench.card->SetChannels(a[0].text, &why)) {
            return Error("card channels: " + why);
        }
        return true;
    case Verb::CardVersion:
        bench.card->SetVersion(a[0].bytes);
        return true;
    case Verb::CardOpenStatus:
        bench.card->SetOpenStatus(static_cast<uint32_t>(a[0].number));
        return true;
    case Verb::CardCloseStatus:
        bench.card->SetCloseStatus(static_cast<uint32_t>(a[0].number));
        return true;
    case Verb::CardEvent:
    case Verb::CardEventPayload:
        // The two verbs differ in the second argument: a plain number passed as the event's value,
        // or a run of bytes passed as its payload.
        ok = cmd.verb == Verb::CardEvent
                 ? bench.card->InjectEvent(static_cast<uint32_t>(a[0].number),
                                           static_cast<uintptr_t>(a[1].number))
                 : bench.card->InjectEventPayload(static_cast<uint32_t>(a[0].number), a[1].bytes);
        why = "the card took no event (is it open?)";
        break;
    // The device is there (FindDevice): a refusal is about the state it is in.
    case Verb::PhoneHook:
        // Any word other than offhook and hangup is taken as a flash, so the accepted words must
        // have been limited before this point.
        ok = a[1].text == "offhook"  ? bench.phones->PhoneOffhook(channel)
             : a[1].text == "hangup" ? bench.phones->PhoneHangup(channel)
                                     : bench.phones->PhoneFlash(channel);
        why = "the telephone on channel " + number + " is on-hook: it cannot flash";
        break;
    case Verb::PhoneDial:
        ok = bench.phones->PhoneDial(channel, a[1].text);
        why = "the telephone on channel " + number + " is on-hook: it cannot dial " +
              VisibleText(a[1].text);
        break;
    case Verb::PhoneSay:
        ok = bench.phones->PhoneSay(channel, a[1].text);
        why = "the telephone on channel " + number + " cannot play " + VisibleText(a[1].text);
        break;
    case Verb::LineRing:
        ok = bench.lines->LineRing(channel, a[1].text, a[2].text);
        why = "the exchange line on channel " + number +
              " cannot ring: it is ringing, seized or unready";
        break;
    case Verb::LineStop:
        ok = bench.lines->LineStop(channel);
        why = "the exchange line on channel " + number + " is neither ringing nor seized";
        break;
    case Verb::LineReadiness:
        ok = a[1].text == "ready" ? bench.lines->LineReady(channel)
                                  : bench.lines->LineUnready(channel);
        why = "the exchange line on channel " + number + " refused";
        break;
    case Verb::PhoneEcho:
    case Verb::LineEcho: {
        // The grammar has checked both numbers against the port's range.
        const auto loss = static_cast<double>(a[1].number);
        const auto delay = static_cast<uint32_t>(a[2].number);
        ok = cmd.verb == Verb::PhoneEcho ? bench.ports->PhoneEcho(channel, loss, delay)
                                         : bench.ports->LineEcho(channel, loss, delay);
        why = "channel " + number + " refused the echo";
        break;
    }
    case Verb::PortLoss:
    case Verb::PortNoise:
    case Verb::PortOffset:
    case Verb::PhoneTwist: {
        // Read, change one field, write back: SetImpairments takes the whole set, so starting from
        // a fresh struct would reset the loss, noise, offset and twist set by earlier verbs.
        vardex::LineImpairments impairments = bench.ports->GetImpairments(channel);
        if (cmd.verb == Verb::PortLoss) {
            impairments.lossDb = a[1].real;
        } else if (cmd.verb == Verb::PortNoise) {
            // "noise off" has no argument after its channel.
            impairments.noise = vardex::NoiseKind::None;
            // The kind starts at None and is only replaced by a matching name, so "noise off" ends
            // as None. The size test comes first because a[2], the level, exists only in the
            // longer form. Turning noise off leaves the old level in the struct.
            for (const vardex::NoiseKindName& k : vardex::kNoiseKindNames) {
                if (a.size() > 2 && a[1].text == k.name) {
                    impairments.noise = k.kind;
                    impairments.noiseDbm0 = a[2].real;
                }
            }
        } else if (cmd.verb == Verb::PortOffset) {
            impairments.offsetHz = a[1].real;
        } else {
            impairments.twistDb = static_cast<double>(a[1].number);
        }
        ok = bench.ports->SetImpairments(channel, impairments);
        why = "channel " + number + " refused the line's setting";
        break;
    }
    case Verb::PortFault: {
        uint32_t faults = 0;
        // Collects the bit of the named fault. A word that matches no name leaves 0, which is what
        // clears the port.
        for (const vardex::PortFaultName& f : vardex::kPortFaultNames) {
            faults |= a[1].text == f.name ? f.fault : 0;
        }
        // Faults add up: with mask 1 already set and a named fault of 4, the port gets 5. A mask
        // of 0 is written as it is, removing every fault at once, because OR-ing it in would
        // change nothing.
        ok = bench.ports->SetFaults(channel,
                                    faults == 0 ? 0 : bench.ports->GetFaults(channel) | faults);
        why = "channel " + number + " refused the fault";
        break;
    }
    default:
        return Error("not a bench action");
    }
    if (!ok) {
        return Error(why);
    }
    // Reached only by actions the bench accepted; a refused one has already returned with its
    // error.
    Settle();
    return true;
}

// The return value says whether the check could be carried out, not whether it passed: a mismatch
// goes to Report and still returns true, and only an unknown verb returns an error. CheckWithin
// depends on this difference when it repeats a check.
bool CScriptSession::CheckBench(const ScriptCommand& cmd) {
    const vardex::Bench& bench = *m_bench;
    const auto& a = cmd.args;
    const int channel = static_cast<int>(a[0].number) - 1;
    switch (cmd.verb) {
    case Verb::ExpectSent: {
        const auto code = static_cast<unsigned>(a[1].number);
        // Three arguments given means the script also wrote the request bytes. With only channel
        // and code, the request is left out of both texts, so any request with that code matches.
        const bool withRequest = cmd.given == 3;
        std::string want = CodeText(code);
        if (withRequest) {
            want += " " + VisibleText(FormatHexBytes(a[2].bytes));
        }
        const std::vector<vardex::SentCommand> sent = bench.inspection->Commands(channel);
        if (sent.empty()) {
            Report(false, want, "nothing sent");
            return true;
        }
        // Only the latest command counts: after 0x10 and then 0x20, expecting 0x10 fails. The
        // empty case returned above, since back() needs an element.
        const vardex::SentCommand& last = sent.back();
        std::string got = CodeText(last.code);
        if (withRequest) {
            got += " " + VisibleText(FormatHexBytes(last.request));
        }
        Report(want == got, want, got);
        return true;
    }
    case Verb::ExpectSentCount: {
        // Looks at the whole list, unlike ExpectSent, so order does not matter and a channel that
        // was sent nothing gives 0, which a script may expect.
        int64_t count = 0;
        for (const vardex::SentCommand& c : bench.inspection->Commands(channel)) {
            count += c.code == a[1].number ? 1 : 0;
        }
        Report(count == a[2].number, std::to_string(a[2].number), std::to_string(count));
        return true;
    }
    case Verb::ExpectPhoneState: {
        const std::string got = PhoneStateName(bench.phones->GetPhoneState(channel));
        Report(got == a[1].text, a[1].text, got);
        return true;
    }
    case Verb::ExpectPhoneCallerId: {
        // The stamp is looked at only when the check gives one: it reads the wall clock.
        const bool timed = cmd.given > 3;
        // Both texts are joined in the same order, number, name and then the optional time, so a
        // single comparison covers all parts and the report shows them side by side.
        const std::string want = VisibleText(a[1].text) + " " + VisibleText(a[2].text) +
                                 (timed ? " " + VisibleText(a[3].text) : "");
        const std::string got =
            VisibleText(bench.phones->PhoneCallerNumber(channel)) + " " +
            VisibleText(bench.phones->PhoneCallerName(channel)) +
            (timed ? " " + VisibleText(bench.phones->PhoneCallerTime(channel)) : "");
        Report(got == want, want, got);
        return true;
    }
    case Verb::ExpectPhoneHears: {
        const std::string got = bench.phones->PhoneHeardDigits(channel);
        Report(got == a[1].text, VisibleText(a[1].text), VisibleText(got));
        return true;
    }
    case Verb::ExpectLineState: {
        const std::string got = LineStateName(bench.lines->GetLineState(channel));
        Report(got == a[1].text, a[1].text, got);
        return true;
    }
    case Verb::ExpectFileDigits: {
        std::string got;
        std::string why;
        // The first argument here is a path, so the channel worked out above plays no part. A file
        // that cannot be read is reported as a failed check, with the reason as the value found.
        if (!bench.inspection->FileDigits(a[0].text, &got, &why)) {
            Report(false, VisibleText(a[1].text),
                   "no file " + VisibleText(a[0].text) + " to read (" + why + ")");
            return true;
        }
        Report(got == a[1].text, VisibleText(a[1].text), VisibleText(got));
        return true;
    }
    case Verb::ExpectPhoneLevel:
    case Verb::ExpectLineLevel:
    case Verb::ExpectCaptureLevel: {
        const double got =
            cmd.verb == Verb::ExpectPhoneLevel  ? bench.phones->PhoneHeardLevel(channel)
            : cmd.verb == Verb::ExpectLineLevel ? bench.lines->LineHeardLevel(channel)
                                                : bench.inspection->CaptureLevel(channel);
        const double min = static_cast<double>(a[1].number);
        const double max = static_cast<double>(a[2].number);
        // Both bounds are included: for -12 to -8, a level of -12.0 passes and -12.1 fails. The
        // bounds are whole numbers while the level keeps its fraction.
        Report(got >= min && got <= max,
               std::to_string(a[1].number) + " to " + std::to_string(a[2].number) + " dBm0",
               LevelText(got));
        return true;
    }
    case Verb::ExpectPhoneTone: {
        const std::string heard = bench.phones->PhoneHeardTone(channel);
        // Gives silence a word of its own, so that a script can expect "none" like any tone name.
        const std::string got = heard.empty() ? "none" : heard;
        Report(got == a[1].text, a[1].text, got);
        return true;
    }
    case Verb::ExpectLineHeard: {
        const std::string got = bench.lines->LineHeardDigits(channel);
        Report(got == a[1].text, VisibleText(a[1].text), VisibleText(got));
        return true;
    }
    case Verb::ExpectAudio: {
        const std::vector<std::string> calls = bench.inspection->AudioCalls(channel);
        // Tested apart because back() on an empty vector is undefined; otherwise only the latest
        // call is compared.
        if (calls.empty()) {
            Report(false, a[1].text, "no call");
            return true;
        }
        Report(calls.back() == a[1].text, a[1].text, calls.back());
        return true;
    }
    default:
        return Error("not a bench check");
    }
}
