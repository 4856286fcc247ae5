// A recording card library for the console's tests: returns the statuses a test sets,
// records every call with its arguments and request bytes, writes the reply bytes a test
// sets, and delivers any event a test asks for, on the calling thread or on its own.
#pragma once

#include <vardex/vardex.h>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fake {

struct DeviceCall {
    std::string function; // "open", "control", "close"
    // open
    void* context = nullptr;
    OpenParams params{};
    bool paramsNull = true;
    // control
    uint8_t code = 0;
    uint16_t channel = 0;
    bool requestNull = true;
    std::vector<uint8_t> request;
    uint32_t requestLength = 0;
    bool replyNull = true;
    uint32_t replyLength = 0;
};

struct AudioCall {
    std::string member;       // "Play", "LoadPcmFile", ...
    std::string path;         // the path or resource type argument, if any
    unsigned long number = 0; // id, position or length argument, if any
    unsigned coding = 0;      // the byte argument, if any
    const void* module = nullptr;
    std::vector<uint8_t> data; // PutPcmData's block
};

// What an audio object answers. Defaults: every call succeeds, nothing is loaded.
struct AudioBehaviour {
    int result = 1;
    int loadPcmResult = 1;
    int saveResult = 1;
    unsigned long length = 0;
    unsigned long curPos = 0;
    unsigned long recLength = 0;
};

class FakeCard {
public:
    static FakeCard& Get();
    // At the end of the process: joins the card's thread and frees the audio objects.
    ~FakeCard();
    // Forgets every call, status, reply and event callback; audio objects stay allocated.
    void Reset();

    // Set by a test.
    void SetOpenStatus(uint32_t s);
    void SetCloseStatus(uint32_t s);
    void SetControlStatus(uint32_t s); // for every command
    // The byte written into the reply buffer of `code` on `channel`; none set: not written.
    void SetReply(uint8_t code, uint16_t channel, uint8_t byte);
    // Runs inside the next successful open, after the callback is registered, on the opening
    // thread: a card that reports while QV_DeviceIoOpen is still running.
    void SetDuringOpen(std::function<void()> fn);
    // Runs after each command is recorded, on the sending thread, outside the fake's lock:
    // shows what the console's state was when the command went out.
    void SetOnControl(std::function<void(const DeviceCall&)> fn);

    // Inspection.
    std::vector<DeviceCall> Calls() const;
    std::vector<DeviceCall> Calls(const std::string& function) const;
    std::vector<DeviceCall> Commands(uint16_t channel) const; // control calls to one channel
    size_t CountOf(const std::string& function) const;
    void ClearCalls();
    bool IsOpen() const;

    // Events. Deliver calls the callback given at the last open, on the calling thread.
    void Deliver(uint32_t eventWord, uintptr_t argument);
    // The payload lives in the fake for the duration of the call, as a card's would.
    void DeliverPayload(uint32_t eventWord, const std::vector<uint8_t>& payload);
    void DeliverString(uint32_t eventWord, const std::string& bytes); // zero-terminated
    // Runs fn on a thread of the fake's own (as the card's thread); Join waits for it.
    void RunOnCardThread(std::function<void()> fn);
    void JoinCardThread();

    // Audio objects, one per channel, created on first use and kept for the process.
    CVardexAudio* Audio(uint16_t channel);
    std::vector<AudioCall> AudioCalls(uint16_t channel) const;
    AudioBehaviour& Behaviour(uint16_t channel); // set before the calls
    void ClearAudioCalls();                      // every channel's; behaviours stay
    int ChannelOf(const CVardexAudio* audio) const;

    // Used by the library functions.
    uint32_t OnOpen(DeviceEventCallback cb, void* context, OpenParams* params);
    uint32_t OnControl(uint8_t code, uint16_t channel, void* request, uint32_t requestLength,
                       void* reply, uint32_t replyLength);
    uint32_t OnClose();
    void RecordAudio(const CVardexAudio* audio, AudioCall call);

private:
    mutable std::recursive_mutex m_mutex;
    uint32_t m_openStatus = 0;
    uint32_t m_closeStatus = 0;
    uint32_t m_controlStatus = 0;
    std::map<std::pair<uint8_t, uint16_t>, uint8_t> m_replies;
    std::function<void()> m_duringOpen;
    std::function<void(const DeviceCall&)> m_onControl;
    std::vector<DeviceCall> m_calls;
    DeviceEventCallback m_callback = nullptr;
    void* m_context = nullptr;
    bool m_open = false;
    std::vector<std::thread> m_threads;
    std::map<uint16_t, CVardexAudio*> m_audio;
    std::map<uint16_t, std::vector<AudioCall>> m_audioCalls;
    std::map<uint16_t, AudioBehaviour> m_behaviour;
};

} // namespace fake
