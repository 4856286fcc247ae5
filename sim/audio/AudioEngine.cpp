/*
 * Joins one AudioChannel to the CVardexAudio object that callers hold, and forwards the card's
 * per-block calls and the state queries to that channel.
 */
#include "audio/AudioEngine.h"

#include "audio/AudioChannel.h"
#include "audio/VardexAudioFactory.h"

namespace sim {

// m_audio is declared before m_object, so the channel exists when the factory is given its raw
// pointer.
AudioEngine::AudioEngine(int channel)
    : m_channel(channel), m_audio(std::make_unique<AudioChannel>()),
      m_object(VardexAudioFactory::Create(this, m_audio.get())) {}

AudioEngine::~AudioEngine() {
    // The object keeps a raw pointer to the channel, so it has to go first.
    delete m_object;
    m_audio.reset();
}

AudioEngine* AudioEngine::Of(CVardexAudio* object) {
    return VardexAudioFactory::EngineOf(object);
}

void AudioEngine::Reset() {
    m_audio->Reset();
}

void AudioEngine::PullPlayback(int16_t* out, int n) {
    m_audio->PullPlayback(out, n);
}

void AudioEngine::PushCapture(const int16_t* captured, int n) {
    m_audio->PushCapture(captured, n);
}

bool AudioEngine::Idle() const {
    return m_audio->Idle();
}

void AudioEngine::PrefetchMemory() const {
    m_audio->PrefetchMemory();
}

std::vector<std::string> AudioEngine::Calls() const {
    return m_audio->Calls();
}

bool AudioEngine::Playing() const {
    return m_audio->Playing();
}

} // namespace sim
