// How far a script may grow as it is loaded and run. Each bound is far above what a bench
// script needs (the shipped port test and its body are 79 lines of at most 104 bytes, one
// include deep, their values a few bytes) and low enough that a script made to grow (a value
// doubled line after line, includes that nest or fan out) stops with an error at its line rather
// than taking the machine's memory or stack.
#pragma once

#include "script/core/ScriptFile.h"

#include <cstddef>
#include <string>

// Files open at once through includes, the script itself not counted.
inline constexpr size_t kMaxIncludeDepth = 64;
// Every line read with the includes in place, each file as often as it is included, counting
// include, blank and comment lines (an include of an empty file costs a line too). A line is
// read in microseconds, so the worst load (each line an include) stays under a second.
inline constexpr size_t kMaxScriptLines = 100000;
// The bytes of those lines: a loaded script is held a few times over (words, commands); 16 MiB
// in 100,000 lines takes some 150 MB.
inline constexpr size_t kMaxLoadedBytes = kMaxScriptBytes;
// The words of one line with its variables' values in place (so a value too): a line is
// held a few times over while it runs.
inline constexpr size_t kMaxLineBytes = size_t{1} << 20;
// The values of every variable at once: kMaxLineBytes alone would let each of thousands of
// variables hold a MiB.
inline constexpr size_t kMaxValueBytes = size_t{16} << 20;

// What a run keeps for its reports (its test cases, every check with what it measured, printed
// lines): loops repeat lines without end, so this is met at run time. The port test on a full
// card keeps 1 MB (1,801 checks), so a script may run it some 250 times.
inline constexpr size_t kMaxKeptBytes = size_t{256} << 20;

// The loader's bounds: the ones above, unless a caller asks for less (the fuzz target, whose
// sanitizers would take seconds a run to read 100,000 lines).
struct ScriptLoadBounds {
    size_t includeDepth = kMaxIncludeDepth;
    size_t lines = kMaxScriptLines;
    size_t bytes = kMaxLoadedBytes;
};

// "1 MiB", "16 MiB", or a count of bytes when it is no whole number of MiB.
std::string BytesText(size_t bytes);
