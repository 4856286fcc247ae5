// Runs a loaded script's structure: hands out its commands one at a time, in the order they
// run, with their variables in place; runs `test`, `for`, `end` and `set` itself and tells
// its observer where test blocks begin and end and which loops had no channel.
#pragma once

#include "script/core/ScriptLocation.h"
#include "script/core/ScriptProgram.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class IScriptBlocks {
public:
    virtual ~IScriptBlocks() = default;
    // A `test` block starts (its name with its variables in place) and ends; blocks nest.
    virtual void OnTestBegin(const std::string& name, const ScriptLocation& where) = 0;
    virtual void OnTestEnd() = 0;
    // A `for` had no channel: its body does not run. loop is its line as written, why says
    // what the card lacked ("the card has no FXO port").
    virtual void OnEmptyLoop(const ScriptLocation& where, const std::string& loop,
                             const std::string& why) = 0;
};

class CScriptCursor {
public:
    // The channel numbers of a loop's kind ("fxs", "fxo", "all"), in order, read when the
    // loop starts.
    using ChannelSource = std::function<std::vector<int>(const std::string& kind)>;

    CScriptCursor(const CScriptProgram& program, IScriptBlocks& blocks);

    enum class Status { Command, Busy, Done, Failed };
    // The next command to run (an action, a check, `echo`, ...); Failed with *failure set on a
    // line that no longer reads once its variables are in place. Busy, with no command, after a
    // long stretch of lines that it runs itself (sets, loops, blocks): calling again goes on, so
    // that loops with nothing between them to hand out do not hold the caller for minutes.
    Status Next(const ChannelSource& channels, ScriptCommand* command, ScriptFailure* failure);

    // Of the command Next gave last.
    const ScriptLocation& Where() const { return m_where; }
    // A check of the innermost `test` block did not hold: the rest of that block is passed
    // over, and the script goes on at its `end` (a test stops at its first failure, as a unit
    // test does, so that what follows a broken port is not reported as more failures, nor
    // run on a device that is not there). Outside any block, nothing changes.
    void LeaveTest();
    // Ends the run where it is: Next gives Done from now on (for a run stopped from outside,
    // by its observer too).
    void Stop() { m_stopped = true; }
    // The innermost `test` block that runs now, "" outside any.
    std::string TestCase() const { return m_tests.empty() ? std::string() : m_tests.back(); }

private:
    struct Frame {
        Verb verb;
        size_t opener;
        std::string variable;
        std::vector<int> channels;
        size_t at = 0;
    };

    bool Command(const ProgramLine& line, ScriptCommand* command, ScriptFailure* failure);
    // The channel numbers a loop runs over, or none with *why.
    std::vector<int> LoopChannels(const ScriptArg& arg, const ChannelSource& channels,
                                  std::string* why) const;

    // Every change of a value goes through these, so that their total is known.
    void Assign(const std::string& name, std::string value);
    void Forget(const std::string& name);

    const CScriptProgram& m_program;
    IScriptBlocks& m_blocks;
    size_t m_pc = 0;
    bool m_stopped = false;
    std::vector<Frame> m_frames;
    std::map<std::string, std::string> m_values;
    size_t m_valueBytes = 0; // of m_values together
    size_t m_expanded = 0;   // the bytes of the lines read with their values in this call
    ScriptLocation m_where;
    std::vector<std::string> m_tests; // the names of the open test blocks, innermost last
};
