/*
 * Looks the bench up by symbol among the loaded libraries; nullptr when absent.
 */
#include "benchwin/BenchLink.h"

#include <vardex/bench.h>

#include <dlfcn.h>

vardex::IBench* FindBench() {
    void* entry = ::dlsym(RTLD_DEFAULT, VARDEX_BENCH_SYMBOL);
    if (entry == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<VardexBenchEntry>(entry)();
}
