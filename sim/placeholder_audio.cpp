// The audio objects live in vardex_dsp; until the card core creates its AudioEngines, this
// reference is what links them into libvardex. Delete it once the core does.
#include "audio/AudioEngine.h"

extern "C" {
sim::AudioEngine* (*probix_audio_anchor)(CVardexAudio*) = &sim::AudioEngine::Of;
}
