// The bench of a card library built against another layout of the bench: its version is not
// the console's, and its roles are null, so a console that used any of them would crash.
#include <vardex/bench.h>

extern "C" const vardex::Bench* VardexGetBench() {
    static const vardex::Bench bench = [] {
        vardex::Bench other;
        other.version = vardex::kBenchVersion + 1;
        return other;
    }();
    return &bench;
}
