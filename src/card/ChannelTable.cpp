#include "app/core/ResourceIds.h"
#include "card/CardControls.h"
#include "card/core/CallerIdRead.h"
#include "card/core/ChannelList.h"
#include "card/core/EventDecode.h"
#include "card/core/TableTexts.h"
#include "console/ConsoleDlg.h"

void CConsoleDlg::HandleEvent(uint32_t eventWord, uintptr_t argument) {
    const ChannelEvent e = DecodeEvent(eventWord, argument);
    switch (e.type) {
    case DEV_VERSION:
        SetDlgItemText(IDC_VERSION, VersionText(e.Payload<char>()));
        return;
    case DEV_CHANNEL: {
        const std::vector<ChannelRow> rows = ParseChannelList(e.Payload<char>());
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = static_cast<int>(i);
            m_channelList.InsertItem(row, rows[i].number);
            m_channelList.SetItemText(row, COL_TYPE, rows[i].type);
            if (rows[i].type != TYPE_NULL) {
                m_channelList.SetItemText(row, COL_NOTE, rows[i].note);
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
        m_channelList.SetItemText(row, COL_LINE, LineStatusText(e.Value()));
        if (e.Value() == LINE_HANGUP) {
            m_channelList.SetItemText(row, COL_TONE, "");
        }
        break;
    case TONE:
        m_channelList.SetItemText(row, COL_TONE, ToneText(e.Value()));
        break;
    case FXO_CALLERID:
        m_channelList.SetItemText(row, COL_CALLER, CallerIdText(e.Payload<uint8_t>()));
        break;
    case FXS_HANGUP:
        m_channelList.SetItemText(row, COL_LINE, "Hangup");
        m_channelList.SetItemText(row, COL_SND_DTMF, "");
        DisconnectChannels(row);
        break;
    case FXS_OFFHOOK:
        m_channelList.SetItemText(row, COL_LINE, "Offhook");
        m_channelList.SetItemText(row, COL_RCV_DTMF, "");
        break;
    case FXS_HOOKFLASH:
        m_channelList.SetItemText(row, COL_NOTE, "HookFlash");
        break;
    case RCVDTMF: {
        // The cell grows until the next off-hook: the digit goes on its end, and the dial code
        // beside it reads only the new character. (Two references: the edit holds them without
        // allocating.)
        DialCell& dial = m_dialCodes[static_cast<size_t>(row)];
        const bool hasCell =
            m_channelList.EditItemText(row, COL_RCV_DTMF, [&](std::string& cell, uint64_t stamp) {
                if (dial.stamp != stamp || dial.code.Length() != cell.size()) {
                    // The cell was set or made since, or moved here from another row.
                    dial = {CDialCode(cell), stamp};
                }
                AppendDtmf(cell, e.Value());
                for (size_t i = dial.code.Length(); i < cell.size(); ++i) {
                    dial.code.Add(cell[i]);
                }
            });
        if (hasCell) {
            ApplyDialRule(row, dial.code);
        }
        break;
    }
    case SNDDTMF:
        m_channelList.EditItemText(row, COL_SND_DTMF,
                                   [&](std::string& cell) { AppendDtmf(cell, e.Value()); });
        break;
    default:
        // PCM_IN and PCM_OUT are the bridge's, on the card's thread; type 8, WARNING, ERROR
        // and the types from 16 on change nothing.
        break;
    }
}
