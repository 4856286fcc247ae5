// The script parser: any text. It parses or names a line; a parsed line's own source parses
// again to the same verb.
#include "script/core/ScriptCommand.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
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
