// Bench files as the program reads them (ApplyBenchFile on a file on disk), applied to a bench
// that records each change.
#include "script/core/BenchFile.h"

#include "RecordingBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Positions(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += i == 0 ? "S2" : " S2";
    }
    return text;
}

struct Case {
    Case(const char* w, std::string t, std::vector<std::string> c, std::string e = {})
        : what(w), text(std::move(t)), changes(std::move(c)), error(std::move(e)) {}
    const char* what;
    std::string text;
    std::vector<std::string> changes;
    std::string error; // after the file's name; empty when the file applies whole
};

class BenchFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = fs::temp_directory_path() / ("bench-file-test-" + std::to_string(::getpid()));
    }
    void TearDown() override { fs::remove(m_path); }

    void Check(const Case& c) {
        SCOPED_TRACE(c.what);
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << c.text;
        RecordingBench bench;
        std::string error;
        const bool applied = ApplyBenchFile(m_path.string(), bench, bench, {}, &error);
        EXPECT_EQ(applied, c.error.empty());
        EXPECT_EQ(applied ? "" : error, c.error.empty() ? "" : m_path.string() + c.error);
        EXPECT_EQ(bench.changes, c.changes);
        EXPECT_EQ(bench.misdirected, 0);
    }

    fs::path m_path;
};

// A line is a line however long: a full card's positions, a long comment; a line number
// counts lines; a line past the bound is refused with its number, not read in pieces.
TEST_F(BenchFileTest, LongLinesAreReadWhole) {
    const std::string seventy = Positions(70);
    const std::string full = Positions(240);
    // Long enough that a reader of 199-byte pieces would find an entry in its tail.
    const std::string comment = "; " + std::string(197, 'y') + "loss = 60";
    const std::string overlong = "; " + std::string(70000, 'x');
    for (const Case& c : {
             Case{"70 positions", "[card]\nchannels = " + seventy + "\n", {"channels " + seventy}},
             Case{"240 positions", "[card]\nchannels = " + full + "\n", {"channels " + full}},
             Case{"a long comment", "[port 1]\n" + comment + "\n", {}},
             Case{"a line after 70 positions",
                  "[card]\nchannels = " + seventy + "\n\n[port 71]\nloss = 5\n",
                  {"channels " + seventy},
                  ":5: channel 71 has no port"},
             Case{"a line after 240 positions",
                  "[card]\nchannels = " + full + "\nversion = zz\n",
                  {"channels " + full},
                  ":3: version: hexadecimal bytes such as \"01 02\" are needed"},
             Case{"a line after a long comment",
                  "[port 1]\n" + comment + "\nloss = 61\n",
                  {},
                  ":3: loss: a loss is a number of dB from 0 to 60"},
             Case{"a line past the bound",
                  "[card]\nchannels = S2\n" + overlong + "\nchannels = S2 S2\n",
                  {"channels S2"},
                  ":3: a line longer than 65536 bytes"},
         }) {
        Check(c);
    }
}

// What a valid file has always meant, as docs/simulator.md and the e2e bench files write it,
// and the few rules of the INI form beyond them.
TEST_F(BenchFileTest, TheFormIsKept) {
    const std::string documented = R"(; two telephones and two exchange lines
[card]
channels = S2 S2 O3 O3     ; as --sim takes them; --sim, when given, wins
version = 07 08            ; the DEV_VERSION bytes, hexadecimal

[port 1]                   ; a channel as the "No." column numbers it
loss = 15
twist = 6
noise = white -45          ; white, hum50 or hum60 and a level in dBm0, or none

[port 2]
faults = no-ring, no-callerid
echo = 12 8                ; the port's echo: loss dB, delay ms

[port 4]
offset = 2.5               ; Hz
faults = wrong-cadence

[tones USA]                ; a country as the console lists it
dial.freq = 600            ; one or two frequencies, Hz
dial.level = -20           ; dBm0 per frequency (one value for both)
busy.cadence = 250 250     ; ms on, off, on, off; 0 for a steady tone
ringback.modulation = 0    ; Hz and depth % of an amplitude-modulated tone, 0 for none
)";
    const std::string steady = " level -13 -13 cadence 0 0 0 0 modulation 0 0";
    for (const Case& c : {
             Case{"the documented example",
                  documented,
                  {"channels S2 S2 O3 O3", "version 07 08",
                   "line 1 loss 15 noise 0 -100 offset 0 twist 0",
                   "line 1 loss 15 noise 0 -100 offset 0 twist 6",
                   "line 1 loss 15 noise 1 -45 offset 0 twist 6", "faults 2 3", "echo phone 2 12 8",
                   "line 4 loss 0 noise 0 -100 offset 2.5 twist 0", "faults 4 8",
                   "tone USA 1 freq 600 0" + steady,
                   "tone USA 1 freq 600 0 level -20 -20 cadence 0 0 0 0 modulation 0 0",
                   "tone USA 2 freq 400 0 level -13 -13 cadence 250 250 0 0 modulation 0 0",
                   "tone USA 3 freq 400 0" + steady}},
             Case{"a byte order mark, # comments, CRLF, ':', words after a section",
                  "\xEF\xBB\xBF# the card\r\n[card] the rest is passed over\r\n"
                  "\tchannels:S2 O3\r\n  # indented\r\n",
                  {"channels S2 O3"}},
             Case{"';' after a blank only starts a comment",
                  "[card]\nversion = 07;08 ; 09\n",
                  {},
                  ":2: version: hexadecimal bytes such as \"01 02\" are needed"},
             Case{"an indented line gives the entry's key again, its ';' and all",
                  "[card]\nchannels = S2\n  O3 O3\n    [port 1]  ; no section\n",
                  {"channels S2", "channels O3 O3", "channels [port 1]  ; no section"}},
             Case{"a section's first line is no continuation",
                  "[card]\n  channels = S2\n",
                  {"channels S2"}},
             Case{"an unclosed section",
                  "[card\nchannels = S2\n",
                  {},
                  ":1: not a [section] or a key = value line"},
             Case{"a line with no '='",
                  "[card]\nchannels S2\n",
                  {},
                  ":2: not a [section] or a key = value line"},
             Case{"a comment before the '='",
                  "[card]\nchannels ;= S2\n",
                  {},
                  ":2: not a [section] or a key = value line"},
             Case{"an entry before any section",
                  "channels = S2\n",
                  {},
                  ":1: no section [] (card, port N, tones COUNTRY)"},
             Case{"no end of line at the end", "[card]\nchannels = O3", {"channels O3"}},
         }) {
        Check(c);
    }
}

// A NUL byte is no part of a text: refused with its line, not read as the line's end.
TEST_F(BenchFileTest, ANulByteIsRefused) {
    Check({"NUL",
           "[card]\nchannels = S2\nversion = 07" + std::string(1, '\0') + " 08\n",
           {"channels S2"},
           ":3: a NUL byte, which a text file does not hold"});
}

} // namespace
