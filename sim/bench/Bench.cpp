// The simulated card's bench, found by the console at run time through VardexGetBench. The card
// does every role itself.
#include "card/Card.h"

#include <vardex/bench.h>

extern "C" const vardex::Bench* VardexGetBench() {
    sim::Card& card = sim::Card::Get();
    static const vardex::Bench bench{
        vardex::kBenchVersion, &card, &card, &card, &card, &card, &card};
    return &bench;
}
