// The simulated card's bench, found at run time: a real card's library has none.
#pragma once

namespace vardex {
struct Bench;
}

// The bench of the card library loaded, looked up once; null without one, and null, with one
// "probix: " line on standard error, when its version is not this console's.
const vardex::Bench* FindBench();
