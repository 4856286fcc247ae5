// Start-up, from exec to the first window drawn to exit, offscreen: the program against a
// plain Qt dialog of the console's 63 controls (startup_dialog), run in turn in the same
// rounds. The same preloaded hook (startup/FirstPaintExit.cpp) ends both right after their
// first paint and counts the shared objects they had loaded. Printed: each one's median and
// range, the ratio of the medians and the range of the rounds' ratios.
//
//   build/default/benchmarks/startup_bench [--rounds R] [--program PATH] [--baseline PATH]
#include "Spread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Run {
    double ms = 0;
    int objects = 0;
};

std::string g_tmp;

bool RunOnce(const std::vector<std::string>& argv, Run* out) {
    const std::string countFile = g_tmp + "/objects";
    std::remove(countFile.c_str());
    std::vector<std::string> env = {
        "QT_QPA_PLATFORM=offscreen",
        "LD_PRELOAD=" PROBIX_FIRST_PAINT_HOOK,
        "PROBIX_FIRST_PAINT_FILE=" + countFile,
        "XDG_RUNTIME_DIR=" + g_tmp,
        "XDG_CONFIG_HOME=" + g_tmp + "/config",
        "PULSE_SERVER=unix:/nonexistent/probix-bench",
    };
    for (const char* name : {"PATH", "HOME", "LANG", "TZ"}) {
        if (const char* value = std::getenv(name)) {
            env.push_back(std::string(name) + "=" + value);
        }
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "startup_bench: cannot start %s\n", args[0]);
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    std::ifstream count(countFile);
    if (!(count >> out->objects)) {
        std::fprintf(stderr, "startup_bench: %s ended without drawing a window\n", args[0]);
        return false;
    }
    out->ms = std::chrono::duration<double, std::milli>(end - start).count();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    std::string program = PROBIX_PROGRAM;
    std::string baseline = PROBIX_STARTUP_DIALOG;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--program") == 0) {
            program = argv[i + 1];
        } else if (std::strcmp(argv[i], "--baseline") == 0) {
            baseline = argv[i + 1];
        }
    }
    char pattern[] = "/tmp/probix-startup-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return 1;
    }
    g_tmp = pattern;
    const std::string script = g_tmp + "/wait.pbx";
    std::ofstream(script) << "wait 10s\n";

    std::vector<double> ours, base, ratio;
    Run o, b;
    // One of each first, not counted: the files they read are then in the page cache for both.
    if (!RunOnce({program, "--script", script}, &o) || !RunOnce({baseline}, &b)) {
        return 1;
    }
    for (int r = 0; r < rounds; ++r) {
        if (!RunOnce({baseline}, &b) || !RunOnce({program, "--script", script}, &o)) {
            return 1;
        }
        base.push_back(b.ms);
        ours.push_back(o.ms);
        ratio.push_back(o.ms / b.ms);
    }
    std::error_code ignored;
    std::filesystem::remove_all(g_tmp, ignored);

    const Spread so = SpreadOf(ours);
    const Spread sb = SpreadOf(base);
    const Spread sr = SpreadOf(ratio);
    std::printf("%d rounds, exec to first window drawn to exit, offscreen; median (min..max)\n",
                rounds);
    std::printf("program   %7.1f ms (%.1f..%.1f), %d shared objects\n", so.median, so.low, so.high,
                o.objects);
    std::printf("baseline  %7.1f ms (%.1f..%.1f), %d shared objects\n", sb.median, sb.low, sb.high,
                b.objects);
    std::printf("program / baseline: %.2f (rounds %.2f..%.2f; goal: at most 1.1)\n",
                so.median / sb.median, sr.low, sr.high);
    return 0;
}
