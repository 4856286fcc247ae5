#include "app/core/ResourceIds.h"
#include "card/CardLink.h"
#include "card/core/TableColumns.h"
#include "card/core/TableTexts.h"

int CCardLink::GetSelectedChannel(const std::string& typeFilter) {
    const int row = m_table.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        m_window.SetDlgItemText(IDC_STATUS, "No Selected Channel!");
        return -1;
    }
    const std::string type = m_table.GetItemText(row, COL_TYPE);
    if ((!typeFilter.empty() && type != typeFilter) || type == TYPE_NULL) {
        m_window.SetDlgItemText(IDC_STATUS, "Channel Type Dismatch! " + typeFilter);
        return -1;
    }
    return row;
}

CVardexAudio* CCardLink::AudioSlot(int channel) const {
    if (channel < 0 || channel >= MAX_CHANNELS) {
        return nullptr;
    }
    return m_audio[static_cast<size_t>(channel)].load();
}
