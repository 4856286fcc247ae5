// The signal libraries the card's DSP calls (tones and caller ID, sound files, resampling,
// the Hilbert transformer) are loaded when the card first needs them, not with the card
// library: a console that has not opened the card yet starts without them.
#pragma once

namespace sim {

// Loads them now, once; the card's open calls it so that its real-time thread never waits
// on the loader. A missing library ends the program with one line on standard error.
void LoadSignalLibraries();

} // namespace sim
