/*
 * Turns script text into one flat list of lines, reading included files in place by recursion and
 * linking the two ends of each block by index. For each line the loader splits words, checks
 * variable references and parses, then either descends into an include or records the block
 * structure and appends the line. Open blocks and the names set so far are shared across files, so
 * an included file can use the variables of the place that includes it. The first failure fills
 * the caller's record and returns false through every level.
 */
#include "script/core/ScriptProgram.h"

#include "script/core/ScriptValues.h"
#include "script/core/ScriptVariables.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// One name for a file however a script names it (through links, "..", "./").
std::string Key(const std::string& path) {
    // weakly_canonical accepts a path whose last parts do not exist; if it fails, the path is
    // tidied as text alone.
    std::error_code ec;
    const fs::path key = fs::weakly_canonical(path, ec);
    return ec ? fs::path(path).lexically_normal().string() : key.string();
}

// Holds the state of one load. The reader, program and failure belong to the caller and must
// outlive it.
class CLoader {
public:
    CLoader(const ScriptReader& read, CScriptProgram* program, ScriptFailure* failure)
        : m_read(read), m_program(program), m_failure(failure) {}

    bool LoadFile(const std::string& text, size_t file);
    // The script itself is in the chain of files, so that a file including it is a cycle.
    void Start(const std::string& path) {
        if (!path.empty()) {
            m_chain.push_back(path);
            m_chainKeys.push_back(Key(path));
        }
    }

private:
    struct Open {
        Verb verb;
        // The opener's position in the program's lines.
        size_t index;
        std::string variable; // a loop's
    };

    bool Fail(const ScriptLocation& where, const std::string& message) {
        *m_failure = ScriptFailure{where, message};
        return false;
    }
    // Where needs a file and a line number, so a throwaway line gives the location before the real
    // one is appended.
    ScriptLocation At(size_t file, int line) const {
        ProgramLine at;
        at.command.line = line;
        at.file = file;
        return m_program->Where(at);
    }
    bool LoadLine(const std::string& line, int number, size_t file);
    bool CheckReferences(const std::vector<ScriptToken>& tokens, const ScriptLocation& where);
    bool Structure(const ScriptCommand& cmd, const ScriptLocation& where, ProgramLine* line);
    bool Include(const ScriptCommand& cmd, size_t file, const ScriptLocation& where);

    const ScriptReader& m_read;
    CScriptProgram* m_program;
    ScriptFailure* m_failure;
    std::vector<Open> m_open;                  // the blocks open at this line, outermost first
    std::map<std::string, std::string> m_sets; // names set so far, with where they first were
    std::vector<std::string> m_chain;          // the files being read, as the includes name them
    std::vector<std::string> m_chainKeys;      // the same, each as one path however it was named
    size_t m_fileStart = 0; // the first line of the file being read: its blocks open after
};

// Runs before the line's own `set` is recorded, so a `set` that refers to its own name needs an
// earlier one. Passing here means that a `set` stands earlier in the text, not that it will run;
// the cursor reports one that was passed over.
bool CLoader::CheckReferences(const std::vector<ScriptToken>& tokens, const ScriptLocation& where) {
    for (const ScriptToken& token : tokens) {
        for (const std::string& name : VariableReferences(token.text)) {
            const bool inLoop = std::any_of(m_open.begin(), m_open.end(), [&](const Open& o) {
                return o.verb == Verb::For && o.variable == name;
            });
            if (!inLoop && m_sets.count(name) == 0) {
                return Fail(where, "unknown variable $" + name +
                                       " (neither set before this line nor a loop's around it)");
            }
        }
    }
    return true;
}

bool CLoader::LoadFile(const std::string& text, size_t file) {
    // Blocks already open in the including file are not this file's to close: included inside one
    // `for`, it starts at depth 1 and must end there.
    const size_t depth = m_open.size();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        if (!LoadLine(line, ++number, file)) {
            return false;
        }
    }
    if (m_open.size() > depth) {
        const ProgramLine& opener = m_program->lines[m_open.back().index];
        return Fail(m_program->Where(opener),
                    std::string(m_open.back().verb == Verb::For ? "for" : "test") + " without end" +
                        (file == 0 ? "" : " in its file"));
    }
    return true;
}

bool CLoader::LoadLine(const std::string& text, int number, size_t file) {
    const ScriptLocation where = At(file, number);
    std::vector<ScriptToken> tokens;
    std::string why;
    if (!TokenizeLine(text, &tokens, &why)) {
        return Fail(where, why);
    }
    if (tokens.empty()) {
        return true;
    }
    if (!VariableReferences(tokens.front().text).empty()) {
        return Fail(where, "a line starts with its verb, never with a variable");
    }
    if (!CheckReferences(tokens, where)) {
        return false;
    }
    ProgramLine line;
    line.file = file;
    line.tokens = tokens;
    // Cutting from the first word to the end of the last drops outer blanks and a trailing
    // comment.
    std::string source =
        text.substr(tokens.front().begin, tokens.back().end - tokens.front().begin);
    line.deferred = std::any_of(tokens.begin(), tokens.end(), [](const ScriptToken& t) {
        return !VariableReferences(t.text).empty();
    });
    if (!line.deferred) {
        // Only `$$` to resolve: no lookup is needed.
        const VariableLookup none = [](const std::string&) { return nullptr; };
        std::string unknown;
        for (ScriptToken& t : tokens) {
            // line.tokens was copied earlier and keeps its `$$`; that does no harm, since the
            // cursor takes the parsed command of a line that is not deferred.
            ExpandVariables(t.text, none, &t.text, &unknown);
        }
        ExpandVariables(source, none, &source, &unknown);
    }
    ScriptCommand cmd;
    const std::string& verb = tokens.front().text;
    // These read with their variables unexpanded (their values go into texts), so they are
    // checked now and read again when they run.
    const bool readsNow = verb == "test" || verb == "set" || verb == "echo" || verb == "end";
    if (line.deferred && !readsNow) {
        // Parsed when it runs; the block structure and the names it binds are known now.
        if (verb == "include") {
            return Fail(where, "include reads its file before the script runs: its name "
                               "takes no variable");
        }
        if (verb == "for") {
            // The channels may come from a variable; the loop's name may not.
            std::vector<ScriptToken> shape = tokens;
            // The fourth word, the channels, is replaced by `all`, so the rest of the line can be
            // checked and the loop's name bound now. The cursor parses the real words once their
            // values are known.
            if (shape.size() == 4 && VariableReferences(shape[1].text).empty()) {
                shape[3] = ScriptToken{"all", false, shape[3].begin, shape[3].end};
            }
            if (!ParseScriptTokens(shape, number, source, &cmd, &why)) {
                return Fail(where, why);
            }
        } else {
            cmd.verb = Verb::Dump; // any verb without structure: what it is shows when it runs
        }
    } else if (!ParseScriptTokens(tokens, number, source, &cmd, &why)) {
        return Fail(where, why);
    }
    cmd.line = number;
    // Returns before the append below, so the include line itself takes no place in the program
    // and shifts no index.
    if (cmd.verb == Verb::Include) {
        return Include(cmd, file, where);
    }
    // Must come before the append: it takes the current line count as this line's index.
    if (!Structure(cmd, where, &line)) {
        return false;
    }
    line.command = std::move(cmd);
    m_program->lines.push_back(std::move(line));
    return true;
}

bool CLoader::Structure(const ScriptCommand& cmd, const ScriptLocation& where, ProgramLine* line) {
    const size_t index = m_program->lines.size();
    auto loopOf = [&](const std::string& name) -> const Open* {
        for (const Open& o : m_open) {
            if (o.verb == Verb::For && o.variable == name) {
                return &o;
            }
        }
        return nullptr;
    };
    switch (cmd.verb) {
    case Verb::Test:
        m_open.push_back(Open{Verb::Test, index, {}});
        return true;
    case Verb::For: {
        const std::string& name = cmd.args[0].text;
        if (const Open* outer = loopOf(name)) {
            return Fail(where, name + " is already the variable of the loop at " +
                                   m_program->Where(m_program->lines[outer->index]).Text());
        }
        // The cursor keeps both kinds of variable in one map and erases a loop's name at its
        // `end`, which would lose a value set under the same name.
        if (auto set = m_sets.find(name); set != m_sets.end()) {
            return Fail(where, name + " is set at " + set->second +
                                   ": a loop's variable needs a name of its own");
        }
        m_open.push_back(Open{Verb::For, index, name});
        return true;
    }
    case Verb::End: {
        // A block opened before m_fileStart belongs to an including file, which an included `end`
        // may not close.
        if (m_open.empty() || m_open.back().index < m_fileStart) {
            return Fail(where, "end without for or test");
        }
        line->match = m_open.back().index;
        m_program->lines[m_open.back().index].match = index;
        m_open.pop_back();
        return true;
    }
    case Verb::Set: {
        const std::string& name = cmd.args[0].text;
        if (const Open* loop = loopOf(name)) {
            return Fail(where, name + " is the variable of the loop at " +
                                   m_program->Where(m_program->lines[loop->index]).Text());
        }
        // emplace keeps the first place when a name is set again, and that is the place the
        // messages name.
        m_sets.emplace(name, where.Text());
        return true;
    }
    default:
        return true;
    }
}

bool CLoader::Include(const ScriptCommand& cmd, size_t file, const ScriptLocation& where) {
    const std::string& name = cmd.args[0].text;
    fs::path path = name;
    // Relative to the folder of the file holding the include: `b.pbx` named in `lib/a.pbx` becomes
    // `lib/b.pbx`.
    if (path.is_relative()) {
        path = fs::path(m_program->files[file]).parent_path() / path;
    }
    const std::string shown = path.lexically_normal().string();
    const std::string keyText = Key(shown);
    // The chain holds just the files still being read, so including one file twice in a row is
    // allowed. If a includes b and b includes a, the message reads "a includes b includes a".
    for (size_t i = 0; i < m_chainKeys.size(); ++i) {
        if (m_chainKeys[i] == keyText) {
            std::string chain;
            for (size_t j = i; j < m_chain.size(); ++j) {
                chain += m_chain[j] + " includes ";
            }
            return Fail(where, "include cycle: " + chain + shown);
        }
    }
    std::string text;
    if (const auto why = m_read(shown, &text)) {
        return Fail(where, "cannot read the included file " + shown + ": " + *why);
    }
    // Each include adds its own entry, even for a file read before, and its lines refer to it by
    // this index.
    m_program->files.push_back(shown);
    const size_t included = m_program->files.size() - 1;
    m_chain.push_back(shown);
    m_chainKeys.push_back(keyText);
    const size_t fileStart = m_fileStart;
    m_fileStart = m_program->lines.size();
    const bool ok = LoadFile(text, included);
    // Restored so that the lines after the include can again close blocks their own file opened.
    m_fileStart = fileStart;
    m_chain.pop_back();
    m_chainKeys.pop_back();
    return ok;
}

} // namespace

ScriptLocation CScriptProgram::Where(const ProgramLine& line) const {
    // The loops stay empty here; the cursor adds them with their current channels when the line
    // runs.
    ScriptLocation where;
    where.file = line.file < files.size() ? files[line.file] : std::string();
    where.included = line.file != 0;
    where.line = line.command.line;
    return where;
}

bool LoadScript(const std::string& text, const std::string& path, const ScriptReader& read,
                CScriptProgram* program, ScriptFailure* failure) {
    *program = CScriptProgram{};
    // The script must take index 0, because Where treats every other index as an included file.
    program->files.push_back(path);
    CLoader loader(read, program, failure);
    loader.Start(path);
    return loader.LoadFile(text, 0);
}
