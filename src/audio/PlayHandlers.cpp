// Loading, playing and seeking the selected channel's sound.
#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "audio/AudioPanel.h"
#include "audio/core/AudioFileType.h"
#include "audio/core/AudioTexts.h"
#include "console/ConsoleDlg.h"

#include <algorithm>

void CConsoleDlg::LoadPlayFile() {
    // Reads the path from the dialog into m_playPath. OnBrowsePlayFile pushes its choice out with
    // UpdateData(false) before calling here, otherwise this read would put the older path back.
    UpdateData(true);
    CVardexAudio* audio = SelectedAudio(*this);
    if (audio == nullptr) {
        return;
    }
    CPathArgument path(m_playPath);
    if (IsWavePath(m_playPath)) {
        // A WAVE file's length is known once it is decoded: the next tick shows it.
        audio->LoadWaveFile(path.Get());
        return;
    }
    // Zero means the load failed: the slider and labels are left alone here.
    if (audio->LoadPcmFile(path.Get(), AUDIO_CODING) == 0) {
        return;
    }
    const unsigned long length = audio->GetLength();
    const unsigned long position = audio->GetCurPos();
    // The range goes first, because a track bar clamps a position to the range it has at that
    // moment.
    m_posSlider.SetRange(0, SliderValue(length), true);
    m_posSlider.SetPos(SliderValue(position));
    SetDlgItemText(IDC_PLAY_LENGTH, LengthText(length));
    SetDlgItemText(IDC_PLAY_POSITION, PositionText(position));
}

// Plays what the last load or Music button left in the object, even if that load failed.
void CConsoleDlg::OnPlay() {
    UpdateData(true);
    int channel = -1;
    CVardexAudio* audio = SelectedAudio(*this, &channel);
    if (channel < 0) {
        return;
    }
    // Stored even when the channel has no audio object yet; only a refused selection skips it.
    // Channel 2 is kept under "PlayFile2".
    AfxGetApp()->WriteProfileString("Default", ChannelKey("PlayFile", channel), m_playPath);
    if (audio != nullptr) {
        audio->Play();
    }
}

void CConsoleDlg::OnPause() {
    if (CVardexAudio* audio = SelectedAudio(*this)) {
        audio->Pause();
    }
}

void CConsoleDlg::OnStopPlay() {
    if (CVardexAudio* audio = SelectedAudio(*this)) {
        audio->Stop();
    }
}

void CConsoleDlg::OnMusic1() {
    if (CVardexAudio* audio = SelectedAudio(*this)) {
        // A writable array, as the call takes char* and a string literal does not convert to that.
        char type[] = "PCM";
        audio->LoadPcmResource(AfxGetResourceHandle(), IDR_MUSIC_PCM, AUDIO_CODING, type);
    }
}

void CConsoleDlg::OnMusic2() {
    if (CVardexAudio* audio = SelectedAudio(*this)) {
        char type[] = "WAVE";
        audio->LoadWaveResource(AfxGetResourceHandle(), IDR_MUSIC_WAVE, type);
    }
}

void CConsoleDlg::OnPosSliderRelease() {
    if (CVardexAudio* audio = SelectedAudio(*this)) {
        // The slider counts samples, so 16000 seeks to two seconds. A negative position is raised
        // to 0 before the cast, which would otherwise make it a huge offset.
        audio->SeekTo(static_cast<unsigned long>(std::max(m_posSlider.GetPos(), 0)));
    }
}
