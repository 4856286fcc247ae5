// How far a script may grow: each bound holds at its value and stops the script one past it,
// at the line that passes it, whether it is met as the script loads (includes that nest or fan
// out, long lines) or as it runs (values that grow, in a loop too).
#include "script/core/ScriptCursor.h"
#include "script/core/ScriptProgram.h"

#include "ScriptFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using scripttest::Files;

class CQuiet : public IScriptBlocks {
public:
    void OnTestBegin(const std::string&, const ScriptLocation&) override {}
    void OnTestEnd() override {}
    void OnEmptyLoop(const ScriptLocation&, const std::string&, const std::string&) override {}
};

// "ok" for a script that loads and runs to its end; else where and why it stopped:
// "LOAD line 1 of /t/a.pbx: ..." or "RUN line 3 (N=1): ...".
std::string Outcome(const std::string& text, const Files& files) {
    CScriptProgram program;
    ScriptFailure failure;
    if (!LoadScript(text, "/t/main.pbx", scripttest::ReaderOf(files), &program, &failure)) {
        return "LOAD " + failure.where.Text() + ": " + failure.message;
    }
    CQuiet quiet;
    CScriptCursor cursor(program, quiet);
    const auto channels = [](const std::string&) { return std::vector<int>{1, 2}; };
    ScriptCommand cmd;
    for (;;) {
        switch (cursor.Next(channels, &cmd, &failure)) {
        case CScriptCursor::Status::Done:
            return "ok";
        case CScriptCursor::Status::Failed:
            return "RUN " + failure.where.Text() + ": " + failure.message;
        case CScriptCursor::Status::Command:
        case CScriptCursor::Status::Busy:
            break;
        }
    }
}

std::string Repeat(const std::string& line, size_t times) {
    std::string text;
    text.reserve(line.size() * times);
    for (size_t i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

// A line that sets NAME to that many bytes.
std::string SetLine(const std::string& name, size_t bytes) {
    return "set " + name + " \"" + std::string(bytes, 'x') + "\"\n";
}

// /t/f1.pbx includes /t/f2.pbx, and so on to /t/fN.pbx, which holds a dump.
Files Chain(size_t files) {
    Files chain;
    for (size_t i = 1; i < files; ++i) {
        chain["/t/f" + std::to_string(i) + ".pbx"] =
            "include \"f" + std::to_string(i + 1) + ".pbx\"\n";
    }
    chain["/t/f" + std::to_string(files) + ".pbx"] = "dump\n";
    return chain;
}

// LEVELS files, each including the next ten times; the last holds lastLines lines.
Files FanOut(size_t levels, size_t lastLines) {
    Files fan;
    for (size_t i = 1; i < levels; ++i) {
        fan["/t/f" + std::to_string(i) + ".pbx"] =
            Repeat("include \"f" + std::to_string(i + 1) + ".pbx\"\n", 10);
    }
    fan["/t/f" + std::to_string(levels) + ".pbx"] = Repeat("echo \"x\"\n", lastLines);
    return fan;
}

struct BoundCase {
    std::string name;
    std::string script;
    Files files;
    std::string outcome;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class ScriptBoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(ScriptBoundTest, HoldsAtTheBoundAndStopsPastIt) {
    EXPECT_EQ(Outcome(GetParam().script, GetParam().files), GetParam().outcome);
}

constexpr size_t kMiB = size_t{1} << 20;
const std::string kLines = "the script with its includes in place is longer than 100000 lines";
const std::string kLong = "with its variables' values in place, the line is longer than 1 MiB";

std::vector<BoundCase> BoundCases() {
    // The script itself and 64 included files open at once; the 65th is refused, and so is a
    // chain far past what the stack would take if each include were read by a call.
    const std::string depth = "includes nest more than 64 files deep";
    const std::string chain = "include \"f1.pbx\"\n";
    // Lines, with each include line counted: 99,989 comments, an include, its ten lines.
    const std::string lines = Repeat("# a comment\n", 99989) + "include \"ten.pbx\"\n";
    // 16 lines of a MiB each, a comment: the loaded bytes, not the line's words.
    const std::string bytes = Repeat("# " + std::string(kMiB - 3, 'x') + "\n", 16);
    // Values: A and C make B's line 1 MiB (3 + 1 + its value); one byte more passes it.
    const std::string half = SetLine("A", kMiB / 2);
    // 16 values of 1,048,570 bytes (A's line is 1 MiB) and one of 96 are 16 MiB.
    std::string values = SetLine("V10", kMiB - 6);
    for (int i = 11; i < 26; ++i) {
        values += "set V" + std::to_string(i) + " \"$V10\"\n";
    }
    return {
        {"IncludesNest64Deep", chain, Chain(64), "ok"},
        {"Includes65Deep", chain, Chain(65), "LOAD line 1 of /t/f64.pbx: " + depth},
        {"IncludesChained5000Deep", chain, Chain(5000), "LOAD line 1 of /t/f64.pbx: " + depth},
        {"Lines100000", lines, {{"/t/ten.pbx", Repeat("dump\n", 10)}}, "ok"},
        {"Lines100001",
         lines,
         {{"/t/ten.pbx", Repeat("dump\n", 11)}},
         "LOAD line 11 of /t/ten.pbx: " + kLines},
        // Seven files each including the next ten times would be 10^6 lines.
        {"LinesFannedOutTenfoldSevenDeep", "include \"f1.pbx\"\n", FanOut(7, 10),
         "LOAD line 9 of /t/f7.pbx: " + kLines},
        // Includes of an empty file bring no line of their own, but are lines themselves.
        {"IncludesOfAnEmptyFileFannedOut", "include \"f1.pbx\"\n", FanOut(7, 0),
         "LOAD line 10 of /t/f6.pbx: " + kLines},
        {"Bytes16MiB", bytes, {}, "ok"},
        {"Bytes16MiBAndALine",
         bytes + "include \"dump.pbx\"\n",
         {{"/t/dump.pbx", "dump\n"}},
         "LOAD line 17: the script with its includes in place is larger than 16 MiB"},
        {"LineOf1MiB", "dump\necho \"" + std::string(kMiB - 4, 'x') + "\"\n", {}, "ok"},
        {"LineOf1MiBAndAByte",
         "dump\necho \"" + std::string(kMiB - 3, 'x') + "\"\n",
         {},
         "LOAD line 2: the line is longer than 1 MiB"},
        {"ValueOfALineOf1MiB", half + SetLine("C", kMiB / 2 - 4) + "set B \"$A$C\"\n", {}, "ok"},
        {"ValueOfALineOf1MiBAndAByte",
         half + SetLine("C", kMiB / 2 - 3) + "set B \"$A$C\"\n",
         {},
         "RUN line 3: " + kLong},
        // A value doubled on each line: 2^19 bytes after 19 lines, then its line passes 1 MiB.
        {"ValueDoubledLineAfterLine",
         "set A \"x\"\n" + Repeat("set A \"$A$A\"\n", 40),
         {},
         "RUN line 21: " + kLong},
        {"ValueDoubledInALoop",
         SetLine("A", kMiB / 4) + "for N in 1-240\nset A \"$A$A\"\nend\n",
         {},
         "RUN line 3 (N=2): " + kLong},
        {"LineOfAValueUsedTwice",
         half + "echo \"$A\"\necho \"$A$A\"\n",
         {},
         "RUN line 3: " + kLong},
        {"Values16MiB", values + SetLine("V26", 96), {}, "ok"},
        {"Values16MiBAndAByte",
         values + SetLine("V26", 97),
         {},
         "RUN line 17: the variables' values would be larger than 16 MiB together"},
        // A value that is set again takes the place of its old one.
        {"ValueSetAgain", values + "set V11 \"$V10\"\n" + SetLine("V26", 96), {}, "ok"},
    };
}

INSTANTIATE_TEST_SUITE_P(Bounds, ScriptBoundTest, testing::ValuesIn(BoundCases()),
                         [](const testing::TestParamInfo<BoundCase>& info) {
                             return info.param.name;
                         });

} // namespace
