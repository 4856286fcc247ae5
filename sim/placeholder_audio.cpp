// Stands in for the simulated card's audio objects until they land: nothing can be loaded,
// played or recorded.
#include <vardex/vardex.h>

struct CVardexAudio::Impl {};
CVardexAudio::CVardexAudio(Impl* impl) : m_impl(impl) {}
CVardexAudio::~CVardexAudio() = default;
int CVardexAudio::Play() { return 0; }
int CVardexAudio::Pause() { return 0; }
int CVardexAudio::Stop() { return 0; }
int CVardexAudio::LoadPcmFile(char*, unsigned char) { return 0; }
int CVardexAudio::LoadWaveFile(char*) { return 0; }
int CVardexAudio::LoadPcmResource(HINSTANCE, unsigned int, unsigned char, char*) { return 0; }
int CVardexAudio::LoadWaveResource(HINSTANCE, unsigned int, char*) { return 0; }
unsigned long CVardexAudio::GetLength() { return 0; }
unsigned long CVardexAudio::GetCurPos() { return 0; }
int CVardexAudio::SeekTo(unsigned long) { return 0; }
int CVardexAudio::SaveToPcmFile(char*, unsigned char) { return 0; }
int CVardexAudio::SaveToWaveFile(char*) { return 0; }
int CVardexAudio::RecStart() { return 0; }
int CVardexAudio::RecStop() { return 0; }
unsigned long CVardexAudio::GetRecLength() { return 0; }
int CVardexAudio::EchoStart() { return 0; }
int CVardexAudio::EchoStop() { return 0; }
int CVardexAudio::PutPcmData(unsigned char*, unsigned int, unsigned char) { return 0; }
