/*
 * Takes the place of the card's library in the tests: it defines the three device functions and
 * the audio class's members, and leads them all to one FakeCard object. A test first sets
 * statuses, reply bytes and audio behaviours; the code under test then makes its calls, which are
 * recorded; finally the test reads copies of the records. Events run the other way, from Deliver
 * to the callback that a successful open left behind. One mutex guards the shared state, and
 * callbacks and hooks run after it is released so that they may call the card again. Reset joins
 * the card threads and returns the scripted state to its defaults.
 */
#include "FakeCard.h"

#include <cstring>
#include <functional>

struct CVardexAudio::Impl {
    uint16_t channel;
};

struct VardexAudioFactory {
    // The new object takes over the Impl and deletes it in its destructor; the object itself
    // belongs to whoever calls Create, here the card's map.
    static CVardexAudio* Create(uint16_t channel) {
        return new CVardexAudio(new CVardexAudio::Impl{channel});
    }
};

namespace fake {

FakeCard& FakeCard::Get() {
    static FakeCard card;
    return card;
}

FakeCard::~FakeCard() {
    // The threads must have ended before the audio objects go, since a function still running on
    // one of them could be using an object.
    JoinCardThread();
    for (auto& entry : m_audio) {
        delete entry.second;
    }
}

void FakeCard::Reset() {
    // Joined before the lock is taken: a card thread may itself be waiting for the mutex, and
    // joining it while holding that mutex would not end. The audio objects are kept, so pointers
    // handed out earlier stay valid, but references from Behaviour do not survive the clearing
    // below.
    JoinCardThread();
    std::lock_guard lock(m_mutex);
    m_openStatus = 0;
    m_closeStatus = 0;
    m_controlStatus = 0;
    m_replies.clear();
    m_duringOpen = nullptr;
    m_onControl = nullptr;
    m_calls.clear();
    m_callback = nullptr;
    m_context = nullptr;
    m_open = false;
    m_audioCalls.clear();
    m_behaviour.clear();
}

void FakeCard::SetOpenStatus(uint32_t s) {
    std::lock_guard lock(m_mutex);
    m_openStatus = s;
}
void FakeCard::SetCloseStatus(uint32_t s) {
    std::lock_guard lock(m_mutex);
    m_closeStatus = s;
}
void FakeCard::SetControlStatus(uint32_t s) {
    std::lock_guard lock(m_mutex);
    m_controlStatus = s;
}
void FakeCard::SetReply(uint8_t code, uint16_t channel, uint8_t byte) {
    std::lock_guard lock(m_mutex);
    // One byte is kept for each pair of command and channel. A later call replaces it, and it
    // answers every matching read until Reset, not just the next one.
    m_replies[{code, channel}] = byte;
}
void FakeCard::SetDuringOpen(std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    m_duringOpen = std::move(fn);
}
void FakeCard::SetOnControl(std::function<void(const DeviceCall&)> fn) {
    std::lock_guard lock(m_mutex);
    m_onControl = std::move(fn);
}

std::vector<DeviceCall> FakeCard::Calls() const {
    std::lock_guard lock(m_mutex);
    // Hands out a copy made under the lock, so a test can go through it while another thread adds
    // calls.
    return m_calls;
}
std::vector<DeviceCall> FakeCard::Calls(const std::string& function) const {
    std::lock_guard lock(m_mutex);
    std::vector<DeviceCall> out;
    for (const auto& c : m_calls) {
        if (c.function == function) {
            out.push_back(c);
        }
    }
    return out;
}
std::vector<DeviceCall> FakeCard::Commands(uint16_t channel) const {
    std::lock_guard lock(m_mutex);
    std::vector<DeviceCall> out;
    for (const auto& c : m_calls) {
        if (c.function == "control" && c.channel == channel) {
            out.push_back(c);
        }
    }
    return out;
}
size_t FakeCard::CountOf(const std::string& function) const {
    return Calls(function).size();
}
void FakeCard::ClearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}
void FakeCard::ClearAudioCalls() {
    std::lock_guard lock(m_mutex);
    m_audioCalls.clear();
}
bool FakeCard::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_open;
}

void FakeCard::Deliver(uint32_t eventWord, uintptr_t argument) {
    DeviceEventCallback cb;
    void* context;
    {
        // The callback is copied under the lock and called without it, so that it can call into
        // the card. It runs on the thread that called Deliver. Before a successful open and after
        // a successful close it is null, and the event is dropped.
        std::lock_guard lock(m_mutex);
        cb = m_callback;
        context = m_context;
    }
    if (cb != nullptr) {
        cb(eventWord, argument, context);
    }
}

void FakeCard::DeliverPayload(uint32_t eventWord, const std::vector<uint8_t>& payload) {
    // The receiver gets the address of this local copy, so it must take what it needs before the
    // callback returns. The string "12" arrives as 31 32 00; thanks to the added byte an empty
    // payload also has a valid address.
    std::vector<uint8_t> copy = payload;
    copy.push_back(0); // a guard byte, so that a string payload is always terminated
    Deliver(eventWord, reinterpret_cast<uintptr_t>(copy.data()));
}

void FakeCard::DeliverString(uint32_t eventWord, const std::string& bytes) {
    DeliverPayload(eventWord, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

void FakeCard::RunOnCardThread(std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    // The thread starts at once. It has to be joined through JoinCardThread, because destroying a
    // std::thread that is still joinable ends the program.
    m_threads.emplace_back(std::move(fn));
}

void FakeCard::JoinCardThread() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        // Takes the list out under the lock and joins without it, so that the threads can still
        // use the card while they finish. It must not be called from one of these threads, which
        // would then wait for itself.
        threads.swap(m_threads);
    }
    for (auto& t : threads) {
        t.join();
    }
}

CVardexAudio* FakeCard::Audio(uint16_t channel) {
    std::lock_guard lock(m_mutex);
    auto it = m_audio.find(channel);
    // The object is made on the first request for a channel, and later requests return the same
    // pointer. The card keeps ownership, so callers must not delete it.
    if (it == m_audio.end()) {
        it = m_audio.emplace(channel, VardexAudioFactory::Create(channel)).first;
    }
    return it->second;
}

std::vector<AudioCall> FakeCard::AudioCalls(uint16_t channel) const {
    std::lock_guard lock(m_mutex);
    auto it = m_audioCalls.find(channel);
    // A channel without recorded calls gives an empty list, and asking does not add an entry for
    // it.
    return it == m_audioCalls.end() ? std::vector<AudioCall>{} : it->second;
}

AudioBehaviour& FakeCard::Behaviour(uint16_t channel) {
    std::lock_guard lock(m_mutex);
    // Returns a reference into the map, creating a default entry on first use. The lock is gone by
    // the time the caller writes through it, so a test should set the behaviour before other
    // threads use that channel.
    return m_behaviour[channel];
}

int FakeCard::ChannelOf(const CVardexAudio* audio) const {
    std::lock_guard lock(m_mutex);
    for (const auto& [ch, a] : m_audio) {
        if (a == audio) {
            return ch;
        }
    }
    return -1;
}

uint32_t FakeCard::OnOpen(DeviceEventCallback cb, void* context, OpenParams* params) {
    uint32_t status;
    std::function<void()> duringOpen;
    {
        std::lock_guard lock(m_mutex);
        DeviceCall call;
        call.function = "open";
        call.context = context;
        call.paramsNull = params == nullptr;
        if (params != nullptr) {
            call.params = *params;
        }
        // Recorded before the status is looked at, so a refused open shows up in Calls too.
        m_calls.push_back(call);
        status = m_openStatus;
        if (status == 0) {
            m_callback = cb;
            m_context = context;
            m_open = true;
            // The swap takes the hook out, so it runs for one successful open. An open that fails
            // leaves it in place for the next attempt.
            duringOpen.swap(m_duringOpen);
        }
    }
    // Outside the lock, so that it may deliver from the card's thread and wait for it.
    if (duringOpen) {
        duringOpen();
    }
    return status;
}

uint32_t FakeCard::OnControl(uint8_t code, uint16_t channel, void* request, uint32_t requestLength,
                             void* reply, uint32_t replyLength) {
    std::unique_lock lock(m_mutex);
    DeviceCall call;
    call.function = "control";
    call.code = code;
    call.channel = channel;
    call.requestNull = request == nullptr;
    call.requestLength = requestLength;
    if (request != nullptr) {
        const auto* p = static_cast<const uint8_t*>(request);
        // The bytes are copied during the call, because the caller's buffer may be gone when the
        // test looks at the record.
        call.request.assign(p, p + requestLength);
    }
    call.replyNull = reply == nullptr;
    call.replyLength = replyLength;
    m_calls.push_back(call);
    // A reply is written just when one was set and there is room for it, and the control status
    // has no influence on that. Without one the caller's buffer stays as it was, which is what the
    // gain tests build on when they expect the sent value to remain.
    auto it = m_replies.find({code, channel});
    if (it != m_replies.end() && reply != nullptr && replyLength >= 1) {
        *static_cast<uint8_t*>(reply) = it->second;
    }
    // Status and hook are copied before unlocking, so the hook can call the card itself. A status
    // that it sets counts from the next command on, not for the one in progress.
    const uint32_t status = m_controlStatus;
    const std::function<void(const DeviceCall&)> onControl = m_onControl;
    lock.unlock();
    if (onControl) {
        onControl(call);
    }
    return status;
}

uint32_t FakeCard::OnClose() {
    std::lock_guard lock(m_mutex);
    DeviceCall call;
    call.function = "close";
    m_calls.push_back(call);
    // A close that fails leaves the callback in place, so events can still be delivered after it.
    if (m_closeStatus == 0) {
        m_callback = nullptr;
        m_context = nullptr;
        m_open = false;
    }
    return m_closeStatus;
}

void FakeCard::RecordAudio(const CVardexAudio* audio, AudioCall call) {
    std::lock_guard lock(m_mutex);
    int ch = ChannelOf(audio);
    if (ch >= 0) {
        m_audioCalls[static_cast<uint16_t>(ch)].push_back(std::move(call));
    }
}

} // namespace fake

// The library's functions.

extern "C" uint32_t QV_DeviceIoOpen(DeviceEventCallback cb, void* context, OpenParams* params) {
    return fake::FakeCard::Get().OnOpen(cb, context, params);
}
extern "C" uint32_t QV_DeviceIoControl(uint8_t command, uint16_t channel, void* request,
                                       uint32_t requestLength, void* reply, uint32_t replyLength) {
    return fake::FakeCard::Get().OnControl(command, channel, request, requestLength, reply,
                                           replyLength);
}
extern "C" uint32_t QV_DeviceIoClose(void) {
    return fake::FakeCard::Get().OnClose();
}

// The audio objects: each member records itself and answers from its behaviour.

namespace {
// Goes from the object to its channel and from there to the entry, so what a test sets through
// Behaviour(2) decides the answers of the object that Audio(2) returned.
fake::AudioBehaviour& BehaviourOf(const CVardexAudio* a) {
    auto& card = fake::FakeCard::Get();
    return card.Behaviour(static_cast<uint16_t>(card.ChannelOf(a)));
}
// Logs the call and returns the channel's general result. Members with an answer of their own call
// it for the log and ignore what it returns.
int Record(const CVardexAudio* a, fake::AudioCall call) {
    fake::FakeCard::Get().RecordAudio(a, std::move(call));
    return BehaviourOf(a).result;
}
std::string Str(const char* s) {
    // Building a std::string from a null pointer is undefined, so null becomes an empty string; in
    // the record the two look the same.
    return s == nullptr ? std::string() : std::string(s);
}
// Collects the differing arguments in common fields: number holds a resource id, a seek position
// or a byte count depending on the member, and path holds the resource type for the resource
// loaders.
fake::AudioCall C(std::string member, std::string path = {}, unsigned long number = 0,
                  unsigned coding = 0, const void* module = nullptr) {
    fake::AudioCall call;
    call.member = std::move(member);
    call.path = std::move(path);
    call.number = number;
    call.coding = coding;
    call.module = module;
    return call;
}
} // namespace

CVardexAudio::CVardexAudio(Impl* impl) : m_impl(impl) {}
CVardexAudio::~CVardexAudio() {
    delete m_impl;
}
int CVardexAudio::Play() {
    return Record(this, C("Play"));
}
int CVardexAudio::Pause() {
    return Record(this, C("Pause"));
}
int CVardexAudio::Stop() {
    return Record(this, C("Stop"));
}
int CVardexAudio::LoadPcmFile(char* path, unsigned char coding) {
    Record(this, C("LoadPcmFile", Str(path), 0, coding));
    return BehaviourOf(this).loadPcmResult;
}
int CVardexAudio::LoadWaveFile(char* path) {
    return Record(this, C("LoadWaveFile", Str(path)));
}
int CVardexAudio::LoadPcmResource(HINSTANCE module, unsigned int id, unsigned char coding,
                                  char* type) {
    return Record(this, C("LoadPcmResource", Str(type), id, coding, module));
}
int CVardexAudio::LoadWaveResource(HINSTANCE module, unsigned int id, char* type) {
    return Record(this, C("LoadWaveResource", Str(type), id, 0, module));
}
unsigned long CVardexAudio::GetLength() {
    Record(this, C("GetLength"));
    return BehaviourOf(this).length;
}
unsigned long CVardexAudio::GetCurPos() {
    Record(this, C("GetCurPos"));
    return BehaviourOf(this).curPos;
}
int CVardexAudio::SeekTo(unsigned long pos) {
    return Record(this, C("SeekTo", std::string(), pos));
}
int CVardexAudio::SaveToPcmFile(char* path, unsigned char coding) {
    Record(this, C("SaveToPcmFile", Str(path), 0, coding));
    // Both save members answer with saveResult and write no file, so a test that needs one on disk
    // has to create it.
    return BehaviourOf(this).saveResult;
}
int CVardexAudio::SaveToWaveFile(char* path) {
    Record(this, C("SaveToWaveFile", Str(path)));
    return BehaviourOf(this).saveResult;
}
int CVardexAudio::RecStart() {
    return Record(this, C("RecStart"));
}
int CVardexAudio::RecStop() {
    return Record(this, C("RecStop"));
}
unsigned long CVardexAudio::GetRecLength() {
    Record(this, C("GetRecLength"));
    return BehaviourOf(this).recLength;
}
int CVardexAudio::EchoStart() {
    return Record(this, C("EchoStart"));
}
int CVardexAudio::EchoStop() {
    return Record(this, C("EchoStop"));
}
int CVardexAudio::PutPcmData(unsigned char* data, unsigned int length, unsigned char coding) {
    fake::AudioCall call = C("PutPcmData", std::string(), length, coding);
    // The samples are copied for later comparison. With null data the list stays empty, while
    // number still holds the length that was passed.
    if (data != nullptr) {
        call.data.assign(data, data + length);
    }
    return Record(this, std::move(call));
}
