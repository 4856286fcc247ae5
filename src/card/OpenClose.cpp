#include "app/WinApp.h"
#include "app/core/ResourceIds.h"
#include "card/CardLink.h"
#include "card/core/StatusMessages.h"
#include "card/core/TableColumns.h"

#include <bit>

static_assert(std::endian::native == std::endian::little,
              "OpenParams carries the block size little-endian");

void CCardLink::OnOpenDevice() {
    if (!m_window.UpdateData(true)) {
        return;
    }
    m_table.DeleteAllItems();
    m_window.SetDlgItemText(IDC_VERSION, "");
    // No selection (-1) keeps its low 8 bits: 255.
    const auto country = static_cast<uint8_t>(m_countries.GetCurSel() & 0xFF);
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileInt("Default", "Country", country);
    }
    m_blockSize = 160;
    OpenParams params{country, 1, static_cast<uint16_t>(m_blockSize)};
    const uint32_t status = QV_DeviceIoOpen(&CCardLink::DeviceEventProc, this, &params);
    m_window.SetDlgItemText(IDC_STATUS, OpenStatusMessage(status));
    if (status == 0) {
        m_countries.EnableWindow(false);
        m_window.EnableDlgItem(IDC_OPEN, false);
        m_window.EnableDlgItem(IDC_CLOSE, true);
    }
}

void CCardLink::OnCloseDevice() {
    const uint32_t status = QV_DeviceIoClose();
    m_window.SetDlgItemText(IDC_STATUS, CloseStatusMessage(status));
    if (status == 0) {
        // The card calls no more once the close returns, so nothing refills the queue, and
        // the audio objects it handed over are gone with it.
        m_events.Clear();
        // The card's channels come back idle at the next open: a bridge kept across it would
        // refuse their dials and send its teardown to a stranger.
        if (m_listener != nullptr) {
            m_listener->OnCardGone();
        }
        for (auto& slot : m_audio) {
            slot.store(nullptr);
        }
        m_table.DeleteAllItems();
        m_countries.EnableWindow(true);
        m_window.EnableDlgItem(IDC_OPEN, true);
        m_window.EnableDlgItem(IDC_CLOSE, false);
    }
}

void CCardLink::Shutdown() {
    QV_DeviceIoClose();
    // The card calls no more: what it queued before the close is for a window that is gone.
    m_events.Clear();
    if (m_listener != nullptr) {
        m_listener->OnCardGone();
    }
}
