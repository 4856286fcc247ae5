/*
 * Mixes one channel's audio block by block. PullPlayback adds queued samples, the loaded sound and
 * a delayed echo to the outgoing block, while PushCapture feeds captured samples to the echo line
 * and the recorder. m_mutex guards the sound, queue, echo line and call log; m_fileMutex guards
 * the recorder and its length, so a file write does not hold up playback, and no method holds
 * both. Recording needs Prepare, then RecStart; RecStop gives up the file, so another recording
 * needs another Prepare.
 */
#include "audio/AudioChannel.h"

#include "audio/AudioEngine.h"
#include "dsp/G711.h"
#include "dsp/Mix.h"
#include "dsp/Prefetch.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace sim {

namespace {
constexpr size_t kBlock = 160;
constexpr size_t kQueueLimit = kPutQueueBlocks * kBlock;
// Capture that outruns playback would grow the echo line without end.
constexpr size_t kEchoLineLimit = kEchoDelaySamples + 8 * kBlock;

// Adds to what out already holds, so sources can be layered. With 100 samples waiting and n of
// 160, the last 60 positions stay as they were.
void PopInto(std::deque<int16_t>& from, int16_t* out, int n) {
    int take = std::min<int>(n, static_cast<int>(from.size()));
    for (int i = 0; i < take; ++i) {
        out[i] = Saturate(out[i] + from.front());
        from.pop_front();
    }
}
} // namespace

int AudioChannel::Play() {
    std::lock_guard lock(m_mutex);
    if (!m_sound) {
        return 0;
    }
    if (m_pos >= m_sound->size()) {
        m_pos = 0; // a sound that has played to its end plays again from the start
    }
    m_playing = true;
    return 1;
}

int AudioChannel::Pause() {
    std::lock_guard lock(m_mutex);
    // The position stays, so Play resumes from here; Stop rewinds.
    m_playing = false;
    return m_sound ? 1 : 0;
}

int AudioChannel::Stop() {
    std::lock_guard lock(m_mutex);
    m_playing = false;
    m_pos = 0;
    return m_sound ? 1 : 0;
}

int AudioChannel::Load(Sound sound) {
    if (!sound || sound->empty()) {
        return 0;
    }
    Sound old;
    {
        std::lock_guard lock(m_mutex);
        old = std::exchange(m_sound, std::move(sound));
        // Must change together with the sound: PullPlayback subtracts the position from the size,
        // and one beyond a shorter sound's end would wrap around.
        m_pos = 0;
        m_playing = false;
    }
    return 1; // the old sound is freed here, outside the lock
}

unsigned long AudioChannel::GetLength() const {
    std::lock_guard lock(m_mutex);
    return m_sound ? static_cast<unsigned long>(m_sound->size()) : 0;
}

unsigned long AudioChannel::GetCurPos() const {
    std::lock_guard lock(m_mutex);
    return static_cast<unsigned long>(m_pos);
}

int AudioChannel::SeekTo(unsigned long pos) {
    std::lock_guard lock(m_mutex);
    if (!m_sound) {
        return 0;
    }
    size_t length = m_sound->size();
    // Moves even when it reports failure: in a sound of 8000 samples, 9000 lands on 8000 and
    // returns 0.
    m_pos = std::min<size_t>(pos, length);
    return pos <= length ? 1 : 0;
}

int AudioChannel::Prepare(const std::string& path, Recorder::Coding coding) {
    Recorder fresh;
    // Opened before the lock is taken, so a slow disk does not stall PushCapture. If it fails, the
    // previous recording is still ended.
    bool ok = fresh.Open(path, coding);
    Recorder old;
    {
        std::lock_guard lock(m_fileMutex);
        old = std::move(m_recorder); // finalised as it goes out of scope, after the lock
        m_recording = false;
        if (ok) {
            m_recorder = std::move(fresh);
            m_recLength = 0;
        }
    }
    return ok ? 1 : 0;
}

int AudioChannel::RecStart() {
    std::lock_guard lock(m_fileMutex);
    if (!m_recorder.IsOpen()) {
        return 0;
    }
    if (!m_recording) {
        m_recording = true;
        m_recLength = 0;
    }
    return 1;
}

int AudioChannel::RecStop() {
    Recorder old;
    {
        std::lock_guard lock(m_fileMutex);
        if (!m_recorder.IsOpen()) {
            return 0;
        }
        m_recording = false;
        // The length is kept, so GetRecLength still answers after the stop.
        old = std::move(m_recorder);
    }
    return 1;
}

unsigned long AudioChannel::GetRecLength() const {
    std::lock_guard lock(m_fileMutex);
    return m_recLength;
}

int AudioChannel::EchoStart() {
    std::lock_guard lock(m_mutex);
    if (!m_echo) {
        m_echo = true;
        // This silence is the delay: capture joins at the back while playback takes from the
        // front.
        m_echoLine.assign(kEchoDelaySamples, 0);
    }
    return 1;
}

int AudioChannel::EchoStop() {
    std::lock_guard lock(m_mutex);
    m_echo = false;
    m_echoLine.clear();
    return 1;
}

int AudioChannel::PutUlaw(const uint8_t* data, unsigned int length) {
    if (data == nullptr || length == 0) {
        return 0;
    }
    std::lock_guard lock(m_mutex);
    // All or nothing: a piece that does not fit whole is refused and the queue stays unchanged.
    if (m_queue.size() + length > kQueueLimit) {
        return 0;
    }
    for (unsigned int i = 0; i < length; ++i) {
        m_queue.push_back(UlawToLinear(data[i]));
    }
    m_queued = true;
    return 1;
}

// The loaded sound and the call log survive.
void AudioChannel::Reset() {
    {
        std::lock_guard lock(m_mutex);
        m_playing = false;
        m_pos = 0;
        m_queue.clear();
        m_queued = false;
        m_echo = false;
        m_echoLine.clear();
    }
    RecStop();
}

void AudioChannel::PullPlayback(int16_t* out, int n) {
    if (n <= 0 || (!m_queued && !m_playing && !m_echo)) {
        return;
    }
    std::lock_guard lock(m_mutex);
    PopInto(m_queue, out, n);
    m_queued = !m_queue.empty();
    if (m_playing && m_sound) {
        // A sound of 400 samples gives blocks of 160 as 160, 160 and 80, then stops with the
        // position at its end.
        size_t take = std::min<size_t>(static_cast<size_t>(n), m_sound->size() - m_pos);
        MixInto(out, m_sound->data() + m_pos, static_cast<int>(take));
        m_pos += take;
        if (m_pos >= m_sound->size()) {
            m_playing = false;
        }
    }
    if (m_echo) {
        PopInto(m_echoLine, out, n);
    }
}

// The range ends at m_recording, so the order of the members decides what it covers.
void AudioChannel::PrefetchMemory() const {
    // The flags a quiet block reads (and the lock it takes when one is set).
    PrefetchRange(this, &m_recording);
}

void AudioChannel::PushCapture(const int16_t* captured, int n) {
    if (n <= 0) {
        return;
    }
    if (m_echo) {
        std::lock_guard lock(m_mutex);
        // Checked again because EchoStop may have run before the lock was taken.
        if (m_echo) {
            m_echoLine.insert(m_echoLine.end(), captured, captured + n);
            while (m_echoLine.size() > kEchoLineLimit) {
                m_echoLine.pop_front();
            }
        }
    }
    if (!m_recording) {
        return;
    }
    std::lock_guard lock(m_fileMutex);
    if (!m_recording) {
        return;
    }
    const uint64_t before = m_recorder.Samples();
    m_recorder.Write(captured, n);
    // Counts what the recorder took, which can be less than n when a write fails.
    m_recLength += static_cast<unsigned long>(m_recorder.Samples() - before);
    // A write that failed has closed the file on what fitted: the recording is over, as if
    // stopped, and its length is what the file holds.
    if (!m_recorder.IsOpen()) {
        m_recording = false;
    }
}

void AudioChannel::NoteCall(const char* name) {
    std::lock_guard lock(m_mutex);
    // A relayed stream is one entry per run, not fifty a second.
    if (std::strcmp(name, "PutPcmData") == 0 && !m_calls.Empty() && m_calls.Newest() == name) {
        return;
    }
    m_calls.Push(name);
}

std::vector<std::string> AudioChannel::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls.OldestFirst();
}

bool AudioChannel::Playing() const {
    std::lock_guard lock(m_mutex);
    return m_playing;
}

} // namespace sim
