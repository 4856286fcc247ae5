// Creates the CVardexAudio objects of the simulated card and finds their engines.
#pragma once

#include <vardex/vardex.h>

namespace sim {
class AudioChannel;
class AudioEngine;
} // namespace sim

struct VardexAudioFactory {
    static CVardexAudio* Create(sim::AudioEngine* engine, sim::AudioChannel* audio);
    // nullptr for a null object.
    static sim::AudioEngine* EngineOf(CVardexAudio* object);
};
