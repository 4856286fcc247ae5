// A script as it is loaded: its lines with the files it includes read in their place, and the
// blocks (`test` … `end`, `for` … `end`) they form, all read and checked before anything runs.
#pragma once

#include "script/core/ScriptBounds.h"
#include "script/core/ScriptCommand.h"
#include "script/core/ScriptLocation.h"
#include "script/core/ScriptToken.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A script error and where it stands.
struct ScriptFailure {
    ScriptLocation where;
    std::string message;
};

struct ProgramLine {
    // Parsed when loaded, for a line without variables (`$$` is already one `$` in it).
    ScriptCommand command;
    // A line that refers to variables is parsed each time it runs, from its words with the
    // values in place (a value is one word, whatever blanks or quotes it holds).
    bool deferred = false;
    std::vector<ScriptToken> tokens;
    size_t file = 0;  // in CScriptProgram::files
    size_t match = 0; // `test`, `for`: the index of its `end`; `end`: that of its block
};

struct CScriptProgram {
    std::vector<std::string> files; // [0] the script itself ("" for a text), then includes
    std::vector<ProgramLine> lines; // `include` lines are replaced by the file's lines

    ScriptLocation Where(const ProgramLine& line) const;
};

// Reads an included file: nullopt with *text set, or why it cannot be read.
using ScriptReader =
    std::function<std::optional<std::string>(const std::string& path, std::string* text)>;

// path is the script's file ("" for a text given without one: its includes are relative to
// the working folder). False with *failure set at the first error of any file, or at the line
// that passes one of the bounds.
bool LoadScript(const std::string& text, const std::string& path, const ScriptReader& read,
                CScriptProgram* program, ScriptFailure* failure,
                const ScriptLoadBounds& bounds = {});
