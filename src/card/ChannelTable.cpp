#include "app/core/ResourceIds.h"
#include "card/CardLink.h"
#include "card/core/CallerIdRead.h"
#include "card/core/ChannelList.h"
#include "card/core/EventDecode.h"
#include "card/core/TableColumns.h"
#include "card/core/TableTexts.h"

void CCardLink::HandleEvent(uint32_t eventWord, uintptr_t argument) {
    const ChannelEvent e = DecodeEvent(eventWord, argument);
    switch (e.type) {
    case DEV_VERSION:
        m_window.SetDlgItemText(IDC_VERSION, VersionText(e.Payload<char>()));
        return;
    case DEV_CHANNEL: {
        const std::vector<ChannelRow> rows = ParseChannelList(e.Payload<char>());
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i);
            m_table.InsertItem(row, rows[i].number);
            m_table.SetItemText(row, COL_TYPE, rows[i].type);
            if (rows[i].type != TYPE_NULL) {
                m_table.SetItemText(row, COL_NOTE, rows[i].note);
            }
        }
        return;
    }
    default:
        break;
    }

    // The other events are about one channel; past the 240 there is no state to change.
    if (!e.HasChannelSlot()) {
        return;
    }
    const int row = e.channel;
    switch (e.type) {
    case DEV_AUDIO:
        m_audio[e.channel].store(reinterpret_cast<CVardexAudio*>(e.argument));
        break;
    case LINE:
        m_table.SetItemText(row, COL_LINE, LineStatusText(e.Value()));
        if (e.Value() == LINE_HANGUP) {
            m_table.SetItemText(row, COL_TONE, "");
        }
        break;
    case TONE:
        m_table.SetItemText(row, COL_TONE, ToneText(e.Value()));
        break;
    case FXO_CALLERID:
        m_table.SetItemText(row, COL_CALLER, CallerIdText(e.Payload<uint8_t>()));
        break;
    case FXS_HANGUP:
        m_table.SetItemText(row, COL_LINE, "Hangup");
        m_table.SetItemText(row, COL_SND_DTMF, "");
        if (m_listener != nullptr) {
            m_listener->OnTelephoneHangup(row);
        }
        break;
    case FXS_OFFHOOK:
        m_table.SetItemText(row, COL_LINE, "Offhook");
        m_table.SetItemText(row, COL_RCV_DTMF, "");
        break;
    case FXS_HOOKFLASH:
        m_table.SetItemText(row, COL_NOTE, "HookFlash");
        break;
    case RCVDTMF: {
        // The cell grows until the next off-hook: the digit goes on its end, and the dial code
        // beside it reads only the new character.
        const bool hasCell =
            m_table.EditItemText(row, COL_RCV_DTMF, [&](std::string& cell, uint64_t stamp) {
                const size_t before = cell.size();
                AppendDtmf(cell, e.Value());
                if (m_listener != nullptr) {
                    m_listener->OnDigitCell(row, cell, before, stamp);
                }
            });
        if (hasCell && m_listener != nullptr) {
            m_listener->OnDialed(row);
        }
        break;
    }
    case SNDDTMF:
        m_table.EditItemText(row, COL_SND_DTMF,
                             [&](std::string& cell) { AppendDtmf(cell, e.Value()); });
        break;
    default:
        // PCM_IN and PCM_OUT are the bridge's, on the card's thread; type 8, WARNING, ERROR
        // and the types from 16 on change nothing.
        break;
    }
}
