// Quiet channels run their blocks at rest: counted, and applied to whatever keeps a record of
// silence only when something wakes the channel. The same bench session, run once with rest
// allowed and once with every block in full, must give the same events, the same blocks and
// the same readings.
#include "CardProbe.h"
#include "CardSignals.h"

#include "card/Card.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

using cardtest::Seen;
using cardtest::TempWav;

struct Session {
    std::vector<Seen> events;
    std::vector<std::string> readings;
    std::vector<int> restingWhenRead; // before each reading (which wakes them)
};

// Records every event, with the bytes of PCM_IN, and keeps the audio objects.
struct Recorder {
    cardtest::EventProbe probe;
    std::map<int, CVardexAudio*> audio;

    static void Callback(uint32_t word, uintptr_t arg, void* context) {
        auto* self = static_cast<Recorder*>(context);
        if (EventType(word) == DEV_AUDIO) {
            self->audio[EventChannel(word)] = reinterpret_cast<CVardexAudio*>(arg);
        }
        self->probe.Record(word, arg);
    }
};

// Everything the bench can read of a port, as text.
std::string Reading(const vardex::Bench* bench, int ch, const char* step) {
    std::ostringstream out;
    const vardex::PortView v = bench->inspection->GetPortViews(ch, 1).at(0);
    const vardex::PortLevels levels = bench->inspection->GetPortLevels(ch);
    out << step << " ch" << ch << " phone " << static_cast<int>(v.phone) << " line "
        << static_cast<int>(v.line) << " ring " << v.ringOn << " caller " << v.callerNumber << "/"
        << v.callerName << " heard " << v.heardDigits << " tone " << v.tone << " capture "
        << bench->inspection->CaptureLevel(ch) << " sent " << levels.sentDbm0 << " received "
        << levels.receivedDbm0;
    if (bench->card->GetPortKind(ch) == vardex::PortKind::Fxs) {
        out << " phone level " << bench->phones->PhoneHeardLevel(ch) << " time "
            << bench->phones->PhoneCallerTime(ch);
        for (uint8_t b : bench->phones->PhoneLastBlocks(ch)) {
            out << ' ' << static_cast<int>(b);
        }
    } else {
        out << " line level " << bench->lines->LineHeardLevel(ch);
    }
    return out.str();
}

uint32_t Send(uint8_t code, int ch, std::vector<uint8_t> request = {}) {
    return QV_DeviceIoControl(code, static_cast<uint16_t>(ch),
                              request.empty() ? nullptr : request.data(),
                              static_cast<uint32_t>(request.size()), nullptr, 0);
}

Session RunSession(bool rest, const std::string& soundPath, const std::string& recordPath) {
    const vardex::Bench* bench = VardexGetBench();
    bench->card->Reset();
    bench->card->SetVirtualTime(true);
    bench->card->SetWallClock(1751533500);
    std::string error;
    EXPECT_TRUE(bench->card->SetChannels("S2 O3 S2 O3", &error)) << error;
    sim::Card::Get().SetRestAllowed(rest);
    Recorder rec;
    Session s;
    const int channels = 4;
    auto read = [&](const char* step) {
        s.restingWhenRead.push_back(sim::Card::Get().RestingChannels());
        for (int ch = 0; ch < channels; ++ch) {
            s.readings.push_back(Reading(bench, ch, step));
        }
    };
    OpenParams params = cardtest::Params();
    EXPECT_EQ(QV_DeviceIoOpen(&Recorder::Callback, &rec, &params), 0u);

    // Idle, across the longest rest a channel keeps before its count is applied.
    bench->card->Advance(1000);
    read("idle");
    bench->card->Advance(65000);
    read("long idle");

    // A ring with caller ID, then digits both ways on a telephone with both rows detecting.
    Send(CMD_START_RING, 0,
         CallerIdRecordBuilder().Number("5551234").Name("Ann").Time("07030905").Build());
    bench->card->Advance(7000);
    Send(CMD_STOP_RING, 0);
    bench->card->Advance(2000);
    read("rang");
    Send(CMD_SET_DTMF_DETECT, 2, {0x11});
    bench->phones->PhoneOffhook(2);
    bench->phones->PhoneDial(2, "12#");
    bench->card->Advance(700);
    bench->phones->PhoneHangup(2);
    bench->card->Advance(300);
    read("hung up");
    Send(CMD_SEND_DTMF, 2, {'7', '8'});
    bench->card->Advance(3000);
    read("dialled");

    // A line rings in, then is seized, dialled and released.
    bench->lines->LineRing(1, "5550000", "Bob");
    bench->card->Advance(8000);
    bench->lines->LineStop(1);
    bench->card->Advance(1000);
    Send(CMD_FXO_OFFHOOK, 3);
    bench->card->Advance(1000);
    Send(CMD_SEND_DTMF, 3, {'3', '4'});
    bench->card->Advance(1000);
    Send(CMD_FXO_HANGUP, 3);
    bench->card->Advance(2000);
    read("line");

    // A tone, then the port's echo of digits the card sends: it rests only once the echo is
    // back.
    Send(CMD_SET_TONE, 0, {3});
    bench->card->Advance(500);
    Send(CMD_SET_TONE, 0, {0});
    bench->card->Advance(200);
    read("tone"); // the last second's levels and the kept blocks still hold it
    bench->card->Advance(700);
    read("after the tone");
    bench->ports->PhoneEcho(0, 6.0, 300);
    Send(CMD_SEND_DTMF, 0, {'5'});
    bench->card->Advance(3000);
    read("echo");

    // The audio objects change on their own, between blocks: a sound, queued blocks, the
    // echo test, a recording.
    rec.audio.at(2)->LoadWaveFile(const_cast<char*>(soundPath.c_str()));
    rec.audio.at(2)->Play();
    std::vector<uint8_t> queued(800, 0x10);
    rec.audio.at(3)->PutPcmData(queued.data(), static_cast<unsigned>(queued.size()), 1);
    bench->card->Advance(700);
    read("playing");
    bench->card->Advance(300);
    rec.audio.at(0)->EchoStart();
    bench->card->Advance(500);
    rec.audio.at(0)->EchoStop();
    rec.audio.at(1)->SaveToWaveFile(const_cast<char*>(recordPath.c_str()));
    rec.audio.at(1)->RecStart();
    bench->card->Advance(1000);
    rec.audio.at(1)->RecStop();
    s.readings.push_back("recorded " + std::to_string(rec.audio.at(1)->GetRecLength()));
    bench->card->Advance(2000);
    read("audio");

    // Noise on a line, a port that drops blocks, listening in, and an open after a close.
    vardex::LineImpairments noisy;
    noisy.noise = vardex::NoiseKind::White;
    noisy.noiseDbm0 = -50;
    bench->ports->SetImpairments(2, noisy);
    bench->ports->SetFaults(3, vardex::kFaultDropBlocks);
    bench->listenIn->ListenTo(1);
    bench->card->Advance(1000);
    std::vector<int16_t> heard(8000);
    s.readings.push_back("listened " +
                         std::to_string(bench->listenIn->ReadListened(heard.data(), 8000)));
    bench->listenIn->ListenTo(-1);
    bench->ports->SetImpairments(2, vardex::LineImpairments{});
    bench->ports->SetFaults(3, 0);
    bench->card->Advance(2000);
    read("impaired");
    QV_DeviceIoClose();
    EXPECT_EQ(QV_DeviceIoOpen(&Recorder::Callback, &rec, &params), 0u);
    bench->card->Advance(40000);
    read("reopened");
    // Digits after a long rest, each at its own phase of the detectors' analysis blocks.
    bench->phones->PhoneOffhook(0);
    bench->phones->PhoneDial(0, "0123456789*#");
    bench->card->Advance(4000);
    bench->phones->PhoneHangup(0);
    bench->card->Advance(1000);
    read("dialled again");

    QV_DeviceIoClose();
    s.events = rec.probe.All();
    bench->card->Reset();
    return s;
}

// The value of a pointer event differs from one run to the next; its bytes do not.
bool SameEvent(const Seen& a, const Seen& b) {
    const bool pointer = a.type == PCM_IN || a.type == DEV_AUDIO || a.type == DEV_VERSION ||
                         a.type == DEV_CHANNEL || a.type == FXO_CALLERID;
    return a.type == b.type && a.channel == b.channel && a.payload == b.payload &&
           (pointer || a.value == b.value);
}

TEST(CardRest, ASessionAtRestIsTheSessionInFull) {
    TempWav sound("rest-sound", cardtest::Sine(700, 8000, 0.5));
    const std::string recordPath = sound.Path() + ".rec.wav";
    const Session full = RunSession(false, sound.Path(), recordPath);
    const Session rested = RunSession(true, sound.Path(), recordPath);
    std::remove(recordPath.c_str());

    // Each reading is taken from channels at rest (or, in full, from none).
    EXPECT_EQ(full.restingWhenRead, std::vector<int>(full.restingWhenRead.size(), 0));
    EXPECT_EQ(rested.restingWhenRead, std::vector<int>(full.restingWhenRead.size(), 4));
    ASSERT_EQ(rested.readings.size(), full.readings.size());
    for (size_t i = 0; i < full.readings.size(); ++i) {
        EXPECT_EQ(rested.readings[i], full.readings[i]);
    }
    ASSERT_EQ(rested.events.size(), full.events.size());
    size_t differ = 0;
    for (size_t i = 0; i < full.events.size(); ++i) {
        if (!SameEvent(rested.events[i], full.events[i]) && differ++ < 5) {
            ADD_FAILURE() << "event " << i << ": type " << int(rested.events[i].type) << " channel "
                          << rested.events[i].channel << " against type "
                          << int(full.events[i].type) << " channel " << full.events[i].channel;
        }
    }
    EXPECT_EQ(differ, 0u);
    // The session did what it says: caller ID, digits both ways, a recording.
    const auto has = [&](const std::string& step, const std::string& text) {
        return std::any_of(full.readings.begin(), full.readings.end(), [&](const std::string& r) {
            return r.rfind(step, 0) == 0 && r.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(has("rang ch0", "caller 5551234/Ann"));
    EXPECT_TRUE(has("line ch3", "heard 34"));
    EXPECT_FALSE(has("after the tone ch0", "phone level -100 "))
        << "read while the last second still holds the tone";
    EXPECT_FALSE(has("hung up ch2", "capture -100 ")) << "read while it still holds the digits";
}

} // namespace
