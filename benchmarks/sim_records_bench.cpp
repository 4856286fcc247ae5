// The simulated card's per-channel records: what a command costs once its channel has been
// sent the 4,096 commands the card keeps, against what the first 4,096 cost, in the same run;
// and the same for the audio object's calls past the 1,024 it keeps. Each round opens the
// card afresh (the records start empty); printed: the median and spread over the rounds.
//
//   build/default/benchmarks/sim_records_bench [--rounds R]
#include "Spread.h"

#include <vardex/bench.h>
#include <vardex/vardex.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" const vardex::Bench* VardexGetBench();

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCommandsKept = 4096;
constexpr int kCallsKept = 1024;

std::atomic<CVardexAudio*> g_audio{nullptr};

void KeepAudio(uint32_t eventWord, uintptr_t argument, void*) {
    if (EventType(eventWord) == DEV_AUDIO && EventChannel(eventWord) == 0) {
        g_audio = reinterpret_cast<CVardexAudio*>(argument);
    }
}

template <class Fn> double NanosecondsEach(int count, Fn fn) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) {
        fn();
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / count;
}

struct Round {
    double firstCommand;
    double laterCommand;
    double firstCall;
    double laterCall;
};

Round RunRound(const vardex::Bench* bench) {
    bench->card->Reset();
    std::string error;
    bench->card->SetChannels("S2 O3", &error);
    bench->card->SetVirtualTime(true);
    OpenParams params{0, 1, 160};
    QV_DeviceIoOpen(&KeepAudio, nullptr, &params);
    bench->card->Advance(20); // delivers the open's events, the audio objects among them

    uint8_t tone = 0;
    auto command = [&] { QV_DeviceIoControl(CMD_GET_TONE, 0, nullptr, 0, &tone, 1); };
    Round r{};
    r.firstCommand = NanosecondsEach(kCommandsKept, command);
    r.laterCommand = NanosecondsEach(4 * kCommandsKept, command);

    CVardexAudio* audio = g_audio.load();
    if (audio != nullptr) {
        auto call = [&] { audio->Pause(); };
        r.firstCall = NanosecondsEach(kCallsKept, call);
        r.laterCall = NanosecondsEach(16 * kCallsKept, call);
    }
    QV_DeviceIoClose();
    return r;
}

void PrintRow(const char* what, const std::vector<double>& first, const std::vector<double>& later,
              const std::vector<double>& ratios) {
    const Spread f = SpreadOf(first);
    const Spread l = SpreadOf(later);
    const Spread q = SpreadOf(ratios);
    std::printf("%-13s first %8.1f ns (%.1f..%.1f)   past the cap %8.1f ns (%.1f..%.1f)   "
                "ratio %.2f (%.2f..%.2f)\n",
                what, f.median, f.low, f.high, l.median, l.low, l.high, q.median, q.low, q.high);
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[++i]));
        }
    }
    const vardex::Bench* bench = VardexGetBench();
    std::vector<double> firstCommand, laterCommand, commandRatio;
    std::vector<double> firstCall, laterCall, callRatio;
    for (int i = 0; i < rounds; ++i) {
        const Round r = RunRound(bench);
        firstCommand.push_back(r.firstCommand);
        laterCommand.push_back(r.laterCommand);
        commandRatio.push_back(r.laterCommand / r.firstCommand);
        firstCall.push_back(r.firstCall);
        laterCall.push_back(r.laterCall);
        callRatio.push_back(r.firstCall > 0 ? r.laterCall / r.firstCall : 0);
    }
    bench->card->Reset();
    std::printf("%d rounds; median (min..max) per entry\n", rounds);
    PrintRow("command", firstCommand, laterCommand, commandRatio);
    PrintRow("audio call", firstCall, laterCall, callRatio);
    std::printf("goal: the ratio about 1 (the same cost past the cap as before it)\n");
    return 0;
}
