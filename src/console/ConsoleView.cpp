#include "console/ConsoleView.h"

#include "audio/AudioPanel.h"
#include "bridge/DialBridge.h"
#include "card/CardLink.h"
#include "control/LineActions.h"
#include "control/SettingsPanel.h"
#include "winui/Dialog.h"

CConsoleView::CConsoleView(const CDialog& window, const CCardLink& card, const CLineActions& line,
                           const CSettingsPanel& settings, const CAudioPanel& audio,
                           const CDialBridge& bridge, const CIcon& icon)
    : m_window(window), m_card(card), m_line(line), m_settings(settings), m_audio(audio),
      m_bridge(bridge), m_icon(icon) {}

std::string CConsoleView::Text(int id) const {
    return m_window.GetDlgItemText(id);
}

const CListCtrl& CConsoleView::Table() const {
    return m_card.Table();
}

std::string CConsoleView::Cell(int row, int column) const {
    return m_card.Table().GetItemText(row, column);
}

int CConsoleView::Rows() const {
    return m_card.Table().GetItemCount();
}

const std::string& CConsoleView::LogText() const {
    return m_card.Log().GetText();
}

int CConsoleView::CountrySelection() const {
    return m_card.Countries().GetCurSel();
}

bool CConsoleView::CountryEnabled() const {
    return m_card.Countries().IsWindowEnabled();
}

size_t CConsoleView::PendingEvents() const {
    return m_card.PendingEvents();
}

CVardexAudio* CConsoleView::AudioSlot(int channel) const {
    return m_card.AudioSlot(channel);
}

int CConsoleView::BlockSize() const {
    return m_card.BlockSize();
}

const CChannelBridge& CConsoleView::Bridge() const {
    return m_bridge.Channels();
}

const RingCadence& CConsoleView::Cadence() const {
    return m_line.Cadence();
}

const CSliderCtrl& CConsoleView::PositionSlider() const {
    return m_audio.PositionSlider();
}

const CSliderCtrl& CConsoleView::MicSlider() const {
    return m_settings.MicSlider();
}

const CSliderCtrl& CConsoleView::SpkSlider() const {
    return m_settings.SpkSlider();
}

const std::string& CConsoleView::PlayPath() const {
    return m_audio.PlayPath();
}

const std::string& CConsoleView::RecPath() const {
    return m_audio.RecPath();
}

const std::string& CConsoleView::CallerId() const {
    return m_line.CallerId();
}

const std::string& CConsoleView::CallerName() const {
    return m_line.CallerName();
}

const std::string& CConsoleView::DtmfDigits() const {
    return m_settings.DtmfDigits();
}
