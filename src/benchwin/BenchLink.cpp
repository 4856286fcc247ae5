#include "benchwin/BenchLink.h"

#include <vardex/bench.h>

#include <dlfcn.h>

#include <cstdio>

namespace {

const vardex::Bench* LookUpBench() {
    void* entry = ::dlsym(RTLD_DEFAULT, VARDEX_BENCH_SYMBOL);
    if (entry == nullptr) {
        return nullptr;
    }
    const vardex::Bench* bench = reinterpret_cast<VardexBenchEntry>(entry)();
    if (bench == nullptr) {
        return nullptr;
    }
    // Only the version is read before it is known to be ours: the rest may be laid out otherwise.
    if (bench->version != vardex::kBenchVersion) {
        std::fprintf(stderr,
                     "probix: the card library's bench is version %u, this console's is %u: "
                     "running without the bench\n",
                     static_cast<unsigned>(bench->version),
                     static_cast<unsigned>(vardex::kBenchVersion));
        return nullptr;
    }
    return bench;
}

} // namespace

const vardex::Bench* FindBench() {
    static const vardex::Bench* const bench = LookUpBench();
    return bench;
}
