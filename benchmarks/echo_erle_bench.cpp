// Echo return loss enhancement of the card's echo canceller on the real audio path: the
// console's side plays a signal through a channel's audio object (PutPcmData every block),
// the port returns its echo (12 dB, 8 ms for a telephone, 24 ms for a line), and the
// captured PCM_IN is compared with the canceller off and on. The counters give the figure
// in dB over each second of the run; time is the CPU cost of the card seconds.
// BM_EchoCancellerBlock gives the canceller's own cost per 20 ms block of one channel, against
// a plain 512-tap filter over the block in the same run (printed at the end, with the share of
// a core 240 channels take).
#include "TimesReporter.h"
#include "audio/clips/BuiltinClips.h"
#include "dsp/EchoCanceller.h"
#include "dsp/G711.h"

#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" const vardex::Bench* VardexGetBench();

namespace {

constexpr int kBlock = 160;
constexpr int kSeconds = 5;

std::vector<int16_t> SpeechLike() {
    std::vector<int16_t> x(kSeconds * 8000);
    uint32_t seed = 11;
    for (size_t i = 0; i < x.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        const int noise = static_cast<int>(seed >> 16) % 16000 - 8000;
        x[i] = static_cast<int16_t>(noise * (0.5 + 0.5 * std::sin(i * 2 * M_PI / 4000.0)));
    }
    return x;
}

std::vector<int16_t> Tune() {
    const double notes[] = {262, 330, 392, 523, 440, 349, 294, 392};
    std::vector<int16_t> x(kSeconds * 8000);
    for (size_t i = 0; i < x.size(); ++i) {
        const double t = i / 8000.0;
        const double f = notes[(i / 2000) % 8];
        double v = 0.5 * (std::sin(2 * M_PI * 131 * t) + std::sin(2 * M_PI * 196 * t));
        for (int h = 1; h <= 3; ++h) {
            v += std::sin(2 * M_PI * f * h * t) / h;
        }
        x[i] = static_cast<int16_t>(3000 * v);
    }
    return x;
}

// Plays the signal on one channel and keeps what the channel captured.
struct Run {
    int channel = 0;
    const std::vector<uint8_t>* signal = nullptr;
    size_t next = 0;
    CVardexAudio* audio = nullptr;
    std::vector<int16_t> captured;

    static void Callback(uint32_t word, uintptr_t arg, void* context) {
        auto* self = static_cast<Run*>(context);
        if (EventChannel(word) != self->channel) {
            return;
        }
        switch (EventType(word)) {
        case DEV_AUDIO:
            self->audio = reinterpret_cast<CVardexAudio*>(arg);
            break;
        case PCM_IN: {
            const auto* p = reinterpret_cast<const uint8_t*>(arg);
            for (int i = 0; i < kBlock; ++i) {
                self->captured.push_back(sim::UlawToLinear(p[i]));
            }
            break;
        }
        case PCM_OUT:
            if (self->next + kBlock <= self->signal->size()) {
                self->audio->PutPcmData(const_cast<uint8_t*>(self->signal->data() + self->next),
                                        kBlock, 1);
                self->next += kBlock;
            }
            break;
        default:
            break;
        }
    }
};

// What the channel captured, with the canceller on or off.
std::vector<int16_t> Capture(const vardex::Bench* bench, bool line,
                             const std::vector<uint8_t>& ulaw, bool cancel) {
    const int channel = line ? 4 : 0;
    bench->card->Reset();
    bench->card->SetVirtualTime(true);
    if (line) {
        bench->ports->LineEcho(channel, 12, 24);
    } else {
        bench->ports->PhoneEcho(channel, 12, 8);
    }
    Run run;
    run.channel = channel;
    run.signal = &ulaw;
    OpenParams params{0, 1, 160};
    QV_DeviceIoOpen(&Run::Callback, &run, &params);
    const auto c = static_cast<uint16_t>(channel);
    if (line) { // answered while ringing in: a silent caller, no dial tone
        bench->lines->LineRing(channel, "", "");
        bench->card->Advance(100);
        QV_DeviceIoControl(CMD_FXO_OFFHOOK, c, nullptr, 0, nullptr, 0);
    } else {
        bench->phones->PhoneOffhook(channel);
    }
    uint8_t on = cancel ? 1 : 0;
    QV_DeviceIoControl(CMD_SET_ECHO_CANCEL, c, &on, 1, nullptr, 0);
    bench->card->Advance(20);
    run.captured.clear();
    run.next = 0;
    bench->card->Advance(kSeconds * 1000);
    QV_DeviceIoClose();
    return run.captured;
}

double Energy(const std::vector<int16_t>& x, size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to && i < x.size(); ++i) {
        e += static_cast<double>(x[i]) * x[i];
    }
    return e;
}

void BM_EchoReturnLossEnhancement(benchmark::State& state) {
    const bool line = state.range(0) != 0;
    const int kind = static_cast<int>(state.range(1));
    std::vector<uint8_t> ulaw;
    if (kind == 2) { // Music 1 from its start, as the console plays it
        const auto clip = MusicPcmClip();
        ulaw.assign(clip.begin(), clip.begin() + kSeconds * 8000);
    } else {
        const std::vector<int16_t> signal = kind == 1 ? Tune() : SpeechLike();
        for (int16_t v : signal) {
            ulaw.push_back(sim::LinearToUlaw(v));
        }
    }
    const vardex::Bench* bench = VardexGetBench();
    std::vector<int16_t> off, on;
    for (auto _ : state) {
        off = Capture(bench, line, ulaw, false);
        on = Capture(bench, line, ulaw, true);
    }
    for (int s = 0; s < kSeconds; ++s) {
        const size_t from = static_cast<size_t>(s) * 8000;
        const double erle = 10 * std::log10(Energy(off, from, from + 8000) /
                                            std::max(Energy(on, from, from + 8000), 1.0));
        state.counters["erle_dB_s" + std::to_string(s + 1)] = erle;
    }
    const char* what[] = {", speech-like", ", tune", ", Music 1"};
    state.SetLabel(std::string(line ? "line 12 dB 24 ms" : "telephone 12 dB 8 ms") + what[kind]);
    bench->card->Reset();
}

BENCHMARK(BM_EchoReturnLossEnhancement)
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One channel's canceller on one block of music with its echo, adapting (no double talk).
void BM_EchoCancellerBlock(benchmark::State& state) {
    const auto clip = MusicPcmClip();
    std::vector<int16_t> music(clip.size() < 80000 ? clip.size() : 80000);
    for (size_t i = 0; i < music.size(); ++i) {
        music[i] = sim::UlawToLinear(clip[i]);
    }
    sim::EchoCanceller canceller(kBlock);
    std::vector<int16_t> echo(music.size());
    for (size_t i = 192; i < music.size(); ++i) {
        echo[i] = static_cast<int16_t>(music[i - 192] / 4);
    }
    int16_t out[kBlock];
    size_t at = 0;
    for (auto _ : state) {
        canceller.Process(&echo[at], &music[at], out);
        benchmark::DoNotOptimize(out);
        at = at + 2 * kBlock <= music.size() ? at + kBlock : 0;
    }
    state.counters["channels_per_core"] =
        benchmark::Counter(0.020, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_EchoCancellerBlock)->Unit(benchmark::kMicrosecond);

// The baseline: one plain 512-tap filter over the block, as the compiler makes it: the least
// a canceller of the same length does for each sample.
void BM_FilterBlockBaseline(benchmark::State& state) {
    constexpr int kTaps = 512;
    std::vector<float> taps(kTaps);
    std::vector<float> window(kTaps + kBlock);
    for (size_t i = 0; i < window.size(); ++i) {
        window[i] = static_cast<float>((i * 7919) % 2000) / 1000.0f - 1.0f;
    }
    for (int k = 0; k < kTaps; ++k) {
        taps[static_cast<size_t>(k)] = 1.0f / static_cast<float>(k + 1);
    }
    float out[kBlock];
    for (auto _ : state) {
        for (int n = 0; n < kBlock; ++n) {
            float sum = 0;
            for (int k = 0; k < kTaps; ++k) {
                sum += taps[static_cast<size_t>(k)] * window[static_cast<size_t>(n + k)];
            }
            out[n] = sum;
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FilterBlockBaseline)->Unit(benchmark::kMicrosecond);

// After the runs, the canceller's cost against the plain filter's (medians over repetitions
// when there are some) and what 240 channels of it take of a core.
class CCancellerReporter : public CTimesReporter {
public:
    void PrintFigures() const {
        const double canceller = Time("BM_EchoCancellerBlock");
        const double filter = Time("BM_FilterBlockBaseline");
        if (canceller <= 0 || filter <= 0) {
            return;
        }
        std::printf("canceller %.1f us per 20 ms block and channel, plain 512-tap filter %.1f us: "
                    "ratio %.2f; 240 channels take %.2f of a core\n",
                    canceller, filter, canceller / filter, 240 * canceller / 20000.0);
    }
};

} // namespace

int main(int argc, char** argv) {
    CCancellerReporter reporter;
    return RunAndPrintFigures(argc, argv, reporter);
}
