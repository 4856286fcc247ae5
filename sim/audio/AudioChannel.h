// One channel's sound, recording, echo test and peer-audio queue: the logic behind
// CVardexAudio. Members are called on the window's thread, Pull/Push on the card's.
#pragma once

#include "audio/Recorder.h"
#include "records/RingLog.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

class AudioChannel {
public:
    // Calls kept for inspection; the oldest go first.
    static constexpr size_t kCallsKept = 1024;

    using Sound = std::shared_ptr<const std::vector<int16_t>>;

    AudioChannel() = default;

    int Play();
    int Pause();
    int Stop();
    // Replaces the sound only when the new one is non-empty.
    int Load(Sound sound);
    unsigned long GetLength() const;
    unsigned long GetCurPos() const;
    int SeekTo(unsigned long pos);

    int Prepare(const std::string& path, Recorder::Coding coding);
    int RecStart();
    int RecStop();
    unsigned long GetRecLength() const;

    int EchoStart();
    int EchoStop();
    int PutUlaw(const uint8_t* data, unsigned int length);

    void Reset();
    void PullPlayback(int16_t* out, int n);
    void PushCapture(const int16_t* captured, int n);
    // A hint that PullPlayback and PushCapture are coming: the state they read.
    void PrefetchMemory() const;
    // Nothing to play, queued or echoed, nothing recording: both calls do nothing. Read
    // without a lock, as they read it.
    bool Idle() const { return !m_queued && !m_playing && !m_echo && !m_recording; }

    void NoteCall(const char* name);
    std::vector<std::string> Calls() const;
    bool Playing() const;

private:
    // Playback, echo test, the queue and the call list. Never held across file I/O. The
    // flags come first, in one cache line with the lock: each is written under its lock
    // (m_recording under m_fileMutex) but atomic, so that a block of a quiet channel reads
    // them without taking a lock; a call racing that block lands in the next, as it could
    // before.
    mutable std::mutex m_mutex;
    std::atomic<bool> m_playing{false};
    std::atomic<bool> m_echo{false};
    std::atomic<bool> m_queued{false};    // m_queue holds samples
    std::atomic<bool> m_recording{false}; // with m_fileMutex
    Sound m_sound;
    size_t m_pos = 0;
    std::deque<int16_t> m_queue;

    // The recording. A block write holds it, so a window-thread call waits one block.
    mutable std::mutex m_fileMutex;
    unsigned long m_recLength = 0;
    Recorder m_recorder;

    std::deque<int16_t> m_echoLine;           // with m_mutex
    RingLog<std::string> m_calls{kCallsKept}; // with m_mutex
};

} // namespace sim
