#include "app/core/ResourceIds.h"
#include "card/CardControls.h"
#include "card/core/TableTexts.h"
#include "console/ConsoleDlg.h"

int CConsoleDlg::GetSelectedChannel(const std::string& typeFilter) {
    const int row = m_channelList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        SetDlgItemText(IDC_STATUS, "No Selected Channel!");
        return -1;
    }
    const std::string type = m_channelList.GetItemText(row, COL_TYPE);
    if ((!typeFilter.empty() && type != typeFilter) || type == TYPE_NULL) {
        SetDlgItemText(IDC_STATUS, "Channel Type Dismatch! " + typeFilter);
        return -1;
    }
    return row;
}

CVardexAudio* CConsoleDlg::AudioSlot(int channel) const {
    if (channel < 0 || channel >= MAX_CHANNELS) {
        return nullptr;
    }
    return m_audio[static_cast<size_t>(channel)].load();
}
