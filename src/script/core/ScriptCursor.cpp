/*
 * Steps through a script program line by line, keeping the position, the open blocks and the
 * variables' values between calls. Next runs test, for, end and set itself and hands any other
 * command to the caller, one per call. Lines marked deferred are expanded and parsed only when
 * reached, so they see the values of that moment, such as a loop's current channel. Blocks are a
 * stack of frames, and LeaveTest unwinds it to end a test early.
 */
#include "script/core/ScriptCursor.h"

#include "script/core/ScriptBounds.h"
#include "script/core/ScriptValues.h"
#include "script/core/ScriptVariables.h"

namespace {

// How much one call of Next runs at most before it gives Busy: a few milliseconds' worth.
constexpr size_t kLinesPerCall = 10000;
// A line count alone would not bound the work, since a single line may expand to as much as
// kMaxLineBytes.
constexpr size_t kBytesPerCall = size_t{16} << 20;

} // namespace

CScriptCursor::CScriptCursor(const CScriptProgram& program, IScriptBlocks& blocks)
    : m_program(program), m_blocks(blocks) {}

// Gives the line's command, either as parsed beforehand or, if deferred, built from its words with
// the current values in place.
bool CScriptCursor::Command(const ProgramLine& line, ScriptCommand* command,
                            ScriptFailure* failure) {
    if (!line.deferred) {
        *command = line.command;
        return true;
    }
    const VariableLookup lookup = [this](const std::string& name) -> const std::string* {
        auto it = m_values.find(name);
        return it == m_values.end() ? nullptr : &it->second;
    };
    std::vector<ScriptToken> tokens = line.tokens;
    std::string unknown;
    std::string source;
    // The words share this allowance, so each one gets only what the earlier ones left.
    size_t room = kMaxLineBytes;
    for (size_t i = 0; i < tokens.size(); ++i) {
        switch (ExpandVariablesWithin(tokens[i].text, lookup, room, &tokens[i].text, &unknown)) {
        case Expansion::Done:
            break;
        case Expansion::Unknown:
            // Only a `set` that was passed over (in a loop that ran nothing) leaves one.
            *failure = {m_where, "variable $" + unknown + " has no value: its set has not run"};
            return false;
        case Expansion::TooLong:
            *failure = {m_where, "with its variables' values in place, the line is longer than " +
                                     BytesText(kMaxLineBytes)};
            return false;
        }
        room -= tokens[i].text.size();
        m_expanded += tokens[i].text.size();
        // A word is shown as it would be written to read back the same.
        const std::string& text = tokens[i].text;
        const bool plain = !text.empty() && text.find_first_of(" \t\"#\\") == std::string::npos;
        std::string word = tokens[i].quoted || !plain ? VisibleText(text) : text;
        source += (i == 0 ? "" : " ") + word;
    }
    // Words were split before expansion, so a value with a blank in it, such as "a b", remains one
    // argument.
    std::string why;
    if (!ParseScriptTokens(tokens, line.command.line, source, command, &why)) {
        *failure = {m_where, why};
        return false;
    }
    return true;
}

// A range is counted out without asking the card: 3 to 5 gives 3, 4, 5. The other kinds come from
// the channel source, and *why is set when it has none.
std::vector<int> CScriptCursor::LoopChannels(const ScriptArg& arg, const ChannelSource& channels,
                                             std::string* why) const {
    if (arg.text == "range") {
        std::vector<int> numbers;
        for (int64_t n = arg.number; n <= arg.last; ++n) {
            numbers.push_back(static_cast<int>(n));
        }
        return numbers;
    }
    std::vector<int> numbers = channels(arg.text);
    if (numbers.empty()) {
        *why = arg.text == "all"
                   ? "the card has no FXS or FXO port"
                   : "the card has no " + std::string(arg.text == "fxs" ? "FXS" : "FXO") + " port";
    }
    return numbers;
}

// Keeps m_valueBytes equal to the summed sizes of the held values, names not included. A new name
// starts out empty, so replacing "12" with "7" takes the total from 10 to 9.
void CScriptCursor::Assign(const std::string& name, std::string value) {
    std::string& held = m_values[name];
    m_valueBytes = m_valueBytes - held.size() + value.size();
    held = std::move(value);
}

void CScriptCursor::Forget(const std::string& name) {
    if (const auto it = m_values.find(name); it != m_values.end()) {
        m_valueBytes -= it->second.size();
        m_values.erase(it);
    }
}

// Ends the innermost open test, or does nothing if none is open. With frames for, test, for, the
// last one is dropped with its variable. The test's own frame stays, because its end line pops it
// and reports OnTestEnd.
void CScriptCursor::LeaveTest() {
    for (size_t i = m_frames.size(); i-- > 0;) {
        if (m_frames[i].verb != Verb::Test) {
            continue;
        }
        while (m_frames.size() > i + 1) {
            Forget(m_frames.back().variable); // a loop inside the test
            m_frames.pop_back();
        }
        m_pc = m_program.lines[m_frames[i].opener].match; // its `end`, which Next runs
        return;
    }
}

// On Command the position is already past that line; on Failed it stays on the line that failed.
// Only Command fills *command.
CScriptCursor::Status CScriptCursor::Next(const ChannelSource& channels, ScriptCommand* command,
                                          ScriptFailure* failure) {
    m_expanded = 0;
    for (size_t lines = 0; !m_stopped && m_pc < m_program.lines.size(); ++lines) {
        // Checked between lines, so Busy never leaves one half run, and the next call resumes at
        // the same position with fresh counts.
        if (lines == kLinesPerCall || m_expanded >= kBytesPerCall) {
            return Status::Busy;
        }
        const ProgramLine& line = m_program.lines[m_pc];
        m_where = m_program.Where(line);
        // Frames are stacked as they open, so the loops are listed outermost first.
        for (const Frame& f : m_frames) {
            if (f.verb == Verb::For) {
                m_where.loops.emplace_back(f.variable, std::to_string(f.channels[f.at]));
            }
        }
        ScriptCommand cmd;
        if (!Command(line, &cmd, failure)) {
            return Status::Failed;
        }
        switch (cmd.verb) {
        case Verb::Test:
            m_frames.push_back(Frame{Verb::Test, m_pc, {}, {}, 0});
            m_tests.push_back(cmd.args[0].text);
            m_blocks.OnTestBegin(m_tests.back(), m_where);
            ++m_pc;
            continue;
        case Verb::For: {
            std::string why;
            std::vector<int> numbers = LoopChannels(cmd.args[1], channels, &why);
            if (numbers.empty()) {
                // Jumps past the matching end without pushing a frame, so that end is not run.
                m_blocks.OnEmptyLoop(m_where, cmd.source, why);
                m_pc = line.match + 1;
                continue;
            }
            Assign(cmd.args[0].text, std::to_string(numbers.front()));
            m_frames.push_back(Frame{Verb::For, m_pc, cmd.args[0].text, std::move(numbers), 0});
            ++m_pc;
            continue;
        }
        case Verb::End: {
            // Relies on each end having its opener's frame on top of the stack.
            Frame& f = m_frames.back();
            // For channels 3, 4, 5 the index goes to 1, then 2, and at 3 the loop is over.
            // Repeating resumes after the opener, so the channels are not looked up again.
            if (f.verb == Verb::For && ++f.at < f.channels.size()) {
                Assign(f.variable, std::to_string(f.channels[f.at]));
                m_pc = f.opener + 1;
                continue;
            }
            if (f.verb == Verb::For) {
                Forget(f.variable);
            } else {
                m_tests.pop_back();
                m_blocks.OnTestEnd();
            }
            m_frames.pop_back();
            ++m_pc;
            continue;
        }
        case Verb::Set: {
            const std::string& name = cmd.args[0].text;
            const auto it = m_values.find(name);
            // The value being replaced is discounted, so setting a name again is charged only for
            // the difference.
            const size_t before = it == m_values.end() ? 0 : it->second.size();
            if (m_valueBytes - before + cmd.args[1].text.size() > kMaxValueBytes) {
                *failure = {m_where, "the variables' values would be larger than " +
                                         BytesText(kMaxValueBytes) + " together"};
                return Status::Failed;
            }
            Assign(name, cmd.args[1].text);
            ++m_pc;
            continue;
        }
        default:
            *command = std::move(cmd);
            ++m_pc;
            return Status::Command;
        }
    }
    return Status::Done;
}
