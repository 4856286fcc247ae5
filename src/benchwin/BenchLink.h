// The simulated card's bench, found at run time: a real card's library has none.
#pragma once

namespace vardex {
class IBench;
}

vardex::IBench* FindBench();
