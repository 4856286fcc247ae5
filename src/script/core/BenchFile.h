// A bench file (--bench-file FILE): the simulated card's set-up in INI form, applied entry by
// entry, in the file's order, to the bench. See docs/simulator.md.
//
//   [card]            channels = S2 S2 O3 X0    version = 01 02
//   [port N]          loss, noise, offset, twist, echo, faults (N as the "No." column)
//   [tones COUNTRY]   dial.freq = 350 440, busy.cadence = 500 500, ... (the country's tones)
#pragma once

#include <vardex/bench.h>

#include <string>
#include <string_view>

struct BenchFileOptions {
    // The positions come from the command line: the file's "channels" is passed over.
    bool keepPositions = false;
};

// False with *error as "FILE:LINE: what is wrong" at the first bad entry or line (the entries
// before it are applied), or "FILE: why" when the file cannot be read or is no bench file at all
// (a folder, a device, a file past the size a script may have).
bool ApplyBenchFile(const std::string& path, vardex::ICardSetup& card, vardex::IPortSettings& ports,
                    const BenchFileOptions& options, std::string* error);

// The same for a file's text, name standing for the file in *error.
bool ApplyBenchText(const std::string& name, std::string_view text, vardex::ICardSetup& card,
                    vardex::IPortSettings& ports, const BenchFileOptions& options,
                    std::string* error);
