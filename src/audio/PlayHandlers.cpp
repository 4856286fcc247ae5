// Loading, playing and seeking the selected channel's sound.
#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "audio/AudioArgs.h"
#include "audio/AudioPanel.h"
#include "audio/ResourceHandle.h"
#include "audio/core/AudioFileType.h"
#include "audio/core/AudioTexts.h"
#include "card/CardLink.h"

#include <algorithm>

void CAudioPanel::LoadPlayFile() {
    m_window.UpdateData(true);
    CVardexAudio* audio = SelectedAudio();
    if (audio == nullptr) {
        return;
    }
    CPathArgument path(m_playPath);
    if (IsWavePath(m_playPath)) {
        // A WAVE file's length is known once it is decoded: the next tick shows it.
        audio->LoadWaveFile(path.Get());
        return;
    }
    if (audio->LoadPcmFile(path.Get(), AUDIO_CODING) == 0) {
        return;
    }
    const unsigned long length = audio->GetLength();
    const unsigned long position = audio->GetCurPos();
    m_position.SetRange(0, SliderValue(length), true);
    m_position.SetPos(SliderValue(position));
    m_window.SetDlgItemText(IDC_PLAY_LENGTH, LengthText(length));
    m_window.SetDlgItemText(IDC_PLAY_POSITION, PositionText(position));
}

// Plays what the last load or Music button left in the object, even if that load failed.
void CAudioPanel::OnPlay() {
    m_window.UpdateData(true);
    int channel = -1;
    CVardexAudio* audio = SelectedAudio(&channel);
    if (channel < 0) {
        return;
    }
    AfxGetApp()->WriteProfileString("Default", ChannelKey("PlayFile", channel), m_playPath);
    if (audio != nullptr) {
        audio->Play();
    }
}

void CAudioPanel::OnPause() {
    if (CVardexAudio* audio = SelectedAudio()) {
        audio->Pause();
    }
}

void CAudioPanel::OnStopPlay() {
    if (CVardexAudio* audio = SelectedAudio()) {
        audio->Stop();
    }
}

void CAudioPanel::OnMusic1() {
    if (CVardexAudio* audio = SelectedAudio()) {
        char type[] = "PCM";
        audio->LoadPcmResource(AfxGetResourceHandle(), IDR_MUSIC_PCM, AUDIO_CODING, type);
    }
}

void CAudioPanel::OnMusic2() {
    if (CVardexAudio* audio = SelectedAudio()) {
        char type[] = "WAVE";
        audio->LoadWaveResource(AfxGetResourceHandle(), IDR_MUSIC_WAVE, type);
    }
}

void CAudioPanel::OnPosSliderRelease() {
    if (CVardexAudio* audio = SelectedAudio()) {
        audio->SeekTo(static_cast<unsigned long>(std::max(m_position.GetPos(), 0)));
    }
}
