// Recording the selected channel into a file, and the card's echo test.
#include "app/WinApp.h"
#include "audio/AudioArgs.h"
#include "audio/AudioPanel.h"
#include "audio/core/AudioFileType.h"
#include "card/CardLink.h"

void CAudioPanel::OnRec() {
    m_window.UpdateData(true);
    int channel = -1;
    CVardexAudio* audio = SelectedAudio(&channel);
    if (channel < 0) {
        return;
    }
    AfxGetApp()->WriteProfileString("Default", ChannelKey("RecFile", channel), m_recPath);
    if (audio == nullptr) {
        return;
    }
    CPathArgument path(m_recPath);
    const int ready = IsWavePath(m_recPath) ? audio->SaveToWaveFile(path.Get())
                                            : audio->SaveToPcmFile(path.Get(), AUDIO_CODING);
    // A file that could not be made is not reported: only the recording is skipped.
    if (ready != 0) {
        audio->RecStart();
    }
}

void CAudioPanel::OnStopRec() {
    if (CVardexAudio* audio = SelectedAudio()) {
        audio->RecStop();
    }
}

void CAudioPanel::OnEchoTest() {
    if (CVardexAudio* audio = SelectedAudio()) {
        audio->EchoStart();
    }
}

void CAudioPanel::OnStopTest() {
    if (CVardexAudio* audio = SelectedAudio()) {
        audio->EchoStop();
    }
}
