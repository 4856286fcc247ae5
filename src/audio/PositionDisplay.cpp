// The slider and the three labels that follow the selected channel's object every second.
#include "app/core/ResourceIds.h"
#include "audio/core/AudioTexts.h"
#include "card/CardControls.h"
#include "card/core/TableTexts.h"
#include "console/ConsoleDlg.h"

#include <algorithm>

namespace {

// A label is written only when its text changes, so an unchanged one is not redrawn.
void SetIfChanged(CConsoleDlg& console, int id, const std::string& text) {
    if (console.GetDlgItemText(id) != text) {
        console.SetDlgItemText(id, text);
    }
}

// No selection, a "NULL" row or an object not handed over yet: nothing now, the next tick
// looks again. No message either: the timer is not the technician's action.
void RefreshAudioDisplay(CConsoleDlg& console) {
    const int row = console.m_channelList.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || console.m_channelList.GetItemText(row, COL_TYPE) == TYPE_NULL) {
        return;
    }
    CVardexAudio* audio = console.AudioSlot(row);
    if (audio == nullptr) {
        return;
    }
    const unsigned long length = audio->GetLength();
    const unsigned long position = audio->GetCurPos();
    console.m_posSlider.SetRange(0, SliderValue(length), true);
    console.m_posSlider.SetPos(SliderValue(position));
    SetIfChanged(console, IDC_PLAY_LENGTH, LengthText(length));
    SetIfChanged(console, IDC_PLAY_POSITION, PositionText(position));
    // Read only now, after the two play labels, as the object is asked in this order.
    SetIfChanged(console, IDC_REC_LENGTH, LengthText(audio->GetRecLength()));
}

} // namespace

void CConsoleDlg::OnTimer(unsigned id) {
    if (id == IDT_AUDIO) {
        RefreshAudioDisplay(*this);
    }
    CDialog::OnTimer(id);
}

// Every redraw, a drag included: the label shows where the thumb is, before any seek.
void CConsoleDlg::OnPosSliderDraw() {
    SetDlgItemText(IDC_PLAY_POSITION,
                   PositionText(static_cast<uint64_t>(std::max(m_posSlider.GetPos(), 0))));
}
