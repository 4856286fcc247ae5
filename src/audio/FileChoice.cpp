// The two "..." buttons: an existing file to play, any file to record into.
#include "audio/AudioPanel.h"
#include "console/ConsoleDlg.h"

void CConsoleDlg::OnBrowsePlayFile() {
    CFileDialog dialog(true, AUDIO_FILE_FILTER, OFN_FILEMUSTEXIST | OFN_ENABLESIZING, this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_playPath = dialog.GetPathName();
    UpdateData(false);
    LoadPlayFile();
}

// Choosing a file records nothing yet; an existing one is taken without a prompt.
void CConsoleDlg::OnBrowseRecFile() {
    CFileDialog dialog(false, AUDIO_FILE_FILTER, OFN_ENABLESIZING, this);
    if (dialog.DoModal() != IDOK) {
        return;
    }
    m_recPath = dialog.GetPathName();
    UpdateData(false);
}
