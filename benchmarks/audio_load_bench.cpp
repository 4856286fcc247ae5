// Loading an hour of 44.1 kHz stereo 16-bit WAV as the card loads a play file (8000/s mono),
// against a bare read of the same file in the same round: libsndfile's sf_readf_float in
// pieces, nothing kept. Each run is a child process of its own, so that its peak memory is
// its own: the load's is given above what the child held before, against the size of the
// 8 kHz result. The file is written first (in the page cache for every run) and removed at the
// end. Printed: the median and range over the rounds.
//
//   build/default/benchmarks/audio_load_bench [--seconds S] [--rounds R] [--dir D]
#include "dsp/AudioFile.h"

#include "Spread.h"

#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;

bool WriteTestFile(const std::string& path, int seconds) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        return false;
    }
    // A tone in each channel under a little noise, a second at a time.
    std::vector<int16_t> second(2 * kRate);
    uint32_t noise = 1;
    for (int s = 0; s < seconds; ++s) {
        for (int i = 0; i < kRate; ++i) {
            const double t = (static_cast<double>(s) * kRate + i) / kRate;
            noise = noise * 1103515245u + 12345u;
            const int n = static_cast<int>((noise >> 16) & 1023) - 512;
            second[2 * i] = static_cast<int16_t>(9000 * std::sin(2 * M_PI * 440 * t) + n);
            second[2 * i + 1] = static_cast<int16_t>(7000 * std::sin(2 * M_PI * 1000 * t) + n);
        }
        if (sf_writef_short(file, second.data(), kRate) != kRate) {
            sf_close(file);
            return false;
        }
    }
    return sf_close(file) == 0;
}

// Resident and peak resident memory of this process, in bytes.
long long StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long long kb = 0;
        if (key == field && status >> kb) {
            return kb * 1024;
        }
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

struct Run {
    double seconds = 0;
    long long samples = 0;   // the load's result, or the frames read
    long long peakAbove = 0; // peak resident memory above the start of the run
};

Run BareRead(const std::string& path) {
    Run run;
    const long long before = StatusBytes("VmRSS:");
    const Clock::time_point start = Clock::now();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file != nullptr) {
        std::vector<float> piece(4096 * static_cast<size_t>(info.channels));
        sf_count_t got = 0;
        while ((got = sf_readf_float(file, piece.data(), 4096)) > 0) {
            run.samples += got;
        }
        sf_close(file);
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peakAbove = StatusBytes("VmHWM:") - before;
    return run;
}

Run Load(const std::string& path) {
    Run run;
    const long long before = StatusBytes("VmRSS:");
    const Clock::time_point start = Clock::now();
    std::vector<int16_t> samples;
    std::string error;
    if (sim::LoadAudioFile8k(path, &samples, &error)) {
        run.samples = static_cast<long long>(samples.size());
    } else {
        std::fprintf(stderr, "audio_load_bench: %s\n", error.c_str());
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peakAbove = StatusBytes("VmHWM:") - before;
    return run;
}

// The run in a child process, its figures back through a pipe.
Run InChild(Run (*what)(const std::string&), const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const Run run = what(path);
        const bool written = write(fds[1], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    Run run;
    if (read(fds[0], &run, sizeof run) != static_cast<ssize_t>(sizeof run)) {
        run = {};
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

} // namespace

int main(int argc, char** argv) {
    int seconds = 3600;
    int rounds = 3;
    std::string dir = "/tmp";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--dir") == 0) {
            dir = argv[++i];
        }
    }
    const std::string path = dir + "/audio_load_bench-" + std::to_string(getpid()) + ".wav";
    if (!WriteTestFile(path, seconds)) {
        std::fprintf(stderr, "audio_load_bench: cannot write %s\n", path.c_str());
        std::remove(path.c_str());
        return 1;
    }
    const long long expected = static_cast<long long>(seconds) * 8000;
    std::vector<double> bare, load, timeRatio, peak, peakRatio;
    for (int r = 0; r < rounds; ++r) {
        const Run b = InChild(BareRead, path);
        const Run l = InChild(Load, path);
        if (b.samples != static_cast<long long>(seconds) * kRate ||
            std::llabs(l.samples - expected) > 2) {
            std::fprintf(stderr, "audio_load_bench: read %lld frames, loaded %lld samples\n",
                         b.samples, l.samples);
            std::remove(path.c_str());
            return 1;
        }
        bare.push_back(b.seconds);
        load.push_back(l.seconds);
        timeRatio.push_back(l.seconds / b.seconds);
        peak.push_back(static_cast<double>(l.peakAbove) / 1e6);
        peakRatio.push_back(static_cast<double>(l.peakAbove) /
                            (2.0 * static_cast<double>(expected)));
    }
    std::remove(path.c_str());
    const Spread b = SpreadOf(bare);
    const Spread l = SpreadOf(load);
    const Spread t = SpreadOf(timeRatio);
    const Spread p = SpreadOf(peak);
    const Spread q = SpreadOf(peakRatio);
    std::printf("%d s of 44.1 kHz stereo 16-bit WAV, %d rounds; median (min..max)\n", seconds,
                rounds);
    std::printf("bare read %6.2f s (%.2f..%.2f)   load %6.2f s (%.2f..%.2f)   ratio %.2f "
                "(%.2f..%.2f)\n",
                b.median, b.low, b.high, l.median, l.low, l.high, t.median, t.low, t.high);
    std::printf("load's peak memory %.1f MB (%.1f..%.1f) against the 8 kHz result's %.1f MB: "
                "ratio %.2f (%.2f..%.2f)\n",
                p.median, p.low, p.high, 2.0 * static_cast<double>(expected) / 1e6, q.median, q.low,
                q.high);
    std::printf("goal: an hour loaded within 3 s, with at most about twice the result in memory\n");
    return 0;
}
