// The two "..." buttons: an existing file to play, any file to record into.
#include "audio/AudioArgs.h"
#include "audio/AudioPanel.h"
#include "winui/Dialog.h"

void CAudioPanel::OnBrowsePlayFile() {
    CFileDialog dialog(true, AUDIO_FILE_FILTER, OFN_FILEMUSTEXIST | OFN_ENABLESIZING, &m_window);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_playPath = dialog.GetPathName();
    m_window.UpdateData(false);
    LoadPlayFile();
}

// Choosing a file records nothing yet; an existing one is taken without a prompt.
void CAudioPanel::OnBrowseRecFile() {
    CFileDialog dialog(false, AUDIO_FILE_FILTER, OFN_ENABLESIZING, &m_window);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_recPath = dialog.GetPathName();
    m_window.UpdateData(false);
}
