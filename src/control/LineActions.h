// The FXO and FXS group boxes: hook actions, ringing with caller ID, and the ring cadence.
#pragma once

#include "control/core/RingCadence.h"

#include <string>

class CCardLink;
class CDialog;

class CLineActions {
public:
    CLineActions(CDialog& window, CCardLink& card);
    CLineActions(const CLineActions&) = delete;
    CLineActions& operator=(const CLineActions&) = delete;

    // The cadence the console starts with, shown in its text (whose change sends it).
    void Init();

    void OnOffhook();
    void OnHangup();
    void OnFlash();
    void OnStartRing();
    void OnStopRing();
    void OnRingStyleChange();
    void OnRingStyle();

    const RingCadence& Cadence() const { return m_cadence; }
    // The caller-ID fields, as the window's exchange last left them.
    std::string& CallerId() { return m_callerId; }
    const std::string& CallerId() const { return m_callerId; }
    std::string& CallerName() { return m_callerName; }
    const std::string& CallerName() const { return m_callerName; }

private:
    void SendToSelected(const char* typeFilter, uint8_t code);

    CDialog& m_window;
    CCardLink& m_card;
    RingCadence m_cadence;
    std::string m_callerId;
    std::string m_callerName;
};
