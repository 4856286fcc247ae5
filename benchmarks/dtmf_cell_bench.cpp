// A received digit appended to the channel table's Receive DTMF cell: what the window's
// handler costs per digit on a cell of 100,000 digits, against a short cell (the first 64
// digits after an off-hook), in the same run. The cell starts with "*" and holds "#"s, so that
// the dial rule looks at it as it would at a dial. Printed: the median and spread over the
// rounds.
//
//   build/default/benchmarks/dtmf_cell_bench [--digits N] [--rounds R]
#include "app/core/ResourceIds.h"
#include "card/core/TableColumns.h"
#include "console/Console.h"

#include "Spread.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kShort = 64;
constexpr int kMeasured = 2000;
const char kDigits[] = "0123456789#";

class CCellBench {
public:
    CCellBench() {
        m_console->Create();
        const std::string channels = "S\x02";
        m_console->CardLink().HandleEvent(MakeEventWord(DEV_CHANNEL, 0),
                                          reinterpret_cast<uintptr_t>(channels.c_str()));
    }
    ~CCellBench() { m_console->DestroyWindow(); }

    void Offhook() { m_console->CardLink().HandleEvent(MakeEventWord(FXS_OFFHOOK, 0), 0); }
    void Digit(size_t i) {
        const char digit = i == 0 ? '*' : kDigits[i % (sizeof kDigits - 1)];
        m_console->CardLink().HandleEvent(MakeEventWord(RCVDTMF, 0), static_cast<uintptr_t>(digit));
    }
    size_t CellLength() const { return m_console->View().Cell(0, COL_RCV_DTMF).size(); }

    // Per digit over the first kShort digits of a cell, repeated until kMeasured digits.
    double ShortCell() {
        const Clock::time_point start = Clock::now();
        for (int round = 0; round < kMeasured / kShort; ++round) {
            Offhook();
            for (size_t i = 0; i < kShort; ++i) {
                Digit(i);
            }
        }
        return PerDigit(start, kMeasured);
    }
    // Per digit once the cell holds length digits.
    double LongCell(size_t length) {
        Offhook();
        for (size_t i = 0; i < length; ++i) {
            Digit(i);
        }
        const Clock::time_point start = Clock::now();
        for (size_t i = 0; i < kMeasured; ++i) {
            Digit(length + i);
        }
        return PerDigit(start, kMeasured);
    }

private:
    static double PerDigit(Clock::time_point start, int count) {
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / count;
    }

    std::unique_ptr<CConsole> m_console = MakeConsole();
};

} // namespace

int main(int argc, char** argv) {
    size_t length = 100000;
    int rounds = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--digits") == 0) {
            length = std::strtoul(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[++i]));
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::vector<double> shortCell, longCell, ratio;
    for (int r = 0; r < rounds; ++r) {
        CCellBench bench;
        const double s = bench.ShortCell();
        const double l = bench.LongCell(length);
        if (bench.CellLength() != length + kMeasured) {
            std::fprintf(stderr, "dtmf_cell_bench: the cell holds %zu digits, not %zu\n",
                         bench.CellLength(), length + kMeasured);
            return 1;
        }
        shortCell.push_back(s);
        longCell.push_back(l);
        ratio.push_back(l / s);
    }
    const Spread s = SpreadOf(shortCell);
    const Spread l = SpreadOf(longCell);
    const Spread q = SpreadOf(ratio);
    std::printf("%d rounds; median (min..max) per digit\n", rounds);
    std::printf("short cell %8.1f ns (%.1f..%.1f)   cell of %zu %10.1f ns (%.1f..%.1f)   "
                "ratio %.2f (%.2f..%.2f)\n",
                s.median, s.low, s.high, length, l.median, l.low, l.high, q.median, q.low, q.high);
    std::printf("goal: the ratio about 1 (the same cost for a long cell as for a short one)\n");
    return 0;
}
