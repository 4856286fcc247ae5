#include "script/core/ScriptProgram.h"

#include "script/core/ScriptValues.h"
#include "script/core/ScriptVariables.h"

#include <algorithm>
#include <filesystem>
#include <map>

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

class CLoader {
public:
    CLoader(const ScriptReader& read, const ScriptLoadBounds& bounds, CScriptProgram* program,
            ScriptFailure* failure)
        : m_read(read), m_bounds(bounds), m_program(program), m_failure(failure) {}

    // Reads the script and every file it includes, to the end or the first error.
    bool Load(const std::string& text, const std::string& path);

private:
    struct Open {
        Verb verb;
        // The opener's position in the program's lines.
        size_t index;
        std::string variable; // a loop's
    };
    // A file being read. Includes nest as a stack of these rather than as calls, so that no
    // chain of includes can run the machine's stack out.
    struct Source {
        std::string text;
        size_t at = 0;     // where its next line begins
        int number = 0;    // the line read last
        size_t file = 0;   // in m_program->files
        std::string shown; // as the include named it ("" for a script given as text)
        std::string key;   // the same as one path however it was named
        size_t blocks = 0; // m_open.size() when it began: its own blocks open after
        size_t start = 0;  // its first line in m_program->lines
    };

    bool Fail(const ScriptLocation& where, const std::string& message) {
        *m_failure = ScriptFailure{where, message};
        return false;
    }
    ScriptLocation At(size_t file, int line) const {
        ProgramLine at;
        at.command.line = line;
        at.file = file;
        return m_program->Where(at);
    }
    void Push(std::string text, size_t file, std::string shown, std::string key);
    bool EndFile();
    bool LoadLine(const std::string& line, int number, size_t file);
    bool CheckReferences(const std::vector<ScriptToken>& tokens, const ScriptLocation& where);
    bool Structure(const ScriptCommand& cmd, const ScriptLocation& where, ProgramLine* line);
    bool Include(const ScriptCommand& cmd, size_t file, const ScriptLocation& where);

    const ScriptReader& m_read;
    const ScriptLoadBounds& m_bounds;
    CScriptProgram* m_program;
    ScriptFailure* m_failure;
    std::vector<Open> m_open;                  // the blocks open at this line, outermost first
    std::map<std::string, std::string> m_sets; // names set so far, with where they first were
    std::vector<Source> m_sources;             // the files being read, the script first
    std::map<std::string, std::string> m_keys; // Key() of each name an include has given
    size_t m_lines = 0;                        // read so far, includes in place
    size_t m_bytes = 0;
};

void CLoader::Push(std::string text, size_t file, std::string shown, std::string key) {
    Source source;
    source.text = std::move(text);
    source.file = file;
    source.shown = std::move(shown);
    source.key = std::move(key);
    source.blocks = m_open.size();
    source.start = m_program->lines.size();
    m_sources.push_back(std::move(source));
}

bool CLoader::Load(const std::string& text, const std::string& path) {
    // The script itself is in the chain of files, so that a file including it is a cycle.
    Push(text, 0, path, path.empty() ? std::string() : Key(path));
    while (!m_sources.empty()) {
        Source& source = m_sources.back();
        if (source.at >= source.text.size()) {
            if (!EndFile()) {
                return false;
            }
            continue;
        }
        const size_t end = std::min(source.text.find('\n', source.at), source.text.size());
        const std::string line = source.text.substr(source.at, end - source.at);
        m_bytes += std::min(end + 1, source.text.size()) - source.at;
        source.at = end + 1;
        const int number = ++source.number;
        const size_t file = source.file;
        if (++m_lines > m_bounds.lines) {
            return Fail(At(file, number), "the script with its includes in place is longer than " +
                                              std::to_string(m_bounds.lines) + " lines");
        }
        if (m_bytes > m_bounds.bytes) {
            return Fail(At(file, number), "the script with its includes in place is larger than " +
                                              BytesText(m_bounds.bytes));
        }
        if (!LoadLine(line, number, file)) { // an include pushes its file: source is gone
            return false;
        }
    }
    return true;
}

bool CLoader::EndFile() {
    const Source& source = m_sources.back();
    if (m_open.size() > source.blocks) {
        const ProgramLine& opener = m_program->lines[m_open.back().index];
        return Fail(m_program->Where(opener),
                    std::string(m_open.back().verb == Verb::For ? "for" : "test") + " without end" +
                        (source.file == 0 ? "" : " in its file"));
    }
    m_sources.pop_back();
    return true;
}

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
    std::string source =
        text.substr(tokens.front().begin, tokens.back().end - tokens.front().begin);
    line.deferred = std::any_of(tokens.begin(), tokens.end(), [](const ScriptToken& t) {
        return !VariableReferences(t.text).empty();
    });
    if (!line.deferred) {
        // Only `$$` to resolve: no lookup is needed.
        const VariableLookup none = [](const std::string&) { return nullptr; };
        std::string unknown;
        size_t bytes = 0;
        for (ScriptToken& t : tokens) {
            ExpandVariables(t.text, none, &t.text, &unknown);
            bytes += t.text.size();
        }
        if (bytes > kMaxLineBytes) {
            return Fail(where, "the line is longer than " + BytesText(kMaxLineBytes));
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
    if (cmd.verb == Verb::Include) {
        return Include(cmd, file, where);
    }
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
        if (auto set = m_sets.find(name); set != m_sets.end()) {
            return Fail(where, name + " is set at " + set->second +
                                   ": a loop's variable needs a name of its own");
        }
        m_open.push_back(Open{Verb::For, index, name});
        return true;
    }
    case Verb::End: {
        if (m_open.empty() || m_open.back().index < m_sources.back().start) {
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
    if (path.is_relative()) {
        path = fs::path(m_program->files[file]).parent_path() / path;
    }
    std::string shown = path.lexically_normal().string();
    // A file's name is looked up on disk once, however often it is included.
    auto known = m_keys.find(shown);
    if (known == m_keys.end()) {
        known = m_keys.emplace(shown, Key(shown)).first;
    }
    std::string keyText = known->second;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        if (!m_sources[i].key.empty() && m_sources[i].key == keyText) {
            std::string chain;
            for (size_t j = i; j < m_sources.size(); ++j) {
                chain += m_sources[j].shown + " includes ";
            }
            return Fail(where, "include cycle: " + chain + shown);
        }
    }
    if (m_sources.size() > m_bounds.includeDepth) {
        return Fail(where, "includes nest more than " + std::to_string(m_bounds.includeDepth) +
                               " files deep");
    }
    std::string text;
    if (const auto why = m_read(shown, &text)) {
        return Fail(where, "cannot read the included file " + shown + ": " + *why);
    }
    m_program->files.push_back(shown);
    Push(std::move(text), m_program->files.size() - 1, std::move(shown), std::move(keyText));
    return true;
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
                CScriptProgram* program, ScriptFailure* failure, const ScriptLoadBounds& bounds) {
    *program = CScriptProgram{};
    program->files.push_back(path);
    CLoader loader(read, bounds, program, failure);
    return loader.Load(text, path);
}
