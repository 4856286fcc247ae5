// A burst of events from the card's thread into the console window, against a bare
// mutex-and-deque queue of the same events drained all at once by the same handlers, in the
// same run. Each variant runs in a child process of its own, so that neither inherits the
// other's heap. Printed per variant (median and spread over the rounds): the longest time the
// window's thread stayed away from its event loop (in real time, and in the thread's own CPU
// time, which a busy machine's preemption does not inflate), the throughput, and the resident
// memory left after the burst compared with before it. The event log is filled to its capacity
// before "before" is read: it keeps the last 16 MiB of lines by design, and a console that
// has run a while holds them already (--empty-log starts from an empty log instead, and then
// the log's own growth shows in "memory left").
//
//   build/default/benchmarks/drain_burst_bench [--events N] [--rounds R] [--empty-log]
#include "card/WindowWake.h"
#include "card/core/EventCopy.h"
#include "card/core/EventQueue.h"
#include "console/Console.h"

#include "Spread.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChannels = 240;
constexpr uint32_t kDefaultEvents = 1000000;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// A channel's events as a busy card sends them, eight per round, so that every cell stays
// short (an off-hook empties the received digits).
struct Event {
    uint32_t word;
    uintptr_t value;
};
Event BurstEvent(uint32_t i) {
    const auto channel = static_cast<uint16_t>(i % kChannels);
    switch ((i / kChannels) % 8) {
    case 0:
        return {MakeEventWord(FXS_OFFHOOK, channel), 0};
    case 1:
        return {MakeEventWord(RCVDTMF, channel), '0' + i % 10};
    case 2:
        return {MakeEventWord(TONE, channel), TONE_DIAL};
    case 3:
        return {MakeEventWord(RCVDTMF, channel), '*'};
    case 4:
        return {MakeEventWord(SNDDTMF, channel), '5'};
    case 5:
        return {MakeEventWord(LINE, channel), LINE_OFFHOOK};
    case 6:
        return {MakeEventWord(FXS_HOOKFLASH, channel), 0};
    default:
        return {MakeEventWord(FXS_HANGUP, channel), 0};
    }
}

// The baseline: one mutex, one deque, one wake per burst, and a drain that takes everything.
class CBareQueue {
public:
    explicit CBareQueue(CConsole& console) : m_console(console), m_wake([this] { DrainAll(); }) {}

    void Push(uint32_t word, uintptr_t value) {
        bool wake = false;
        {
            std::lock_guard lock(m_mutex);
            m_queue.push_back(CopyEvent(word, value));
            wake = !std::exchange(m_wakePending, true);
        }
        if (wake) {
            m_wake.Signal();
        }
    }
    size_t Size() const {
        std::lock_guard lock(m_mutex);
        return m_queue.size();
    }

private:
    void DrainAll() {
        std::deque<EventRecord> taken;
        {
            std::lock_guard lock(m_mutex);
            taken.swap(m_queue);
            m_wakePending = false;
        }
        for (const EventRecord& record : taken) {
            const uintptr_t argument = RecordArgument(record);
            m_console.CardLink().LogEvent(record.eventWord, argument, record.noData);
            m_console.CardLink().HandleEvent(record.eventWord, argument);
        }
    }

    CConsole& m_console;
    CWindowWake m_wake;
    mutable std::mutex m_mutex;
    std::deque<EventRecord> m_queue;
    bool m_wakePending = false;
};

struct Figures {
    double busyMs = 0;
    double busyCpuMs = 0;
    double eventsPerSecond = 0;
    double beforeMb = 0;
    double afterMb = 0;
};

Figures RunChild(const std::string& variant, uint32_t events, bool emptyLog, int argc,
                 char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const std::unique_ptr<CConsole> made = MakeConsole();
    CConsole& console = *made;
    console.Create();

    std::string channels;
    for (int i = 0; i < kChannels; ++i) {
        channels += i % 2 == 0 ? "S\x02" : "O\x03";
    }
    CCardLink::DeviceEventProc(MakeEventWord(DEV_CHANNEL, 0),
                               reinterpret_cast<uintptr_t>(channels.c_str()), &console.CardLink());
    console.CardLink().DrainEvents();
    // The log at its capacity, as after a while of use (it drops whole old lines from here on).
    for (uint32_t i = 0; i < (emptyLog ? 0 : 600000); ++i) {
        const Event e = BurstEvent(i);
        console.CardLink().LogEvent(e.word, e.value);
    }
    QCoreApplication::processEvents();

    CBareQueue bare(console);
    const bool useBare = variant == "bare";
    auto pending = [&] { return useBare ? bare.Size() : console.CardLink().PendingEvents(); };

    Figures f;
    f.beforeMb = ResidentMb();
    std::atomic<bool> produced{false};
    Clock::time_point start;
    Clock::time_point end;
    Clock::time_point lastTick;
    double lastCpu = 0;
    double longest = 0;
    double longestCpu = 0;
    bool finished = false;

    // A zero timer runs once per turn of the event loop: the gap between two runs is how long
    // the thread was away from the loop.
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest =
            std::max(longest, std::chrono::duration<double, std::milli>(now - lastTick).count());
        lastTick = now;
        const double cpu = ThreadCpuMs();
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        lastCpu = cpu;
        if (!finished && produced && pending() == 0) {
            finished = true;
            end = now;
            // A little idle time for whatever is deleted later, then the memory left.
            QTimer::singleShot(50, [&] {
                f.afterMb = ResidentMb();
                QCoreApplication::quit();
            });
        }
    });

    std::thread card;
    QTimer::singleShot(0, [&] {
        start = Clock::now();
        lastTick = start;
        lastCpu = ThreadCpuMs();
        ticker.start();
        card = std::thread([&] {
            for (uint32_t i = 0; i < events; ++i) {
                const Event e = BurstEvent(i);
                if (useBare) {
                    bare.Push(e.word, e.value);
                } else {
                    CCardLink::DeviceEventProc(e.word, e.value, &console.CardLink());
                }
            }
            produced = true;
        });
    });
    QApplication::exec();
    card.join();
    f.busyMs = longest;
    f.busyCpuMs = longestCpu;
    f.eventsPerSecond = events / std::chrono::duration<double>(end - start).count();
    console.DestroyWindow();
    return f;
}

std::string SelfPath() {
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

bool RunVariant(const std::string& variant, uint32_t events, bool emptyLog, Figures* out) {
    const std::string command = "'" + SelfPath() + "' --child " + variant + " --events " +
                                std::to_string(events) + (emptyLog ? " --empty-log" : "");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    char line[512] = {};
    bool ok = false;
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        ok = std::sscanf(line, "figures %lf %lf %lf %lf %lf", &out->busyMs, &out->busyCpuMs,
                         &out->eventsPerSecond, &out->beforeMb, &out->afterMb) == 5 ||
             ok;
    }
    return pclose(pipe) == 0 && ok;
}

void PrintRow(const char* what, const std::vector<double>& ours, const std::vector<double>& bare,
              const char* unit) {
    const Spread o = SpreadOf(ours);
    const Spread b = SpreadOf(bare);
    std::printf("%-26s console %10.2f %s (%.2f..%.2f)   bare %10.2f %s (%.2f..%.2f)   ratio %.3f\n",
                what, o.median, unit, o.low, o.high, b.median, unit, b.low, b.high,
                b.median != 0 ? o.median / b.median : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    std::string child;
    uint32_t events = kDefaultEvents;
    int rounds = 3;
    bool emptyLog = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--empty-log") == 0) {
            emptyLog = true;
        } else if (i + 1 == argc) {
            break;
        } else if (std::strcmp(argv[i], "--child") == 0) {
            child = argv[++i];
        } else if (std::strcmp(argv[i], "--events") == 0) {
            events = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[++i]));
        }
    }
    if (!child.empty()) {
        const Figures f = RunChild(child, events, emptyLog, argc, argv);
        std::printf("figures %.3f %.3f %.0f %.2f %.2f\n", f.busyMs, f.busyCpuMs, f.eventsPerSecond,
                    f.beforeMb, f.afterMb);
        return 0;
    }

    std::vector<double> busy[2], busyCpu[2], rate[2], left[2], leftPercent[2];
    for (int r = 0; r < rounds; ++r) {
        int v = 0;
        for (const char* variant : {"console", "bare"}) {
            Figures f;
            if (!RunVariant(variant, events, emptyLog, &f)) {
                std::fprintf(stderr, "drain_burst_bench: the %s run failed\n", variant);
                return 1;
            }
            busy[v].push_back(f.busyMs);
            busyCpu[v].push_back(f.busyCpuMs);
            rate[v].push_back(f.eventsPerSecond / 1e6);
            left[v].push_back(f.afterMb - f.beforeMb);
            leftPercent[v].push_back(100.0 * (f.afterMb - f.beforeMb) / f.beforeMb);
            ++v;
        }
    }
    std::printf("%u events, %d rounds, %s log; median (min..max)\n", events, rounds,
                emptyLog ? "an empty" : "a full");
    PrintRow("longest busy (ms)", busy[0], busy[1], "ms");
    PrintRow("longest busy, CPU (ms)", busyCpu[0], busyCpu[1], "ms");
    PrintRow("throughput (M events/s)", rate[0], rate[1], "M/s");
    PrintRow("memory left (MB)", left[0], left[1], "MB");
    PrintRow("memory left (% of before)", leftPercent[0], leftPercent[1], "% ");
    std::printf("goals: longest busy at most 20 ms, at least 1 M events/s, memory left within "
                "10 %% of before\n");
    return 0;
}
