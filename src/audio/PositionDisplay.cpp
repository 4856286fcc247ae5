// The slider and the three labels that follow the selected channel's object every second.
#include "app/core/ResourceIds.h"
#include "audio/AudioPanel.h"
#include "audio/core/AudioTexts.h"
#include "card/CardLink.h"
#include "card/core/TableColumns.h"
#include "card/core/TableTexts.h"

#include <algorithm>

// A label is written only when its text changes, so an unchanged one is not redrawn.
void CAudioPanel::SetIfChanged(int id, const std::string& text) {
    if (m_window.GetDlgItemText(id) != text) {
        m_window.SetDlgItemText(id, text);
    }
}

// No selection, a "NULL" row or an object not handed over yet: nothing now, the next tick
// looks again. No message either: the timer is not the technician's action.
void CAudioPanel::RefreshDisplay() {
    const CListCtrl& table = m_card.Table();
    const int row = table.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || table.GetItemText(row, COL_TYPE) == TYPE_NULL) {
        return;
    }
    CVardexAudio* audio = m_card.AudioSlot(row);
    if (audio == nullptr) {
        return;
    }
    const unsigned long length = audio->GetLength();
    const unsigned long position = audio->GetCurPos();
    m_position.SetRange(0, SliderValue(length), true);
    m_position.SetPos(SliderValue(position));
    SetIfChanged(IDC_PLAY_LENGTH, LengthText(length));
    SetIfChanged(IDC_PLAY_POSITION, PositionText(position));
    // Read only now, after the two play labels, as the object is asked in this order.
    SetIfChanged(IDC_REC_LENGTH, LengthText(audio->GetRecLength()));
}

// Every redraw, a drag included: the label shows where the thumb is, before any seek.
void CAudioPanel::OnPosSliderDraw() {
    m_window.SetDlgItemText(IDC_PLAY_POSITION,
                            PositionText(static_cast<uint64_t>(std::max(m_position.GetPos(), 0))));
}
