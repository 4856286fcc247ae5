// A script with the files it includes, all made from the input: its pieces between NUL bytes
// are the script (/f/main.pbx), then files whose first line is their name (relative to /f, or
// absolute). Includes, their nesting, cycles and the loader's bounds (lowered, so that they are
// met often) are reached this way. A script that does not load is named at a line that its file
// has; one that loads has blocks that match and runs as the runner runs it, what its reports
// keep stopped past a bound as the runner stops it.
#include "script/core/RunResults.h"
#include "script/core/ScriptBounds.h"
#include "script/core/ScriptCursor.h"
#include "script/core/ScriptProgram.h"

#include "ScriptFiles.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kMain = "/f/main.pbx";

// Loops nest, so a run is cut short after this many commands, or this many bytes of them (a
// line of a MiB is allowed, and a thousand of them would take seconds): here the loading is
// what is fuzzed.
constexpr int kMaxSteps = 1000;
constexpr size_t kMaxRunBytes = 8 << 20;
constexpr int kMaxBusy = 4;
// The loader's bounds, met with a few hundred lines rather than the script's 100,000 (which
// would take seconds a run under the sanitizers); and where the run stops for its results.
const ScriptLoadBounds kBounds{8, 2000, 256 << 10};
constexpr size_t kMaxKept = 4 << 20;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

std::map<std::string, std::string> Files(const std::string& input, std::string* main) {
    std::map<std::string, std::string> files;
    size_t at = input.find('\0');
    *main = input.substr(0, at);
    while (at != std::string::npos) {
        const size_t begin = at + 1;
        at = input.find('\0', begin);
        const std::string piece = input.substr(begin, at == std::string::npos ? at : at - begin);
        const size_t eol = piece.find('\n');
        const std::string name = piece.substr(0, eol);
        if (name.empty()) {
            continue;
        }
        std::filesystem::path path = name;
        if (path.is_relative()) {
            path = std::filesystem::path("/f") / path;
        }
        files.emplace(path.lexically_normal().string(),
                      eol == std::string::npos ? std::string() : piece.substr(eol + 1));
    }
    return files;
}

// Lines as the loader counts them: a last line without its line feed is one.
size_t LineCount(const std::string& text) {
    size_t lines = 0;
    for (size_t at = 0; at < text.size(); ++lines) {
        const size_t eol = text.find('\n', at);
        at = eol == std::string::npos ? text.size() : eol + 1;
    }
    return lines;
}

// The runner's observer, reduced to what the reports keep; it stops the run past their bound,
// as the runner does.
class CKeep : public IScriptBlocks {
public:
    explicit CKeep(CRunResults& results) : m_results(results) {}
    void OnTestBegin(const std::string& name, const ScriptLocation& where) override {
        m_results.OnCaseBegin(name, where.file, where.line);
        if (m_results.KeptBytes() > kMaxKept) {
            cursor->Stop();
        }
    }
    void OnTestEnd() override { m_results.OnCaseEnd(); }
    void OnEmptyLoop(const ScriptLocation& where, const std::string& loop,
                     const std::string& why) override {
        m_results.OnEmptyLoop(where.file, where.line, loop, why);
        if (m_results.KeptBytes() > kMaxKept) {
            cursor->Stop();
        }
    }

    CScriptCursor* cursor = nullptr;

private:
    CRunResults& m_results;
};

void CheckBlocks(const CScriptProgram& program) {
    Check(program.lines.size() <= kBounds.lines);
    for (size_t i = 0; i < program.lines.size(); ++i) {
        const ProgramLine& line = program.lines[i];
        Check(line.file < program.files.size() && line.command.line >= 1);
        const Verb verb = line.command.verb;
        if (verb == Verb::Test || verb == Verb::For) {
            Check(line.match > i && line.match < program.lines.size());
            const ProgramLine& end = program.lines[line.match];
            Check(end.command.verb == Verb::End && end.match == i && end.file == line.file);
        }
    }
}

void Run(const CScriptProgram& program) {
    CRunResults results(kMain);
    CKeep keep(results);
    CScriptCursor cursor(program, keep);
    keep.cursor = &cursor;
    const auto channels = [](const std::string& kind) {
        return kind == "fxo" ? std::vector<int>{} : std::vector<int>{1, 2};
    };
    ScriptCommand cmd;
    ScriptFailure failure;
    size_t ran = 0;
    int busy = 0;
    for (int step = 0; step < kMaxSteps && ran <= kMaxRunBytes && results.KeptBytes() <= kMaxKept;
         ++step) {
        const auto status = cursor.Next(channels, &cmd, &failure);
        if (status == CScriptCursor::Status::Done) {
            break;
        }
        if (status == CScriptCursor::Status::Failed) {
            Check(failure.where.line >= 1 && !failure.message.empty());
            break;
        }
        if (status == CScriptCursor::Status::Busy) {
            // A step without a command, as the runner's: each may copy up to 16 MiB, so few.
            if (++busy > kMaxBusy) {
                break;
            }
            continue;
        }
        // The arguments' texts come from the line's words (a keyword chosen may add a few).
        size_t words = 0;
        for (const ScriptArg& arg : cmd.args) {
            words += arg.text.size();
        }
        Check(words <= kMaxLineBytes + 1024);
        ran += cmd.source.size();
        if (cmd.verb == Verb::Echo) {
            results.OnEcho(cmd.args[0].text);
        } else if (cmd.IsCheck()) {
            const ScriptLocation& where = cursor.Where();
            results.OnCheck({where.file, where.line, cmd.source, false, "", "", where.Text()});
            cursor.LeaveTest();
        }
    }
    // A bound overrun by one step at most: a line's texts, each shown at most four bytes a byte.
    Check(results.KeptBytes() <= kMaxKept + 16 * kMaxLineBytes);
}

} // namespace

// Runs here make and free strings of a MiB and more (a value, a line shown four bytes a byte):
// with ASan's default quarantine of 256 MB, and freed memory kept from the system, the process
// passed 1 GB over a few thousand runs, where one run takes 60 MB and none leaks.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=32:allocator_release_to_os_interval_ms=100";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string main;
    const std::map<std::string, std::string> files =
        Files(std::string(reinterpret_cast<const char*>(data), size), &main);
    CScriptProgram program;
    ScriptFailure failure;
    if (!LoadScript(main, kMain, scripttest::ReaderOf(files), &program, &failure, kBounds)) {
        Check(failure.where.line >= 1 && !failure.message.empty());
        const auto file = files.find(failure.where.file);
        Check(failure.where.included ? file != files.end() : failure.where.file == kMain);
        const std::string& text = failure.where.included ? file->second : main;
        Check(static_cast<size_t>(failure.where.line) <= LineCount(text));
        return 0;
    }
    CheckBlocks(program);
    Run(program);
    return 0;
}
