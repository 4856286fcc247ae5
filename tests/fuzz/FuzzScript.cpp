// The script parser: any text. It parses or names a line; a parsed line's own source parses
// again to the same verb. The loader takes the same text with its blocks and variables (and
// includes that cannot be read), and a loaded script runs, or names the line that stops it.
#include "script/core/ScriptCommand.h"
#include "script/core/ScriptCursor.h"
#include "script/core/ScriptProgram.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class CQuiet : public IScriptBlocks {
public:
    void OnTestBegin(const std::string&, const ScriptLocation&) override {}
    void OnTestEnd() override {}
    void OnEmptyLoop(const ScriptLocation&, const std::string&, const std::string&) override {}
};

// Loops nest, so a run is cut short after this many commands.
constexpr int kMaxSteps = 10000;

void LoadAndRun(const std::string& text) {
    CScriptProgram program;
    ScriptFailure failure;
    const ScriptReader none = [](const std::string&, std::string*) {
        return std::optional<std::string>("not read while fuzzing");
    };
    if (!LoadScript(text, "fuzz.pbx", none, &program, &failure)) {
        if (failure.where.line < 1 || failure.message.empty()) {
            std::abort();
        }
        return;
    }
    CQuiet quiet;
    CScriptCursor cursor(program, quiet);
    const auto channels = [](const std::string& kind) {
        return kind == "fxo" ? std::vector<int>{} : std::vector<int>{1, 2};
    };
    ScriptCommand cmd;
    for (int step = 0; step < kMaxSteps; ++step) {
        const auto status = cursor.Next(channels, &cmd, &failure);
        if (status == CScriptCursor::Status::Done) {
            return;
        }
        if (status == CScriptCursor::Status::Failed) {
            if (failure.where.line < 1 || failure.message.empty()) {
                std::abort();
            }
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    LoadAndRun(text);
    std::vector<ScriptCommand> commands;
    ScriptError error;
    if (!ParseScript(text, &commands, &error)) {
        if (error.line < 1 || error.message.empty()) {
            std::abort();
        }
        return 0;
    }
    for (const ScriptCommand& command : commands) {
        ScriptCommand again;
        bool empty = false;
        std::string why;
        if (!ParseScriptLine(command.source, command.line, &again, &empty, &why) || empty ||
            again.verb != command.verb || again.args.size() != command.args.size()) {
            std::abort();
        }
    }
    return 0;
}
