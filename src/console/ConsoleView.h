// What the script runner and the tests read of the console: the table, the log, the panels'
// state. Const accessors only; driving goes through the window's controls or a subsystem.
#pragma once

#include "bridge/core/ChannelBridge.h"
#include "control/core/RingCadence.h"

#include <vardex/vardex.h>

#include <cstddef>
#include <string>

class CAudioPanel;
class CCardLink;
class CDialBridge;
class CDialog;
class CLineActions;
class CListCtrl;
struct CIcon;
class CSettingsPanel;
class CSliderCtrl;

class CConsoleView {
public:
    CConsoleView(const CDialog& window, const CCardLink& card, const CLineActions& line,
                 const CSettingsPanel& settings, const CAudioPanel& audio,
                 const CDialBridge& bridge, const CIcon& icon);

    // A control's text, by id.
    std::string Text(int id) const;
    const CListCtrl& Table() const;
    std::string Cell(int row, int column) const;
    int Rows() const;
    const std::string& LogText() const;
    int CountrySelection() const;
    bool CountryEnabled() const;

    size_t PendingEvents() const;
    CVardexAudio* AudioSlot(int channel) const;
    int BlockSize() const;
    const CChannelBridge& Bridge() const;
    const RingCadence& Cadence() const;

    const CSliderCtrl& PositionSlider() const;
    const CSliderCtrl& MicSlider() const;
    const CSliderCtrl& SpkSlider() const;
    const std::string& PlayPath() const;
    const std::string& RecPath() const;
    const std::string& CallerId() const;
    const std::string& CallerName() const;
    const std::string& DtmfDigits() const;
    const CIcon& Icon() const { return m_icon; }

private:
    const CDialog& m_window;
    const CCardLink& m_card;
    const CLineActions& m_line;
    const CSettingsPanel& m_settings;
    const CAudioPanel& m_audio;
    const CDialBridge& m_bridge;
    const CIcon& m_icon;
};
