// The card side of one channel's CVardexAudio: the object handed over in DEV_AUDIO and the
// per-block playback and capture that the card's thread drives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CVardexAudio;

namespace sim {

class AudioChannel;

// Delay of the echo test: what the channel captures comes back this many samples later.
inline constexpr int kEchoDelaySamples = 4000;
// Blocks of 160 samples that PutPcmData may hold before it refuses.
inline constexpr int kPutQueueBlocks = 8;

class AudioEngine {
public:
    explicit AudioEngine(int channel);
    ~AudioEngine(); // destroys the object, finalising a recording
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    int Channel() const { return m_channel; }
    CVardexAudio* Object() const { return m_object; }
    static AudioEngine* Of(CVardexAudio* object);

    // At each open: stops playback, recording and the echo test and drops queued blocks;
    // the loaded sound stays.
    void Reset();

    // Card's thread, once per block. Adds queued PutPcmData audio, the playing sound and
    // the echo-test return into out.
    void PullPlayback(int16_t* out, int n);
    // Card's thread, once per block: recording and the echo test's capture.
    void PushCapture(const int16_t* captured, int n);

    // A hint that the card's thread is about to run a block of the channel (the audio
    // object's state; the engine itself is best fetched a step before).
    void PrefetchMemory() const;
    // PullPlayback and PushCapture would do nothing (AudioChannel::Idle).
    bool Idle() const;
    // The audio object's own state, for as long as the engine lives.
    const AudioChannel* Audio() const { return m_audio.get(); }

    std::vector<std::string> Calls() const;
    bool Playing() const;

private:
    int m_channel;
    std::unique_ptr<AudioChannel> m_audio;
    CVardexAudio* m_object;
};

} // namespace sim
