// The members of the channel audio object, as the console calls them. The only coding byte
// accepted is 1, G.711 µ-law; any other value is refused with 0.
#include "audio/AudioChannel.h"
#include "audio/VardexAudioFactory.h"
#include "dsp/AudioFile.h"

#include <string>

// Neither pointer is owned here. The engine owns the channel and deletes the audio object before
// it.
struct CVardexAudio::Impl {
    sim::AudioEngine* engine;
    sim::AudioChannel* audio;
};

namespace {
constexpr unsigned char kCodingUlaw = 1;

using sim::AudioChannel;

// Moves the decoded samples into shared, immutable storage, so that Load has only a pointer to
// swap while it holds the channel's lock.
AudioChannel::Sound Share(std::vector<int16_t>&& samples) {
    return std::make_shared<const std::vector<int16_t>>(std::move(samples));
}
} // namespace

// The caller owns the result; AudioEngine deletes it in its destructor.
CVardexAudio* VardexAudioFactory::Create(sim::AudioEngine* engine, sim::AudioChannel* audio) {
    return new CVardexAudio(new CVardexAudio::Impl{engine, audio});
}

sim::AudioEngine* VardexAudioFactory::EngineOf(CVardexAudio* object) {
    return object != nullptr ? object->m_impl->engine : nullptr;
}

CVardexAudio::CVardexAudio(Impl* impl) : m_impl(impl) {}

CVardexAudio::~CVardexAudio() {
    delete m_impl;
}

int CVardexAudio::Play() {
    // The call is noted before it is carried out, here and in the other members that note theirs,
    // so refused calls appear in the list too.
    m_impl->audio->NoteCall("Play");
    return m_impl->audio->Play();
}

int CVardexAudio::Pause() {
    m_impl->audio->NoteCall("Pause");
    return m_impl->audio->Pause();
}

int CVardexAudio::Stop() {
    m_impl->audio->NoteCall("Stop");
    return m_impl->audio->Stop();
}

// Decoding happens before the channel's lock is taken: a long file never stalls the card.
int CVardexAudio::LoadPcmFile(char* path, unsigned char coding) {
    m_impl->audio->NoteCall("LoadPcmFile");
    std::vector<int16_t> samples;
    std::string error;
    // The null test comes first because the path is used only by the last condition. The error
    // text is dropped, and the caller sees just 0.
    if (path == nullptr || coding != kCodingUlaw || !sim::LoadUlawFile(path, &samples, &error)) {
        return 0;
    }
    // Load refuses an empty vector, so a file that yields no samples returns 0 and leaves the
    // earlier sound in place.
    return m_impl->audio->Load(Share(std::move(samples)));
}

int CVardexAudio::LoadWaveFile(char* path) {
    m_impl->audio->NoteCall("LoadWaveFile");
    std::vector<int16_t> samples;
    std::string error;
    if (path == nullptr || !sim::LoadAudioFile8k(path, &samples, &error)) {
        return 0;
    }
    return m_impl->audio->Load(Share(std::move(samples)));
}

int CVardexAudio::LoadPcmResource(HINSTANCE module, unsigned int id, unsigned char coding,
                                  char* type) {
    m_impl->audio->NoteCall("LoadPcmResource");
    const VardexResource* r = FindVardexResource(module, type, id);
    // The resource is checked before its data and size are read for decoding, and a refusal leaves
    // the loaded sound as it was.
    if (r == nullptr || r->data == nullptr || coding != kCodingUlaw) {
        return 0;
    }
    return m_impl->audio->Load(Share(sim::DecodeUlaw(r->data, r->size)));
}

int CVardexAudio::LoadWaveResource(HINSTANCE module, unsigned int id, char* type) {
    m_impl->audio->NoteCall("LoadWaveResource");
    const VardexResource* r = FindVardexResource(module, type, id);
    // Decoding goes into a local vector, so a failure part-way cannot disturb the sound now
    // loaded.
    std::vector<int16_t> samples;
    if (r == nullptr || !sim::DecodeWaveMemory(r->data, r->size, &samples)) {
        return 0;
    }
    return m_impl->audio->Load(Share(std::move(samples)));
}

// Not noted in the call list, like GetCurPos and GetRecLength, so polling these does not push
// other calls out of it.
unsigned long CVardexAudio::GetLength() {
    return m_impl->audio->GetLength();
}

unsigned long CVardexAudio::GetCurPos() {
    return m_impl->audio->GetCurPos();
}

int CVardexAudio::SeekTo(unsigned long pos) {
    m_impl->audio->NoteCall("SeekTo");
    return m_impl->audio->SeekTo(pos);
}

// Only prepares the file; samples are written once RecStart is called. A null path or wrong coding
// is turned away before Prepare, so a recording in progress goes on, whereas a path that cannot be
// opened ends it.
int CVardexAudio::SaveToPcmFile(char* path, unsigned char coding) {
    m_impl->audio->NoteCall("SaveToPcmFile");
    if (path == nullptr || coding != kCodingUlaw) {
        return 0;
    }
    return m_impl->audio->Prepare(path, sim::Recorder::Coding::RawUlaw);
}

int CVardexAudio::SaveToWaveFile(char* path) {
    m_impl->audio->NoteCall("SaveToWaveFile");
    if (path == nullptr) {
        return 0;
    }
    return m_impl->audio->Prepare(path, sim::Recorder::Coding::Wave16);
}

int CVardexAudio::RecStart() {
    m_impl->audio->NoteCall("RecStart");
    return m_impl->audio->RecStart();
}

int CVardexAudio::RecStop() {
    m_impl->audio->NoteCall("RecStop");
    return m_impl->audio->RecStop();
}

// Counts samples rather than bytes: a block of 160 adds 160 whether the file is µ-law or 16-bit
// WAV.
unsigned long CVardexAudio::GetRecLength() {
    return m_impl->audio->GetRecLength();
}

int CVardexAudio::EchoStart() {
    m_impl->audio->NoteCall("EchoStart");
    return m_impl->audio->EchoStart();
}

int CVardexAudio::EchoStop() {
    m_impl->audio->NoteCall("EchoStop");
    return m_impl->audio->EchoStop();
}

// The length is in bytes, one per sample. When the queue lacks room for the whole packet the
// result is 0 and none of it is kept, so the caller has to offer it again. An unbroken run of
// these calls makes one entry in the call list.
int CVardexAudio::PutPcmData(unsigned char* data, unsigned int length, unsigned char coding) {
    m_impl->audio->NoteCall("PutPcmData");
    if (coding != kCodingUlaw) {
        return 0;
    }
    return m_impl->audio->PutUlaw(data, length);
}
