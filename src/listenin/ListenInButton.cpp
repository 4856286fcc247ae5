/*
 * A click asks the shared CListenIn to play or stop, and the check mark is then set from the
 * channel it reports, not from the click. Its signals keep the other rows' buttons in step:
 * starting port 5 unchecks port 2.
 */
#include "listenin/ListenInButton.h"

#include "listenin/ListenIn.h"

CListenInButton::CListenInButton(CListenIn* listenIn, int channel, QWidget* parent)
    : QToolButton(parent), m_listenIn(listenIn), m_channel(channel) {
    setText(tr("Listen"));
    setCheckable(true);
    setChecked(listenIn->Channel() == channel);
    // clicked comes from the user and not from setChecked, so updating the mark never starts or
    // stops playback.
    connect(this, &QToolButton::clicked, this, &CListenInButton::OnClicked);
    connect(listenIn, &CListenIn::ListeningChanged, this, &CListenInButton::OnListeningChanged);
    connect(listenIn, &CListenIn::OutputDevicesChanged, this,
            &CListenInButton::OnOutputDevicesChanged);
    // Sets the initial enabled state and tool tip, as no signal has brought them yet.
    OnOutputDevicesChanged(CListenIn::HasOutputDevice());
}

void CListenInButton::OnClicked(bool checked) {
    if (checked) {
        m_listenIn->Listen(m_channel);
    } else if (m_listenIn->Channel() == m_channel) {
        m_listenIn->Stop();
    }
    // A listen-in that did not start leaves the button as it is.
    setChecked(m_listenIn->Channel() == m_channel);
}

void CListenInButton::OnListeningChanged(int channel) {
    setChecked(channel == m_channel);
}

void CListenInButton::OnOutputDevicesChanged(bool any) {
    setEnabled(any);
    setToolTip(any ? tr("Play what this port hears on the sound output")
                   : CListenIn::NoDeviceText());
}
